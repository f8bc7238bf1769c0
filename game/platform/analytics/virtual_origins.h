#pragma once

#include <cstdint>

#include "game/config/reflection/reflection.h"

// Where gained coins come from, as reported to analytics; the hundreds digit is a category.
enum class VirtualEarnOrigin : std::int32_t {
    None = 0,  // the developer jump to a level with all its rewards
    CommonLevelFinish = 201,
    KillCoinMonster = 202,
    IdleReward = 203,
    FreeCoins = 301,
};
MF_ENUM(VirtualEarnOrigin, None, CommonLevelFinish, KillCoinMonster, IdleReward, FreeCoins);

// Where spent coins go.
enum class VirtualSpendOrigin : std::int32_t { None = 0, DrawCard = 1 };
MF_ENUM(VirtualSpendOrigin, None, DrawCard);
