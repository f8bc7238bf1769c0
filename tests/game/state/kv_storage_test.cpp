/*
 * Exercises the key-value store through its real files: the sealed store file, its backup and the
 * key files that open them. Tests write and flush values, restart the engine state so that memory
 * is forgotten, often spoil or remove a file first, and then check the values, the load status and
 * what lies on disk. The common rule is that a flush never destroys data the store could not read:
 * it sets such files aside, or refuses to write when the keys are gone. The last test covers the
 * text forms of lists and dates.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/application.h"
#include "game/net/sync_data.h"
#include "game/state/prefs/key_ring.h"
#include "game/state/prefs/kv_storage.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so that sealed contents can be compared byte for byte. A file that cannot
// be opened gives an empty string, which is why callers that care check for existence first.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The temporary stream is destroyed at the end of the statement, which
// closes the file, so a following Restart reads the complete contents.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists the files that a flush has set aside. Directory order is unspecified, so the result is
// sorted; this lets two listings be compared directly to show that nothing was added, removed or
// renamed.
std::vector<fs::path> Damaged(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

class KVStorageTest : public mf::test::EngineTest {
protected:
    // Two flushed generations: the backup holds "generation" 1, the file 2.
    void TwoGenerations() {
        KVStorage::SetInt("generation", 1);
        ASSERT_TRUE(KVStorage::Flush());
        KVStorage::SetInt("generation", 2);
        ASSERT_TRUE(KVStorage::Flush());
        // Forgets the loaded values, so that the next access reads the files again. Tests spoil
        // the files after this call and before their first read.
        Restart();
    }
};

TEST_F(KVStorageTest, AFreshStoreAnswersDefaultsAndFlushedValuesSurviveARestart) {
    EXPECT_FALSE(KVStorage::GetBool("rate_us"));
    EXPECT_EQ(KVStorage::LoadStatus(), KVLoadStatus::Fresh);
    EXPECT_EQ(KVStorage::GetInt("td_db_version"), 0);
    EXPECT_TRUE(KVStorage::GetBool("recruit_init", true));
    EXPECT_EQ(KVStorage::GetString("dbencptd"), "");

    KVStorage::SetBool("rate_us", true);
    KVStorage::SetInt("total_recruit_num", -7);
    KVStorage::SetFloat("f", 0.1f);
    // The explicit length of 9 (4 + 1 + 4) keeps the zero byte and what follows; built from the
    // literal alone, the string would end at "with".
    KVStorage::SetString("s", std::string("with\0zero", 9));
    ASSERT_TRUE(KVStorage::Flush());
    // Set after the flush on purpose: the restart must drop it rather than write it.
    KVStorage::SetInt("unflushed", 5);
    Restart();

    EXPECT_EQ(KVStorage::LoadStatus(), KVLoadStatus::Primary);
    EXPECT_TRUE(KVStorage::GetBool("rate_us"));
    EXPECT_EQ(KVStorage::GetInt("total_recruit_num"), -7);
    EXPECT_EQ(KVStorage::GetFloat("f"), 0.1f);
    EXPECT_EQ(KVStorage::GetString("s"), std::string("with\0zero", 9));
    EXPECT_FALSE(KVStorage::HasKey("unflushed")) << "a change never flushed is lost with the process";
    // Entries are typed: another type reads as the default.
    EXPECT_EQ(KVStorage::GetInt("rate_us", 3), 3);
    // Typing holds in both directions: a bool is not read as an int, nor an int as its text.
    EXPECT_EQ(KVStorage::GetString("total_recruit_num", "d"), "d");

    KVStorage::DeleteKey("rate_us");
    EXPECT_FALSE(KVStorage::HasKey("rate_us"));
    // Removes the file at once, with no Flush needed.
    KVStorage::DeleteAll();
    EXPECT_FALSE(fs::exists(KVStorage::FilePath()));
    EXPECT_FALSE(KVStorage::HasKey("f"));
}

TEST_F(KVStorageTest, TheFileIsSealedWithAnOwnerOnlyKeyOfThisInstallation) {
    KVStorage::SetString("dbencptd", "PlainPassword");
    ASSERT_TRUE(KVStorage::Flush());
    const std::string sealed = ReadBytes(KVStorage::FilePath());
    // Neither the value nor the name of its key may be readable in the file.
    EXPECT_EQ(sealed.find("PlainPassword"), std::string::npos);
    EXPECT_EQ(sealed.find("dbencptd"), std::string::npos);
    for (const auto& file : {KVStorage::FilePath(), KeyRing::Path()}) {
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // The mask keeps the permission bits and drops the file type that st_mode also holds.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
    // A key that became readable by others is made owner-only again when read.
    ::chmod(KeyRing::Path().c_str(), 0644);
    Restart();
    EXPECT_EQ(KVStorage::GetString("dbencptd"), "PlainPassword");
    struct stat st {};
    ::stat(KeyRing::Path().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(Logged("made owner-only"));

    // Another installation's key does not open this file: in a folder with keys of its own it reads as
    // damaged, in one without any it stays unread (no new keys for a file they could not open).
    mf::test::TempDir other;
    engine::Application::SetPersistentDataPath(other.path());
    Restart();
    // This flush gives the second folder keys of its own. The first folder's file then replaces
    // the one just written, so the keys are present but do not fit.
    KVStorage::SetInt("n", 1);
    ASSERT_TRUE(KVStorage::Flush());
    fs::copy_file(dataDir() / "kvstore.dat", other.path() / "kvstore.dat", fs::copy_options::overwrite_existing);
    Restart();
    EXPECT_EQ(KVStorage::LoadStatus(), KVLoadStatus::Damaged);
    EXPECT_EQ(KVStorage::GetString("dbencptd"), "");
    mf::test::TempDir keyless;
    fs::copy_file(dataDir() / "kvstore.dat", keyless.path() / "kvstore.dat");
    engine::Application::SetPersistentDataPath(keyless.path());
    Restart();
    EXPECT_EQ(KVStorage::LoadStatus(), KVLoadStatus::KeyMissing);
    engine::Application::SetPersistentDataPath(dataDir());
}

TEST_F(KVStorageTest, ADamagedFileFallsBackToThePreviousGeneration) {
    struct Case {
        const char* name;
        void (*spoil)();
    };
    const Case cases[] = {
        {"truncated",
         [] { fs::resize_file(KVStorage::FilePath(), fs::file_size(KVStorage::FilePath()) / 2); }},
        {"one byte flipped",
         [] {
             std::string bytes = ReadBytes(KVStorage::FilePath());
             // Changes one bit near the end and leaves the length as it was, so the damage can
             // only be noticed from the contents, unlike in the truncated case.
             bytes[bytes.size() - 3] ^= 0x20;
             WriteBytes(KVStorage::FilePath(), bytes);
         }},
        {"missing (a crash between the two renames of a flush)", [] { fs::remove(KVStorage::FilePath()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one data folder, and each expects exactly one file set aside, so those
        // of the case before are cleared first.
        for (const auto& f : Damaged(dataDir()))
            fs::remove(f);
        TwoGenerations();
        c.spoil();
        // In the third case there is no file left to set aside, so the checks on the kept copy
        // apply only to the other two.
        const bool present = fs::exists(KVStorage::FilePath());
        const std::string spoiled = present ? ReadBytes(KVStorage::FilePath()) : "";
        Restart();

        // Generation 2 was in the spoiled file, so the value comes from the backup, one flush
        // older.
        EXPECT_EQ(KVStorage::GetInt("generation"), 1);
        EXPECT_EQ(KVStorage::LoadStatus(), KVLoadStatus::Backup);
        EXPECT_TRUE(Damaged(dataDir()).empty()) << "nothing moves before something is written";
        // The next flush keeps the unreadable file aside, so that it cannot rotate into the backup, writes
        // a new file and keeps the good generation as the backup.
        KVStorage::SetInt("generation", 3);
        ASSERT_TRUE(KVStorage::Flush());
        if (present) {
            ASSERT_EQ(Damaged(dataDir()).size(), 1u);
            EXPECT_EQ(ReadBytes(Damaged(dataDir())[0]), spoiled);
        }
        Restart();
        EXPECT_EQ(KVStorage::GetInt("generation"), 3);
        EXPECT_EQ(KVStorage::LoadStatus(), KVLoadStatus::Primary);
    }
}

TEST_F(KVStorageTest, WhenNeitherGenerationOpensTheStoreStartsEmptyAndKeepsTheFiles) {
    TwoGenerations();
    fs::resize_file(KVStorage::FilePath(), 10);
    // The backup is emptied, not removed. A file of zero bytes still counts as damaged and is
    // kept, which is why two files are expected below.
    fs::resize_file(KVStorage::BackupPath(), 0);
    // Taken after the cut, so these are the ten bytes that have to turn up unchanged in a kept
    // file.
    const std::string primary = ReadBytes(KVStorage::FilePath());
    Restart();

    EXPECT_EQ(KVStorage::LoadStatus(), KVLoadStatus::Damaged);
    EXPECT_FALSE(KVStorage::HasKey("generation"));
    EXPECT_NE(KVStorage::LastError().find("could not be read"), std::string::npos);
    EXPECT_TRUE(Logged("the store starts empty"));
    EXPECT_TRUE(Damaged(dataDir()).empty());
    KVStorage::SetInt("generation", 9);
    ASSERT_TRUE(KVStorage::Flush());
    auto kept = Damaged(dataDir());
    ASSERT_EQ(kept.size(), 2u);
    KVStorage::SetInt("generation", 10);
    // A second flush rotates the file written by the first into the backup, which must not touch
    // the files set aside.
    ASSERT_TRUE(KVStorage::Flush());
    // Two flushes later the damaged files are still there, untouched.
    EXPECT_EQ(Damaged(dataDir()), kept);
    // The test does not rely on which kept name belongs to which file; it is enough that one of
    // them holds the primary's bytes.
    bool found = false;
    for (const auto& f : kept)
        found |= ReadBytes(f) == primary;
    EXPECT_TRUE(found);
}

TEST_F(KVStorageTest, WithTheKeysLostTheFileIsLeftAloneAndNothingIsWritten) {
    KVStorage::SetInt("n", 1);
    ASSERT_TRUE(KVStorage::Flush());
    const std::string sealed = ReadBytes(KVStorage::FilePath());
    Restart();
    fs::remove(KeyRing::Path());
    // The copy has to go as well, because KeyMissing stands for the case where neither key file is
    // there.
    fs::remove(KeyRing::BackupPath());
    Restart();
    EXPECT_EQ(KVStorage::LoadStatus(), KVLoadStatus::KeyMissing);
    EXPECT_NE(KVStorage::LastError().find("the key files (mergefront.keys and its copy) are missing"),
              std::string::npos)
        << KVStorage::LastError();
    // The change is accepted in memory, but the flush reports failure and leaves the sealed file
    // byte for byte as it was, so it can still be opened if its keys come back.
    KVStorage::SetInt("n", 2);
    EXPECT_FALSE(KVStorage::Flush());
    EXPECT_EQ(ReadBytes(KVStorage::FilePath()), sealed);
    EXPECT_TRUE(Damaged(dataDir()).empty());
    EXPECT_FALSE(fs::exists(KeyRing::Path())) << "no new keys for a file they could never open";
}

TEST_F(KVStorageTest, ListsAndDatesFollowTheStoredTextRules) {
    // A list is stored as an ordinary string entry of decimal numbers joined by commas, so
    // GetString can read the same key.
    KVStorage::SetIntList("list", std::vector<int>{3, -1, 2000000000});
    EXPECT_EQ(KVStorage::GetString("list"), "3,-1,2000000000");
    EXPECT_EQ(KVStorage::GetIntList("list"), (std::vector<int>{3, -1, 2000000000}));
    // An empty list removes the key, just as nullopt does below, so it reads back as no value and
    // not as an empty list.
    KVStorage::SetIntList("list", std::vector<int>{});
    EXPECT_FALSE(KVStorage::HasKey("list"));
    EXPECT_FALSE(KVStorage::GetIntList("list").has_value());
    KVStorage::SetIntList("list", std::vector<int>{1});
    KVStorage::SetIntList("list", std::nullopt);
    EXPECT_FALSE(KVStorage::HasKey("list"));
    KVStorage::SetString("list", "1,x,3");
    // Malformed list text throws, whereas malformed date text further down gives the caller's
    // default.
    EXPECT_THROW(KVStorage::GetIntList("list"), std::invalid_argument);

    const auto moment = Drovane::DateTime::FromCivil(2024, 5, 1, 13, 45, 10, Drovane::DateTimeKind::Local);
    KVStorage::SetDateTime("when", moment);
    // Checked here from memory and again after the restart from the file, so the stored text has
    // to bring back the same moment.
    EXPECT_EQ(KVStorage::GetDateTime("when"), moment);
    ASSERT_TRUE(KVStorage::Flush());
    Restart();
    EXPECT_EQ(KVStorage::GetDateTime("when"), moment);

    const auto fallback = Drovane::DateTime::FromCivil(2000, 1, 1, 0, 0, 0, Drovane::DateTimeKind::Utc);
    KVStorage::SetString("when", "not a date");
    EXPECT_EQ(KVStorage::GetDateTime("when", fallback), fallback);
    KVStorage::SetDateTime("when", std::nullopt);
    EXPECT_FALSE(KVStorage::HasKey("when"));
    // Without a default: the trusted server time.
    ASSERT_TRUE(SyncData::Instance()->SaveTimestampAndWatch("1900000000"));
    // The tolerance of one second leaves room for the time that passes between saving the
    // timestamp and reading it.
    EXPECT_NEAR(KVStorage::GetDateTime("when").UnixSeconds(), 1900000000.0, 1.0);
}

}  // namespace
