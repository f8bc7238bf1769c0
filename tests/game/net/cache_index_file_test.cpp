/*
 * Pins down the byte form of the cache index from both sides. Write is compared with bytes spelled
 * out by hand, then its output goes through Read, and finally Read alone meets trees built by the
 * helpers. Read has two outcomes that must stay apart: a well-formed tree without usable entries
 * gives an empty index, while damaged bytes give no index at all. Entry order counts everywhere,
 * because the comparisons are made on lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/net/cache_index_file.h"
#include "tests/game/net/cache_index_bytes.h"

namespace {

namespace B = mf::test::IndexBytes;
using Entries = std::vector<std::pair<std::string, std::int32_t>>;

// Copies the entries in the index's own order, so comparing the result also checks that order.
Entries EntriesOf(const CacheIndexFile::Index& index) {
    return Entries(index.begin(), index.end());
}

TEST(CacheIndexFileTest, WritesTheTaggedByteFormByteForByte) {
    CacheIndexFile::Index index;
    index.Add("k", 1767225600);
    // Kind 2 is an object, followed by its member count in four bytes, lowest first; a name
    // follows its length, here 6 and 1; kind 4 is a double in eight bytes. The explicit sizes keep
    // the zero bytes, and the split literal stops \x06 from taking in the "ca" of the name.
    const std::string expected = std::string("\x02\x01\x00\x00\x00", 5) +
                                 "\x06"
                                 "caches" +
                                 std::string("\x02\x01\x00\x00\x00", 5) + "\x01k" +
                                 std::string("\x04\x00\x00\x00\x40\x6E\x55\xDA\x41", 9);
    EXPECT_EQ(CacheIndexFile::Write(index), expected);
    EXPECT_EQ(CacheIndexFile::Write(CacheIndexFile::Index{}), B::Index({}));
}

TEST(CacheIndexFileTest, WhatItWritesReadsBackInOrder) {
    // 300 is 2 * 128 + 44, so the length is written as 0xAC (44 with the continuation bit) and
    // 0x02.
    const std::string longKey(300, 'x');  // a length of two 7-bit groups
    // The keys are out of alphabetical order on purpose: sorting them would fail the comparison.
    const Entries cases[] = {
        {},
        {{"0f3c", 1}},
        {{"b", 3},
         {"a", -7},
         {"", 0},
         {longKey, std::numeric_limits<std::int32_t>::max()},
         {"zoë", std::numeric_limits<std::int32_t>::min()}},
    };
    for (const Entries& entries : cases) {
        CacheIndexFile::Index index;
        for (const auto& [key, expiry] : entries)
            index.Add(key, expiry);
        const auto read = CacheIndexFile::Read(CacheIndexFile::Write(index));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(EntriesOf(*read), entries);
    }
}

TEST(CacheIndexFileTest, ReadsTreesItDidNotWrite) {
    // Unknown members are stepped over, however they are nested. Expiries are cut toward zero
    // before they have to fit, so 2147483647.5 is accepted as 2147483647.
    const struct {
        const char* name;
        std::string bytes;
        Entries entries;
    } cases[] = {
        {"other members around caches",
         B::Object({{"version", B::Number(2)},
                    {"meta", B::Object({{"deep", B::Object({{"n", B::Number(1)}})}})},
                    {"caches", B::Object({{"a", B::Number(10)}, {"b", B::Number(20)}})},
                    {"after", B::Number(3)}}),
         {{"a", 10}, {"b", 20}}},
        {"bytes after the root", B::Index({{"a", 10}}) + "trailing garbage", {{"a", 10}}},
        {"fractions dropped toward zero", B::Index({{"up", 1.9}, {"down", -1.9}}), {{"up", 1}, {"down", -1}}},
        {"the ends of the 32-bit range",
         B::Index({{"max", 2147483647.5}, {"min", -2147483648.9}}),
         {{"max", 2147483647}, {"min", -2147483648}}},
        {"no caches member", B::Object({{"other", B::Number(1)}}), {}},
        {"caches is not an object", B::Object({{"caches", B::Number(1)}}), {}},
        {"the root is a number", B::Number(5), {}},
        {"an empty caches object", B::Index({}), {}},
    };
    for (const auto& c : cases) {
        const auto read = CacheIndexFile::Read(c.bytes);
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(EntriesOf(*read), c.entries) << c.name;
    }
}

TEST(CacheIndexFileTest, BytesThatAreNotAWholeIndexReadAsNothing) {
    // The root's header takes 5 bytes, the name "caches" 7 and the inner header 5. Cutting at 14
    // therefore leaves one byte of the inner count, and cutting at 18 leaves a name length of 1
    // without its letter.
    const std::string whole = B::Index({{"a", 10}, {"b", 20}});
    std::string deep = B::Number(1);
    // Seventy levels, placed in a member the reader only skips: the depth limit holds there too.
    for (int i = 0; i < 70; ++i)
        deep = B::Object({{"d", deep}});
    // No case may yield the entries read before the damage. The name length FF 7F means 16383 with
    // six bytes left, and 2147483648 is one above the largest expiry.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no bytes", ""},
        {"truncated in the last number", whole.substr(0, whole.size() - 1)},
        {"truncated in a count", whole.substr(0, 14)},
        {"truncated in a name", whole.substr(0, 18)},
        {"an unknown node kind", B::Object({{"caches", B::Object({{"a", "\x03"}})}})},
        {"an unknown root kind", "\x07"},
        {"a negative member count", B::Object({}, -1)},
        {"more members than bytes", B::Object({{"caches", B::Object({{"a", B::Number(1)}}, 1000000)}})},
        {"a name longer than the bytes",
         "\x02\x01\x00\x00\x00\xFF\x7F"
         "caches"},
        {"a name length of six groups",
         B::Object({}).substr(0, 1) + B::Int32(1) + "\x80\x80\x80\x80\x80\x01"},
        {"a key twice", B::Index({{"a", 1}, {"a", 2}})},
        {"caches twice", B::Object({{"caches", B::Object({})}, {"caches", B::Object({})}})},
        {"an expiry that is not a number node", B::Object({{"caches", B::Object({{"a", B::Object({})}})}})},
        {"an expiry beyond 32 bits", B::Index({{"a", 2147483648.0}})},
        {"an expiry below 32 bits", B::Index({{"a", -2147483649.0}})},
        {"an expiry that is not a number", B::Index({{"a", std::nan("")}})},
        {"an infinite expiry", B::Index({{"a", std::numeric_limits<double>::infinity()}})},
        {"nesting deeper than 64", B::Object({{"skip", deep}, {"caches", B::Object({})}})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(CacheIndexFile::Read(c.bytes).has_value()) << c.name;
}

}  // namespace
