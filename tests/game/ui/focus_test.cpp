/*
 * Opens one dialog at a time over a built game screen, checks which button holds the keyboard
 * focus, then walks the focus round with Tab and Shift+Tab. A single parameterised test does the
 * work, and a table of rows supplies the dialog to open and the button names expected in turn. The
 * fixture puts the guide templates, navigation service, key navigation object and ad host in place
 * first, since a row opens its dialog as soon as the screen is built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/config/records/soldier_data.h"
#include "game/guides/common_guide_dialog.h"
#include "game/guides/guide_templates.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/campaign_complete_dialog.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/dialogs/chapter_complete_dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/dialogs/idle_reward_dialog.h"
#include "game/ui/dialogs/import_save_dialog.h"
#include "game/ui/dialogs/loading_dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/dialogs/rate_us_dialog.h"
#include "game/ui/dialogs/retreat_dialog.h"
#include "game/ui/dialogs/settings_dialog.h"
#include "game/ui/dialogs/shop_dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/key_navigation.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/ui/ad_test_host.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using namespace Dialogs;
using engine::KeyCode;

// One row of the table. The unnamed namespace keeps this type apart from the struct of the same
// name in the back request tests, which has other fields.
struct Case {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits or underscores.
    const char* name;
    // Gets the screen because a guide row needs a real button on it to point at; the other rows
    // ignore it.
    std::function<void(GameUI&)> open;
    // The focus when it opens, then after each Tab until it comes round again; empty: no focus at all.
    std::vector<std::string> order;
};

class FocusTest : public mf::test::UiTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        SetUpScene();
        Guides::GuideTemplates::Register();
        services().Provide<FlowNavigation>(flow);
        engine::GameObject::Create(KeyNavigation::ObjectName)->AddComponent<KeyNavigation>();
        // Every video offer has its video, so its button can be pressed.
        host = mf::test::AdTestHost::InstallWithBridge();
        // The host answers load queries from this set: ids 1 and 3 count as loaded, and another
        // id, such as 2, does not.
        host->loaded = {1, 3};
    }
    // Presses the keys as one chord: they go down in order, stay down for a frame, and come up in
    // reverse. With LeftShift before Tab, Shift is already held when Tab arrives. The second frame
    // passes with the keys up, so the next call starts from a released keyboard.
    void Press(std::vector<KeyCode> keys) {
        for (KeyCode k : keys) engine::Input::PressKey(k);
        Step(1);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) engine::Input::ReleaseKey(*it);
        Step(1);
    }
    // Handed to the services in SetUp, so it is a fixture member and lasts for the whole test
    // body.
    mf::test::CountingFlow flow;
    std::shared_ptr<mf::test::AdTestHost> host;
};

TEST_P(FocusTest, OpensOnItsMainButtonAndTabGoesRoundInReadingOrder) {
    const Case& c = GetParam();
    GameUI* screen = BuildScreen();
    ASSERT_NE(screen, nullptr);
    c.open(*screen);
    // Sent after the dialog opens but delivered only at the start of the next frame, so the
    // stepping below is what brings both messages to the bridge.
    mf::test::AdTestHost::Tell("OnAdLoaded", "1");
    mf::test::AdTestHost::Tell("OnAdLoaded", "3");
    StepSeconds(1.5);  // past every entrance (a card's button fades in last)
    // An empty row must leave here, because front() and back() below need at least one name.
    if (c.order.empty()) {
        EXPECT_EQ(KeyNavigation::FocusedName(), "") << "nothing to focus, or the keys go past it";
        return;
    }
    EXPECT_EQ(KeyNavigation::FocusedName(), c.order.front()) << "the main button has the focus";
    std::vector<std::string> seen{KeyNavigation::FocusedName()};
    // Starts at 1 because the opening focus is already recorded. The Pause row has four names, so
    // Tab is pressed three times here and the focus ends on QuitButton.
    for (std::size_t i = 1; i < c.order.size(); ++i) {
        Press({KeyCode::Tab});
        seen.push_back(KeyNavigation::FocusedName());
    }
    EXPECT_EQ(seen, c.order);
    // One Tab more than the list has steps. A row with a single button, such as Card, must keep
    // its focus where it is.
    Press({KeyCode::Tab});
    EXPECT_EQ(KeyNavigation::FocusedName(), c.order.front()) << "Tab wraps round";
    // The focus is on the first button again, so one step back must cross the end of the ring: in
    // the Pause row, from ResumeButton to QuitButton.
    Press({KeyCode::LeftShift, KeyCode::Tab});
    EXPECT_EQ(KeyNavigation::FocusedName(), c.order.back()) << "Shift+Tab goes back";
}

std::shared_ptr<SoldierData> Swordsman() { return std::make_shared<SoldierData>(1, 1); }

INSTANTIATE_TEST_SUITE_P(
    EveryDialog, FocusTest,
    ::testing::Values(
        Case{"LevelWon", [](GameUI&) { GameEndDialog::ShowDialog(true, {RewardContent(1, 12)}); },
             {"ContinueButton", "VideoButton"}},
        Case{"LevelLost", [](GameUI&) { GameEndDialog::ShowDialog(false, {RewardContent(1, 3)}); },
             {"ContinueButton", "VideoButton"}},
        Case{"ChapterMoment", [](GameUI&) { ChapterCompleteDialog::ShowDialog(2, [] {}); }, {}},
        Case{"CampaignMoment",
             [](GameUI&) { CampaignCompleteDialog::ShowDialog({55, 150, Swordsman()}, [] {}); },
             {"CampaignContinueButton"}},
        Case{"BattleOpening", [](GameUI&) { BattleDialog::ShowDialog([] {}); }, {}},
        Case{"Card", [](GameUI&) { CardDialog::ShowDialog(Swordsman(), false); }, {"CollectButton"}},
        Case{"Rating", [](GameUI&) { RateUsDialog::ShowDialog(); },
             {"Close", "Star0", "Star1", "Star2", "Star3", "Star4"}},
        Case{"Loading", [](GameUI&) { LoadingDialog::StartLoading(); }, {}},
        Case{"Shop", [](GameUI&) { ShopDialog::ShowDialog(); }, {"FreeCoinsButton", "Close"}},
        Case{"IdleReward", [](GameUI&) { IdleRewardDialog::ShowDialog(); }, {"CollectButton", "Close"}},
        Case{"Pause", [](GameUI&) { PauseDialog::ShowDialog(true); },
             {"ResumeButton", "PauseSettingsButton", "RetreatButton", "QuitButton"}},
        Case{"Retreat", [](GameUI&) { RetreatDialog::ShowDialog(); },
             {"RetreatConfirmButton", "RetreatCancelButton"}},
        Case{"Menu", [](GameUI&) { PauseDialog::ShowDialog(false); },
             {"ResumeButton", "PauseSettingsButton", "QuitButton"}},
        Case{"Settings", [](GameUI&) { SettingsDialog::ShowDialog(); },
             {"MusicToggle", "SoundToggle", "FullScreenToggle", "StackLevelsToggle", "TextSizeButton",
              "ReducedMotionToggle", "ColourAidToggle", "FrameCapToggle", "ExportButton", "ImportButton",
              "SettingsClose"}},
        Case{"ImportSave", [](GameUI&) { ImportSaveDialog::ShowDialog(); }, {"ImportClose"}},
        // A tip and a guide take no keys: the screen below keeps them, its ring hidden until Tab.
        Case{"Tip", [](GameUI&) { TipsDialog::ShowDialog("Grid is full!", 30); }, {}},
        Case{"PlayGuide", [](GameUI& ui) { Guides::CommonGuideDialog::ShowDialog(*ui.playButton); }, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
