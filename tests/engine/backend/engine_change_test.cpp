#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/backend/backend.h"
#include "engine/core/engine.h"
#include "engine/core/process_state.h"
#include "tests/support/temp_dir.h"
#include "tests/support/offscreen_backend.h"

namespace {

// A window outlives the engines of a game that restarts, and the next engine often takes the very place of
// the one before. Built here in the same storage on purpose: the window must draw it all the same.
TEST(BackendEngineChangeTest, AnEngineInThePlaceOfTheOneBeforeIsDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    mf::test::TempDir dir;
    alignas(engine::Engine) std::byte place[sizeof(engine::Engine)];

    auto* first = new (place) engine::Engine();
    const engine::BackendOptions o = mf::test::OffscreenBackendOptions(64, 64);
    std::string error;
    std::unique_ptr<engine::Backend> backend = engine::CreateSdlBackend(o, error);
    ASSERT_TRUE(backend) << error;
    backend->Attach(*first);
    first->~Engine();
    engine::ProcessState::ResetAll();

    auto* second = new (place) engine::Engine();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    backend->Attach(*second);
    const auto file = dir.path() / "frame.png";
    backend->RequestScreenshot(file);
    backend->PumpEvents();
    second->Step(1.0 / 60.0);
    EXPECT_FALSE(backend->screenshotPending()) << "the frame was not drawn";
    EXPECT_EQ(backend->screenshotError(), "");
    EXPECT_TRUE(std::filesystem::exists(file));

    backend.reset();
    second->~Engine();
    engine::ProcessState::ResetAll();
}

}  // namespace
