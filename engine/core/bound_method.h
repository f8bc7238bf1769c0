#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine::detail {

// A member function bound to an object, as the plain function it compiles to and the pointer passed to it
// as `this`: calling `function(object, args...)` is the call `(object->*method)(args...)` without reading
// the member function pointer at every call. Empty where that is not known to hold, and the caller goes
// the ordinary way: a virtual method (its body depends on the object at the time of the call), a return
// value the platform might pass in memory, or a platform whose layout of member function pointers is not
// the one below.
template <class R, class... Args>
struct BoundMethod {
    R (*function)(void*, Args...) = nullptr;
    void* object = nullptr;
};

// `Method` is `R (C::*)(Args...)`, const or not. Under the Itanium C++ ABI (g++ and clang on Linux) a
// member function takes `this` as its first argument, and its pointer is two words {ptr, adj}: the
// function's address and the adjustment of `this` to the method's class. Which of the two marks a virtual
// method differs: the low bit of ptr (a vtable offset plus one) on x86-64, of adj (twice the adjustment,
// plus one) on AArch64.
template <class R, class... Args, class C, class Method>
BoundMethod<R, Args...> BindMethod(C* object, Method method) {
    if constexpr (!std::is_void_v<R> && !std::is_scalar_v<R> && !std::is_reference_v<R>) {
        return {};
    } else {
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__aarch64__))
        struct Words {
            std::uintptr_t ptr;
            std::ptrdiff_t adj;
        };
        static_assert(sizeof(Method) == sizeof(Words), "a member function pointer of two words");
        Words words;
        std::memcpy(&words, &method, sizeof(words));
#if defined(__aarch64__)
        const bool isVirtual = (words.adj & 1) != 0;
        const std::ptrdiff_t adjust = words.adj >> 1;
#else
        const bool isVirtual = (words.ptr & 1) != 0;
        const std::ptrdiff_t adjust = words.adj;
#endif
        if (isVirtual || words.ptr == 0 || object == nullptr) return {};
        return {reinterpret_cast<R (*)(void*, Args...)>(words.ptr), reinterpret_cast<char*>(object) + adjust};
#else
        return {};
#endif
    }
}

}  // namespace engine::detail
