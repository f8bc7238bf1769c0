#pragma once

#include <cstdint>

#include "game/config/reflection/reflection.h"

// The small enumerations of the configuration records. Tables store them as integers; CSV cells may name
// them (in any letter case) or give their number.

enum class AttackPattern : std::int32_t { Ranged = 0, Melee = 1 };
MF_ENUM(AttackPattern, Ranged, Melee);

enum class AttackType : std::int32_t { Single = 0, Aoe = 1 };
MF_ENUM(AttackType, Single, Aoe);

enum class EnemyType : std::int32_t { Soldier = 0, Boss = 1 };
MF_ENUM(EnemyType, Soldier, Boss);

enum class MoveType : std::int32_t { Land = 0, Air = 1, Sea = 2 };
MF_ENUM(MoveType, Land, Air, Sea);

// Which side a battle unit fights on: an enemy walking a road, or an own figure on the board.
enum class SoldierType : std::int32_t { Escaper = 0, Attacker = 1 };
MF_ENUM(SoldierType, Escaper, Attacker);

// Balances, analytics and the flying-coin animation number currencies this way; reward lines use the
// item keys of StoreItemKeys instead (coins are 0 here and 1 there).
enum class CurrencyType : std::int32_t { None = -1, Coins = 0, Gems = 1 };
MF_ENUM(CurrencyType, None, Coins, Gems);
