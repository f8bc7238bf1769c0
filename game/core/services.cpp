#include "game/core/services.h"

namespace Core {
namespace {
// Not process state: it follows the lifetime of the Services objects themselves, so a restart, which
// destroys one and builds the next, moves it without a reset.
Services*& CurrentServices() {
    static Services* current = nullptr;
    return current;
}
}  // namespace

Services::Services() : previous_(CurrentServices()) {
    static std::uint64_t made = 0;
    serial_ = ++made;
    CurrentServices() = this;
}

Services::~Services() {
    // No longer current before anything goes: what a value's destructor asks of the run's state then finds
    // a value of its own, never one destroyed a moment before.
    if (CurrentServices() == this) CurrentServices() = previous_;
    // The newest first: a value made later may hold on to one made before it (a transaction to its
    // database), as the process state's resets run in reverse order too.
    while (!values_.empty()) values_.pop_back();
    entries_.clear();
}

Services* Services::Current() { return CurrentServices(); }

}  // namespace Core
