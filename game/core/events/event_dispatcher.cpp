/*
 * Delivers events to listeners through one entry per event type, which holds a priority-ordered
 * list and the cursors walking it. Adding a listener switches active cursors to a snapshot and
 * removing one shifts their place; both must happen before the live list changes, because cursors
 * hold pointers into it. The bus keeps an entry only while it has listeners, and an entry dropped
 * during its own dispatch outlives that dispatch.
 */
#include "game/core/events/event_dispatcher.h"

#include <algorithm>

namespace Core::Events {

// Called before the insertion, while `next_` still points into the live list, so its offset can be
// carried over to the snapshot. A cursor already on a snapshot is unaffected by further additions.
void DispatchIterator::Copy() {
    if (isCopy()) return;
    copy_ = *live_;
    next_ = copy_.data() + (next_ - live_->data());
    list_ = &copy_;
    Moved();
}

void DispatchIterator::DropCopy() {
    list_ = live_;
    copy_.clear();
}

void DispatchIterator::Remove(const Listener& listener, int listIndex) {
    if (!active_) return;
    Moved();
    if (!isCopy()) {
        // Erasing shifts later listeners down by one. With A, B, C and B running, `next_` is at
        // index 2; removing A or B moves C to index 1, so `next_` follows, while removing C leaves
        // it at the new end.
        if (live_->data() + listIndex < next_) --next_;
        return;
    }
    // Positions in the snapshot can differ from the live list, so the listener is found by its
    // callback, not by `listIndex`.
    auto it = std::find_if(copy_.begin(), copy_.end(), [&](const Listener& l) { return l.Match(listener.Callback); });
    if (it == copy_.end()) return;
    if (&*it < next_) --next_;
    copy_.erase(it);
}

void EventDispatcher::AddEventListenerByPriority(std::vector<Listener>& list, Listener listener) {
    // The strict comparison puts a newcomer behind its equals: 3 added to 5, 3, 1 goes just before
    // the 1.
    auto it = std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.Priority < listener.Priority; });
    list.insert(it, std::move(listener));
}

namespace {
int DirectIndex(AppEventType type, int directTypes) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < directTypes ? value : -1;
}
}  // namespace

EventDispatcher::TypeEntry* EventDispatcher::FindOther(AppEventType type) const {
    if (others_.empty()) return nullptr;
    auto found = others_.find(type);
    return found == others_.end() ? nullptr : found->second.get();
}

EventDispatcher::EntryHold* EventDispatcher::Slot(AppEventType type) {
    const int i = DirectIndex(type, kDirectTypes);
    if (i >= 0) {
        EntryHold& slot = direct_[static_cast<std::size_t>(i)];
        return slot ? &slot : nullptr;
    }
    auto found = others_.find(type);
    return found == others_.end() ? nullptr : &found->second;
}

// Only for a type without an entry, as Slot reports; otherwise `entries_` would count it twice.
EventDispatcher::EntryHold& EventDispatcher::MakeSlot(AppEventType type) {
    ++entries_;
    const int i = DirectIndex(type, kDirectTypes);
    if (i < 0) return others_[type];
    return direct_[static_cast<std::size_t>(i)];
}

// Dropping the hold runs Release, which may delete the entry at once, so callers must not touch
// the entry afterwards.
void EventDispatcher::Erase(AppEventType type) {
    --entries_;
    const int i = DirectIndex(type, kDirectTypes);
    if (i >= 0) {
        direct_[static_cast<std::size_t>(i)].reset();
    } else {
        others_.erase(type);
    }
    if (entries_ == 0) others_.clear();  // the map's memory goes with the last listener
}

void EventDispatcher::AddEventListener(AppEventType type, EventListener listener, int priority) {
    if (!listener) return;
    EntryHold* slot = Slot(type);
    if (!slot) {
        auto* entry = new TypeEntry;
        entry->listeners.push_back({std::move(listener), priority});
        MakeSlot(type) = EntryHold(entry);
        return;
    }
    TypeEntry& entry = *slot->get();
    // A callback already registered is not added again, and it keeps its first priority even if
    // the new one differs.
    for (const Listener& l : entry.listeners)
        if (l.Match(listener)) return;
    entry.ForEachCursor([](DispatchIterator& cursor) {
        if (cursor.Active()) cursor.Copy();
    });
    AddEventListenerByPriority(entry.listeners, {std::move(listener), priority});
}

void EventDispatcher::RemoveEventListener(AppEventType type, const EventListener& listener) {
    EntryHold* slot = Slot(type);
    if (!slot) return;
    TypeEntry& entry = *slot->get();
    if (!listener) {
        // An empty listener removes the whole type. Going from the back keeps the remaining
        // indexes valid, and each cursor is told while `gone` still exists.
        for (int i = static_cast<int>(entry.listeners.size()) - 1; i >= 0; --i) {
            const Listener& gone = entry.listeners[static_cast<std::size_t>(i)];
            entry.ForEachCursor([&](DispatchIterator& cursor) { cursor.Remove(gone, i); });
            entry.listeners.erase(entry.listeners.begin() + i);
        }
        Erase(type);
    } else {
        auto it = std::find_if(entry.listeners.begin(), entry.listeners.end(), [&](const Listener& l) { return l.Match(listener); });
        if (it != entry.listeners.end()) {
            const int index = static_cast<int>(it - entry.listeners.begin());
            entry.ForEachCursor([&](DispatchIterator& cursor) { cursor.Remove(*it, index); });
            entry.listeners.erase(it);
            if (entry.listeners.empty()) Erase(type);
        }
    }
}

// Running entries are only marked as released and their lists stay filled, so a dispatch in
// progress still goes on to its remaining listeners.
void EventDispatcher::RemoveAllEventListeners() {
    for (EntryHold& slot : direct_) slot.reset();
    others_.clear();
    entries_ = 0;
}


namespace {
bool Call(const EventListener& callback, AppEvent& evt) {
    callback.InvokeDetached(evt);  // it may remove itself (or others) while it runs
    // Checked after the call, so an event that arrives already stopped still reaches the first
    // listener.
    return !evt.IsCancelNow;
}
}  // namespace

void EventDispatcher::DispatchEvent(AppEvent* evt) {
    if (!evt) return;
    TypeEntry* found = Find(evt->Type);
    if (!found) return;
    // Only a bus with an owner fills in the target, and a target already set is kept.
    if (targetDispatcher_ && !evt->Target) evt->Target = this;
    TypeEntry& entry = *found;
    // An active cursor means this dispatch was started from a listener of the same type, and the
    // outer walk still needs that cursor.
    if (entry.cursor.Active()) [[unlikely]] {
        DispatchNested(entry, *evt);
        return;
    }
    // Also when a listener throws: the cursor is free again for the next dispatch.
    struct Finished {
        TypeEntry& entry;
        ~Finished() {
            if (entry.released) [[unlikely]] {
                DeleteReleased(&entry);
            } else {
                entry.cursor.Stop();
            }
        }
    } finished{entry};
    // From here on, additions take a snapshot, dispatches of this type nest, and Release defers
    // deletion.
    entry.cursor.Start();
    entry.cursor.Run([evt](const EventListener& callback) { return Call(callback, *evt); });
}

// A dispatch from inside a listener of the same type walks the list with a cursor of its own.
void EventDispatcher::DispatchNested(TypeEntry& entry, AppEvent& evt) {
    // Held by pointer, so the cursor keeps its address when deeper dispatches grow the vector.
    entry.nestedCursors.push_back(std::make_unique<DispatchIterator>(&entry.listeners));
    DispatchIterator* cursor = entry.nestedCursors.back().get();
    struct Finished {
        TypeEntry& entry;
        DispatchIterator* cursor;
        ~Finished() {
            auto& cursors = entry.nestedCursors;
            cursors.erase(std::find_if(cursors.begin(), cursors.end(), [&](const auto& c) { return c.get() == cursor; }));
        }
    } finished{entry, cursor};
    cursor->Start();
    cursor->Run([&evt](const EventListener& callback) { return Call(callback, evt); });
}

void EventDispatcher::DeleteReleased(TypeEntry* entry) { delete entry; }

// An entry is erased with its last listener, so its existence is the answer.
bool EventDispatcher::HasListener(AppEventType type) const { return Find(type) != nullptr; }

}  // namespace Core::Events
