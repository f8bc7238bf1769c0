// The game's part of the window through the real SDL backend (offscreen driver, software renderer): what
// the picture shows at a window pixel and what a click on that pixel means must agree, in every shape of
// window, including the landscape one that shows the game in a column.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/image_file.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "tests/support/drawn_frame.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/white_test_sprite.h"
#include "tests/support/sdl_clicks.h"
#include "tests/support/offscreen_backend.h"

namespace {

using engine::Color32;
using engine::RgbaImage;
using engine::Vector3;

constexpr float kPortrait = 9.0f / 16.0f, kNarrowest = 9.0f / 24.0f;

bool Red(Color32 c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool Blue(Color32 c) {
    return c.b > 200 && c.r < 60 && c.g < 60;
}
bool Dark(Color32 c) {
    return c.r < 40 && c.g < 40 && c.b < 40;
}


class ScreenAreaTest : public mf::test::EngineTest {
protected:
    ScreenAreaTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        mf::test::RegisterWhiteTestSprite();
        // Ten world units across the screen's height, blue where nothing is drawn; a red marker off-centre.
        engine::GameObject* go = engine::GameObject::Create("camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->backgroundColor = engine::Color(0, 0, 1);
        engine::GameObject* marker = engine::GameObject::Create("marker");
        marker->transform().SetPosition(kMarker);
        auto* r = marker->AddComponent<engine::SpriteRenderer>();
        r->SetSprite("Atlas/TestWhite", "white");
        r->SetSize({0.5f, 0.5f});
        r->color = engine::Color(1, 0, 0);
    }

    std::unique_ptr<engine::Backend> Open(int width, int height) {
        engine::BackendOptions o = mf::test::OffscreenBackendOptions(width, height);
        o.widestAspect = kPortrait;
        o.tallestAspect = kNarrowest;
        std::string error;
        auto b = engine::CreateSdlBackend(o, error);
        EXPECT_TRUE(b) << error;
        if (b) b->Attach(engine());
        return b;
    }

    RgbaImage Frame(engine::Backend& b) {
        return mf::test::DrawnFrame(b, dataDir() / "frame.png", [this] { Step(); });
    }

    static constexpr Vector3 kMarker{1.5f, 2.0f, 0};
    engine::Camera* camera = nullptr;
};

TEST_F(ScreenAreaTest, AClickLandsWhereThePictureShowsItInEveryWindowShape) {
    const struct {
        const char* window;
        int width, height;
        // The game's part of the window: all of it unless wider than 9 : 16 or narrower than 9 : 24.
        int screenWidth, screenHeight;
    } shapes[] = {
        {"portrait, the game's own shape", 540, 960, 540, 960},
        {"landscape", 900, 700, 394, 700},
        {"narrower than the game", 400, 960, 400, 960},
        {"narrower than the game can be", 300, 1000, 300, 800},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.window);
        auto backend = Open(shape.width, shape.height);
        ASSERT_TRUE(backend);
        EXPECT_EQ(engine::Screen::width(), shape.screenWidth);
        EXPECT_EQ(engine::Screen::height(), shape.screenHeight);
        const RgbaImage img = Frame(*backend);
        ASSERT_EQ(img.width, shape.width);
        ASSERT_EQ(img.height, shape.height);

        // Where the picture shows the marker, in window pixels.
        int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (Red(img.At(x, y))) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, x0) << "the marker is not in the picture";
        const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;

        mf::test::PushClick(cx, cy);
        backend->PumpEvents();
        Step();
        EXPECT_TRUE(engine::Input::GetMouseButtonUp());
        const engine::Vector2 at = engine::Input::mousePosition();
        const Vector3 world = camera->ScreenToWorldPoint({at.x, at.y, 10});
        const float unitsPerPixel = 10.0f / static_cast<float>(shape.screenHeight);
        EXPECT_NEAR(world.x, kMarker.x, 1.5f * unitsPerPixel);
        EXPECT_NEAR(world.y, kMarker.y, 1.5f * unitsPerPixel);

        // The column's sides are the dark frame, and a click there is off the game's screen.
        const int side = (shape.width - shape.screenWidth) / 2;
        for (int x : {0, side, side + shape.screenWidth - 1, shape.width - 1}) {
            const bool inside = x >= side && x < side + shape.screenWidth;
            EXPECT_TRUE(inside ? Blue(img.At(x, cy)) : Dark(img.At(x, cy))) << "window pixel x " << x;
        }
        if (side > 0) {
            mf::test::PushClick(side / 2, cy);
            backend->PumpEvents();
            Step();
            EXPECT_LT(engine::Input::mousePosition().x, 0);
        }
        // So are the bands above and below a band.
        const int band = (shape.height - shape.screenHeight) / 2;
        for (int y : {0, band, band + shape.screenHeight - 1, shape.height - 1}) {
            const bool inside = y >= band && y < band + shape.screenHeight;
            EXPECT_TRUE(inside ? Blue(img.At(cx, y)) : Dark(img.At(cx, y))) << "window pixel y " << y;
        }
        if (band > 0) {
            mf::test::PushClick(cx, band / 2);
            backend->PumpEvents();
            Step();
            EXPECT_GT(engine::Input::mousePosition().y, static_cast<float>(shape.screenHeight));
        }
    }
}

}  // namespace
