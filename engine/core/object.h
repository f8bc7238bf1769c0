#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears it when it is destroyed.
struct Life {
    Object* object;
};
}  // namespace detail

// Base of everything that lives in the engine's world and can be destroyed: game objects, components and
// assets. Other code keeps a `Ref<T>` to it, which tests false once the object is gone.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t GetInstanceID() const { return id_; }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<detail::Life> life_;
    std::string name_;
    std::uint64_t id_;
};

// A weak handle to an engine object: it tests false once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null handle converts implicitly, as pointers do
    Ref(T* object) {        // NOLINT
        if (object) life_ = static_cast<const Object*>(object)->life_;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_) {}  // NOLINT

    T* get() const {
        return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { life_.reset(); }
    // Asks the processor for what get() reads (the object's life record, an allocation of its own): for a
    // walk over many handles, a few ahead of the one it is at.
    void Prefetch() const {
        if (life_) __builtin_prefetch(life_.get());
    }

    // Two handles are equal when they name the same object, or both name none (a destroyed object is none).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
