#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend/image_file.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "game/battle/battle_soldier.h"
#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/flow/application_start.h"
#include "game/flow/scenes.h"
#include "game/play/game_session.h"
#include "tests/app/game_binary.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

using mf::test::GameRun;

// Runs the game binary with SDL's offscreen driver, as CI would without a display.
GameRun RunGame(const std::string& args, const std::filesystem::path& dir) {
    return mf::test::RunGameBinary(dir, "--data-dir " + mf::test::Quoted(dir / "data") + " " + args,
                                   "SDL_VIDEODRIVER=offscreen");
}

// The mean colour of a square of pixels around a point.
Color Patch(const engine::RgbaImage& img, int cx, int cy, int radius) {
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) {
                sum = sum + Color(img.At(x, y));
                ++n;
            }
    return n ? sum / static_cast<float>(n) : sum;
}

// What a sprite renderer's texture shows around a point of its picture (u, v from the bottom left),
// tinted by the renderer's colour.
Color Texel(const engine::SpriteRenderer& r, float u, float v, int radius) {
    const engine::Sprite* s = r.sprite();
    const engine::Texture2D* t = engine::Texture2D::Find(s->textureName());
    if (!t) return r.color;
    // The sprite's rectangle in texture rows from the top.
    const engine::Rect px = s->rect();
    const int left = static_cast<int>(px.x), right = static_cast<int>(px.xMax()) - 1;
    const int top = t->height() - static_cast<int>(px.yMax()),
              bottom = t->height() - static_cast<int>(px.y) - 1;
    const int x = left + static_cast<int>(px.width * u), y = bottom - static_cast<int>(px.height * v);
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            sum = sum + Color(t->GetPixel(std::clamp(x + dx, left, right), std::clamp(y + dy, top, bottom)));
            ++n;
        }
    return sum / static_cast<float>(n) * r.color;
}

float Difference(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class ScreenshotTest : public mf::test::EngineTest {};

TEST_F(ScreenshotTest, TheWindowDrawsTheHomeScreenOffscreen) {
    const auto file = dataDir() / "home.png";
    const GameRun run = RunGame(
        "--renderer software --window 540x960 --frames 60 --screenshot '" + file.string() + "'", dataDir());
    ASSERT_EQ(run.status, 0) << run.err;
    engine::RgbaImage img;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(file, img, error)) << error;
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);

    // The same game in this process, stepped the same way, tells where things stand on that screen.
    engine::Screen::SetResolution(540, 960);
    ApplicationStart::SetKeepLogging(true);
    GameSession::Boot(engine(), services());
    Step(60);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), Scenes::Main) << "the home screen is shown";
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto pixel = [&](Vector3 world) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return std::pair<int, int>(static_cast<int>(s.x), 960 - static_cast<int>(s.y));
    };

    // The board's ground, beside the first cell.
    const Vector3 cell0 = Game::Battle::Battlefield::Instance()->FindPlaceHolder(0)->transform().position();
    const Color groundShown = Patch(img, pixel(cell0 + Vector3{0, 0, -0.6f}).first,
                                    pixel(cell0 + Vector3{0, 0, -0.6f}).second, 2);

    // A free recruit standing on its cell: its own colours at the middle of its picture, not the ground's.
    engine::SpriteRenderer* figure = nullptr;
    for (BattleSoldier* unit : engine::SceneManager::FindObjectsOfType<BattleSoldier>())
        if (engine::Transform* body = unit->transform().Find("Figure"); body && !figure)
            figure = body->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(figure, nullptr);
    const engine::SpriteQuad q = figure->BuildQuad(cam);
    const Vector3 middle = (q.positions[0] + q.positions[1] + q.positions[2] + q.positions[3]) * 0.25f;
    const auto [fx, fy] = pixel(middle);
    // Compare like with like: the same patch of the picture, in screen pixels and in texture pixels.
    const float shownHeight =
        std::fabs(static_cast<float>(pixel(q.positions[3]).second - pixel(q.positions[0]).second));
    const float texelsPerPixel = figure->sprite()->rect().height / std::max(1.0f, shownHeight);
    const Color figureArt = Texel(*figure, 0.5f, 0.5f, static_cast<int>(std::lround(texelsPerPixel)));
    // The figure bobs while it idles: look a few pixels around its resting middle.
    Color figureShown = Patch(img, fx, fy, 1);
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (const Color c = Patch(img, fx + dx, fy + dy, 1); Difference(c, figureArt) < Difference(figureShown, figureArt))
                figureShown = c;
    EXPECT_GT(Difference(figureShown, groundShown), 0.3f);
    EXPECT_LT(Difference(figureShown, figureArt), 0.25f)
        << "figure " << figureShown.r << " " << figureShown.g << " " << figureShown.b << ", art "
        << figureArt.r << " " << figureArt.g << " " << figureArt.b;
}

TEST_F(ScreenshotTest, BadWindowOptionsAreRefusedWithAReason) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--renderer no-such-renderer --screenshot x.png", "unknown renderer 'no-such-renderer'"},
        {"--headless --screenshot x.png", "--screenshot draws frames"},
        {"--window 12x5000 --screenshot x.png", "--window needs a size"},
        {"--screenshot /no/such/folder/x.png", "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun run = RunGame(c.args, dataDir());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
