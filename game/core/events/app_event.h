#pragma once

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "game/core/events/app_event_type.h"

namespace Core::Events {

class IEventDispatcher;

// Reading a payload as a type it does not hold.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Payload types that may be empty: pointers, smart pointers, strings, optionals, and any type that says so
// with `static constexpr bool IsNullablePayload = true` (the MultiValue tuples do).
template <class T, class = void>
struct IsNullablePayload
    : std::bool_constant<std::is_pointer_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, std::nullptr_t>> {};
template <class T>
struct IsNullablePayload<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullablePayload<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullablePayload<T, std::void_t<decltype(T::IsNullablePayload)>> : std::bool_constant<T::IsNullablePayload> {};

// One event on the bus: a type and an optional payload.
class AppEvent {
public:
    explicit AppEvent(AppEventType type) : Type(type) {}
    virtual ~AppEvent() = default;
    AppEvent(const AppEvent&) = default;
    AppEvent& operator=(const AppEvent&) = default;

    template <class T>
    static AppEvent Create(AppEventType type, T value = T{}) {
        AppEvent e(type);
        e.value = std::move(value);
        return e;
    }

    // The payload as T, strictly: no conversions. An empty payload reads as the empty value of a nullable
    // type; as any other type, and a payload of another type, it is an InvalidCastException.
    template <class T>
    T GetValue() const {
        if (!value.has_value()) {
            if constexpr (IsNullablePayload<T>::value) {
                return T{};
            } else {
                throw InvalidCastException(std::string("the event has no payload to read as ") + typeid(T).name());
            }
        }
        if (const T* v = std::any_cast<T>(&value)) return *v;
        throw InvalidCastException(std::string("the event's payload is ") + value.type().name() + ", not " + typeid(T).name());
    }

    // A new event of the same type without payload.
    virtual std::unique_ptr<AppEvent> Clone() const { return std::make_unique<AppEvent>(Type); }
    void StopPropagation() { IsCancelNow = true; }

    AppEventType Type;
    // Set by StopPropagation; never cleared, so a stopped event stays stopped if dispatched again.
    bool IsCancelNow = false;
    IEventDispatcher* Target = nullptr;
    std::any value;
};

}  // namespace Core::Events
