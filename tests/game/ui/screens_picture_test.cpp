// The screens as a player sees them, over the real battlefield, checked for showing their parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/render/screen.h"
#include "game/board/soldier_place_holder.h"
#include "game/guides/common_guide_dialog.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/dialogs/rate_us_dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/ui/window_game_fixture.h"

namespace {

using engine::RgbaImage;

constexpr int kWidth = 540, kHeight = 960;

class ScreensPictureTest : public mf::test::WindowGameTest {
protected:
    void SetUp() override {
        OpenWindowGame(kWidth, kHeight);
        ASSERT_EQ(engine::Screen::width(), kWidth);
        ASSERT_EQ(engine::Screen::height(), kHeight);
    }

    // How many different colours (coarsely binned) a region of the picture shows, in design pixels of the
    // 1080 × 1920 layout (origin top left): a drawn part shows many, an empty backdrop few.
    static int Colours(const RgbaImage& img, int x, int y, int w, int h) {
        std::set<int> seen;
        const float s = static_cast<float>(img.width) / 1080.0f;
        for (int py = static_cast<int>(y * s); py < static_cast<int>((y + h) * s) && py < img.height; ++py)
            for (int px = static_cast<int>(x * s); px < static_cast<int>((x + w) * s) && px < img.width;
                 ++px) {
                const engine::Color32 c = img.At(px, py);
                seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
            }
        return static_cast<int>(seen.size());
    }

    static engine::Color32 Mean(const RgbaImage& img, int x, int y, int w, int h) {
        long r = 0, g = 0, b = 0, n = 0;
        const float s = static_cast<float>(img.width) / 1080.0f;
        for (int py = static_cast<int>(y * s); py < static_cast<int>((y + h) * s); ++py)
            for (int px = static_cast<int>(x * s); px < static_cast<int>((x + w) * s); ++px, ++n) {
                const engine::Color32 c = img.At(px, py);
                r += c.r;
                g += c.g;
                b += c.b;
            }
        return engine::Color32(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                               static_cast<std::uint8_t>(b / n), 255);
    }

    // The home screen after the game's own way home (the level-end dialog's exit does the same).
    GameUI* Home() {
        FlowNavigation::RequestHome();
        Run(0.1);
        SceneNavigation* nav = SceneNavigation::Instance();
        EXPECT_TRUE(nav->homePanel->activeSelf() && !nav->gamePanel->activeSelf());
        return Controller()->gameUi.get();
    }

    // The play button pressed on the home screen, then frames until the intro has closed and the level runs.
    void PlayLevel() {
        Tap(Controller()->gameUi->playButton->rectTransform());
        ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing(Dialogs::BattleDialog::Name));
        for (int i = 0; i < 600 && Controller()->gameState != GameState::Play; ++i)
            Run(1.0 / 60);
        ASSERT_EQ(Controller()->gameState, GameState::Play);
    }
};

TEST_F(ScreensPictureTest, HomeScreen) {
    Player().MoveLevelTo(3);
    Home();
    Run(0.5);
    const RgbaImage img = Shot("home");
    EXPECT_GT(Colours(img, 60, 40, 340, 100), 12);     // the coin counter
    EXPECT_GT(Colours(img, 100, 190, 880, 120), 12);   // the chapter bar
    EXPECT_GT(Colours(img, 320, 1620, 440, 180), 12);  // the battle button
    const engine::Color32 play = Mean(img, 420, 1650, 240, 90);
    EXPECT_GT(play.g, play.r);                         // green
    EXPECT_GT(Colours(img, 790, 1580, 260, 200), 12);  // the recruit button
    EXPECT_GT(Colours(img, 0, 500, 1080, 900), 20);    // the battlefield with its board behind
}

TEST_F(ScreensPictureTest, BattleIntroHalfway) {
    Tap(Controller()->gameUi->playButton->rectTransform());
    ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing(Dialogs::BattleDialog::Name));
    Run(0.95);
    const RgbaImage img = Shot("battle_intro");
    EXPECT_GT(Colours(img, 340, 650, 400, 400), 20);  // shield, swords and "VS"
    const engine::Color32 edge = Mean(img, 0, 1500, 200, 200);
    EXPECT_LT(edge.r + edge.g + edge.b, 3 * 90);  // the world dimmed behind
    EXPECT_TRUE(SceneNavigation::Instance()->gamePanel->activeSelf()) << "the battle's panel under the intro";
}

TEST_F(ScreensPictureTest, LevelEndAfterAWin) {
    PlayLevel();
    Field()->onWin.Invoke();
    Run(1.0);  // the win dialog waits a second
    ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing(Dialogs::GameEndDialog::Name));
    Run(1.4);
    const RgbaImage img = Shot("game_end_win");
    EXPECT_GT(Colours(img, 340, 200, 400, 400), 20);   // the trophy
    EXPECT_GT(Colours(img, 240, 1530, 600, 140), 12);  // the buttons
    EXPECT_GT(Colours(img, 390, 800, 300, 300), 12);   // the reward item
}

TEST_F(ScreensPictureTest, LevelEndAfterALoss) {
    PlayLevel();
    Field()->onFailure.Invoke();
    ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing(Dialogs::GameEndDialog::Name));
    Run(1.0);
    const RgbaImage img = Shot("game_end_loss");
    EXPECT_GT(Colours(img, 340, 200, 400, 400), 20);   // the defeat picture
    EXPECT_GT(Colours(img, 340, 1530, 400, 140), 12);  // the continue button
    EXPECT_GT(Colours(img, 420, 850, 240, 300), 12);   // the coins paid, above the advice
    EXPECT_GT(Colours(img, 220, 1220, 640, 180), 12);  // the advice buttons
}

// The first two guides: the hand over the battle button (coming from below right), then, at level 2, the
// mirrored hand over the recruit button (from below left) under its line of text.
TEST_F(ScreensPictureTest, GuidesPointAtTheirButtons) {
    // The share of a region's pixels that changed between two pictures.
    auto changed = [](const RgbaImage& a, const RgbaImage& b, int x, int y, int w, int h) {
        const float s = static_cast<float>(a.width) / 1080.0f;
        int moved = 0, all = 0;
        for (int py = static_cast<int>(y * s); py < static_cast<int>((y + h) * s); ++py)
            for (int px = static_cast<int>(x * s); px < static_cast<int>((x + w) * s); ++px, ++all) {
                const engine::Color32 p = a.At(px, py), q = b.At(px, py);
                moved += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90 ? 1 : 0;
            }
        return static_cast<float>(moved) / static_cast<float>(all);
    };
    Run(0.2);
    const RgbaImage before = Shot("before_guide");
    Run(1.0);
    ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing("CommonGuideDialog"));
    const RgbaImage play = Shot("guide_play");
    EXPECT_GT(changed(before, play, 560, 1720, 200, 180), 0.15f)
        << "the hand below right of the battle button";
    EXPECT_LT(changed(before, play, 100, 1650, 300, 250), 0.02f) << "nothing on the other side";

    Dialogs::Dialog::CloseAllDialogs(false);
    Player().MoveLevelTo(2);
    Home();
    Run(0.2);
    const RgbaImage home2 = Shot("before_recruit_guide");
    Run(1.0);
    ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing("CommonGuideDialog"));
    const RgbaImage recruit = Shot("guide_recruit");
    EXPECT_GT(changed(home2, recruit, 700, 1700, 190, 180), 0.15f)
        << "the hand below left of the recruit button";
    const engine::Color32 box = Mean(recruit, 150, 1330, 780, 110);
    EXPECT_GT(box.r + box.g + box.b, 3 * 200) << "the text box, light behind its dark words";
    EXPECT_GT(Colours(recruit, 150, 1330, 780, 110), 4) << "the words";

}

// The recruit guide's words leave every cell, its level badge and the figure standing on it in sight, and
// the buttons too, in a phone-shaped window, at the design's full size and in a landscape window (where
// the game stands in a column). Looked at in the pictures "guide_words_<size>".
class GuideWordsTest : public mf::test::WindowGameTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GuideWordsTest, TheRecruitGuidesWordsCoverNoCellAndNoFigure) {
    const auto [w, h] = GetParam();
    OpenWindowGame(w, h, w * 16 > h * 9 ? CameraController::DesignWidth / CameraController::DesignHeight : 0);
    Run(1.0);  // the first home screen's play guide, put aside
    Dialogs::Dialog::CloseAllDialogs(false);
    Player().MoveLevelTo(2);
    FlowNavigation::RequestHome();
    Run(1.2);
    auto* guide = dynamic_cast<Guides::CommonGuideDialog*>(Dialogs::Dialog::GetShowingDialog("CommonGuideDialog"));
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->guideLabel->text, "Tap to get more soldiers");
    Shot("guide_words_" + std::to_string(w) + "x" + std::to_string(h));
    const engine::Rect text = OnScreen(*guide->textGuide);
    const engine::Camera* main = CameraController::Instance()->mainCamera.get();
    struct Point {
        const char* what;
        engine::Vector3 offset;
    };
    const Point points[] = {
        {"the cell's middle", {0, 0, 0}},
        {"the cell's front left corner", {-0.45f, 0, -0.45f}},
        {"the cell's front right corner", {0.45f, 0, -0.45f}},
        {"the cell's level badge", {0, 0.05f, -0.36f}},
        {"the badge's lower edge", {0, 0.05f, -0.55f}},
        {"the figure's head", {0, 0.6f, 0}},
    };
    for (int cell = 0; cell < 16; ++cell)
        for (const Point& point : points) {
            const engine::Vector3 p =
                main->WorldToScreenPoint(Field()->FindPlaceHolder(cell)->transform().position() + point.offset);
            EXPECT_FALSE(text.Contains(engine::Vector2{p.x, p.y})) << "cell " << cell << ", " << point.what;
        }
    GameUI* ui = Controller()->gameUi.get();
    EXPECT_FALSE(text.Overlaps(OnScreen(ui->recruitEntry->rectTransform())));
    EXPECT_FALSE(text.Overlaps(OnScreen(ui->playButton->rectTransform())));
    EXPECT_FALSE(text.Overlaps(OnScreen(*ui->playButtonTxt->transform().parent()->gameObject().GetComponent<engine::RectTransform>())))
        << "the level band";
}

INSTANTIATE_TEST_SUITE_P(Windows, GuideWordsTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{900, 700}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(ScreensPictureTest, Tip) {
    Home();
    Run(0.2);
    const engine::Color32 before = Mean(Shot("before_tip"), 200, 680, 200, 80);
    Dialogs::TipsDialog::ShowDialog("Grid is full!");
    Run(0.6);
    const RgbaImage img = Shot("tip");
    EXPECT_GT(Colours(img, 110, 640, 860, 150), 8);  // the star and the text
    // The band is dark over the bright ground and road it covers.
    const engine::Color32 band = Mean(img, 200, 680, 200, 80);
    EXPECT_LT(band.r + band.g + band.b + 3 * 60, before.r + before.g + before.b);
}

TEST_F(ScreensPictureTest, CardDialog) {
    Home();
    auto soldier = std::make_shared<SoldierData>(2, 1);
    Dialogs::CardDialog::ShowDialog(soldier, "New Ascension!", "OK");
    ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing(Dialogs::CardDialog::Name));
    Run(1.6);
    const RgbaImage img = Shot("card");
    EXPECT_GT(Colours(img, 320, 500, 440, 600), 20);  // the card
    EXPECT_GT(Colours(img, 330, 1280, 420, 170), 8);  // the collect button
}

TEST_F(ScreensPictureTest, RateOffer) {
    Home();
    Dialogs::RateUsDialog::ShowDialog();
    ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing(Dialogs::RateUsDialog::Name));
    Run(0.8);
    const RgbaImage img = Shot("rate_us");
    EXPECT_GT(Colours(img, 180, 700, 720, 200), 12);  // the stars
}

}  // namespace
