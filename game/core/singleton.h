#pragma once

#include <memory>

#include "engine/core/process_state.h"

namespace Core {

// A plain object with one instance, made with T's parameterless constructor on first access and kept for
// the process (a restart of the game in the same process forgets it, see engine::ProcessState).
template <class T>
class Singleton {
public:
    static T* Instance() {
        std::unique_ptr<T>& stored = instance();
        if (!stored) {
            stored.reset(new T());
            engine::ProcessState::OnReset([] { instance().reset(); });
        }
        return stored.get();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> stored;
        return stored;
    }
};

}  // namespace Core
