/*
 * Checks that TextShifter::eudd and eud undo each other in either order on 7-bit text, and that
 * e() adds its shift to each byte modulo 128. The length stays the same, but a byte above 127
 * loses its top bit and cannot be restored.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/net/text_shifter.h"

namespace {

TEST(TextShifterTest, ScramblingThenUnscramblingGivesEverySevenBitTextBack) {
    std::string everyByte;
    for (int b = 0; b < 128; ++b)
        everyByte += static_cast<char>(b);
    for (const std::string& text :
         {everyByte, std::string(R"({"code":0,"data":{"ts":1767225600}})"), std::string()}) {
        const std::string scrambled = TextShifter::eudd(text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(TextShifter::eud(scrambled), text);
        EXPECT_EQ(TextShifter::eudd(TextShifter::eud(text)), text);
    }
    EXPECT_NE(TextShifter::eudd("code"), "code");
}

TEST(TextShifterTest, BytesShiftWithinSevenBits) {
    // For the shift of -300, 5 - 300 is -295, whose remainder in C++ is -39; adding 128 gives 89,
    // back within 0 to 127.
    const struct {
        std::string bytes;
        int shift;
        std::string shifted;
    } cases[] = {
        {"a", 1, "b"},
        {"\x7F", 1, std::string(1, '\0')},
        {std::string(1, '\0'), -1, "\x7F"},
        {"A", -TextShifter::Shift, std::string(1, static_cast<char>('A' - TextShifter::Shift))},
        {"\x05", -300, std::string(1, static_cast<char>(((5 - 300) % 128 + 128) % 128))},
        {"\xC3\xAB", 0, "\x43\x2B"},  // the top bit is lost: non-ASCII text does not survive
        {"\xFF", 1, std::string(1, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextShifter::e(c.bytes, c.shift), c.shifted) << c.shift;
    EXPECT_NE(TextShifter::eud(TextShifter::eudd("Zoë")), "Zoë");
}

}  // namespace
