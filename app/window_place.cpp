/*
 * Converts window sizes and places between text and numbers. ParseWindowPlace takes apart what
 * WindowPlaceText writes, leaves the size to ParseWindowSize and checks the corner itself, so a
 * remembered size meets the same limits as a typed one.
 */
#include "app/window_place.h"

#include "engine/core/whole_number.h"

namespace {
constexpr int kFarthestCorner = 100000;
}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    // Digits only: from_chars would take a sign, and "-540x960" is no size.
    if (x == std::string_view::npos || text.find_first_not_of("0123456789xX") != std::string_view::npos ||
        !engine::ParseWholeNumber(text.substr(0, x), w) || !engine::ParseWholeNumber(text.substr(x + 1), h))
        return std::nullopt;
    if (w < kSmallestWindow || h < kSmallestWindow || w > kLargestWindow || h > kLargestWindow)
        return std::nullopt;
    return std::pair{w, h};
}

std::string WindowPlaceText(const engine::PixelRect& place) {
    return std::to_string(place.width) + "x" + std::to_string(place.height) + " at " +
           std::to_string(place.x) + "," + std::to_string(place.y);
}

std::optional<engine::PixelRect> ParseWindowPlace(std::string_view text) {
    const std::size_t at = text.find(" at ");
    if (at == std::string_view::npos) return std::nullopt;
    const auto size = ParseWindowSize(text.substr(0, at));
    // The separator is four characters long: "900x700 at 120,-40" leaves "120,-40" here, which the
    // comma splits into x 120 and y -40.
    const std::string_view corner = text.substr(at + 4);
    const std::size_t comma = corner.find(',');
    int x = 0, y = 0;
    // Unlike a size, a corner may be negative, as on a monitor left of or above the main one.
    const auto near = [](int v) { return v >= -kFarthestCorner && v <= kFarthestCorner; };
    if (!size || comma == std::string_view::npos || !engine::ParseWholeNumber(corner.substr(0, comma), x) ||
        !engine::ParseWholeNumber(corner.substr(comma + 1), y) || !near(x) || !near(y))
        return std::nullopt;
    return engine::PixelRect{x, y, size->first, size->second};
}
