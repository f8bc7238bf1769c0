/*
 * Expands places in one pass from left to right, so braces inside an argument are never expanded
 * in turn.
 */
#include "game/ui/localization/text_format.h"

#include <cctype>

std::string TextFormat::FormatList(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Tested before places, so "{{0}}" gives "{0}" whatever the arguments are.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])))
                index = index * 10 + static_cast<std::size_t>(pattern[j++] - '0');
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                // Stops on the closing brace, which the loop's own step then passes.
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}
