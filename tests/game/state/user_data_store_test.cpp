/*
 * Checks the player's record: its creation on first use, its coins, level and chapter, and the
 * currency events it sends. Coin changes are saved first and announced second, which the listener
 * proves by reading the table while it runs. Tests compare three views of one balance: the record
 * in memory, the row in the table and what the listener saw. When saving fails, the exception
 * reaches the caller and the record keeps its earlier values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/events/event_dispatcher.h"
#include "game/core/reg.h"
#include "game/state/prefs/store_item_keys.h"
#include "game/state/user_data_store.h"
#include "tests/support/database_fixture.h"

namespace {

using Core::Events::AppEvent;
using Core::Events::AppEventType;

class UserDataStoreTest : public mf::test::DatabaseTest {
protected:
    void SetUp() override { ASSERT_TRUE(StartDatabase()) << Database::LastError(); }

    // Every UPDATE_CURRENCY: its delay, and the balance the table held when the listener ran.
    struct Seen {
        float delay;
        int storedCoins;
    };
    std::vector<Seen> seen;
    void OnCurrency(AppEvent& e) {
        // Reads the table inside the listener. If the event were sent before the save, the old
        // balance would be recorded here.
        seen.push_back({e.GetValue<float>(), Db().List<UserDataStore>().at(0).Coins});
    }
    // Called by the tests that count events, after they have fetched the record, so its creation
    // is not part of the count.
    void Listen() {
        Core::Reg::EventDispatcher().AddEventListener(AppEventType::UPDATE_CURRENCY,
                                                      {this, &UserDataStoreTest::OnCurrency});
    }
    // Moves the row out of the temporary list, so the returned record outlives it.
    UserDataStore Stored() { return std::move(Db().List<UserDataStore>().at(0)); }
};

TEST_F(UserDataStoreTest, TheFirstAccessCreatesTheRowAndARestartReadsItBack) {
    // Opening the database does not create this table; the first Instance() call does, along with
    // row 1.
    EXPECT_FALSE(Database::instance()->connection->TableExists("UserDataStore"));
    UserDataStore* record = UserDataStore::Instance();
    EXPECT_EQ(UserDataStore::Instance(), record);
    auto rows = Db().List<UserDataStore>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id, 1);
    EXPECT_EQ(rows[0].CurrentLevel, 1);
    EXPECT_EQ(rows[0].CurrentChapter, 1);
    EXPECT_EQ(rows[0].Coins, 10);

    record->MoveLevelTo(7);
    record->MoveChapterTo(2);
    record->AddCoins(5, VirtualEarnOrigin::CommonLevelFinish);
    ASSERT_TRUE(RestartWithDatabase());
    // Fetched again because the earlier pointer belongs to the state before the restart. Coins are
    // 10 from the start plus the 5 added.
    record = UserDataStore::Instance();
    EXPECT_EQ(record->CurrentLevel, 7);
    EXPECT_EQ(record->CurrentChapter, 2);
    EXPECT_EQ(record->Coins, 15);
    EXPECT_EQ(Db().List<UserDataStore>().size(), 1u);
}

TEST_F(UserDataStoreTest, CoinChangesSaveThenAnnounceWithTheirDelay) {
    UserDataStore* record = UserDataStore::Instance();
    Listen();
    // Writing Coins directly needs a Save of its own and sends no event: the listener is already
    // on, yet only the two calls below are seen.
    record->Coins = 100;
    record->Save();
    record->ReduceCoins(30, VirtualSpendOrigin::DrawCard);
    EXPECT_EQ(record->Coins, 70);
    record->AddCoins(-5, VirtualEarnOrigin::None, 0.5f);  // applied as given: no checks
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].delay, 0.0f);
    EXPECT_EQ(seen[0].storedCoins, 70) << "listeners run after the new balance is saved";
    EXPECT_EQ(seen[1].delay, 0.5f);
    EXPECT_EQ(Stored().Coins, 65);
}

TEST_F(UserDataStoreTest, SpendingRefusesWhatTheBalanceDoesNotCoverAndEarningStopsAtTheLargestBalance) {
    UserDataStore* record = UserDataStore::Instance();
    record->Coins = 65;
    record->Save();
    Listen();
    // 66 is one more than the balance, and -1 would raise the balance if it were subtracted. Both
    // are refused by the return value, without an exception.
    for (int refused : {66, -1}) {
        EXPECT_FALSE(record->ReduceCoins(refused, VirtualSpendOrigin::DrawCard)) << refused;
        EXPECT_EQ(record->Coins, 65) << refused;
    }
    EXPECT_TRUE(seen.empty()) << "a refused spending announces nothing";
    // Spending exactly the balance is allowed and leaves 0.
    EXPECT_TRUE(record->ReduceCoins(65, VirtualSpendOrigin::DrawCard));
    EXPECT_EQ(Stored().Coins, 0);

    // Adding 100 would give 2147483700, past the largest int, so the sum must stop at 2147483647
    // without wrapping to a negative balance.
    record->Coins = 2147483600;
    record->Save();
    record->AddCoins(100, VirtualEarnOrigin::CommonLevelFinish);
    EXPECT_EQ(record->Coins, 2147483647);
    EXPECT_EQ(Stored().Coins, 2147483647);
}

TEST_F(UserDataStoreTest, RewardsPayTheirCoinLinesOneByOne) {
    UserDataStore* record = UserDataStore::Instance();
    Listen();
    // Each coin line is a separate AddCoins-like step with its own save and event: 10 + 50 = 60,
    // then 60 + 20 = 80. The gem line between them is passed over.
    record->DistributeRewards(
        {RewardContent(StoreItemKeys::Coins, 50), RewardContent(StoreItemKeys::Gems, 999),
         RewardContent(StoreItemKeys::Coins, 20)},
        VirtualEarnOrigin::CommonLevelFinish);
    EXPECT_EQ(record->Coins, 80);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].delay, 1.2f);
    EXPECT_EQ(seen[0].storedCoins, 60);
    EXPECT_EQ(seen[1].storedCoins, 80);
    record->DistributeRewards({RewardContent(StoreItemKeys::Gems, 5)}, VirtualEarnOrigin::None);
    EXPECT_EQ(record->Coins, 80);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(record->GetCurrencyBalance(CurrencyType::Coins), 80);
    // Gems were in both reward lists, but none are held, so their balance reads 0, as it does for
    // None.
    EXPECT_EQ(record->GetCurrencyBalance(CurrencyType::Gems), 0);
    EXPECT_EQ(record->GetCurrencyBalance(CurrencyType::None), 0);
}

TEST_F(UserDataStoreTest, AFailedSaveLeavesTheRecordAsTheTableHasIt) {
    UserDataStore* record = UserDataStore::Instance();
    // The record is fetched before the table goes, so it is the saving that fails and not the
    // first read. No transaction is open here, so the exception comes straight through.
    Database::instance()->connection->Execute("DROP TABLE \"UserDataStore\"");
    EXPECT_THROW(record->AddCoins(5, VirtualEarnOrigin::None), Db::SQLiteException);
    // Still 10, not 15: the new value is taken back when it cannot be stored.
    EXPECT_EQ(record->Coins, 10);
    EXPECT_THROW(record->MoveLevelTo(3), Db::SQLiteException);
    EXPECT_EQ(record->CurrentLevel, 1);
}

}  // namespace
