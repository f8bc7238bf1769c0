#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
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
    explicit DispatchIterator(std::vector<Listener>* list) : live_(list) {}

    void Reset(std::vector<Listener>* list);
    void Copy();
    bool HasNext() const { return index_ < static_cast<int>(list().size()); }
    const Listener& Next() { return list()[static_cast<std::size_t>(index_++)]; }
    // Keeps the cursor on the right listener when `listener` (at `listIndex` of the live list) is removed.
    void Remove(const Listener& listener, int listIndex);
    void Start() { active_ = true; }
    void Stop() { active_ = false; }
    bool Active() const { return active_; }

private:
    const std::vector<Listener>& list() const { return isCopy_ ? copy_ : *live_; }
    std::vector<Listener>* live_;
    std::vector<Listener> copy_;
    int index_ = 0;
    bool isCopy_ = false;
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
    // ones exist only during nested dispatches. A running dispatch keeps its entry alive even if the type
    // loses its last listener meanwhile.
    struct TypeEntry {
        std::vector<Listener> listeners;
        std::vector<std::unique_ptr<DispatchIterator>> iterators;
    };
    using Map = std::unordered_map<AppEventType, std::shared_ptr<TypeEntry>>;

    std::unique_ptr<Map> eventMap_;  // absent until the first listener, dropped after the last
    IEventDispatcher* targetDispatcher_;
};

}  // namespace Core::Events
