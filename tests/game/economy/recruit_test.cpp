/*
 * Follows recruiting from its price to the simulated army. The price depends on the number of the
 * next recruit, the first four recruits have fixed kinds, and later ones are drawn from the first
 * tier. The simulation spends a coin budget, merges equal soldiers, ascends them where allowed and
 * writes the resulting board to the store. Tests that use the store start the database first, and
 * some restart it to see what was kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "game/config/db/database_helper.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/economy/recruit/soldier_comparer.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/soldier_store.h"
#include "game/state/user_data_store.h"
#include "tests/support/database_fixture.h"

namespace {

using Recruit::RecruitManager;

TEST(RecruitPrice, RisesWithTheRecruitCount) {
    // Entry 0 belongs to recruit number 1. Neighbouring prices may be equal, as 2, 2 and 4, 4 are,
    // so the price never falls but does not rise at each step.
    const int expected[] = {1, 2, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9};
    for (int count = 1; count <= 12; ++count) EXPECT_EQ(RecruitManager::CalculatePrice(count), expected[count - 1]) << count;
    EXPECT_EQ(RecruitManager::CalculatePrice(20), 15);
    EXPECT_EQ(RecruitManager::CalculatePrice(50), 46);
    EXPECT_EQ(RecruitManager::CalculatePrice(100), 117);
}

TEST(RecruitOrder, ComparesByLevel) {
    Recruit::SoldierComparer compare;
    EXPECT_EQ(compare.Compare(SoldierData(1, 2), SoldierData(1, 1)), 1);
    // Soldiers of different kinds at the same level compare as equal; the kind plays no part.
    EXPECT_EQ(compare.Compare(SoldierData(1, 1), SoldierData(21, 1)), 0);
    EXPECT_EQ(compare.Compare(SoldierData(1, 1), SoldierData(1, 3)), -1);
}

class RecruitTest : public mf::test::DatabaseTest {};

TEST_F(RecruitTest, FirstStartStocksTheBoardOnceWithTheGuidedKinds) {
    ASSERT_TRUE(StartDatabase());
    RecruitManager::Instance()->RecruitInit();
    SoldierStore& store = UserDataStore::Instance()->SoldierStore();
    ASSERT_EQ(store.fightSoldierInfos.size(), 3u);
    const int kinds[] = {1, 1, 21};
    for (int position = 0; position < 3; ++position) {
        const FightSoldierInfo* placed = store.GetFightSoldierInfoByPosition(position);
        ASSERT_NE(placed, nullptr);
        // A board entry carries the id of a stored record, so the kind has to be read through that
        // record.
        EXPECT_EQ(store.GetSoldierDataByRecordID(placed->Id)->SoldierId, kinds[position]);
    }
    EXPECT_EQ(RecruitManager::Instance()->TotalRecruitNum(), 3);
    // The fallback is true, so a false answer shows that the flag was really written and not
    // merely absent.
    EXPECT_FALSE(KVStorage::GetBool(RecruitManager::RecruitInitKey, true));
    // Three recruits are counted, so this is the price of number 4, the fourth entry of the price
    // list: 3.
    EXPECT_EQ(RecruitManager::Instance()->CalculatePrice(), 3) << "the first paid recruit";

    ASSERT_TRUE(RestartWithDatabase());
    RecruitManager::Instance()->RecruitInit();
    EXPECT_EQ(UserDataStore::Instance()->SoldierStore().collectedSoldiers.size(), 3u) << "a second start recruits nothing";
}

TEST_F(RecruitTest, AfterTheGuidedFourRecruitsComeFromTheFirstTierOnly) {
    ASSERT_TRUE(StartDatabase());
    std::set<int> tierOne;
    for (const Soldier& s : DatabaseHelper::Instance()->Soldiers())
        if (s.AscensionLv == 1) tierOne.insert(s.Id);
    bool firstTime = false;
    const int guided[] = {1, 1, 21, 1};
    // The fixed kinds go by the number of recruits made so far, so these four must come before the
    // random draws below.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RecruitManager::Instance()->Recruit(firstTime)->SoldierId, guided[i]);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        auto soldier = RecruitManager::Instance()->Recruit(firstTime);
        EXPECT_TRUE(tierOne.count(soldier->SoldierId)) << soldier->SoldierId;
        seen.insert(soldier->SoldierId);
    }
    EXPECT_GT(seen.size(), 1u) << "later recruits are drawn, not fixed";
    EXPECT_EQ(RecruitManager::Instance()->TotalRecruitNum(), 44);
}

TEST_F(RecruitTest, FirstTimeQuestionsCountOwnedSoldiersOfAKind) {
    ASSERT_TRUE(StartDatabase());
    EXPECT_TRUE(RecruitManager::IsSoldierFirstTimeGot(2));
    UserDataStore::Instance()->SoldierStore().AddSoldier(2, 1);
    EXPECT_FALSE(RecruitManager::IsSoldierFirstTimeGot(2));
    // The two questions have different limits: one owned soldier already ends "first time got",
    // while "first time ascended" stays true with one and turns false with two.
    EXPECT_TRUE(RecruitManager::IsSoldierFirstTimeAscended(2));
    UserDataStore::Instance()->SoldierStore().AddSoldier(2, 1);
    EXPECT_FALSE(RecruitManager::IsSoldierFirstTimeAscended(2));
}

// What the army simulation left: kind and level by board position, from the store.
std::vector<std::pair<int, int>> Board() {
    SoldierStore& store = UserDataStore::Instance()->SoldierStore();
    // The result has one slot for each board entry. An entry with a missing record or a position
    // outside the range is skipped, which leaves a slot at (0, 0) for the comparison to catch.
    std::vector<std::pair<int, int>> out(store.fightSoldierInfos.size());
    for (const auto& p : store.fightSoldierInfos) {
        auto record = store.GetSoldierDataByRecordID(p->Id);
        if (record && p->boardPosition >= 0 && p->boardPosition < static_cast<int>(out.size()))
            out[static_cast<std::size_t>(p->boardPosition)] = {record->SoldierId, record->Lv};
    }
    return out;
}

TEST_F(RecruitTest, TenCoinsOfSimulatedRecruitsMergeIntoThreeStacksLowestLevelFirst) {
    ASSERT_TRUE(StartDatabase());
    RecruitManager::Instance()->AutoRecruitAndMerge(10);
    // Prices 1, 2, 2, 3 leave 2 coins, below the fifth price: kinds 1, 1, 21, 1, of which two kind-1 merge.
    const std::vector<std::pair<int, int>> board = Board();
    ASSERT_EQ(board.size(), 3u);
    // Both stacks are at level 1 and the level alone orders them, so either may stand first.
    EXPECT_EQ((std::multiset<std::pair<int, int>>{board[0], board[1]}),
              (std::multiset<std::pair<int, int>>{{1, 1}, {21, 1}}));
    // The merged pair of kind 1 is now at level 2 and so comes last.
    EXPECT_EQ(board[2], std::make_pair(1, 2));
    EXPECT_EQ(UserDataStore::Instance()->SoldierStore().collectedSoldiers.size(), 3u);
    // Merging does not lower the count: four were recruited though three stacks remain, and the
    // next price is that of number 5.
    EXPECT_EQ(RecruitManager::Instance()->TotalRecruitNum(), 4);
    EXPECT_EQ(RecruitManager::Instance()->CalculatePrice(), 4);
    ASSERT_TRUE(RestartWithDatabase());
    EXPECT_EQ(Board(), board) << "stored";
    EXPECT_EQ(RecruitManager::Instance()->TotalRecruitNum(), 4);
}

TEST_F(RecruitTest, TheSimulationSpendsOnlyWhileThePriceIsBelowTheCoinsLeft) {
    ASSERT_TRUE(StartDatabase());
    struct Case {
        int coins, recruits;
    };
    // 8 coins: 1 + 2 + 2 leave 3, which the fourth price (3) does not go below.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{8, 3}, Case{10, 4}}) {
        std::vector<std::shared_ptr<SoldierData>> list;
        EXPECT_EQ(RecruitManager::AutoRecruit(list, c.coins, 0), c.recruits) << c.coins;
        EXPECT_EQ(list.size(), static_cast<std::size_t>(c.recruits));
        // Simulated soldiers exist only in the list and have no record id.
        for (const auto& s : list) EXPECT_EQ(s->Id, 0) << "not stored";
    }
}

TEST_F(RecruitTest, TheSimulationMergesOwnedStacksButNeverAscendsTheSecondTier) {
    ASSERT_TRUE(StartDatabase());
    SoldierStore& store = UserDataStore::Instance()->SoldierStore();
    for (const auto& [kind, lv] : std::vector<std::pair<int, int>>{{2, 3}, {1, 3}, {2, 3}, {1, 3}}) {
        auto s = store.AddSoldier(kind, lv);
        // The number of entries so far serves as the next position, so the four soldiers stand at
        // 0, 1, 2 and 3.
        store.UpdateFightSoldier(static_cast<int>(store.fightSoldierInfos.size()), s->Id);
    }
    // Noted before the merge, because the merge replaces the stored records.
    const int oldFirst = store.collectedSoldiers.front()->Id;
    // With no coins nothing is recruited, so any change to the board comes from merging alone.
    RecruitManager::Instance()->AutoRecruitAndMerge(0);
    // The two level-3 swordsmen ascend into a knight; the two level-3 knights (tier 2) stay apart.
    EXPECT_EQ(Board(), (std::vector<std::pair<int, int>>{{2, 1}, {2, 3}, {2, 3}}));
    EXPECT_EQ(store.GetSoldierDataByRecordID(oldFirst), nullptr) << "the old records are replaced";
    EXPECT_EQ(RecruitManager::Instance()->TotalRecruitNum(), 0);
}

}  // namespace
