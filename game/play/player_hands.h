#pragma once

#include <functional>
#include <string>

#include "engine/math/vector2.h"

// A player's finger on the screen, for scripts and the autoplay: taps on interface elements by object
// name and drags between board cells, through the real pointer input. Each gesture runs the frames it
// takes with `stepFrame`. Points are the engine's screen pixels (from the bottom left).
class PlayerHands {
public:
    static constexpr int DragFrames = 12;

    explicit PlayerHands(std::function<void()> stepFrame) : stepFrame_(std::move(stepFrame)) {}

    // Press, one frame, release, one frame, at the middle of the shown element; false with `error` when no
    // element of that name is shown.
    bool Tap(const std::string& elementName, std::string& error);
    // Press on board position `from`, move there over DragFrames frames to `to`, release, two frames.
    bool Drag(int from, int to, std::string& error);
    void Press(engine::Vector2 screen);
    void Move(engine::Vector2 screen);
    void Release(engine::Vector2 screen);

    // Where a shown interface element's middle is on the screen, laid out as a drawn frame has it.
    static bool ElementOnScreen(const std::string& elementName, engine::Vector2& screen);
    // Where a board cell of the current battlefield is on the screen; false for a position the board does
    // not have.
    static bool CellOnScreen(int position, engine::Vector2& screen);
    // How many cells the current battlefield's board has (0 when none is shown).
    static int BoardSize();

private:
    void Frames(int count);
    std::function<void()> stepFrame_;
};
