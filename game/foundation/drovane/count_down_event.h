#pragma once

#include "engine/core/delegate.h"
#include "engine/core/event.h"

namespace Drovane {

// An event with one argument that listeners add themselves to and remove themselves from; a listener is
// removed by naming the same callback again ({this, &Screen::OnTick}).
template <class T>
class CountDownEvent {
public:
    using Listener = engine::Delegate<void(T)>;

    void AddListener(Listener listener) { listeners_.Add(std::move(listener)); }
    void RemoveListener(const Listener& listener) { listeners_.Remove(listener); }
    void RemoveAllListeners() { listeners_.Clear(); }
    bool empty() const { return listeners_.empty(); }
    void Invoke(T value) { listeners_.Invoke(value); }

private:
    engine::Event<T> listeners_;
};

}  // namespace Drovane
