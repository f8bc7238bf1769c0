// Full screen in and out on a real X server with no window manager (the test's own Xvfb). SDL asks a window
// manager for full screen and takes the window for as large as the display at once; with none there the
// window stayed as it was, drawn for the display (dark where it showed), and after full screen it stayed
// so until the player resized it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/image_file.h"
#include "engine/backend/window_shape.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/support/drawn_frame.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/pixel_rect_print.h"
#include "tests/support/x_desktop.h"

// On a real X server SDL opens a D-Bus connection, and libdbus keeps an allocation to the process's end on
// purpose; the leak checker of the sanitizer builds would fail this binary for it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using engine::PixelRect;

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

TEST_F(FullScreenTest, WithoutAWindowManagerTheWindowCoversTheDisplayAndComesBackAtItsSize) {
    if (!mf::test::XDesktop::MissingPrograms({"Xvfb", "xdotool", "xwininfo"}).empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed (scripts/setup installs them)";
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
    const auto window = desktop.WaitForWindow("Mergefront");
    ASSERT_TRUE(window);
    const std::optional<PixelRect> before = desktop.InsideOf(*window);
    ASSERT_TRUE(before);
    // The window is drawn for its size on the frame after it changes (the change is made at a frame's
    // drawing, its new size arrives as an event before the next).
    auto frameAfter = [&](bool fullScreen) {
        engine::Screen::SetFullScreen(fullScreen);
        backend->PumpEvents();
        Step();
        return mf::test::DrawnFrame(*backend, dataDir() / "frame.png", [this] { Step(); });
    };
    auto blueMiddle = [](const engine::RgbaImage& img) {
        return img.At(img.width / 2, img.height / 2).b > 200;
    };

    const engine::RgbaImage covering = frameAfter(true);
    EXPECT_EQ(desktop.InsideOf(*window), (PixelRect{0, 0, 1280, 1024}));
    EXPECT_EQ(covering.width, 1280);
    EXPECT_EQ(covering.height, 1024);
    EXPECT_EQ(engine::Screen::width(), 576) << "the game's column of the display";
    EXPECT_TRUE(blueMiddle(covering));

    const engine::RgbaImage back = frameAfter(false);
    EXPECT_EQ(desktop.InsideOf(*window), before);
    EXPECT_EQ(back.width, 360);
    EXPECT_EQ(back.height, 640);
    EXPECT_EQ(engine::Screen::width(), 360);
    EXPECT_TRUE(blueMiddle(back)) << "the game's picture, not the dark frame around a column";
}

}  // namespace
