// The whole game in a landscape window (900 × 700), played with mouse clicks that arrive as the platform's
// events, at the window pixels where the picture shows the buttons.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/screen.h"
#include "game/board/soldier_place_holder.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/ui/window_game_fixture.h"
#include "tests/support/sdl_clicks.h"

namespace {

using engine::RgbaImage;
using engine::Vector2;

constexpr int kWidth = 900, kHeight = 700;

bool Dark(engine::Color32 c) {
    return c.r < 40 && c.g < 40 && c.b < 40;
}

class LandscapeWindowTest : public mf::test::WindowGameTest {
protected:
    void SetUp() override {
        OpenWindowGame(kWidth, kHeight, CameraController::DesignWidth / CameraController::DesignHeight);
    }

    // A mouse click at a window pixel (top-left origin), as the platform reports it, and time for the
    // button to answer.
    void Click(int x, int y) {
        for (const bool down : {true, false}) {
            mf::test::PushMouseButton(x, y, down);
            Run(1.0 / 60);
        }
        Run(0.6);  // a button takes one tap per half second
    }

};

TEST_F(LandscapeWindowTest, TheGameStandsInAPortraitColumnAndItsButtonsAnswerClicksWhereTheyShow) {
    EXPECT_EQ(engine::Screen::width(), 394);  // 700 × 9 / 16, rounded
    EXPECT_EQ(engine::Screen::height(), kHeight);
    Run(0.5);
    const RgbaImage img = Shot("landscape");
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
