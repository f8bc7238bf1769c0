#pragma once

#include <optional>
#include <string>

#include "game/content/content_error.h"

namespace Content {

// A battlefield map file, read as the game builds it. The number of its roads when it reads well; nothing
// (and its error) otherwise.
std::optional<std::size_t> CheckMap(const std::string& file, const std::string& text, ContentErrors& errors);

}  // namespace Content
