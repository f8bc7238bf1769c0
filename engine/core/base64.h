#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::Base64 {

// Standard alphabet with padding.
std::string Encode(std::string_view bytes);
// Nothing when `text` is not valid Base64 (whitespace is ignored).
std::optional<std::string> Decode(std::string_view text);

}  // namespace engine::Base64
