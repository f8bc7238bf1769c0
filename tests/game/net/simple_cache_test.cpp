/*
 * Drives the on-disk cache through its singleton and checks both what it answers and what it
 * leaves in HttpCache: a file per entry with text, and the index file dic. The device clock is
 * pinned to kNow, so expiries are exact numbers and a test moves time on by pinning again. The
 * index on disk is checked by parsing it or by comparing its bytes with ones built in IndexBytes.
 * The cache works from the index it holds in memory, so a test that wants dic read again calls
 * Reload() first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/clock.h"
#include "game/net/cache_index_file.h"
#include "game/net/simple_cache.h"
#include "tests/game/net/cache_index_bytes.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
namespace B = mf::test::IndexBytes;
using mf::test::FileBytes;

// In seconds; expiries built from it have to fit the 32-bit integers that index entries are
// compared as.
constexpr double kNow = 1767225600;

class SimpleCacheTest : public mf::test::EngineTest {
protected:
    SimpleCacheTest() { engine::DeviceClock::Pin(kNow); }
    SimpleCache& cache() { return *SimpleCache::Instance(); }
    fs::path dir() const { return dataDir() / "HttpCache"; }
    // Plants an index of any bytes, damaged ones included. The folder comes first because an
    // ofstream does not create it and would fail without a word.
    void WriteDic(const std::string& bytes) {
        fs::create_directories(dir());
        std::ofstream(dir() / "dic", std::ios::binary) << bytes;
    }
    // The index as the file on disk holds it.
    CacheIndexFile::Index DicOnDisk() const {
        // An unreadable file fails the test, yet an empty index is returned so that the caller's
        // own checks can still run.
        auto index = CacheIndexFile::Read(FileBytes(dir() / "dic"));
        EXPECT_TRUE(index.has_value());
        return index.value_or(CacheIndexFile::Index{});
    }
    // A restart: the next use reads the index from disk again.
    void Reload() {
        Restart();
        engine::DeviceClock::Pin(kNow);
    }
};

TEST_F(SimpleCacheTest, AnEntryIsItsTextAndANewlineUnderTheBase64OfItsKey) {
    const std::string digest = "9e107d9d372bb6826bd81d3542a419d6";
    cache().SaveCache(digest, R"({"code":0})");
    EXPECT_TRUE(cache().isSaved());
    // 32 characters are ten groups of three and a rest of two, so the name has 44 characters, and
    // its closing "=" is kept.
    EXPECT_EQ(SimpleCache::GetCacheFileName(digest), "OWUxMDdkOWQzNzJiYjY4MjZiZDgxZDM1NDJhNDE5ZDY=");
    EXPECT_EQ(FileBytes(dir() / "OWUxMDdkOWQzNzJiYjY4MjZiZDgxZDM1NDJhNDE5ZDY="), "{\"code\":0}\n");
    EXPECT_EQ(cache().ReadCache(digest), "{\"code\":0}\n") << "the whole file";
    EXPECT_EQ(FileBytes(dir() / "dic"), B::Index({{digest, kNow + SimpleCache::DEFAULT_CACHE_TIME}}));

    // Standard Base64 would put "/" and "+" into the name.
    const std::string awkward = "\xFB\xFF\xBE";
    // The 24 bits split into 62, 63, 62, 62, which standard Base64 writes as "+/++". Here 62 is
    // "-" and 63 is "_", so a key cannot bring a path separator into the name.
    EXPECT_EQ(SimpleCache::GetCacheFileName(awkward), "-_--");
    cache().SaveCache(awkward, "x", 60);
    EXPECT_EQ(FileBytes(dir() / "-_--"), "x\n");
    EXPECT_EQ(cache().GetCacheFile(awkward), dir() / "-_--");
    EXPECT_EQ(cache().GetDicFile(), dir() / "dic");
}

TEST_F(SimpleCacheTest, EntriesExpireAndVanishedFilesReadAsNone) {
    cache().SaveCache("short", "s", 60);
    cache().SaveCache("long", "l");
    cache().SaveCache("empty", "", 60);  // indexed, but no file is written
    EXPECT_FALSE(fs::exists(cache().GetCacheFile("empty")));
    EXPECT_EQ(cache().ReadCache("empty"), std::nullopt);
    EXPECT_EQ(cache().ReadCache("unknown"), std::nullopt);
    EXPECT_TRUE(Logged("Cache is expired or not exit!"));

    // The stored expiry is kNow + 60 itself, and at that second the entry is still served; one
    // second later it is not.
    engine::DeviceClock::Pin(kNow + 60);
    EXPECT_EQ(cache().ReadCache("short"), "s\n") << "good up to its expiry";
    engine::DeviceClock::Pin(kNow + 61);
    EXPECT_TRUE(cache().isCacheExpiredOrNotExit("short"));
    EXPECT_EQ(cache().ReadCache("short"), std::nullopt);
    EXPECT_EQ(cache().ReadCache("long"), "l\n");

    fs::remove(cache().GetCacheFile("long"));
    // Expiry is judged without looking for the entry's file, so ReadCache() has to cope with a
    // live entry whose file is missing.
    EXPECT_FALSE(cache().isCacheExpiredOrNotExit("long"));
    EXPECT_EQ(cache().ReadCache("long"), std::nullopt) << "its file has gone";
}

TEST_F(SimpleCacheTest, ClearCacheForgetsTheKeyAndTheIndexFileFollowsAtTheNextSave) {
    cache().SaveCache("a", "A");
    cache().SaveCache("b", "B");
    EXPECT_TRUE(cache().ClearCache("a"));
    EXPECT_TRUE(cache().ClearCache("never saved"));
    EXPECT_EQ(cache().ReadCache("a"), std::nullopt);
    EXPECT_FALSE(fs::exists(cache().GetCacheFile("a")));
    EXPECT_TRUE(DicOnDisk().Contains("a")) << "not rewritten yet";

    // The restart drops the index in memory, so "a" comes back from the old dic. Only the deletion
    // of its file keeps its text from being read.
    Reload();
    EXPECT_TRUE(cache().cacheFileDic().Contains("a"));
    EXPECT_EQ(cache().ReadCache("a"), std::nullopt) << "indexed again, but its file has gone";
    EXPECT_EQ(cache().ReadCache("b"), "B\n") << "loaded from the index on first use";
    cache().ClearCache("a");
    // Saving any key writes the index as it stands in memory, which is how the removal of "a"
    // reaches the disk.
    cache().SaveCache("c", "C");
    EXPECT_FALSE(DicOnDisk().Contains("a"));
    EXPECT_TRUE(DicOnDisk().Contains("b"));
}

TEST_F(SimpleCacheTest, SavingAKeyAgainMovesItToTheEnd) {
    cache().SaveCache("a", "1", 10);
    cache().SaveCache("b", "2", 10);
    // The second save replaces the expiry and also the position, giving b, a. Position matters for
    // eviction, where it decides between equal expiries.
    cache().SaveCache("a", "3", 20);
    std::vector<std::pair<std::string, std::int32_t>> order(cache().cacheFileDic().begin(),
                                                            cache().cacheFileDic().end());
    EXPECT_EQ(order, (std::vector<std::pair<std::string, std::int32_t>>{{"b", kNow + 10}, {"a", kNow + 20}}));
    EXPECT_EQ(cache().ReadCache("a"), "3\n");
}

TEST_F(SimpleCacheTest, AboveAThousandEntriesTheEarliestExpiryMakesRoomOneASave) {
    // Entries 0 to 1000 expire in order, except 500 and 501, which share the earliest expiry.
    auto key = [](int i) { return "entry" + std::to_string(i); };
    // 500 and 501 expire at kNow + 5, the others at kNow + 100 + i, so the order of eviction is
    // 500, 501, then 0. The count settles at 1001: the save that reaches it evicts nothing, and
    // each new key after that pushes out one entry.
    for (int i = 0; i <= 1000; ++i)
        cache().SaveCache(key(i), "data", i == 500 || i == 501 ? 5 : 100 + i);
    EXPECT_EQ(cache().cacheFileDic().size(), 1001u) << "the 1001st entry evicts nothing";
    EXPECT_TRUE(fs::exists(cache().GetCacheFile(key(500))));

    cache().SaveCache(key(1001), "data");
    EXPECT_EQ(cache().cacheFileDic().size(), 1001u);
    EXPECT_FALSE(cache().cacheFileDic().Contains(key(500))) << "the earliest added of the earliest expiries";
    EXPECT_FALSE(fs::exists(cache().GetCacheFile(key(500))));
    EXPECT_TRUE(cache().cacheFileDic().Contains(key(501)));

    cache().SaveCache(key(1002), "data");
    EXPECT_FALSE(cache().cacheFileDic().Contains(key(501)));
    EXPECT_TRUE(cache().cacheFileDic().Contains(key(0)));
    EXPECT_EQ(DicOnDisk().size(), 1001u);

    cache().SaveCache(key(1003), "data");
    EXPECT_FALSE(cache().cacheFileDic().Contains(key(0))) << "then by expiry again";
    EXPECT_EQ(cache().cacheFileDic().size(), 1001u);
}

TEST_F(SimpleCacheTest, AnIndexThatCannotBeReadStartsEmptyAndIsReplacedAtTheNextSave) {
    const std::string whole = B::Index({{"old", kNow + 100}});
    const struct {
        const char* name;
        std::string bytes;
        bool damaged;  // worth a warning
    } cases[] = {
        {"empty", "", true},
        {"truncated", whole.substr(0, whole.size() - 3), true},
        {"not the tagged form", "{\"caches\":{\"old\":1}}", true},
        {"caches is not an object", B::Object({{"caches", B::Number(7)}}), false},
        {"no caches member", B::Object({}), false},
    };
    for (const auto& c : cases) {
        // The order matters: the restart drops the index in memory, then the folder is rebuilt
        // with this case's bytes, and only then does cacheFileDic() cause the read.
        Reload();
        fs::remove_all(dir());
        WriteDic(c.bytes);
        // Only lines logged from here on count, so a warning from an earlier case cannot pass for
        // this one's.
        const std::size_t logged = logLines().size();
        // An entry file left over under the right name must not be served when the index does not
        // know its key.
        std::ofstream(dir() / SimpleCache::GetCacheFileName("old")) << "stale\n";
        EXPECT_TRUE(cache().cacheFileDic().empty()) << c.name;
        EXPECT_EQ(cache().ReadCache("old"), std::nullopt) << c.name;
        const bool warned = std::any_of(
            logLines().begin() + logged, logLines().end(),
            [](const std::string& line) { return line.find("cannot be read") != std::string::npos; });
        EXPECT_EQ(warned, c.damaged) << c.name;

        cache().SaveCache("new", "fresh");
        const CacheIndexFile::Index onDisk = DicOnDisk();
        EXPECT_EQ(onDisk.size(), 1u) << c.name;
        EXPECT_TRUE(onDisk.Contains("new")) << c.name;
    }
    // No file at all is no cache yet, not a damaged one.
    Reload();
    fs::remove_all(dir());
    EXPECT_TRUE(cache().cacheFileDic().empty());
    cache().SaveCache("first", "1");
    EXPECT_TRUE(DicOnDisk().Contains("first"));
}

TEST_F(SimpleCacheTest, AnEntryThatCannotBeWrittenIsLoggedNotThrown) {
    fs::create_directories(dir());
    // Opening a folder as a file for writing fails, which forces the write error without changing
    // permissions.
    fs::create_directories(cache().GetCacheFile("blocked"));  // a folder where the entry file would go
    EXPECT_NO_THROW(cache().SaveCache("blocked", "data"));
    EXPECT_TRUE(Logged("an HTTP cache entry is not kept"));
    // True even though the entry's own file was not written, so it says nothing about that file.
    EXPECT_TRUE(cache().isSaved());
    EXPECT_EQ(cache().ReadCache("blocked"), std::nullopt);
}

}  // namespace
