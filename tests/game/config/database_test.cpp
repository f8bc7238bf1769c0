/*
 * Starts the database against real files in the test's data directory and checks what is left on
 * disk, in the tables, in the key-value store and in the log. A typical test starts once, adds
 * player rows, restarts with something changed and looks at the second start. A saved database is
 * spoiled only after a Restart, because closing the last connection folds the write-ahead log into
 * the file. The player rows, one stack of level 2 on cell 4, are the common yardstick:
 * configuration tables can be imported again from CSV, player progress cannot.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/resources.h"
#include "game/config/db/database.h"
#include "game/config/db/import_csv.h"
#include "game/config/db/save_health.h"
#include "game/state/prefs/key_ring.h"
#include "game/state/prefs/kv_storage.h"
#include "tests/support/database_fixture.h"
#include "tests/support/resource_root.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so callers that must tell a missing file
// from an empty one also compare file names.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks at the directory itself, not below it, and returns entries in no particular order. An
// empty prefix matches every entry, which is how the refusal test lists the whole directory.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

class DatabaseStartTest : public mf::test::DatabaseTest {
protected:
    // Counts what the import should yield: note lines and empty lines are left out, then the title
    // is taken off. One note, a title and three rows count as 4 and return 3.
    int CsvRows(const std::string& name) {
        auto text = engine::Resources::LoadText("CSV/Imports/" + name);
        int rows = 0;
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') ++rows;
        return rows - 1;  // the title line
    }
    // Player data that an import must never touch.
    void AddPlayerRows() {
        // The stack goes in first because the insert fills in its Id, which the placement then
        // refers to.
        SoldierData stack(1, 2);
        Db().InsertItem(stack);
        FightSoldierInfo placement(stack.Id, 4);
        Db().InsertItem(placement);
    }
    // Counterpart of AddPlayerRows, to be called when exactly that one stack and placement are
    // expected. A failing ASSERT here leaves only this helper; the calling test runs on.
    void ExpectPlayerRows() {
        auto stacks = Db().GetUserSoldierData();
        ASSERT_EQ(stacks.size(), 1u);
        EXPECT_EQ(stacks[0].Lv, 2);
        ASSERT_EQ(Db().GetFightSoldierInfo().size(), 1u);
        EXPECT_EQ(Db().GetFightSoldierInfo()[0].boardPosition, 4);
    }
};

TEST_F(DatabaseStartTest, FirstStartCreatesTheEncryptedFileTheTablesAndTheVersion) {
    ASSERT_FALSE(fs::exists(DatabaseFile()));
    ASSERT_TRUE(StartDatabase()) << Database::LastError();
    EXPECT_TRUE(Database::LastError().empty());
    EXPECT_TRUE(fs::exists(DatabaseFile()));
    // An unencrypted SQLite file opens with this 16-byte header, whose last byte is a NUL. The
    // explicit length keeps that NUL in the string; without it 15 characters would be compared
    // with 16 and the check would pass on a plain file too.
    EXPECT_NE(ReadBytes(DatabaseFile()).substr(0, 16), std::string("SQLite format 3\0", 16));

    // Sealed with the installation's raw key, kept in two copies beside it; no passphrase anywhere.
    EXPECT_EQ(KeyRing::Status(), KeyRing::Found::Fresh);
    EXPECT_TRUE(fs::exists(KeyRing::Path()) && fs::exists(KeyRing::BackupPath()));
    EXPECT_FALSE(KVStorage::HasKey(Db::DataService::PasswordKey));
    // Opening with a key that does not fit throws, so a quiet construction proves which key sealed
    // the file.
    EXPECT_NO_THROW(Db::SQLiteConnection(DatabaseFile(), Db::DataService::RawKey()));
    EXPECT_EQ(KVStorage::GetInt(Database::PrefKey_DB_Version), Database::Version);

    auto& connection = *Database::instance()->connection;
    for (const char* table : {"Soldier", "Enemy", "SoldierData", "FightSoldierInfo", "ProgressValue"})
        EXPECT_TRUE(connection.TableExists(table)) << table;
    EXPECT_EQ(std::get<std::string>(connection.QueryRows("PRAGMA journal_mode").at(0).at(0)), "wal");
    EXPECT_EQ(static_cast<int>(Db().Soldiers().size()), CsvRows("Soldier"));
    EXPECT_EQ(static_cast<int>(Db().Enemies().size()), CsvRows("Enemy"));
    EXPECT_TRUE(Logged("start import data"));
    EXPECT_TRUE(Logged("created :Soldier"));
    EXPECT_TRUE(Logged("import data finish"));
    EXPECT_EQ(Db().GetSoldierById(9999), nullptr);
    EXPECT_EQ(Db().GetEnemyById(-1), nullptr);
}

TEST_F(DatabaseStartTest, SoldierTablesLeftWrongByOlderVersionsArePutRightAtStart) {
    ASSERT_TRUE(StartDatabase());
    std::vector<int> ids;
    // Five stacks, three of the same kind and level. Their ids are noted after each insert, since
    // the table hands them out.
    for (int kind : {1, 21, 31, 1, 1}) {
        SoldierData stack(kind, 1);
        Db().InsertItem(stack);
        ids.push_back(stack.Id);
    }
    for (auto [record, position] : std::vector<std::pair<int, int>>{
             {ids[0], 0}, {ids[1], 0} /* two on one cell */, {ids[2], 1}, {9999, 2} /* its stack is gone */}) {
        FightSoldierInfo placement(record, position);
        Db().InsertItem(placement);
    }
    // ids[3] and ids[4] have no cell: stacks merged away, which older versions kept.
    ASSERT_TRUE(RestartWithDatabase());
    std::vector<int> stacks;
    for (const auto& s : Db().GetUserSoldierData()) stacks.push_back(s.Id);
    EXPECT_EQ(stacks, (std::vector<int>{ids[0], ids[1], ids[2]}));
    // Cell 2 is free only because the placement of the vanished stack 9999 is dropped before the
    // doubled cell is resolved: ids[0] keeps cell 0, ids[2] keeps cell 1, and ids[1] moves from 0
    // to 2. A placement's Id is that of its stack.
    std::vector<std::pair<int, int>> placements;
    for (const auto& f : Db().GetFightSoldierInfo()) placements.emplace_back(f.Id, f.boardPosition);
    EXPECT_EQ(placements, (std::vector<std::pair<int, int>>{{ids[0], 0}, {ids[1], 2}, {ids[2], 1}}))
        << "the second stack on cell 0 moves to the first free cell";
    EXPECT_TRUE(Logged("the soldier tables were put right: 2 stacks merged away, 1 empty placements, 1 stacks"));
}

TEST_F(DatabaseStartTest, TheStartUpTakesOneStepPerFrame) {
    // Adding the component does not run its Start, so the instance stays null until the first
    // frame. The steps below pin the order of the work, and a change in the number of frames shows
    // up here.
    engine::GameObject::Create("Database")->AddComponent<Database>();
    EXPECT_EQ(Database::instance(), nullptr);
    Step();  // Start: the file is opened
    ASSERT_NE(Database::instance(), nullptr);
    EXPECT_FALSE(Database::instance()->connection->TableExists("SoldierData"));
    Step();  // the player tables
    EXPECT_TRUE(Database::instance()->connection->TableExists("SoldierData"));
    EXPECT_FALSE(Database::IsLoaded());
    Step(3);  // the import and its two frames
    EXPECT_TRUE(Database::IsLoaded());

    struct Waiter : engine::Component {
        bool done = false;
        // A coroutine runs inside StartCoroutine up to its first suspension. With no Step after
        // the call, done can be true only if the wait does not suspend at all.
        engine::Routine Wait() {
            co_await Database::WaitForLoad();
            done = true;
        }
    };
    auto* waiter = engine::GameObject::Create("w")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Wait());
    EXPECT_TRUE(waiter->done);  // loaded already: no frame to wait
}

TEST_F(DatabaseStartTest, SecondStartSkipsTheImportAndOpensWithTheSamePassword) {
    ASSERT_TRUE(StartDatabase());
    const std::string password = KVStorage::GetString("dbencptd");
    AddPlayerRows();
    const auto soldiers = Db().Soldiers().size();

    // The log still holds the first start's import lines, so only what is written after this mark
    // counts.
    const std::size_t mark = logLines().size();
    ASSERT_TRUE(RestartWithDatabase()) << Database::LastError();
    EXPECT_FALSE(LoggedSince(mark, "start import data")) << "no second import";
    EXPECT_EQ(KVStorage::GetString("dbencptd"), password);
    EXPECT_EQ(Db().Soldiers().size(), soldiers);
    ExpectPlayerRows();
    EXPECT_TRUE(FilesStartingWith(dataDir(), "Config.unreadable").empty());
}

TEST_F(DatabaseStartTest, AnOlderDataVersionReimportsTheConfigurationAndKeepsThePlayerTables) {
    ASSERT_TRUE(StartDatabase());
    AddPlayerRows();
    // A configuration row changed behind the game's back comes back as the CSV has it.
    Database::instance()->connection->Execute("UPDATE \"Soldier\" SET \"Atk\" = 1 WHERE \"Id\" = 1");
    // One below the 40 that a finished import stores, which is enough to bring the import back.
    // The flush puts the lowered number on disk for the next start to read.
    KVStorage::SetInt(Database::PrefKey_DB_Version, 39);
    ASSERT_TRUE(KVStorage::Flush());

    const std::size_t mark = logLines().size();
    ASSERT_TRUE(RestartWithDatabase());
    EXPECT_TRUE(LoggedSince(mark, "created :Soldier"));
    EXPECT_TRUE(LoggedSince(mark, "created :Enemy"));
    EXPECT_EQ(KVStorage::GetInt(Database::PrefKey_DB_Version), 40);
    // The value from the CSV, not the 1 written above: the rows were really replaced, not just the
    // version number raised.
    EXPECT_FLOAT_EQ(Db().GetSoldierById(1)->Atk, 10.0f);
    ExpectPlayerRows();
}

TEST_F(DatabaseStartTest, ASaveThisInstallationCannotOpenStopsTheStartAndEveryFileStaysAsItWas) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the data directory and spoils one thing in it.
        void (*spoil)(const fs::path& data);
        const char* reason;  // in the player's words
        const char* detail;  // in the technical account, which goes to errors.log
    };
    const Case cases[] = {
        {"the keys of another installation",
         [](const fs::path&) {
             KeyRing::Key other{};
             other.fill(7);
             // A well-formed key file with the wrong keys. Both copies have to be replaced, as a
             // single bad copy would be written again from the good one.
             const std::string bytes = KeyRing::Encode(other, other);
             std::ofstream(KeyRing::Path(), std::ios::binary) << bytes;
             std::ofstream(KeyRing::BackupPath(), std::ios::binary) << bytes;
         },
         "sealed by another installation", "does not open with this installation's key"},
        {"both copies of the keys lost",
         [](const fs::path&) {
             fs::remove(KeyRing::Path());
             fs::remove(KeyRing::BackupPath());
         },
         "The key that opens your saved game is missing or damaged",
         "the key files (mergefront.keys and its copy) are missing"},
        {"the database deleted", [](const fs::path& data) { fs::remove(data / "Config"); }, "is missing",
         "Config is missing although a save was made"},
        {"the database emptied", [](const fs::path& data) { std::ofstream(data / "Config", std::ios::trunc); },
         "is empty", "Config is empty although a save was made"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins with an empty directory, so nothing spoiled for one case reaches the
        // next.
        for (const auto& old : FilesStartingWith(dataDir(), "")) fs::remove_all(old);
        Restart();
        ASSERT_TRUE(StartDatabase());
        AddPlayerRows();
        Restart();
        c.spoil(dataDir());
        // Taken after the spoiling and before the refused start: the comparison is with the
        // spoiled state, not with the healthy save.
        std::map<std::string, std::string> files;
        for (const auto& f : FilesStartingWith(dataDir(), "")) files[f.filename().string()] = ReadBytes(f);
        Restart();

        EXPECT_FALSE(StartDatabase());
        EXPECT_EQ(Database::Failure(), StartupFailure::UnreadableSave);
        EXPECT_NE(Database::PlayerReason().find(c.reason), std::string::npos) << Database::PlayerReason();
        EXPECT_NE(Database::LastError().find(c.detail), std::string::npos) << Database::LastError();
        std::map<std::string, std::string> after;
        for (const auto& f : FilesStartingWith(dataDir(), "")) after[f.filename().string()] = ReadBytes(f);
        // The lock file comes with the running start and is no part of the save, so it is left out
        // of the comparison.
        after.erase("mergefront.lock");
        // The account of the refusal is the one file written, beside the save and no part of it.
        EXPECT_NE(after["errors.log"].find(Database::LastError()), std::string::npos) << after["errors.log"];
        // Removed after its check, so that the maps can be compared whole: names and bytes both
        // count, and a file added, lost or changed fails the test. If the log was never written,
        // the lookup above yields an empty text and the search in it fails.
        after.erase("errors.log");
        EXPECT_EQ(after, files) << "a save that cannot be read is left exactly as it was";
    }
}

TEST_F(DatabaseStartTest, AnOlderSaveSealedWithAPassphraseMovesToTheRawKeyOnce) {
    // What an older version left: the key-value key alone in "kvstore.key", and a database sealed with
    // the passphrase kept in the key-value file.
    Restart();
    // A fixed 32-byte key with no two bytes alike: 1, 8, 15 and so on up to 31 × 7 + 1 = 218. It
    // is in place before the key-value store is written.
    std::string legacyKey(32, '\0');
    for (std::size_t i = 0; i < legacyKey.size(); ++i) legacyKey[i] = static_cast<char>(i * 7 + 1);
    std::ofstream(KeyRing::LegacyStoreKeyPath(), std::ios::binary) << legacyKey;
    KVStorage::SetString(Db::DataService::PasswordKey, "oldSecret");
    KVStorage::SetInt(Database::PrefKey_DB_Version, 40);
    ASSERT_TRUE(KVStorage::Flush());
    {
        // The block closes this connection before the start-up opens the same file. Only the
        // player tables are made, so the checks after the move rest on rows that no import could
        // supply.
        Db::SQLiteConnection old(DatabaseFile(), std::string("oldSecret"));
        old.CreateTable<SoldierData>();
        old.CreateTable<FightSoldierInfo>();
        SoldierData stack(1, 2);
        old.Insert(stack);
        FightSoldierInfo placement(stack.Id, 4);
        old.Insert(placement);
    }
    // Removes key files that may have come into being while the old state was built, leaving the
    // legacy key as the only one to be found. Removing a file that is not there is no error.
    fs::remove(KeyRing::Path());
    fs::remove(KeyRing::BackupPath());
    Restart();

    ASSERT_TRUE(StartDatabase()) << Database::LastError();
    EXPECT_EQ(KeyRing::Status(), KeyRing::Found::Adopted);
    EXPECT_TRUE(Logged("moved from its passphrase to the installation's raw key"));
    ExpectPlayerRows();
    EXPECT_FALSE(KVStorage::HasKey(Db::DataService::PasswordKey));
    Restart();
    // Adopted is reported once; after a restart the new key files are simply found in order.
    EXPECT_EQ(KeyRing::Status(), KeyRing::Found::Whole);
    Db::SQLiteConnection raw(DatabaseFile(), Db::DataService::RawKey());
    EXPECT_EQ(raw.Table<SoldierData>().size(), 1u);
    EXPECT_THROW(Db::SQLiteConnection(DatabaseFile(), std::string("oldSecret")), Db::SQLiteException);
}

TEST_F(DatabaseStartTest, OneLostOrDamagedCopyOfTheKeysIsWrittenAgainFromTheOther) {
    ASSERT_TRUE(StartDatabase());
    AddPlayerRows();
    // The reference for the whole test: a repair has to bring back these exact bytes in both
    // copies, not make new keys.
    const std::string keys = ReadBytes(KeyRing::Path());
    for (const fs::path& spoiled : {KeyRing::Path(), KeyRing::BackupPath()}) {
        for (bool remove : {true, false}) {
            SCOPED_TRACE(spoiled.filename().string() + (remove ? " removed" : " damaged"));
            Restart();
            if (remove) {
                fs::remove(spoiled);
            } else {
                std::string bytes = keys;
                // Flips one bit in the middle of the file. XOR with a nonzero value is sure to
                // change the byte, and the length stays the same, so only a check of the content
                // can notice it.
                bytes[40] = static_cast<char>(bytes[40] ^ 0x10);
                std::ofstream(spoiled, std::ios::binary | std::ios::trunc) << bytes;
            }
            ASSERT_TRUE(StartDatabase()) << Database::LastError();
            EXPECT_EQ(KeyRing::Status(), KeyRing::Found::Repaired);
            ExpectPlayerRows();
            EXPECT_EQ(ReadBytes(KeyRing::Path()), keys);
            EXPECT_EQ(ReadBytes(KeyRing::BackupPath()), keys);
        }
    }
    struct stat st {};
    ::stat(KeyRing::Path().c_str(), &st);
    // The mask drops the file type from the mode and keeps the permission bits; 0600 is read and
    // write for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::stat(DatabaseFile().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the save is the owner's alone";
}

TEST_F(DatabaseStartTest, DamageInTheConfigurationTablesAloneIsMendedAndTheProgressKept) {
    ASSERT_TRUE(StartDatabase());
    AddPlayerRows();
    // The table's root page has to be asked for while the database still opens; its number gives
    // the place to damage in the closed file.
    const int enemyPage = static_cast<int>(std::get<std::int64_t>(
        Database::instance()
            ->connection->QueryRows("SELECT rootpage FROM sqlite_master WHERE name = 'Enemy'")
            .at(0)
            .at(0)));
    Restart();  // the log is folded into the file when the last connection closes
    std::string bytes = ReadBytes(DatabaseFile());
    // SQLite numbers pages from 1, and the sum counts on pages of 1024 bytes. Root page 5 would
    // begin at 4 × 1024 = 4096 and be hit at 4596, well inside the page, so the player tables'
    // pages stay untouched.
    const std::size_t at = static_cast<std::size_t>(enemyPage - 1) * 1024 + 500;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x04);
    std::ofstream(DatabaseFile(), std::ios::binary | std::ios::trunc) << bytes;

    ASSERT_TRUE(StartDatabase()) << Database::LastError();
    ExpectPlayerRows();
    EXPECT_FALSE(Db().Enemies().empty()) << "the import made the configuration again";
    EXPECT_EQ(Db::QuickCheck(*Database::instance()->connection), "ok");
    const auto kept = FilesStartingWith(dataDir(), "Config.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), bytes) << "the damaged file is kept as it was";
    // LastError carries this notice although the start succeeded, so a text in it does not by
    // itself mean failure.
    EXPECT_NE(Database::LastError().find("your progress is intact"), std::string::npos);
}

TEST_F(DatabaseStartTest, AMissingCsvResourceFailsVisiblyAndTheNextStartTriesAgain) {
    mf::test::TempDir partial;
    fs::create_directories(partial.path() / "CSV" / "Imports");
    // Read before the override below, which changes what root() returns.
    const fs::path real = engine::Resources::root();
    fs::copy_file(real / "CSV" / "Imports" / "Soldier.csv",
                  partial.path() / "CSV" / "Imports" / "Soldier.csv");
    std::ofstream(partial.path() / "CSV" / "Imports" / "Enemy.csv") << "  \n";  // empty
    // Held by pointer so that the override can be ended in the middle of the test.
    auto root = std::make_unique<mf::test::ScopedResourceRoot>(partial.path());

    EXPECT_FALSE(StartDatabase());
    EXPECT_TRUE(Database::HasFailed());
    EXPECT_TRUE(Logged("No such csv file: CSV/Imports/Enemy"));
    EXPECT_NE(Database::LastError().find("No such csv file: CSV/Imports/Enemy"), std::string::npos);
    // The version is still 0, which is what makes the next start import again.
    EXPECT_EQ(KVStorage::GetInt(Database::PrefKey_DB_Version), 0);
    // All or nothing: the soldier table imported before the failure is gone again.
    EXPECT_FALSE(Database::instance()->connection->TableExists("Soldier"));

    // Puts the complete resources back before the next start looks for its CSV files.
    root.reset();
    ASSERT_TRUE(RestartWithDatabase()) << Database::LastError();
    EXPECT_EQ(KVStorage::GetInt(Database::PrefKey_DB_Version), 40);
    EXPECT_FALSE(Db().Enemies().empty());
}

TEST_F(DatabaseStartTest, TheImportedTablesReadWithoutAnyComplaint) {
    ASSERT_TRUE(StartDatabase());
    // Log lines begin with their level, so rfind at position 0 tests the start of the line only;
    // the word further on in a message does not count.
    for (const auto& line : logLines())
        EXPECT_EQ(line.rfind("warning", 0), std::string::npos) << line;
    for (const auto& line : logLines())
        EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}

}  // namespace
