/*
 * Writes integer lists as comma-joined text and reads them back strictly, so one bad piece fails
 * the whole list.
 */
#include "game/state/prefs/int_list_text.h"

#include <charconv>
#include <stdexcept>

namespace IntListText {

std::string Join(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::vector<int> Split(const std::string& text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    // The loop ends after the piece with no comma behind it, so "7," gives 7 and then an empty
    // piece, which throws.
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::size_t b = piece.find_first_not_of(" \t\r\n"), e = piece.find_last_not_of(" \t\r\n");
        std::string trimmed = b == std::string::npos ? std::string() : piece.substr(b, e - b + 1);
        const char* first = trimmed.data();
        // from_chars accepts a minus but no plus, so a leading plus is stepped over.
        if (!trimmed.empty() && trimmed[0] == '+') ++first;
        int value = 0;
        auto [end, ec] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
        // from_chars stops at the first non-digit without an error, so end is compared too: "12x"
        // parses 12 but is refused.
        if (trimmed.empty() || ec != std::errc{} || end != trimmed.data() + trimmed.size())
            throw std::invalid_argument("\"" + piece + "\" in the stored list \"" + text +
                                        "\" is not a 32-bit integer");
        numbers.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return numbers;
}

}  // namespace IntListText
