/*
 * Stores one callable of a given signature and calls it through a small table of function
 * pointers, one table per stored type. Assign picks the inline buffer or the heap and sets ops_ to
 * the matching table; calling, moving and destroying then go through that table without knowing
 * the type. A null ops_ means empty, so ops_ and the buffer must change together.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Lets Assign recognise a std::function, which can itself be empty and would otherwise be stored
// as a callable that throws when called.
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace detail

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

// A move-only callable that keeps callables of up to `Capacity` bytes inside itself, so that setting a
// tween's getter, setter or callback (a lambda capturing a few pointers, or a std::function) allocates
// nothing. Larger callables go to the heap.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: the empty callable

    // Leaving out InlineFunction itself keeps this template from taking over moves, which would
    // wrap one callable inside another.
    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {  // NOLINT: callables convert implicitly, as they do to std::function
        Assign(std::forward<F>(f));
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction& operator=(F&& f) {
        Reset();
        Assign(std::forward<F>(f));
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // The callable must not be empty, since ops_ is followed without a check; test it with
    // operator bool first.
    R operator()(Args... args) const {
        return ops_->invoke(const_cast<void*>(Storage()), std::forward<Args>(args)...);
    }

    void Reset() {
        if (ops_) ops_->destroy(Storage());
        ops_ = nullptr;
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from);  // constructs at `to`, leaves `from` destroyed
        void (*destroy)(void*);
    };

    // A type must also move without throwing, because the noexcept move operations run its move
    // constructor. With the default capacity and 8-byte pointers, a lambda capturing six of them
    // (48 bytes) fits and one capturing seven goes to the heap.
    template <class D>
    static constexpr bool kInline =
        sizeof(D) <= Capacity &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static const Ops* InlineOps() {
        static constexpr Ops ops{
            [](void* p, Args&&... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); },
            [](void* to, void* from) {
                ::new (to) D(std::move(*static_cast<D*>(from)));
                static_cast<D*>(from)->~D();
            },
            [](void* p) { static_cast<D*>(p)->~D(); },
        };
        return &ops;
    }
    template <class D>
    static const Ops* HeapOps() {
        // The buffer holds just a D*, so a move hands over the pointer and the object stays at its
        // address.
        static constexpr Ops ops{
            [](void* p, Args&&... a) -> R { return (**static_cast<D**>(p))(std::forward<Args>(a)...); },
            [](void* to, void* from) { *static_cast<D**>(to) = *static_cast<D**>(from); },
            [](void* p) { delete *static_cast<D**>(p); },
        };
        return &ops;
    }

    template <class F>
    void Assign(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || detail::IsStdFunction<D>::value) {
            if (!f) return;  // a null pointer or an empty std::function gives the empty callable
        }
        if constexpr (kInline<D>) {
            ::new (Storage()) D(std::forward<F>(f));
            // Set after construction, so that a throwing constructor leaves the callable empty and
            // Reset destroys nothing.
            ops_ = InlineOps<D>();
        } else {
            *static_cast<D**>(Storage()) = new D(std::forward<F>(f));
            ops_ = HeapOps<D>();
        }
    }
    // Expects this callable to be empty, since it does not destroy what the buffer holds.
    void MoveFrom(InlineFunction& other) {
        if (!other.ops_) return;
        other.ops_->move(Storage(), other.Storage());
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }
    void* Storage() { return buffer_; }
    const void* Storage() const { return buffer_; }

    alignas(std::max_align_t) unsigned char buffer_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
