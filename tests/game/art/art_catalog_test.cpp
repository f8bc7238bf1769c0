/*
 * Builds art catalogs from table rows and checks the look given to each soldier and enemy: family,
 * tier and variant for soldiers, body and round for enemies. One test uses the game table's
 * catalog, while the others pass small hand-made tables to `Catalog::FromRows` to reach odd input
 * and wrap-around. Looks are then found by name, so the names in a table tie the rows to the
 * expectations.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/art/art_catalog.h"
#include "tests/game/art/art_test_rows.h"

namespace {

using Art::Catalog;
using Art::Family;
using Art::Mover;

// Returns the first look with exactly this name, or null. The pointer refers into the catalog's
// own list, so the catalog must outlive it.
const Art::SoldierLook* Find(const Catalog& c, const std::string& name) {
    for (const auto& s : c.soldiers)
        if (s.name == name) return &s;
    return nullptr;
}

TEST(ArtCatalogTest, FamiliesFollowTheAscensionChainsAndTheirFirstKind) {
    const Catalog c = mf::test::GameTableCatalog();
    struct Case {
        const char* name;
        Family family;
        int tier;
    };
    // Berserker hits an area but belongs to the blades; Archon is a bow although it shoots fire.
    for (const Case& k :
         {Case{"Swordsman", Family::Blade, 1}, Case{"Berserker", Family::Blade, 3},
          Case{"Titan", Family::Blade, 4}, Case{"Archer", Family::Bow, 1}, Case{"Archon", Family::Bow, 4},
          Case{"BombMan", Family::Alchemy, 1}, Case{"ElementalEnvoy", Family::Alchemy, 4}}) {
        SCOPED_TRACE(k.name);
        const auto* look = Find(c, k.name);
        // Ends the whole test on a missing name, since the lines below dereference the pointer.
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->family, k.family);
        EXPECT_EQ(look->tier, k.tier);
        EXPECT_EQ(look->variant, 0);
    }
}

TEST(ArtCatalogTest, OddTablesStillGiveEveryKindOneLook) {
    // A second melee chain, a loop in the ascension ids, a tier out of range, a repeated and an empty name.
    const Catalog c = Catalog::FromRows({{1, "Guard", false, false, 2, 1},
                                         {2, "Captain", false, false, 0, 2},
                                         {5, "Monk", false, false, 6, 1},
                                         {6, "Abbot", false, false, 5, 9},
                                         {7, "Guard", true, true, 0, 1},
                                         {8, "", true, false, 0, 1}},
                                        {});
    // Six rows give four looks: the second Guard and the row with the empty name add none.
    ASSERT_EQ(c.soldiers.size(), 4u);
    EXPECT_EQ(Find(c, "Guard")->family, Family::Blade);  // the first row of a repeated name wins
    // Guard's row points to id 2, so Captain belongs to Guard's chain and shares its variant 0.
    EXPECT_EQ(Find(c, "Captain")->variant, 0);
    EXPECT_EQ(Find(c, "Monk")->variant, 1);  // another chain of blades: another palette
    EXPECT_EQ(Find(c, "Abbot")->tier, 4);    // clamped; and the loop 5 -> 6 -> 5 ends
}

TEST(ArtCatalogTest, EnemiesWearTheBodiesOfTheirClassInTableOrder) {
    const Catalog c = Catalog::FromRows({}, {{1, "A", 0, false},
                                             {2, "B", 1, false},
                                             {3, "C", 0, false},
                                             {4, "D", 0, false},
                                             {5, "E", 0, false},
                                             {6, "F", 0, false},
                                             {7, "G", 2, true},
                                             {8, "H", 0, true},
                                             {9, "I", 0, true},
                                             {10, "J", 0, true}});
    ASSERT_EQ(c.enemies.size(), 10u);
    const int landBodies = Catalog::ArchetypeCount(Mover::Land, false);
    // The expected values for F depend on this count, so the test stops here if the number of land
    // bodies changes.
    ASSERT_EQ(landBodies, 4);
    struct Expect {
        const char* name;
        Mover mover;
        bool boss;
        int archetype, round;
    };
    for (const Expect& e : {Expect{"A", Mover::Land, false, 0, 0}, Expect{"B", Mover::Air, false, 0, 0},
                            Expect{"C", Mover::Land, false, 1, 0}, Expect{"F", Mover::Land, false, 0, 1},
                            Expect{"G", Mover::Sea, true, 0, 0}, Expect{"H", Mover::Land, true, 0, 0},
                            Expect{"I", Mover::Land, true, 1, 0}, Expect{"J", Mover::Land, true, 0, 1}}) {
        SCOPED_TRACE(e.name);
        const Art::EnemyLook* look = nullptr;
        for (const auto& x : c.enemies)
            if (x.name == e.name) look = &x;
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->mover, e.mover);
        EXPECT_EQ(look->boss, e.boss);
        EXPECT_EQ(look->archetype, e.archetype);
        EXPECT_EQ(look->round, e.round);
    }
}

}  // namespace
