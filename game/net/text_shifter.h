#pragma once

#include <string>
#include <string_view>

// The byte-shift scrambling of scrambled API responses. It hides a response from a casual look, nothing
// more: anyone with the shift reads it. Every byte moves by Shift within 0..127, so 7-bit text comes back
// unchanged from eud(eudd(text)), and a byte of 128 or above loses its top bit.
class TextShifter {
public:
    static constexpr int Shift = 13;

    static std::string eud(std::string_view text);   // unscrambles: each byte moved by -Shift
    static std::string eudd(std::string_view text);  // scrambles: each byte moved by +Shift
    // Each byte b becomes (b + shift) modulo 128, in 0..127.
    static std::string e(std::string_view bytes, int shift);
};
