#pragma once

#include <utility>

#include "game/core/events/event_dispatcher.h"
#include "game/core/events/multi_value.h"

namespace Core::Events {

// Dispatch in one call: builds the event (with its payload) and sends it through any bus.
struct EventDispatcherExtension {
    static void DispatchEvent(IEventDispatcher& bus, AppEventType type) {
        AppEvent evt(type);
        bus.DispatchEvent(&evt);
    }
    template <class T>
    static void DispatchEvent(IEventDispatcher& bus, AppEventType type, T value) {
        AppEvent evt = AppEvent::Create<T>(type, std::move(value));
        bus.DispatchEvent(&evt);
    }
    template <class T1, class T2, class... Rest>
    static void DispatchEvent(IEventDispatcher& bus, AppEventType type, T1 v1, T2 v2, Rest... rest) {
        static_assert(sizeof...(Rest) <= 3, "at most five values");
        DispatchEvent(bus, type, MultiValue<>::Create(std::move(v1), std::move(v2), std::move(rest)...));
    }
};

}  // namespace Core::Events
