#pragma once

#include <utility>

#include "app/command_line.h"
#include "engine/backend/backend.h"

// The game's window: the shape the game is laid out for, and the place the player left it in.

// The widest shape (width / height) the game is drawn in: the portrait design (CameraController). A wider
// window shows the game in a centred column of that shape.
float GameShape();
// The narrowest shape the game is drawn in. A window narrower than the design shows the battlefield's whole
// width with more ground above and below (CameraController), but from about 1 : 3 on (0.31 on the maps
// viewed at 46°, 0.33 on the one at 48°) the far end of the ground comes into view, and further on the
// near ground is stretched over half the window. A window narrower than 9 : 24 shows the game in a band of
// that shape, dark above and below.
float NarrowestGameShape();

// The smallest window the game is played in (screen points): the design's column at 300 points across.
// Everything scales with the column's width, and at 300 the coin counter's "+" is some 14 points across and
// the smallest text (the settings' line under the save buttons) some 9 points high: smaller, they are hard
// to hit and to read.
inline constexpr int kSmallestGameWidth = 300, kSmallestGameHeight = 534;

// A window size asked for (the command line, a stored place) made at least the smallest one, each way.
std::pair<int, int> PlayableWindowSize(int width, int height);

// The options of the window for a run that draws: the command line's size when it gives one, else (for
// play, not for a screenshot) the place the last windowed run left the window in; either no smaller than
// the game is played in (a smaller --window is told on standard error). A stored place that is not one is
// reported on standard error and the window opens at its default size; the next RememberWindowPlace
// replaces it.
engine::BackendOptions GameWindowOptions(const CommandLine& options);

// Keeps where the window is for the next run, in the data folder's preferences.
void RememberWindowPlace(const engine::Backend& backend);
