#pragma once

#include <cstdint>
#include <optional>

#include "game/config/records/soldier.h"

// One owned soldier stack: a row of the table "SoldierData". Its kind's configuration is looked up on
// demand and cached.
class SoldierData {
public:
    SoldierData() = default;
    SoldierData(int soldierId, int lv) : SoldierId(soldierId), Lv(lv) {}

    // The record id, given by the database on insert (counting up, never reused).
    std::int32_t Id = 0;
    // The soldier kind (Soldier::Id).
    std::int32_t SoldierId = 0;
    // The stack's level, 1 to 3.
    std::int32_t Lv = 0;

    // The configured kind, or null when the table has no such kind.
    const ::Soldier* Soldier() const;

    // 1, 2 or 4 figures for levels 1, 2 and 3.
    int GetGridUnitCount() const;
    bool CanAscension() const { return Lv > 2; }
    // The recruits a stack of a kind of ascension tier `ascensionLv` at level `lv` took to make: every merge
    // joins two equal stacks (a level up), and an ascension two of the last level (a level up into the
    // next tier). A recruit is one stack of the first tier at level 1.
    static std::int64_t RecruitsIn(int ascensionLv, int lv);
    // False below level 3; else ascends and answers true. The record is not saved here.
    bool TryAscension();
    // Level 1 of the kind this kind ascends to; the cached kind is dropped.
    void Ascension();
    // Level 3 of a kind that cannot ascend: no merge may land on it.
    bool ReachLevelCap() const;

private:
    // A copy, so that the record stays valid whatever happens to the configuration lists.
    mutable std::optional<::Soldier> soldier;
};
MF_RECORD(SoldierData, MF_FIELD(Id, PrimaryKey, AutoIncrement), MF_FIELD(SoldierId), MF_FIELD(Lv));

// The board placement of one stack: a row of the table "FightSoldierInfo". A stack has at most one.
struct FightSoldierInfo {
    FightSoldierInfo() = default;
    FightSoldierInfo(int id, int position) : Id(id), boardPosition(position) {}

    // The Id of the SoldierData record standing on the board.
    std::int32_t Id = 0;
    std::int32_t boardPosition = 0;
};
MF_RECORD(FightSoldierInfo, MF_FIELD(Id, PrimaryKey), MF_FIELD(boardPosition));
