#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Core {

// The services of one run of the game, owned by its composition root (GameSession; a test fixture in
// tests). A library that needs something from a library above it declares an interface and asks for it
// here; the library above implements it and the root (or the implementing component, while it lives)
// provides it. A new run is a new Services, so nothing provided in one run reaches the next.
//
// Services are found by interface type. A missing one reads as null: callers then do nothing, so each
// library still runs (and is tested) without the ones above it.
class Services {
public:
    // The newest live Services becomes the current one; destroying it brings back the one before.
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The current run's services, or null when no run is being composed.
    static Services* Current();

    // `service` answers for `Interface` until it is withdrawn or replaced; the caller keeps it alive.
    template <class Interface>
    void Provide(Interface& service) {
        entries_[typeid(Interface)] = Entry{&service, nullptr};
    }
    // The same, kept alive by this Services.
    template <class Interface>
    void Provide(std::unique_ptr<Interface> service) {
        Interface* raw = service.get();
        entries_[typeid(Interface)] = Entry{raw, std::shared_ptr<void>(std::move(service))};
    }
    // Stops `service` answering for `Interface`; one provided since in its place stays.
    template <class Interface>
    void Withdraw(const Interface* service) {
        auto it = entries_.find(typeid(Interface));
        if (it != entries_.end() && it->second.service == service) entries_.erase(it);
    }
    template <class Interface>
    Interface* Find() const {
        auto it = entries_.find(typeid(Interface));
        return it == entries_.end() ? nullptr : static_cast<Interface*>(it->second.service);
    }

    // The current run's `Interface`, or null.
    template <class Interface>
    static Interface* Get() {
        Services* current = Current();
        return current ? current->Find<Interface>() : nullptr;
    }
    // For components that offer a service while they live: provided on waking, withdrawn on destruction,
    // and nothing at all when no run is being composed.
    template <class Interface>
    static void Join(Interface& service) {
        if (Services* current = Current()) current->Provide<Interface>(service);
    }
    template <class Interface>
    static void Leave(const Interface* service) {
        if (Services* current = Current()) current->Withdraw<Interface>(service);
    }

    // A number no other Services of this process has had: tells a run from the one before even when the
    // new one takes the old one's address.
    std::uint64_t serial() const { return serial_; }

    // The run's own value for `key` (a `RunLocal`), made from T{} on first use and destroyed with this
    // Services, the newest first.
    template <class T>
    T& Value(const void* key) {
        auto it = valueIndex_.find(key);
        if (it == valueIndex_.end()) {
            auto made = std::make_shared<T>();
            T* raw = made.get();
            values_.emplace_back(key, std::move(made));
            valueIndex_.emplace(key, raw);
            return *raw;
        }
        return *static_cast<T*>(it->second);
    }

private:
    struct Entry {
        void* service = nullptr;
        std::shared_ptr<void> owned;
    };
    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> values_;
    std::unordered_map<const void*, void*> valueIndex_;
    Services* previous_ = nullptr;
    std::uint64_t serial_ = 0;
};

}  // namespace Core
