#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/bound_method.h"

namespace engine {

template <class Signature>
class Delegate;

// A callback with identity: a member function bound to an object compares equal to the same member
// function bound to the same object, so it can be removed again by naming it. Free functions compare
// by address; a lambda or other callable compares equal only to copies of the same delegate.
// Binding a member function or a free function allocates nothing. A non-virtual method is called straight
// from the delegate, through one plain function pointer, as a list of function pointers would call it;
// everything else goes through a small function of the delegate's that knows its kind.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: the empty callback

    template <class C, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    Delegate(C* object, M method) : object_(object) {
        static_assert(sizeof(M) <= sizeof(method_), "member function pointer too large");
        std::memcpy(method_, &method, sizeof(M));
        invoke_ = [](const Delegate& d, Args... args) -> R {
            M m;
            std::memcpy(&m, d.method_, sizeof(M));
            return (static_cast<C*>(d.object_)->*m)(std::forward<Args>(args)...);
        };
        if constexpr (std::is_convertible_v<M, R (C::*)(Args...)>) {
            Bind(object, static_cast<R (C::*)(Args...)>(method));
        } else if constexpr (std::is_convertible_v<M, R (C::*)(Args...) const>) {
            Bind(object, static_cast<R (C::*)(Args...) const>(method));
        }
    }

    Delegate(R (*function)(Args...)) {  // NOLINT
        if (!function) return;
        object_ = reinterpret_cast<void*>(function);
        invoke_ = [](const Delegate& d, Args... args) -> R {
            return reinterpret_cast<R (*)(Args...)>(d.object_)(std::forward<Args>(args)...);
        };
    }

    // Any other callable. A captureless lambda is kept as its function pointer (identity by address);
    // anything else is shared, so only copies of this delegate match it.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_same_v<std::decay_t<F>, R (*)(Args...)> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& callable) {  // NOLINT
        if constexpr (std::is_convertible_v<F, R (*)(Args...)>) {
            *this = Delegate(static_cast<R (*)(Args...)>(callable));
        } else {
            callable_ = std::make_shared<std::function<R(Args...)>>(std::forward<F>(callable));
            object_ = callable_.get();
            invoke_ = [](const Delegate& d, Args... args) -> R { return (*d.callable_)(std::forward<Args>(args)...); };
        }
    }

    R operator()(Args... args) const {
        if (direct_) return direct_(target_, std::forward<Args>(args)...);
        return invoke_(*this, std::forward<Args>(args)...);
    }
    // Calls the callback so that the delegate itself may be overwritten or destroyed while the callback
    // runs (a listener that removes itself from a list), without copying it: a bound method or function is
    // read from the delegate before it is called, and only a shared callable is held for the call.
    R InvokeDetached(Args... args) const {
        if (direct_) [[likely]] return direct_(target_, std::forward<Args>(args)...);
        return InvokeHeld(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return invoke_ != nullptr; }

    // The object the callback is bound to (for free functions and callables, an identity token).
    const void* target() const { return object_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.invoke_ == b.invoke_ && a.object_ == b.object_ && std::memcmp(a.method_, b.method_, sizeof(a.method_)) == 0;
    }

private:
    // Out of line, so that a loop over delegates keeps only the direct call in its body.
    [[gnu::noinline]] R InvokeHeld(Args... args) const {
        if (callable_) {
            const auto held = callable_;
            return (*held)(std::forward<Args>(args)...);
        }
        return invoke_(*this, std::forward<Args>(args)...);
    }

    template <class C, class Method>
    void Bind(C* object, Method method) {
        const auto bound = detail::BindMethod<R, Args...>(object, method);
        direct_ = bound.function;
        target_ = bound.object;
    }

    using Invoker = R (*)(const Delegate&, Args...);
    // First, so that a call reads one line: a non-virtual bound method and the `this` it is called with.
    R (*direct_)(void*, Args...) = nullptr;
    void* target_ = nullptr;
    void* object_ = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    Invoker invoke_ = nullptr;
    std::shared_ptr<std::function<R(Args...)>> callable_;
};

}  // namespace engine
