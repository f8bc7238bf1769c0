#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/delegate.h"

namespace engine {

// A list of callbacks raised together. It stays consistent when listeners are added or removed while it
// is being raised: a listener removed during a raise is not called afterwards, one added is called from
// the next raise on. Raising allocates nothing.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    // Adding the same callback twice registers it twice, as multicast callbacks do.
    void Add(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    Event& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    // Removes the last registration of `listener`.
    void Remove(const Listener& listener) {
        for (std::size_t i = listeners_.size(); i-- > 0;) {
            if (listeners_[i] == listener) {
                if (raising_ > 0) {
                    listeners_[i] = Listener{};
                    holes_ = true;
                } else {
                    listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }
    Event& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }
    void Clear() {
        if (raising_ > 0) {
            for (auto& l : listeners_) l = Listener{};
            holes_ = true;
        } else {
            listeners_.clear();
        }
    }
    // Room for `count` listeners, so that adding up to that many allocates nothing.
    void Reserve(std::size_t count) { listeners_.reserve(count); }
    bool empty() const {
        return std::none_of(listeners_.begin(), listeners_.end(), [](const Listener& l) { return bool(l); });
    }
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return bool(l); }));
    }

    void Invoke(Args... args) {
        const std::size_t count = listeners_.size();
        ++raising_;
        struct Guard {
            Event* e;
            ~Guard() {
                if (--e->raising_ == 0 && e->holes_) {
                    std::erase_if(e->listeners_, [](const Listener& l) { return !l; });
                    e->holes_ = false;
                }
            }
        } guard{this};
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i]) {
                Listener current = listeners_[i];
                current(args...);
            }
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    std::vector<Listener> listeners_;
    int raising_ = 0;
    bool holes_ = false;
};

}  // namespace engine
