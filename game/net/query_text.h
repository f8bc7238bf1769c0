#pragma once

#include <string>
#include <string_view>

// A query key or value as it may stand in a URL. Only the characters that would change the request's
// shape are percent-encoded ("&", "=", "#", "?", the space, control characters and every byte of non-ASCII
// text); everything else is written as it is, so that the URLs the game builds from plain keys and values
// stay byte for byte what they always were.
std::string QueryText(std::string_view text);
