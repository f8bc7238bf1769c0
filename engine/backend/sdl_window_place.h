#pragma once

#include <optional>
#include <vector>

#include <SDL2/SDL_video.h>

#include "engine/backend/window_shape.h"

namespace engine {

// The usable part of every display (without task bars and docks), the first display first.
std::vector<PixelRect> UsableDisplays();

// The frame SDL reports around the window; none while the window manager has not told it yet, or with no
// window manager.
WindowBorders BordersOf(SDL_Window* window);

// Where a window is, kept the way the next run opens it (`FramePlace`: the frame's corner, the inside's
// size), and the one correction a window needs once its window manager has framed it.
//
// A window opens at `opened`, the corner of its frame and the size of its inside, kept on a display as if it
// had no frame, since none is known before it shows. When the frame's size arrives the window is checked
// once more, frame and all: moved (and shrunk) into the display's usable part where the frame sticks out,
// and to `opened` where the window manager put the inside, not the frame, at the corner it was given. A
// window the player has moved by then is left where it is.
class SdlWindowPlace {
public:
    SdlWindowPlace(SDL_Window* window, PixelRect opened, bool correct);

    // After each batch of window events: notes the window's place, and corrects it once when its frame is
    // first known.
    void Update();

    // As last seen neither fullscreen, maximised nor minimised.
    std::optional<PixelRect> place() const { return place_; }

    // While the window covers its display as its full screen (no window manager to make it one), it is
    // not where it should open next time either.
    void SetCoveringDisplay(bool covering) { covering_ = covering; }

private:
    void Correct(WindowBorders borders);

    SDL_Window* window_;
    PixelRect opened_;
    bool pending_;  // the correction still to make once the frame is known
    bool covering_ = false;
    std::optional<PixelRect> place_;
};

}  // namespace engine
