#pragma once

#include <memory>

#include "game/core/run_local.h"

namespace Core {

// A plain object with one instance, made with T's parameterless constructor on first access and kept for
// the run (the next run, a new composition root, makes its own; see RunLocal).
template <class T>
class Singleton {
public:
    static T* Instance() {
        std::unique_ptr<T>& stored = instance();
        if (!stored) stored.reset(new T());
        return stored.get();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& instance() {
        static RunLocal<std::unique_ptr<T>> stored;
        return *stored;
    }
};

}  // namespace Core
