// The player's saved copies (".mfsave"), which come from anywhere the player keeps files: the reader on
// any text, and what it accepts written back to a copy that reads the same.
#include <sodium.h>

#include <cstdint>
#include <string>

#include "game/state/save_copy.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = sodium_init() >= 0;
    Fuzz::Require(ready, "libsodium initialised");
    static const SaveCopy::Game game = [] {
        SaveCopy::Game g;
        g.soldierTiers = {{1, 1}, {2, 2}, {11, 1}, {21, 1}, {31, 1}};
        g.lastLevel = 55;
        return g;
    }();
    std::string error;
    const auto copy = SaveCopy::FromText(Fuzz::Text(data, size), game, error);
    Fuzz::Require(copy.has_value() == error.empty(), "a copy is read or refused with a reason, never both");
    if (copy) {
        std::string again;
        const auto back = SaveCopy::FromText(copy->ToText(), game, again);
        Fuzz::Require(back && *back == *copy, "an accepted copy writes back to the same copy");
    }
    return 0;
}
