#pragma once

#include <string>
#include <vector>

namespace Art {

// What the art kit needs to know of one soldier kind (a row of the soldier table).
struct SoldierRow {
    int Id = 0;
    std::string Name;
    bool Ranged = false;  // AttackPattern Ranged
    bool Aoe = false;     // AttackType Aoe
    int AscensionId = 0;  // the kind this one ascends into; 0 or less: none
    int AscensionLv = 1;  // tier, from 1
};

// What the art kit needs to know of one enemy kind (a row of the enemy table).
struct EnemyRow {
    int Id = 0;
    std::string Name;
    int MoveType = 0;  // 0 land, 1 air, 2 sea
    bool Boss = false;
};

// A soldier's family is its ascension chain; its character (silhouette and weapon) comes from how the
// chain's first kind fights: melee blades, single-target bows, area-hitting alchemy.
enum class Family { Blade, Bow, Alchemy };
enum class Mover { Land, Air, Sea };

struct SoldierLook {
    std::string name;
    Family family = Family::Blade;
    int tier = 1;     // 1..4: colour, trim and gear
    int variant = 0;  // a second chain of the same family gets a shifted palette
    bool aoe = false;
};

struct EnemyLook {
    std::string name;
    Mover mover = Mover::Land;
    bool boss = false;
    int archetype = 0;  // which body of its movement class (and boss-ness) it wears
    int round = 0;      // how often the archetypes of its class were used up before it: shifts the palette
};

// The kinds to draw, in table order. Drawing works from these rows, so a new kind in the tables gets a
// figure without touching the art code.
struct Catalog {
    std::vector<SoldierLook> soldiers;
    std::vector<EnemyLook> enemies;

    // Rows whose name is empty are skipped; a repeated name keeps its first row.
    static Catalog FromRows(const std::vector<SoldierRow>& soldiers, const std::vector<EnemyRow>& enemies);

    // How many bodies each enemy class has before palettes start to repeat with a hue shift.
    static int ArchetypeCount(Mover mover, bool boss);
};

}  // namespace Art
