#pragma once

#include <cstdint>
#include <string>

#include "game/config/records/config_enums.h"

// One soldier kind: a row of the table "Soldier", imported from "CSV/Imports/Soldier".
struct Soldier {
    std::int32_t Id = 0;
    // The key of the kind's unit template and of its projectile.
    std::string Name;
    float Hp = 0;
    // The stack's base attack, shared among its figures by the battle formula.
    float Atk = 0;
    float Def = 0;
    float AtkSpeed = 0;
    float AtkRange = 0;
    // Tenths of a world unit per second.
    float MoveSpeed = 0;
    // Diameter of the area an area attack hits.
    float DamageRange = 0;
    ::AttackPattern AttackPattern = ::AttackPattern::Ranged;
    ::AttackType AttackType = ::AttackType::Single;
    // The kind a level-3 stack becomes when it ascends; 0 or less: it cannot ascend.
    std::int32_t AscensionId = 0;
    // The ascension tier, from 1; only tier-1 kinds are recruited.
    std::int32_t AscensionLv = 0;
};
MF_RECORD(Soldier, MF_FIELD(Id, PrimaryKey), MF_FIELD(Name), MF_FIELD(Hp), MF_FIELD(Atk), MF_FIELD(Def),
          MF_FIELD(AtkSpeed), MF_FIELD(AtkRange), MF_FIELD(MoveSpeed), MF_FIELD(DamageRange),
          MF_FIELD(AttackPattern), MF_FIELD(AttackType), MF_FIELD(AscensionId), MF_FIELD(AscensionLv));
