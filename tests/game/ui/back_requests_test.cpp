#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/config/records/soldier_data.h"
#include "game/guides/common_guide_dialog.h"
#include "game/guides/drag_guide_dialog.h"
#include "game/guides/guide_templates.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/campaign_complete_dialog.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/dialogs/dialog_util.h"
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
#include "game/ui/dialogs/back_handler.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using namespace Dialogs;

// What a back request does to the dialog on top.
enum class Answer {
    Closes,        // it goes, and nothing else happens
    Collects,      // a card: as its button, the soldier collected and the card gone after its closing
    KeepsItself,   // it stays: the request is its own to ignore
    Continues,     // the level end: its way on, as Continue (home)
    ChapterMoment  // the level end of a chapter's last level: on to the chapter's moment first
};

// One row: a name for the test's title and messages, the dialog's registered name to look it up
// by, a way to open it, and the expected answer. The screen is handed to open for rows that point
// at one of its controls.
struct Case {
    const char* name;
    const char* dialog;
    std::function<void(GameUI&)> open;
    Answer answer;
};

class BackRequestTest : public mf::test::UiTest, public ::testing::WithParamInterface<Case> {
protected:
    // The flow is provided here, before a screen is built, so that going home raises a counter and
    // the test can go on.
    void SetUp() override {
        SetUpScene();
        Guides::GuideTemplates::Register();
        services().Provide<FlowNavigation>(flow);
    }
    void PressBack() {
        // The key is only noted here and acted on as frames run, so the checks must come after the
        // steps.
        engine::Input::PressBack();
        Step(2);
    }
    mf::test::CountingFlow flow;
};

// How often a card's close action ran: a back request collects the card once, as its button does.
int cardsCollected = 0;

// The back key with nothing open, counted in place of the game screen's pause or menu.
struct CountingBack : BackHandler {
    int asked = 0;
    void BackWithNothingOpen() override { ++asked; }
};

TEST_P(BackRequestTest, AnswersAsItsRowSays) {
    const Case& c = GetParam();
    GameUI* screen = BuildScreen();
    ASSERT_NE(screen, nullptr);
    c.open(*screen);
    StepSeconds(0.6);  // past every pop-in
    ASSERT_TRUE(Dialog::CheckDialogShowing(c.dialog)) << c.name;
    CountingBack nothingOpen;
    services().Provide<BackHandler>(nothingOpen);

    PressBack();
    if (c.answer == Answer::Collects) StepSeconds(0.6);  // the card's closing
    const bool stays = c.answer == Answer::KeepsItself;
    EXPECT_EQ(Dialog::CheckDialogShowing(c.dialog), stays) << c.name;
    EXPECT_EQ(nothingOpen.asked, 0) << c.name << ": a request a dialog answered goes no further";
    EXPECT_EQ(flow.home, c.answer == Answer::Continues ? 1 : 0) << c.name;
    if (c.answer == Answer::ChapterMoment) {
        EXPECT_TRUE(Dialog::CheckDialogShowing(ChapterCompleteDialog::Name));
        PressBack();  // the moment is short; a back request ends it sooner, on the same way home
        EXPECT_FALSE(Dialog::CheckDialogShowing(ChapterCompleteDialog::Name));
        EXPECT_EQ(flow.home, 1);
    }
    if (c.answer == Answer::Collects) {
        EXPECT_EQ(std::exchange(cardsCollected, 0), 1) << c.name;
    }
    if (stays) return;
    // With the stack empty the request goes to the game screen (the pause or the menu).
    Dialog::CloseAllDialogs(false);
    PressBack();
    EXPECT_EQ(nothingOpen.asked, 1) << c.name;
}

// A stack of kind 1 at level 1, made outside any store, for the card dialog to show.
std::shared_ptr<SoldierData> Swordsman() { return std::make_shared<SoldierData>(1, 1); }

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        Case{"LevelWon", GameEndDialog::Name, [](GameUI&) { GameEndDialog::ShowDialog(true, {RewardContent(1, 12)}); },
             Answer::Continues},
        Case{"LevelLost", GameEndDialog::Name, [](GameUI&) { GameEndDialog::ShowDialog(false, {RewardContent(1, 3)}); },
             Answer::Continues},
        Case{"ChapterWon", GameEndDialog::Name,
             [](GameUI&) { GameEndDialog::ShowDialog(true, {RewardContent(1, 30)}, "", 1); }, Answer::ChapterMoment},
        Case{"ChapterMoment", ChapterCompleteDialog::Name,
             [](GameUI&) { ChapterCompleteDialog::ShowDialog(2, [] {}); }, Answer::Closes},
        Case{"CampaignMoment", CampaignCompleteDialog::Name,
             [](GameUI&) { CampaignCompleteDialog::ShowDialog({55, 40, Swordsman()}, [] {}); }, Answer::Closes},
        Case{"BattleOpening", BattleDialog::Name, [](GameUI&) { BattleDialog::ShowDialog([] {}); }, Answer::Closes},
        Case{"Card", CardDialog::Name,
             [](GameUI&) { CardDialog::ShowDialog(Swordsman(), false, [] { ++cardsCollected; }); }, Answer::Collects},
        Case{"AscensionCard", CardDialog::Name,
             [](GameUI&) { CardDialog::ShowDialog(Swordsman(), "New Ascension!", "OK", [] { ++cardsCollected; }); },
             Answer::Collects},
        Case{"Tip", TipsDialog::Name, [](GameUI&) { TipsDialog::ShowDialog("Grid is full!", 30); }, Answer::Closes},
        Case{"Rating", RateUsDialog::Name, [](GameUI&) { RateUsDialog::ShowDialog(); }, Answer::Closes},
        Case{"Loading", LoadingDialog::Name, [](GameUI&) { LoadingDialog::StartLoading(); }, Answer::KeepsItself},
        Case{"Shop", ShopDialog::Name, [](GameUI&) { ShopDialog::ShowDialog(); }, Answer::Closes},
        Case{"IdleReward", IdleRewardDialog::Name, [](GameUI&) { IdleRewardDialog::ShowDialog(); }, Answer::Closes},
        Case{"Pause", PauseDialog::Name, [](GameUI&) { PauseDialog::ShowDialog(true); }, Answer::Closes},
        Case{"Menu", PauseDialog::Name, [](GameUI&) { PauseDialog::ShowDialog(false); }, Answer::Closes},
        Case{"Retreat", RetreatDialog::Name, [](GameUI&) { RetreatDialog::ShowDialog(); }, Answer::Closes},
        Case{"Settings", SettingsDialog::Name, [](GameUI&) { SettingsDialog::ShowDialog(); }, Answer::Closes},
        Case{"ImportSave", ImportSaveDialog::Name, [](GameUI&) { ImportSaveDialog::ShowDialog(); }, Answer::Closes},
        Case{"PlayGuide", Guides::CommonGuideDialog::Name,
             [](GameUI& ui) { Guides::CommonGuideDialog::ShowDialog(*ui.playButton); }, Answer::KeepsItself},
        Case{"DragGuide", Guides::DragGuideDialog::Name,
             [](GameUI&) {
                 Guides::DragGuideDialogContext drag;
                 drag.from = {-1, -2, 0};
                 drag.to = {1, -2, 0};
                 Guides::DragGuideDialog::ShowDialog(std::move(drag));
             },
             Answer::KeepsItself},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, BackRequestTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A dialog added to the game without a row here would answer the back key untested.
TEST_F(BackRequestTest, EveryDialogTheGameCanShowHasARow) {
    std::set<std::string> rows;
    for (const Case& c : Cases()) rows.insert(std::string(DialogUtil::TemplateFolder) + c.dialog);
    const std::vector<std::string> templates = engine::Resources::PrefabPaths(DialogUtil::TemplateFolder);
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) EXPECT_TRUE(rows.count(path)) << path << " has no row";
}

}  // namespace
