/*
 * Shifts each byte within 0..127; unscrambling and scrambling are one operation with opposite
 * signs.
 */
#include "game/net/text_shifter.h"

std::string TextShifter::e(std::string_view bytes, int shift) {
    std::string out(bytes.size(), '\0');
    const int step = shift % 128;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int sum = static_cast<unsigned char>(bytes[i]) + step;
        // A C++ remainder keeps its sign: 5 - 13 gives -8, and adding 128 makes it 120.
        out[i] = static_cast<char>(((sum % 128) + 128) % 128);
    }
    return out;
}

std::string TextShifter::eud(std::string_view text) {
    return e(text, -Shift);
}

std::string TextShifter::eudd(std::string_view text) {
    return e(text, Shift);
}
