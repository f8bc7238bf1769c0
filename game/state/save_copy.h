#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A copy of the player's progress that the player can carry: a small JSON file (".mfsave") with the
// level, the coins, the board's stacks, the idle state and the recruit count, and a SHA-256 checksum over
// the rest, so that a file damaged on the way is refused instead of read wrongly. This is the file alone;
// SaveArchive (game/flow) takes it from the stores and puts it back.
struct SaveCopy {
    static constexpr const char* Format = "mergefront-save";
    static constexpr int Version = 1;

    struct Stack {
        int kind = 0, lv = 1, position = 0;
        bool operator==(const Stack&) const = default;
    };
    int level = 1, chapter = 1, coins = 0;
    std::vector<Stack> stacks;
    float idleRemain = 0;
    std::int32_t idleClaim = 0;
    int recruits = 0;
    bool recruitInit = true;
    // The last level has been won once. Written only when true, so that a copy made before there was such a
    // mark reads (and checks) as it always did.
    bool campaignComplete = false;
    bool operator==(const SaveCopy&) const = default;

    // What the game this copy goes into has: its soldier kinds (each with its ascension tier) and its
    // last level.
    struct Game {
        std::map<int, int> soldierTiers;
        int lastLevel = 1;
    };

    std::string ToText() const;
    // What a copy holds, every value checked against `game` and the save's own rules (a chapter that holds
    // the level, one stack a cell, no army before the starting recruits, no army worth more recruits than
    // were made); nothing, with the reason naming the field and the rule, for anything else.
    static std::optional<SaveCopy> FromText(const std::string& text, const Game& game, std::string& error);
};
