#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "game/core/events/app_event.h"

namespace Core::Events {

// A callback of the bus. Two are the same when they name the same method on the same object.
using EventListener = engine::Delegate<void(AppEvent&)>;

struct Listener {
    EventListener Callback;
    std::int32_t Priority = 0;
    // True when both callbacks are empty or they are the same callback.
    bool Match(const EventListener& callback) const { return Callback == callback; }
};

class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual void AddEventListener(AppEventType type, EventListener listener, int priority = 0) = 0;
    virtual void RemoveEventListener(AppEventType type, const EventListener& listener = {}) = 0;
    virtual void RemoveAllEventListeners() = 0;
    virtual void DispatchEvent(AppEvent* evt) = 0;
    virtual bool HasListener(AppEventType type) const = 0;

    void DispatchEvent(AppEvent& evt) { DispatchEvent(&evt); }
};

// The cursor of one dispatch over the listeners of one type: the live list, or a private snapshot of it
// once a listener was added during the dispatch (so the running dispatch does not call the newcomer).
class DispatchIterator {
public:
    explicit DispatchIterator(std::vector<Listener>* list) : live_(list), list_(list) {}

    // Calls `call` with each callback of the live list, from its start, until it returns false. The walk
    // keeps its place in a register and checks one word after each call: the end of the list, which a
    // change of the list (a listener added or removed) clears to send the walk back to `next_`, where the
    // change left the cursor.
    template <class Call>
    void Run(Call&& call) {
        const Listener* at = live_->data();
        SetEnd(at + live_->size());
        for (;;) {
            for (; Before(at); ++at) {
                next_ = at + 1;
                if (!call(at->Callback)) return;  // never empty: the bus keeps none
            }
            if (end_ != kMoved) return;
            at = next_;
            SetEnd(list_->data() + list_->size());
        }
    }
    void Copy();
    // Keeps the cursor on the right listener when `listener` (at `listIndex` of the live list) is removed.
    void Remove(const Listener& listener, int listIndex);
    void Start() { active_ = true; }
    // Back on the live list, for the next dispatch.
    void Stop() {
        active_ = false;
        if (list_ != live_) [[unlikely]] DropCopy();
    }
    bool Active() const { return active_; }

private:
    bool isCopy() const { return list_ == &copy_; }
    [[gnu::cold]] void DropCopy();
    // After a change of what the walk reads: it goes on from `next_`. As an address (no listener lies
    // before 0) rather than a pointer, which may not be compared with one into the list.
    static constexpr std::uintptr_t kMoved = 0;
    void Moved() { end_ = kMoved; }
    void SetEnd(const Listener* end) { end_ = reinterpret_cast<std::uintptr_t>(end); }
    bool Before(const Listener* at) const { return reinterpret_cast<std::uintptr_t>(at) < end_; }
    std::vector<Listener>* live_;
    const std::vector<Listener>* list_;  // the live list or the copy
    std::vector<Listener> copy_;
    const Listener* next_ = nullptr;  // in *list_: the listener after the one being called
    std::uintptr_t end_ = kMoved;  // of *list_, or kMoved once it changed
    bool active_ = false;
};

// The synchronous, priority-ordered, re-entrant event bus. Listeners are called in descending priority,
// equal priorities in the order they were added, inside the dispatching call. Adding, removing and
// dispatching again from inside a listener are all safe. The common path of a dispatch allocates nothing.
class EventDispatcher : public IEventDispatcher {
public:
    explicit EventDispatcher(IEventDispatcher* owner = nullptr) : targetDispatcher_(owner) {}

    void AddEventListener(AppEventType type, EventListener listener, int priority = 0) override;
    void RemoveEventListener(AppEventType type, const EventListener& listener = {}) override;
    void RemoveAllEventListeners() override;
    void DispatchEvent(AppEvent* evt) override;
    using IEventDispatcher::DispatchEvent;
    bool HasListener(AppEventType type) const override;

    // Inserts before the first listener of strictly lower priority.
    static void AddEventListenerByPriority(std::vector<Listener>& list, Listener listener);

private:
    // The listeners of one type and their cursors; the first cursor serves every top-level dispatch, further
    // ones exist only during nested dispatches.
    struct TypeEntry {
        std::vector<Listener> listeners;
        DispatchIterator cursor{&listeners};
        std::vector<std::unique_ptr<DispatchIterator>> nestedCursors;
        // Let go of by the bus while a dispatch of it runs (the type lost its last listener, or the bus
        // went): the outermost dispatch deletes it when it ends.
        bool released = false;
        template <class F>
        void ForEachCursor(F&& f) {
            f(cursor);
            for (auto& c : nestedCursors) f(*c);
        }
    };
    // How the bus lets go of an entry: at once, or at the end of the dispatch that runs over it. A flag
    // rather than a shared count: a count taken and dropped by every dispatch costs most of a dispatch to
    // one listener.
    struct Release {
        void operator()(TypeEntry* entry) const {
            if (entry->cursor.Active()) {
                entry->released = true;
            } else {
                delete entry;
            }
        }
    };
    using EntryHold = std::unique_ptr<TypeEntry, Release>;
    // Types 0 .. kDirectTypes - 1 (all the game's) are found by index, others in a map.
    static constexpr int kDirectTypes = 64;
    TypeEntry* Find(AppEventType type) const {
        const auto value = static_cast<std::size_t>(static_cast<std::int32_t>(type));
        if (value < static_cast<std::size_t>(kDirectTypes)) [[likely]] return direct_[value].get();
        return FindOther(type);
    }
    TypeEntry* FindOther(AppEventType type) const;
    EntryHold* Slot(AppEventType type);  // null when the type has no entry
    EntryHold& MakeSlot(AppEventType type);
    void Erase(AppEventType type);
    // Off the straight path of a dispatch, so that it keeps few registers to save.
    [[gnu::cold]] static void DispatchNested(TypeEntry& entry, AppEvent& evt);
    [[gnu::cold]] static void DeleteReleased(TypeEntry* entry);

    std::array<EntryHold, kDirectTypes> direct_;
    std::unordered_map<AppEventType, EntryHold> others_;
    int entries_ = 0;
    IEventDispatcher* targetDispatcher_;
};

}  // namespace Core::Events
