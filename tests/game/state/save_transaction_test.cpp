/*
 * Runs changes to coins, stacks, placements and progress entries inside SaveTransaction::Run and
 * checks that they are stored together or undone together. The fixture describes the tables with
 * Stored() and memory with Held() in the same one-line form, so a rollback is proved by comparing
 * strings taken before and after. A bus listener and the recording host show when events go out,
 * which is after the outermost action has been stored. The last test follows progress entries as
 * they move from the key-value file to the database.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/config/db/progress_values.h"
#include "game/config/db/save_transaction.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/reg.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/prefs/progress_keys.h"
#include "game/state/user_data_store.h"
#include "tests/game/state/recording_host.h"
#include "tests/support/database_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

using Core::Events::AppEvent;
using Core::Events::AppEventType;
using Db::SaveTransaction;

using mf::test::FileBytes;

class SaveTransactionTest : public mf::test::DatabaseTest {
protected:
    // Runs before each test: the database is opened first and a failure there ends the set-up, so
    // the listeners are added only on top of a working database.
    void SetUp() override {
        ASSERT_TRUE(StartDatabase()) << Database::LastError();
        host = mf::test::RecordingHost::Install();
        auto& bus = Core::Reg::EventDispatcher();
        bus.AddEventListener(AppEventType::UPDATE_CURRENCY, {this, &SaveTransactionTest::OnCurrency});
        bus.AddEventListener(AppEventType::SAVE_FAILED, {this, &SaveTransactionTest::OnFailed});
    }
    void OnCurrency(AppEvent&) { ++currencyEvents; }
    // Copies the failure out of the event, so a test can look at it after Run has returned.
    void OnFailed(AppEvent& e) { failures.push_back(e.GetValue<Db::SaveFailure>()); }

    // What the tables hold, in one line.
    std::string Stored() {
        // A stack is written as id:kind/level and a placement as id@cell, so record 4 of kind 21
        // at level 2 on cell 1 gives "4:21/2" and "4@1". The user row must already exist, since
        // at(0) throws on an empty list.
        std::string text = "coins " + std::to_string(Db().List<UserDataStore>().at(0).Coins) + ";";
        for (const auto& s : Db().GetUserSoldierData())
            text += " " + std::to_string(s.Id) + ":" + std::to_string(s.SoldierId) + "/" + std::to_string(s.Lv);
        text += ";";
        for (const auto& f : Db().GetFightSoldierInfo())
            text += " " + std::to_string(f.Id) + "@" + std::to_string(f.boardPosition);
        for (const auto& v : Db().List<Db::ProgressValue>()) text += "; " + v.Id + "=" + v.Value;
        return text;
    }
    // What memory holds, in the same form.
    static std::string Held() {
        // Asks for the record on each call, so after a restart or a rollback it describes the
        // current one. If there is no record yet, this call makes it.
        UserDataStore* record = UserDataStore::Instance();
        std::string text = "coins " + std::to_string(record->Coins) + ";";
        for (const auto& s : record->SoldierStore().collectedSoldiers)
            text += " " + std::to_string(s->Id) + ":" + std::to_string(s->SoldierId) + "/" + std::to_string(s->Lv);
        text += ";";
        for (const auto& f : record->SoldierStore().fightSoldierInfos)
            text += " " + std::to_string(f->Id) + "@" + std::to_string(f->boardPosition);
        // Entries that are not set are left out, as they have no row in the table either.
        // RecruitInit is read as a bool and written as 1 or 0, the others as integers.
        for (const char* key : ProgressKeys::All)
            if (KVStorage::HasKey(key))
                text += "; " + std::string(key) + "=" +
                        (std::string(key) == ProgressKeys::RecruitInit ? (KVStorage::GetBool(key) ? "1" : "0")
                                                                       : std::to_string(KVStorage::GetInt(key)));
        return text;
    }

    std::shared_ptr<mf::test::RecordingHost> host;
    int currencyEvents = 0;
    std::vector<Db::SaveFailure> failures;
};

// The first action fails after its last write, the second one succeeds on the same records, which
// also shows that a failed action leaves the store usable.
TEST_F(SaveTransactionTest, AnActionThatFailsHalfwayLeavesTheFileAndMemoryAsTheyWere) {
    UserDataStore* record = UserDataStore::Instance();
    SoldierStore& store = record->SoldierStore();
    auto a = store.AddSoldier(1, 1);
    auto b = store.AddSoldier(21, 2);
    store.UpdateFightSoldier(0, a->Id);
    store.UpdateFightSoldier(1, b->Id);
    KVStorage::SetInt(ProgressKeys::TotalRecruitNum, 3);
    const std::string stored = Stored(), held = Held();
    // Both sides must agree before the action starts; otherwise finding them unchanged afterwards
    // would prove little.
    ASSERT_EQ(stored, held);
    // The set-up's own events and host calls are dropped here, so the counts below belong to the
    // actions alone.
    currencyEvents = 0;
    host->calls.clear();

    // Touches each part that Stored() prints: balance, placements, stacks removed, upgraded and
    // added, and a progress entry. The throw comes last, so there is something to undo in all of
    // them.
    const bool saved = SaveTransaction::Run("merge and more", [&] {
        record->AddCoins(5, VirtualEarnOrigin::CommonLevelFinish);
        store.UpdateFightSoldier(0, b->Id);
        store.RemoveFightSoldier(1);
        store.RemoveCollectedSoldier(*a);
        store.UpgradeSoldier(*b);
        store.UpdateFightSoldier(4, store.AddSoldier(31, 1)->Id);
        KVStorage::SetInt(ProgressKeys::TotalRecruitNum, 4);
        throw std::runtime_error("the disk went away");
    });

    EXPECT_FALSE(saved);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(Held(), held);
    // Compares pointers, not contents. Whoever holds a shared record must still see the store's
    // own object after a rollback, so the old values have to return to the same objects instead of
    // to new ones.
    EXPECT_EQ(store.collectedSoldiers.at(0), a) << "the board keeps the same record objects";
    // The upgrade had taken b from level 2 to 3 before the throw.
    EXPECT_EQ(b->Lv, 2);
    EXPECT_EQ(currencyEvents, 0) << "a balance that was never stored is never announced";
    EXPECT_TRUE(host->Events().empty()) << "nor reported";
    // Run does not pass the exception on: it returns false and sends one SAVE_FAILED event with
    // the action's name and the exception's text. A plain runtime_error is filed under Other.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].action, "merge and more");
    EXPECT_EQ(failures[0].problem, Db::SaveProblem::Other);
    EXPECT_EQ(failures[0].detail, "the disk went away");

    // The same action stored: its events come once it is, and a new process reads it back.
    ASSERT_TRUE(SaveTransaction::Run("merge", [&] {
        // The coins change in memory at once, but the event waits for the commit, so a listener
        // does not hear of a balance that could still be rolled back.
        record->AddCoins(5, VirtualEarnOrigin::CommonLevelFinish);
        EXPECT_EQ(currencyEvents, 0) << "not while the action is open";
        store.RemoveFightSoldier(1);
        store.RemoveCollectedSoldier(*b);
        store.UpgradeSoldier(*a);
    }));
    EXPECT_EQ(currencyEvents, 1);
    EXPECT_EQ(host->Events().size(), 1u);
    const std::string after = Held();
    // Taken from memory before the restart and compared with what is loaded after it, so the
    // values can only have come through the file.
    ASSERT_TRUE(RestartWithDatabase());
    EXPECT_EQ(Held(), after);
}

// Covers two cases in one action: a nested Run, and a record that did not exist before the failing
// action began.
TEST_F(SaveTransactionTest, ANestedActionIsPartOfTheOuterOneAndARecordFirstReadInAFailedActionIsReadAgain) {
    const bool saved = SaveTransaction::Run("outer", [&] {
        UserDataStore::Instance()->AddCoins(7, VirtualEarnOrigin::None);  // the first use: the row is made here
        // The inner Run returns true although nothing is final yet. Level 4 is undone with the
        // outer action, so an inner success must not be taken as proof of storage.
        EXPECT_TRUE(SaveTransaction::Run("inner", [] { UserDataStore::Instance()->MoveLevelTo(4); }));
        throw std::runtime_error("late failure");
    });
    EXPECT_FALSE(saved);
    // One failure is reported, under the outer name; the inner action adds none of its own.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].action, "outer");
    // Passes if the table itself is gone or if it is there without rows. The existence test comes
    // first so that List is not asked for a missing table.
    EXPECT_FALSE(Database::instance()->connection->TableExists("UserDataStore") &&
                 !Db().List<UserDataStore>().empty())
        << "the row made inside the failed action is gone with it";
    // Must be fetched again, because the record made inside the failed action went with its row.
    // The new one starts at 10 coins and level 1, not at 17 and 4.
    UserDataStore* record = UserDataStore::Instance();
    EXPECT_EQ(record->Coins, 10);
    EXPECT_EQ(record->CurrentLevel, 1);
    record->AddCoins(1, VirtualEarnOrigin::None);
    EXPECT_EQ(Db().List<UserDataStore>().at(0).Coins, 11) << "the record read again is the table's row";
}

TEST_F(SaveTransactionTest, ProgressEntriesLeaveTheFileForTheDatabaseOnceAndCommitWithTheirAction) {
    // A save of an older version: the counters in the key-value file, the database not yet open.
    ASSERT_TRUE(RestartWithDatabase());
    // Restarts without opening the database, so the entries set next go to the key-value file.
    Restart();
    KVStorage::SetInt(ProgressKeys::TotalRecruitNum, 7);
    KVStorage::SetBool(ProgressKeys::RecruitInit, false);
    // Not a progress entry. It shows that the move takes only the progress keys: two rows appear
    // in the table, and this one is still read from the file at the end.
    KVStorage::SetBool("rate_us", true);
    ASSERT_TRUE(KVStorage::Flush());
    ASSERT_TRUE(StartDatabase()) << Database::LastError();

    EXPECT_EQ(KVStorage::GetInt(ProgressKeys::TotalRecruitNum), 7);
    // The default passed is true, so a false answer proves that the entry was found.
    EXPECT_FALSE(KVStorage::GetBool(ProgressKeys::RecruitInit, true));
    EXPECT_EQ(Db().List<Db::ProgressValue>().size(), 2u);
    // From now on a change is a row of the database, inside its action; the file is not touched.
    const std::string file = FileBytes(KVStorage::FilePath());
    EXPECT_FALSE(SaveTransaction::Run("recruit", [] {
        KVStorage::SetInt(ProgressKeys::TotalRecruitNum, 8);
        throw std::runtime_error("refused");
    }));
    // The 8 set inside the refused action is gone from memory too, and reads give the 7 of the row
    // again.
    EXPECT_EQ(KVStorage::GetInt(ProgressKeys::TotalRecruitNum), 7);
    EXPECT_TRUE(SaveTransaction::Run("recruit", [] { KVStorage::SetInt(ProgressKeys::TotalRecruitNum, 8); }));
    EXPECT_EQ(FileBytes(KVStorage::FilePath()), file);

    // The file no longer holds them (read without a database), and the database's values win over any
    // copy an interrupted move may have left in the file.
    Restart();
    EXPECT_FALSE(KVStorage::HasKey(ProgressKeys::TotalRecruitNum));
    EXPECT_FALSE(KVStorage::HasKey(ProgressKeys::RecruitInit));
    EXPECT_TRUE(KVStorage::GetBool("rate_us"));
    // Plants an old value in the file, as an interrupted move could. Once the database is open,
    // its 8 must win over this 2.
    KVStorage::SetInt(ProgressKeys::TotalRecruitNum, 2);
    ASSERT_TRUE(KVStorage::Flush());
    ASSERT_TRUE(StartDatabase());
    EXPECT_EQ(KVStorage::GetInt(ProgressKeys::TotalRecruitNum), 8);
    EXPECT_FALSE(KVStorage::GetBool(ProgressKeys::RecruitInit, true));
}

}  // namespace
