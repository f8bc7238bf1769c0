#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"

namespace engine {

// An interface event (a button's click) with two lists: listeners bound in the layout data when the
// interface is built (persistent), and listeners added by code at run time. Invoke runs the persistent ones
// first, then the run-time ones, each in the order added. RemoveAllListeners clears only the run-time list:
// code should never undo what the layout bound.
//
// A layout-bound listener can be switched off and on again (SetPersistentListenerState): it stays in its
// place and is skipped while off. A guide takes a button's click over this way without losing what the
// layout bound.
//
// A listener bound to an engine object (`AddListener(this, &Dialog::Close)`) is skipped once that object
// is destroyed, so a click never reaches a dead receiver. Listeners may add or remove listeners while the
// event runs: one removed is not called any more, one added is called from the next Invoke on.
template <class... Args>
class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;

    void AddPersistentListener(Listener listener) { Add(persistent_, std::move(listener), {}, false); }
    template <class C, class M>
    void AddPersistentListener(C* object, M method) {
        Add(persistent_, Listener(object, method), Guard(object), IsObject<C>());
    }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    void RemovePersistentListeners() { persistent_.clear(); }
    // Whether the layout-bound listener at `index` runs; an index out of range is off and cannot be set.
    bool GetPersistentListenerState(int index) const {
        return index >= 0 && index < GetPersistentEventCount() &&
               persistent_[static_cast<std::size_t>(index)].on;
    }
    void SetPersistentListenerState(int index, bool on) {
        if (index >= 0 && index < GetPersistentEventCount())
            persistent_[static_cast<std::size_t>(index)].on = on;
    }

    void AddListener(Listener listener) { Add(runtime_, std::move(listener), {}, false); }
    template <class C, class M>
    void AddListener(C* object, M method) {
        Add(runtime_, Listener(object, method), Guard(object), IsObject<C>());
    }
    // Removes the last registration of `listener` from the run-time list.
    void RemoveListener(const Listener& listener) {
        for (std::size_t i = runtime_.size(); i-- > 0;) {
            if (runtime_[i].fn == listener) {
                runtime_.erase(runtime_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    template <class C, class M>
    void RemoveListener(C* object, M method) {
        RemoveListener(Listener(object, method));
    }
    void RemoveAllListeners() { runtime_.clear(); }
    int GetListenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) {
        // The lists may change under us; run a copy and check each entry is still registered.
        std::vector<Entry> snapshot;
        snapshot.reserve(persistent_.size() + runtime_.size());
        snapshot.insert(snapshot.end(), persistent_.begin(), persistent_.end());
        snapshot.insert(snapshot.end(), runtime_.begin(), runtime_.end());
        for (const Entry& e : snapshot) {
            if (!Runs(e.id)) continue;
            if (e.guarded && !e.guard) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        Listener fn;
        Ref<Object> guard;
        bool guarded = false;
        std::uint64_t id = 0;
        bool on = true;
    };
    template <class C>
    static constexpr bool IsObject() {
        return std::is_base_of_v<Object, C>;
    }
    template <class C>
    static Ref<Object> Guard(C* object) {
        if constexpr (IsObject<C>())
            return Ref<Object>(static_cast<Object*>(object));
        else
            return {};
    }
    void Add(std::vector<Entry>& list, Listener fn, Ref<Object> guard, bool guarded) {
        if (fn) list.push_back({std::move(fn), std::move(guard), guarded, ++nextId_});
    }
    // Still registered, and not switched off (read at the call, so a switch made while the event runs
    // counts).
    bool Runs(std::uint64_t id) const {
        auto has = [id](const std::vector<Entry>& list) {
            return std::any_of(list.begin(), list.end(), [id](const Entry& e) { return e.id == id && e.on; });
        };
        return has(persistent_) || has(runtime_);
    }
    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
