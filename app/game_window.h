#pragma once

#include "app/command_line.h"
#include "engine/backend/backend.h"

// The game's window: the shape the game is laid out for, and the place the player left it in.

// The widest shape (width / height) the game is drawn in: the portrait design (CameraController). A wider
// window shows the game in a centred column of that shape.
float GameShape();

// The options of the window for a run that draws: the command line's size when it gives one, else (for
// play, not for a screenshot) the place the last windowed run left the window in. A stored place that is not
// one is reported on standard error and the window opens at its default size; the next RememberWindowPlace
// replaces it.
engine::BackendOptions GameWindowOptions(const CommandLine& options);

// Keeps where the window is for the next run, in the data folder's preferences.
void RememberWindowPlace(const engine::Backend& backend);
