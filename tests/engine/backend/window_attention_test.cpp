/*
 * Feeds window events to an SDL backend on the offscreen driver, then checks the application's
 * focus and minimised flags and whether stepping the engine still renders. One engine and one
 * backend serve the whole sequence, so each check builds on the state the previous event left.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/process_state.h"
#include "tests/support/offscreen_backend.h"

namespace {

// SDL_PushEvent only queues the event; pumping straight after lets a caller assert its effect as
// soon as this returns.
void Tell(engine::Backend& backend, Uint8 windowEvent) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
    backend.PumpEvents();
}

// The window's focus and minimising reach the game as the window reports them, and a minimised window
// draws nothing until it is shown again.
TEST(WindowAttentionTest, FocusAndMinimisingAreToldAndAMinimisedWindowDrawsNothing) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ProcessState::ResetAll();
    auto engine = std::make_unique<engine::Engine>();
    const engine::BackendOptions o = mf::test::OffscreenBackendOptions(64, 64);
    std::string error;
    std::unique_ptr<engine::Backend> backend = engine::CreateSdlBackend(o, error);
    ASSERT_TRUE(backend) << error;
    backend->Attach(*engine);

    Tell(*backend, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(engine::Application::hasFocus());
    Tell(*backend, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(engine::Application::hasFocus());

    Tell(*backend, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine::Application::minimised());
    engine->Step(1.0 / 60.0);
    const int framesBefore = backend->stats().drawCalls;
    // The time is the telling figure: an empty scene may repeat its draw call count in a drawn
    // frame, but a fresh measurement would hardly match to the last bit.
    const double msBefore = backend->stats().renderMs;
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(backend->stats().renderMs, msBefore) << "no frame was drawn";
    EXPECT_EQ(backend->stats().drawCalls, framesBefore);
    Tell(*backend, SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine::Application::minimised());
    engine->Step(1.0 / 60.0);
    EXPECT_NE(backend->stats().renderMs, msBefore) << "drawn again once shown";

    // The backend is attached to this engine by reference, so it is destroyed first.
    backend.reset();
    engine.reset();
    engine::ProcessState::ResetAll();
}

}  // namespace
