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

Services::Services() : previous_(CurrentServices()) { CurrentServices() = this; }

Services::~Services() {
    if (CurrentServices() == this) CurrentServices() = previous_;
}

Services* Services::Current() { return CurrentServices(); }

}  // namespace Core
