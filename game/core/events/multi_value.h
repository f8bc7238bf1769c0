/*
 * Carries one to five values of differing types in one event payload. Create deduces the types and
 * picks the specialisation by their number; the members give typed access, while the indexer
 * returns a copy boxed in std::any. The reader must name the same types in the same order, because
 * AppEvent converts nothing.
 */
#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <utility>

namespace Core::Events {

// Payload tuples of one to five values (an empty payload reads as a tuple of empty values). `MultiValue<>::Create(v1, ..., vn)` builds one; the indexer reads a
// value by position as an `std::any` and fails for any other position.
template <class... T>
struct MultiValue;

namespace detail {
[[noreturn]] inline void ThrowIndex(int index, int size) {
    // Turns the size into the last valid position: size 3 reads as 0..2.
    throw std::out_of_range("MultiValue index " + std::to_string(index) + " is outside 0.." + std::to_string(size - 1));
}
}  // namespace detail

template <class T1>
struct MultiValue<T1> {
    // Found by the payload trait in AppEvent, which makes GetValue return a default tuple instead
    // of throwing when the event has no payload.
    static constexpr bool IsNullablePayload = true;
    MultiValue() = default;
    explicit MultiValue(T1 a) : v(std::move(a)) {}
    // Value-initialised, so a default tuple holds zeros and null pointers rather than
    // indeterminate values.
    T1 v{};
    std::any operator[](int i) const {
        if (i == 0) return v;
        // Needs no return after it, because ThrowIndex is [[noreturn]].
        detail::ThrowIndex(i, 1);
    }
};

template <class T1, class T2>
struct MultiValue<T1, T2> {
    static constexpr bool IsNullablePayload = true;
    MultiValue() = default;
    MultiValue(T1 a, T2 b) : v1(std::move(a)), v2(std::move(b)) {}
    T1 v1{};
    T2 v2{};
    std::any operator[](int i) const {
        // A negative index matches no case either and ends in ThrowIndex.
        switch (i) {
            case 0: return v1;
            case 1: return v2;
        }
        detail::ThrowIndex(i, 2);
    }
};

template <class T1, class T2, class T3>
struct MultiValue<T1, T2, T3> {
    static constexpr bool IsNullablePayload = true;
    MultiValue() = default;
    MultiValue(T1 a, T2 b, T3 c) : v1(std::move(a)), v2(std::move(b)), v3(std::move(c)) {}
    T1 v1{};
    T2 v2{};
    T3 v3{};
    std::any operator[](int i) const {
        switch (i) {
            case 0: return v1;
            case 1: return v2;
            case 2: return v3;
        }
        detail::ThrowIndex(i, 3);
    }
};

template <class T1, class T2, class T3, class T4>
struct MultiValue<T1, T2, T3, T4> {
    static constexpr bool IsNullablePayload = true;
    MultiValue() = default;
    MultiValue(T1 a, T2 b, T3 c, T4 d) : v1(std::move(a)), v2(std::move(b)), v3(std::move(c)), v4(std::move(d)) {}
    T1 v1{};
    T2 v2{};
    T3 v3{};
    T4 v4{};
    std::any operator[](int i) const {
        switch (i) {
            case 0: return v1;
            case 1: return v2;
            case 2: return v3;
            case 3: return v4;
        }
        detail::ThrowIndex(i, 4);
    }
};

template <class T1, class T2, class T3, class T4, class T5>
struct MultiValue<T1, T2, T3, T4, T5> {
    static constexpr bool IsNullablePayload = true;
    MultiValue() = default;
    MultiValue(T1 a, T2 b, T3 c, T4 d, T5 e)
        : v1(std::move(a)), v2(std::move(b)), v3(std::move(c)), v4(std::move(d)), v5(std::move(e)) {}
    T1 v1{};
    T2 v2{};
    T3 v3{};
    T4 v4{};
    T5 v5{};
    std::any operator[](int i) const {
        switch (i) {
            case 0: return v1;
            case 1: return v2;
            case 2: return v3;
            case 3: return v4;
            case 4: return v5;
        }
        detail::ThrowIndex(i, 5);
    }
};

// The factory: `MultiValue<>::Create(1, 2.5f)` is a `MultiValue<int, float>`.
template <>
struct MultiValue<> {
    // Arguments are taken by value, so their types decay: Create(1, "a") gives MultiValue<int,
    // const char*>, and reading that payload with std::string in second place throws
    // InvalidCastException.
    template <class... T>
    static MultiValue<T...> Create(T... values) {
        // A sixth value needs a new specialisation as well as a higher limit here and in
        // EventDispatcherExtension.
        static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 5, "one to five values");
        return MultiValue<T...>(std::move(values)...);
    }
};

}  // namespace Core::Events
