/*
 * Derives the looks to draw from the order of the table rows and the links between them. FromRows
 * follows ascension links back to a chain's first kind, which settles family and palette variant
 * for the whole chain, then hands enemies of each class its bodies in turn. Because these numbers
 * come from counting, inserting or moving a row can change the looks of later ones.
 */
#include "game/art/art_catalog.h"

#include <map>
#include <set>

namespace Art {

// FromRows divides by this result, so it must stay above zero.
int Catalog::ArchetypeCount(Mover mover, bool boss) {
    if (boss) return mover == Mover::Land ? 2 : 1;
    switch (mover) {
        case Mover::Land:
            return 4;
        case Mover::Air:
            return 2;
        case Mover::Sea:
            return 2;
    }
    return 1;
}

Catalog Catalog::FromRows(const std::vector<SoldierRow>& soldiers, const std::vector<EnemyRow>& enemies) {
    Catalog out;

    std::map<int, const SoldierRow*> byId;
    std::map<int, int> predecessor;  // kind id -> the kind that ascends into it
    for (const SoldierRow& row : soldiers)
        byId.emplace(row.Id, &row);
    // Links to itself are ignored, and when two kinds ascend into the same one, the earlier row
    // wins.
    for (const SoldierRow& row : soldiers)
        if (row.AscensionId > 0 && row.AscensionId != row.Id) predecessor.emplace(row.AscensionId, row.Id);

    auto rootOf = [&](const SoldierRow& row) {
        const SoldierRow* at = &row;
        std::set<int> seen{row.Id};
        // With kinds 1 to 2 to 3, starting at 3 steps to 2, then to 1, which has no predecessor
        // and is the root.
        for (auto it = predecessor.find(at->Id); it != predecessor.end(); it = predecessor.find(at->Id)) {
            auto prev = byId.find(it->second);
            if (prev == byId.end() || !seen.insert(it->second).second) break;  // a loop in the table
            at = prev->second;
        }
        return at;
    };
    auto familyOf = [](const SoldierRow& root) {
        if (!root.Ranged) return Family::Blade;
        return root.Aoe ? Family::Alchemy : Family::Bow;
    };

    // Chains of the same family in order of their first kind; the second one gets another palette.
    std::map<int, int> chainVariant;
    std::map<Family, int> chainsPerFamily;
    std::set<std::string> names;
    for (const SoldierRow& row : soldiers) {
        // Skipped rows still took part in the link maps above, so they can connect a chain.
        if (row.Name.empty() || !names.insert(row.Name).second) continue;
        const SoldierRow* root = rootOf(row);
        const Family family = familyOf(*root);
        auto [it, fresh] = chainVariant.emplace(root->Id, 0);
        // Only a chain's first sighting takes a number: the first Bow chain gets 0, the second 1,
        // and later members reuse theirs.
        if (fresh) it->second = chainsPerFamily[family]++;
        SoldierLook look;
        look.name = row.Name;
        look.family = family;
        look.tier = row.AscensionLv < 1 ? 1 : (row.AscensionLv > 4 ? 4 : row.AscensionLv);
        look.variant = it->second;
        look.aoe = row.Aoe;
        out.soldiers.push_back(std::move(look));
    }

    std::map<std::pair<int, bool>, int> used;
    names.clear();
    for (const EnemyRow& row : enemies) {
        if (row.Name.empty() || !names.insert(row.Name).second) continue;
        EnemyLook look;
        look.name = row.Name;
        // Values other than 1 and 2 count as land.
        look.mover = row.MoveType == 1 ? Mover::Air : (row.MoveType == 2 ? Mover::Sea : Mover::Land);
        look.boss = row.Boss;
        const int n = used[{static_cast<int>(look.mover), look.boss}]++;
        const int count = ArchetypeCount(look.mover, look.boss);
        // The fifth ordinary land enemy has n = 4 and count = 4, giving archetype 0 in round 1.
        look.archetype = n % count;
        look.round = n / count;
        out.enemies.push_back(std::move(look));
    }
    return out;
}

}  // namespace Art
