#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/backend/window_shape.h"

// The sizes a window opens at (screen points, each way), asked for on the command line or remembered.
inline constexpr int kSmallestWindow = 16, kLargestWindow = 16384;

// "540x960" (or "540X960") as a width and a height within those sizes; none for anything else.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

// A window's place as it is kept between runs: "900x700 at 120,-40" (size, then the top-left corner).
std::string WindowPlaceText(const engine::PixelRect& place);
// The place in such a text; none unless the size is one a window opens at and the corner is on any
// desktop one could have (within 100000 points of its origin).
std::optional<engine::PixelRect> ParseWindowPlace(std::string_view text);
