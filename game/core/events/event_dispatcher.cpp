/*
 * Keeps one priority-sorted listener list per event type and walks it with a cursor that survives
 * changes made by the listeners it calls. Adding first switches each running cursor to a snapshot;
 * removing shifts its index, so the removal neither skips nor repeats another listener. The type's
 * entry is shared with the running dispatch and is dropped from the map when its last listener
 * goes.
 */
#include "game/core/events/event_dispatcher.h"

#include <algorithm>

namespace Core::Events {

void DispatchIterator::Reset(std::vector<Listener>* list) {
    live_ = list;
    copy_.clear();
    index_ = 0;
    isCopy_ = false;
}

void DispatchIterator::Copy() {
    // A second add in the same dispatch keeps the first snapshot; taking it again would bring in
    // the earlier newcomer.
    if (isCopy_) return;
    copy_ = *live_;
    isCopy_ = true;
}

void DispatchIterator::Remove(const Listener& listener, int listIndex) {
    if (!active_) return;
    if (!isCopy_) {
        // With index_ at 2, removing listener 0 moves the next one from 2 to 1, so the index
        // follows it down.
        if (listIndex < index_) --index_;
        return;
    }
    // Positions in the snapshot can differ from those in the live list, so listIndex is no use
    // here and the callback is searched for.
    auto it = std::find_if(copy_.begin(), copy_.end(), [&](const Listener& l) { return l.Match(listener.Callback); });
    if (it == copy_.end()) return;
    if (it - copy_.begin() < index_) --index_;
    copy_.erase(it);
}

void EventDispatcher::AddEventListenerByPriority(std::vector<Listener>& list, Listener listener) {
    // Strictly lower keeps equal priorities in order of arrival: adding 5 to 10, 5, 0 inserts it
    // before the 0.
    auto it = std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.Priority < listener.Priority; });
    list.insert(it, std::move(listener));
}

void EventDispatcher::AddEventListener(AppEventType type, EventListener listener, int priority) {
    if (!listener) return;
    if (!eventMap_) eventMap_ = std::make_unique<Map>();
    auto found = eventMap_->find(type);
    if (found == eventMap_->end()) {
        auto entry = std::make_shared<TypeEntry>();
        entry->listeners.push_back({std::move(listener), priority});
        entry->iterators.push_back(std::make_unique<DispatchIterator>(&entry->listeners));
        eventMap_->emplace(type, std::move(entry));
        return;
    }
    TypeEntry& entry = *found->second;
    // A duplicate is ignored even with another priority; the first registration stands.
    for (const Listener& l : entry.listeners)
        if (l.Match(listener)) return;
    // Must precede the insertion, or the snapshot would already hold the new listener.
    for (auto& cursor : entry.iterators)
        if (cursor->Active()) cursor->Copy();
    AddEventListenerByPriority(entry.listeners, {std::move(listener), priority});
}

void EventDispatcher::RemoveEventListener(AppEventType type, const EventListener& listener) {
    if (!eventMap_) return;
    auto found = eventMap_->find(type);
    if (found == eventMap_->end()) return;
    TypeEntry& entry = *found->second;
    if (!listener) {
        for (int i = static_cast<int>(entry.listeners.size()) - 1; i >= 0; --i) {
            for (auto& cursor : entry.iterators) cursor->Remove(entry.listeners[static_cast<std::size_t>(i)], i);
            entry.listeners.erase(entry.listeners.begin() + i);
        }
        eventMap_->erase(found);
    } else {
        auto it = std::find_if(entry.listeners.begin(), entry.listeners.end(), [&](const Listener& l) { return l.Match(listener); });
        if (it != entry.listeners.end()) {
            const int index = static_cast<int>(it - entry.listeners.begin());
            for (auto& cursor : entry.iterators) cursor->Remove(*it, index);
            entry.listeners.erase(it);
            if (entry.listeners.empty()) eventMap_->erase(found);
        }
    }
    if (eventMap_->empty()) eventMap_.reset();
}

void EventDispatcher::RemoveAllEventListeners() { eventMap_.reset(); }

void EventDispatcher::DispatchEvent(AppEvent* evt) {
    if (!evt || !eventMap_) return;
    auto found = eventMap_->find(evt->Type);
    if (found == eventMap_->end()) return;
    if (!evt->Target && targetDispatcher_) evt->Target = this;

    std::shared_ptr<TypeEntry> entry = found->second;
    DispatchIterator* cursor = entry->iterators.front().get();
    const bool nested = cursor->Active();
    if (nested) {
        // The outer dispatch's raw cursor pointer stays valid when this vector grows, because each
        // cursor is its own heap object.
        entry->iterators.push_back(std::make_unique<DispatchIterator>(&entry->listeners));
        cursor = entry->iterators.back().get();
    }
    cursor->Start();
    while (cursor->HasNext()) {
        // A copy: the listener may remove itself (or others) while it runs.
        const EventListener callback = cursor->Next().Callback;
        if (!callback) continue;
        callback(*evt);
        if (evt->IsCancelNow) break;
    }
    cursor->Stop();
    if (nested) {
        auto& cursors = entry->iterators;
        cursors.erase(std::find_if(cursors.begin(), cursors.end(), [&](const auto& c) { return c.get() == cursor; }));
    } else {
        // Drops the snapshot and returns to index 0, since the next top-level dispatch reuses this
        // cursor.
        cursor->Reset(&entry->listeners);
    }
}

bool EventDispatcher::HasListener(AppEventType type) const { return eventMap_ && eventMap_->count(type) > 0; }

}  // namespace Core::Events
