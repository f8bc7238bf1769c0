// Full screen in and out on a real X server with no window manager (the test's own Xvfb): the window must
// be drawn at its own size again on the next frame. SDL asks a window manager for full screen and takes
// the window for as large as the display; with none there, nothing gave the window its size back and the
// game went on drawing for the display, dark where the window showed, until the player resized it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/image_file.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/support/drawn_frame.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/x_desktop.h"

// On a real X server SDL opens a D-Bus connection, and libdbus keeps an allocation to the process's end on
// purpose; the leak checker of the sanitizer builds would fail this binary for it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// An environment variable set for the test and put back as it was afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FullScreenTest : public mf::test::EngineTest {};

TEST_F(FullScreenTest, LeavingFullScreenWithoutAWindowManagerDrawsTheWindowAtItsSizeAtOnce) {
    if (!mf::test::XDesktop::MissingPrograms({"Xvfb"}).empty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    mf::test::XDesktop desktop(1280, 1024, false);
    ASSERT_EQ(desktop.error(), "");
    ScopedEnv display("DISPLAY", desktop.display().c_str()), driver("SDL_VIDEODRIVER", nullptr);

    engine::GameObject* go = engine::GameObject::Create("camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = engine::Color(0, 0, 1);
    engine::BackendOptions o;
    o.width = 360;
    o.height = 640;
    o.widestAspect = 9.0f / 16.0f;
    o.renderer = "software";
    o.vsync = false;
    o.audio = false;
    std::string error;
    std::unique_ptr<engine::Backend> backend = engine::CreateSdlBackend(o, error);
    ASSERT_TRUE(backend) << error;
    backend->Attach(engine());
    auto frame = [&] { return mf::test::DrawnFrame(*backend, dataDir() / "frame.png", [this] { Step(); }); };
    ASSERT_EQ(frame().width, 360);

    for (bool fullScreen : {true, false}) {
        engine::Screen::SetFullScreen(fullScreen);
        backend->PumpEvents();
        Step();  // the window follows at this frame's drawing
    }
    const engine::RgbaImage after = frame();
    EXPECT_EQ(after.width, 360);
    EXPECT_EQ(after.height, 640);
    EXPECT_EQ(engine::Screen::width(), 360);
    const engine::Color32 middle = after.At(after.width / 2, after.height / 2);
    EXPECT_GT(middle.b, 200) << "the game's picture, not the dark frame around a column";
}

}  // namespace
