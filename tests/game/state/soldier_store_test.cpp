/*
 * Checks that the soldier store keeps its in-memory lists and its two tables in step, one table
 * for stacks and one for their placements on the board. Each test changes the store through its
 * methods and then reads the tables directly, so a change that reached only memory would show.
 * Stacks and placements are tied by record id alone: removing one leaves the other, and a caller
 * that wants both gone removes both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/state/user_data_store.h"
#include "tests/support/database_fixture.h"

namespace {

class SoldierStoreTest : public mf::test::DatabaseTest {
protected:
    void SetUp() override { ASSERT_TRUE(StartDatabase()) << Database::LastError(); }
    // Goes through Instance() on each call, so the tests that restart do not keep a reference to
    // the earlier store.
    SoldierStore& Store() { return UserDataStore::Instance()->SoldierStore(); }
    // Packs kind and level into one number, kind times 10 plus level: kind 21 at level 2 gives
    // 212. This stays unambiguous because the levels used here are 1 to 3.
    std::vector<int> StoredLevels() {
        std::vector<int> out;
        for (const auto& s : Db().GetUserSoldierData())
            out.push_back(s.SoldierId * 10 + s.Lv);
        return out;
    }
    // Pairs of record id and cell, in the order the table returns them.
    std::vector<std::pair<int, int>> StoredPlacements() {
        std::vector<std::pair<int, int>> out;
        for (const auto& f : Db().GetFightSoldierInfo())
            out.emplace_back(f.Id, f.boardPosition);
        return out;
    }
};

// Equal stacks are not merged: kind 7 added twice gives two records with their own ids, and so two
// rows of 71.
TEST_F(SoldierStoreTest, AddedStacksGetCountingIdsAndAreStoredAtOnce) {
    auto first = Store().AddSoldier(7, 1);
    auto second = Store().AddSoldier(7, 1);
    EXPECT_GT(second->Id, first->Id);
    EXPECT_TRUE(Store().IsHaveSoldier(7));
    EXPECT_FALSE(Store().IsHaveSoldier(8));
    EXPECT_EQ(Store().GetSoldierDataByRecordID(second->Id), second);
    EXPECT_EQ(Store().GetSoldierDataByRecordID(999), nullptr);
    // Adds by kind record, with no level given; both enter at level 1, hence 211 and 311 in the
    // table.
    Store().AddSoldiers({*Db().GetSoldierById(21), *Db().GetSoldierById(31)});
    EXPECT_EQ(StoredLevels(), (std::vector<int>{71, 71, 211, 311}));
    EXPECT_EQ(Store().collectedSoldiers.size(), 4u);
}

TEST_F(SoldierStoreTest, UpgradesRaiseTheLevelThenAscendKeepingTheRecordId) {
    auto stack = Store().AddSoldier(21, 2);
    const int id = stack->Id;
    EXPECT_EQ(stack->Soldier()->Name, "Archer");
    // The return value tells whether the stack ascended, not whether the upgrade worked: going
    // from level 2 to 3 returns false, and the next call, from level 3 to kind 22 at level 1,
    // returns true.
    EXPECT_FALSE(Store().UpgradeSoldier(*stack));
    EXPECT_EQ(stack->Lv, 3);
    EXPECT_EQ(stack->GetGridUnitCount(), 4);
    EXPECT_TRUE(stack->CanAscension());
    EXPECT_FALSE(stack->ReachLevelCap());
    EXPECT_TRUE(Store().UpgradeSoldier(*stack));
    EXPECT_EQ(stack->SoldierId, 22);
    EXPECT_EQ(stack->Lv, 1);
    EXPECT_EQ(stack->Id, id);
    EXPECT_EQ(stack->Soldier()->Name, "RobinHood") << "the cached kind follows the ascension";
    // One row remains and it reads 221, so ascending rewrites the stack's row and adds none.
    // Placements that refer to the id therefore stay valid.
    EXPECT_EQ(StoredLevels(), (std::vector<int>{221}));
}

TEST_F(SoldierStoreTest, LevelCapsAndFigureCounts) {
    struct Case {
        int kind, lv;
        int figures;
        bool canAscend, capped;
    };
    // Levels 1, 2 and 3 show 1, 2 and 4 figures. Kind 4 at level 3 answers true to both questions,
    // so CanAscension alone does not tell that there is room to go on; ReachLevelCap has to be
    // asked as well.
    const Case cases[] = {
        {1, 1, 1, false, false}, {1, 2, 2, false, false}, {1, 3, 4, true, false},  // kind 1 ascends to 2
        {4, 3, 4, true, true},   {4, 2, 2, false, false},                          // kind 4 is a tier-4 kind
    };
    for (const auto& c : cases) {
        SoldierData stack(c.kind, c.lv);
        EXPECT_EQ(stack.GetGridUnitCount(), c.figures);
        EXPECT_EQ(stack.CanAscension(), c.canAscend);
        EXPECT_EQ(stack.ReachLevelCap(), c.capped) << c.kind << "/" << c.lv;
    }
    // These stacks are built directly and do not belong to the store. Below level 3 TryAscension
    // refuses; at level 3 it moves to the next kind and starts again at level 1.
    SoldierData low(1, 2);
    EXPECT_FALSE(low.TryAscension());
    SoldierData high(1, 3);
    EXPECT_TRUE(high.TryAscension());
    EXPECT_EQ(high.SoldierId, 2);
    EXPECT_EQ(high.Lv, 1);
}

TEST_F(SoldierStoreTest, PlacementsMoveAndGoIndependentlyOfTheirRecords) {
    auto a = Store().AddSoldier(1, 1);
    auto b = Store().AddSoldier(21, 1);
    Store().UpdateFightSoldier(4, a->Id);
    Store().UpdateFightSoldier(6, a->Id);  // the same placement moves
    Store().UpdateFightSoldier(5, b->Id);
    // There is one placement per record id: the second call for a changed its cell from 4 to 6 and
    // left no row behind for 4.
    EXPECT_EQ(StoredPlacements(), (std::vector<std::pair<int, int>>{{a->Id, 6}, {b->Id, 5}}));
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(6)->Id, a->Id);
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(4), nullptr);

    Store().RemoveFightSoldier(7);  // nothing stands there
    EXPECT_EQ(Store().fightSoldierInfos.size(), 2u);
    Store().RemoveCollectedSoldier(*a);  // its placement stays
    EXPECT_EQ(StoredPlacements().size(), 2u);
    EXPECT_EQ(StoredLevels(), (std::vector<int>{211}));
    Store().RemoveFightSoldier(5);  // its record stays
    EXPECT_EQ(StoredPlacements(), (std::vector<std::pair<int, int>>{{a->Id, 6}}));
    EXPECT_EQ(StoredLevels(), (std::vector<int>{211}));
    // Has the same kind and level that a had, yet it matches no record of the store, so the
    // remaining stack of kind 21 is left alone.
    SoldierData stranger(1, 1);
    Store().RemoveCollectedSoldier(stranger);  // not in the store: nothing happens
    EXPECT_EQ(Store().collectedSoldiers.size(), 1u);
}

TEST_F(SoldierStoreTest, ClearingEverythingAndReloadingAfterARestart) {
    // Stacks of kind 1 at levels 1, 2 and 3 on cells 0, 1 and 2; with the one on cell 9 that makes
    // four of each list to reload.
    for (int i = 0; i < 3; ++i)
        Store().UpdateFightSoldier(i, Store().AddSoldier(1, i + 1)->Id);
    auto kept = Store().AddSoldier(31, 2);
    Store().UpdateFightSoldier(9, kept->Id);
    ASSERT_TRUE(RestartWithDatabase());
    ASSERT_EQ(Store().collectedSoldiers.size(), 4u);
    ASSERT_EQ(Store().fightSoldierInfos.size(), 4u);
    EXPECT_EQ(Store().collectedSoldiers[3]->Id, kept->Id);
    EXPECT_EQ(Store().collectedSoldiers[3]->Lv, 2);
    // The link between placement and stack survives the restart because both rows carry the same
    // record id.
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(2)->Id, Store().collectedSoldiers[2]->Id);

    // Removes by id, as kept is the object from before the restart and not the one the reloaded
    // store holds.
    Store().RemoveCollectedSoldier(kept->Id);
    EXPECT_EQ(Store().collectedSoldiers.size(), 3u);
    Store().RemoveFightSoldier(9);
    Store().RemoveAllSoldiers();
    Store().RemoveAllFightSoldiers();
    EXPECT_TRUE(Store().collectedSoldiers.empty());
    EXPECT_TRUE(Db().GetUserSoldierData().empty());
    EXPECT_TRUE(Db().GetFightSoldierInfo().empty());
}

}  // namespace
