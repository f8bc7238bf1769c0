// The whole game in a landscape window (900 × 700) through the real SDL backend offscreen, played with
// mouse clicks that arrive as the platform's events, at the window pixels where the picture shows the
// buttons. Set MF_UI_SHOTS to a folder to keep the picture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/image_file.h"
#include "engine/render/screen.h"
#include "game/board/soldier_place_holder.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/flow/game_test.h"

namespace {

using engine::RgbaImage;
using engine::Vector2;

constexpr int kWidth = 900, kHeight = 700;

bool Dark(engine::Color32 c) {
    return c.r < 40 && c.g < 40 && c.b < 40;
}

class LandscapeWindowTest : public mf::test::GameTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::BackendOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.widestAspect = CameraController::DesignWidth / CameraController::DesignHeight;
        o.renderer = "software";
        o.hidden = true;
        o.vsync = false;
        o.audio = false;
        std::string error;
        backend = engine::CreateSdlBackend(o, error);
        ASSERT_TRUE(backend) << error;
        backend->Attach(engine());
        ApplicationStart::SetKeepLogging(true);
        GameSession::Boot(engine(), services());
        ASSERT_GT(RunToMain(), 0) << "the main scene never started";
        ASSERT_NE(Controller()->gameUi.get(), nullptr);
    }

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            backend->PumpEvents();
            Step();
        }
    }

    RgbaImage Shot() {
        const char* keep = std::getenv("MF_UI_SHOTS");
        const std::filesystem::path file = (keep ? std::filesystem::path(keep) : dataDir()) / "landscape.png";
        backend->RequestScreenshot(file);
        Run(1.0 / 60);
        EXPECT_EQ(backend->screenshotError(), "");
        RgbaImage img;
        std::string error;
        EXPECT_TRUE(engine::ReadPng(file, img, error)) << error;
        return img;
    }

    // A mouse click at a window pixel (top-left origin), as the platform reports it, and time for the
    // button to answer.
    void Click(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            Run(1.0 / 60);
        }
        Run(0.6);  // a button takes one tap per half second
    }

    // An interface element's rectangle in screen pixels (bottom-left origin).
    static engine::Rect OnScreen(const engine::RectTransform& element) {
        engine::CanvasUpdate::Run();
        const auto corners = element.GetWorldCorners();
        const engine::Camera* cam = CameraController::Instance()->uiCamera.get();
        const Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
        const Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
        return engine::Rect::MinMaxRect(a.x, a.y, b.x, b.y);
    }

    std::unique_ptr<engine::Backend> backend;
};

TEST_F(LandscapeWindowTest, TheGameStandsInAPortraitColumnAndItsButtonsAnswerClicksWhereTheyShow) {
    EXPECT_EQ(engine::Screen::width(), 394);  // 700 × 9 / 16, rounded
    EXPECT_EQ(engine::Screen::height(), kHeight);
    Run(0.5);
    const RgbaImage img = Shot();
    ASSERT_EQ(img.width, kWidth);

    // The column, as the picture shows it: dark on both sides, the game between.
    int left = 0, right = kWidth - 1;
    while (left < kWidth && Dark(img.At(left, kHeight / 2)))
        ++left;
    while (right > 0 && Dark(img.At(right, kHeight / 2)))
        --right;
    EXPECT_NEAR(right - left + 1, engine::Screen::width(), 1);
    EXPECT_NEAR(left, kWidth - 1 - right, 1) << "centred";

    // The buttons leave the board free, as on a portrait screen.
    GameUI* ui = Controller()->gameUi.get();
    const engine::Rect play = OnScreen(ui->playButton->rectTransform());
    const engine::Rect recruit = OnScreen(ui->recruitEntry->rectTransform());
    const engine::Camera* main = CameraController::Instance()->mainCamera.get();
    for (int cell = 0; cell < 16; ++cell) {
        const engine::Vector3 p =
            main->WorldToScreenPoint(Field()->FindPlaceHolder(cell)->transform().position());
        EXPECT_FALSE(play.Contains(Vector2{p.x, p.y}) || recruit.Contains(Vector2{p.x, p.y}))
            << "cell " << cell;
    }
    auto windowPixel = [&](const engine::Rect& r) {
        return std::pair<int, int>(left + static_cast<int>(r.center().x),
                                   kHeight - 1 - static_cast<int>(r.center().y));
    };

    // Beside the column, at the recruit button's height: nothing of the game is there.
    const std::size_t soldiers = Soldiers().collectedSoldiers.size();
    const int coins = Coins();
    Click(left / 2, windowPixel(recruit).second);
    EXPECT_EQ(Soldiers().collectedSoldiers.size(), soldiers);
    EXPECT_EQ(Coins(), coins);

    const auto [rx, ry] = windowPixel(recruit);
    Click(rx, ry);
    EXPECT_EQ(Soldiers().collectedSoldiers.size(), soldiers + 1) << "a recruit for a click on its button";
    EXPECT_LT(Coins(), coins);

    const auto [px, py] = windowPixel(play);
    Click(px, py);
    EXPECT_TRUE(Dialogs::Dialog::CheckDialogShowing(Dialogs::BattleDialog::Name)) << "the battle begins";
}

}  // namespace
