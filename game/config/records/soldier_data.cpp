/*
 * Derives a stack's figure count and ascension from its level and its kind, which is copied from
 * the database on first use.
 */
#include "game/config/records/soldier_data.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/config/db/database_helper.h"

const ::Soldier* SoldierData::Soldier() const {
    if (!soldier) {
        const ::Soldier* kind = DatabaseHelper::Instance()->GetSoldierById(SoldierId);
        // A failed lookup is not cached, so the next call asks again.
        if (!kind) return nullptr;
        soldier = *kind;
    }
    return &*soldier;
}

int SoldierData::GetGridUnitCount() const {
    return static_cast<int>(std::pow(2.0f, static_cast<float>(Lv - 1)));
}

bool SoldierData::TryAscension() {
    if (Lv < 3) return false;
    Ascension();
    return true;
}

void SoldierData::Ascension() {
    const ::Soldier* kind = Soldier();
    if (!kind) throw std::out_of_range("no soldier kind " + std::to_string(SoldierId) + " to ascend from");
    Lv = 1;
    SoldierId = kind->AscensionId;
    // Must come after AscensionId is read, because kind points into this cached copy.
    soldier.reset();
}

bool SoldierData::ReachLevelCap() const {
    if (Lv < 3) return false;
    const ::Soldier* kind = Soldier();
    // An unknown kind counts as capped.
    return !kind || kind->AscensionId <= 0;
}
