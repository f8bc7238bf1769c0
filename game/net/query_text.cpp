/*
 * Percent-encodes text byte by byte for a query string, with upper-case hex digits.
 */
#include "game/net/query_text.h"

namespace {
bool BreaksQuery(unsigned char c) {
    return c <= 0x20 || c == 0x7F || c >= 0x80 || c == '&' || c == '=' || c == '#' || c == '?';
}
}  // namespace

std::string QueryText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!BreaksQuery(c)) {
            out += ch;
            continue;
        }
        // The high half of the byte comes first: a space, 0x20, becomes "%20".
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}
