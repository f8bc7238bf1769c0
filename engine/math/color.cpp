/*
 * Converts colours between floats, bytes and hex text by way of one 32-bit value with red in the
 * top byte and alpha in the lowest.
 */
#include "engine/math/color.h"

#include <cmath>

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the cast from wrapping; 0.5 gives 127.5, which lround takes to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    // Six digits carry no alpha, so an opaque one is appended: FF8000 becomes 0xFF8000FF.
    if (text.size() == 6) value = (value << 8) | 0xFFu;
    return FromRGBA(value);
}

Color Color::FromRGBA(std::uint32_t rgba) {
    return Color32(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                   static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
}

std::string Color::ToHex() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::uint32_t v = Color32(*this).ToRGBA();
    std::string out(8, '0');
    // Filled from the end, since the lowest four bits are the last digit.
    for (int i = 7; i >= 0; --i, v >>= 4)
        out[static_cast<std::size_t>(i)] = digits[v & 0xF];
    return out;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace engine
