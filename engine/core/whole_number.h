#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace engine {

// `text` is exactly one whole number of T (an optional '-', digits, nothing else): for option values and
// stored texts, where "12abc", "" or a value T cannot hold must be refused rather than read in part.
template <class T>
bool ParseWholeNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace engine
