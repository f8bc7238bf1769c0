#pragma once

#include <string_view>

namespace engine {

// Keys by the names SDL gives them ("Escape", "Space", "P", "Left Alt", "F11"; any case), for play scripts
// that press keys as a player would.
bool IsKeyName(std::string_view name);
// Feeds a press or release of the named key to the input model exactly as the window feeds the player's
// keys (a key the game has no KeyCode for is dropped there too). False, feeding nothing, for a name SDL
// does not know.
bool FeedNamedKey(std::string_view name, bool down);

}  // namespace engine
