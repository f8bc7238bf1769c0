#pragma once

#include "game/config/records/soldier_data.h"

namespace Recruit {

// Orders owned soldiers by level, lowest first.
struct SoldierComparer {
    int Compare(const SoldierData& x, const SoldierData& y) const { return x.Lv < y.Lv ? -1 : (x.Lv > y.Lv ? 1 : 0); }
    bool operator()(const SoldierData& x, const SoldierData& y) const { return Compare(x, y) < 0; }
};

}  // namespace Recruit
