#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "game/state/reward_content.h"
#include "game/config/records/soldier_data.h"
#include "game/flow/save_copy_files.h"
#include "game/board/soldier_place_holder.h"
#include "game/guides/drag_guide_dialog.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/dialogs/chapter_complete_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/dialogs/idle_reward_dialog.h"
#include "game/ui/dialogs/import_save_dialog.h"
#include "game/ui/widgets/save_copy_list.h"
#include "game/ui/dialogs/loading_dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/dialogs/rate_us_dialog.h"
#include "game/ui/dialogs/settings_dialog.h"
#include "game/ui/dialogs/shop_dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/ui/window_game_fixture.h"

namespace mf::test {

// Every screen and dialog the game can show, one stop after the other, in a real window of a given size:
// the home screen (with the first guide), the battle, each dialog in the states whose texts differ (a
// won and a lost level, the settings after an export, the import's list, question and refusal), and then
// every other dialog template registered under "Dialogs/" shown as it is, so that a dialog added later is
// visited without being named here. A stop starts on the home screen with nothing open.
class InterfaceTourTest : public WindowGameTest, public ::testing::WithParamInterface<std::pair<int, int>> {
public:
    static std::string SizeName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
        return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
    }

protected:
    struct Stop {
        std::string name;
        // The dialog template the stop shows ("" for a screen).
        std::string dialog;
        std::function<void()> open;
    };

    void SetUp() override {
        // Saved copies where a player's documents are, under a name as long as real ones get.
        copyFolder = dataDir() / "home" / "alexandra.kowalczyk" / "Documents";
        std::filesystem::create_directories(copyFolder);
        engine::Settings::Set(SaveCopyFiles::FolderSetting, copyFolder.string());
        const auto [w, h] = GetParam();
        OpenWindowGame(w, h, w * 16 > h * 9 ? CameraController::DesignWidth / CameraController::DesignHeight : 0);
    }

    // Back to the home screen with nothing open.
    void Home() {
        Dialogs::Dialog::CloseAllDialogs(false);
        Run(0.1);
        FlowNavigation::RequestHome();
        for (int i = 0; i < 120 && (Controller()->gameState == GameState::Play || !SceneNavigation::Instance()->homePanel->activeSelf()); ++i)
            Run(1.0 / 60);
        Run(0.2);
        Dialogs::Dialog::CloseAllDialogs(false);
        Run(0.1);
    }

    template <class D>
    static D* Showing(const char* name) {
        return dynamic_cast<D*>(Dialogs::Dialog::GetShowingDialog(name));
    }

    std::vector<Stop> Stops() {
        using namespace Dialogs;
        std::vector<Stop> stops = {
            {"home screen, the play guide", "CommonGuideDialog", [this] { Run(1.0); }},
            {"home screen, the recruit guide", "CommonGuideDialog",
             [this] {
                 Player().MoveLevelTo(2);
                 FlowNavigation::RequestHome();
                 Run(1.0);
             }},
            {"battle", "",
             [this] {
                 FlowNavigation::RequestGame();
                 // Until the level runs and the opening has gone (its backdrop takes touches as it fades).
                 for (int i = 0; i < 600 && (Controller()->gameState != GameState::Play ||
                                             engine::SceneManager::FindObjectOfType<Dialogs::BattleDialog>());
                      ++i)
                     Run(1.0 / 60);
             }},
            {"battle opening", BattleDialog::Name, [] { BattleDialog::ShowDialog({}); }},
            {"level won", GameEndDialog::Name, [] { GameEndDialog::ShowDialog(true, {RewardContent(1, 1234)}); }},
            {"level lost", GameEndDialog::Name, [] { GameEndDialog::ShowDialog(false, {RewardContent(1, 14)}); }},
            {"level won, not kept", GameEndDialog::Name,
             [] {
                 GameEndDialog::ShowDialog(true, {RewardContent(1, 40)},
                                           LocalizedText::Format("save_failed", LocalizedText::Text("save_problem_disk_full")));
             }},
            {"new soldier", CardDialog::Name, [] { CardDialog::ShowDialog(std::make_shared<SoldierData>(3, 1)); }},
            {"new ascension", CardDialog::Name,
             [] { CardDialog::ShowDialog(std::make_shared<SoldierData>(2, 1), "New Ascension!", "OK"); }},
            {"chapter complete", ChapterCompleteDialog::Name, [] { ChapterCompleteDialog::ShowDialog(1, {}); }},
            {"idle reward", IdleRewardDialog::Name, [] { IdleRewardDialog::ShowDialog(); }},
            {"loading", LoadingDialog::Name, [] { LoadingDialog::StartLoading(); }},
            {"pause", PauseDialog::Name, [] { PauseDialog::ShowDialog(true); }},
            {"menu", PauseDialog::Name, [] { PauseDialog::ShowDialog(false); }},
            {"rating", RateUsDialog::Name, [] { RateUsDialog::ShowDialog(); }},
            {"rating, four stars", RateUsDialog::Name,
             [] {
                 RateUsDialog::ShowDialog();
                 Showing<RateUsDialog>(RateUsDialog::Name)->StartBtnClick(3);
             }},
            {"rating, five stars", RateUsDialog::Name,
             [] {
                 RateUsDialog::ShowDialog();
                 Showing<RateUsDialog>(RateUsDialog::Name)->StartBtnClick(4);
             }},
            {"the merge guide", Guides::DragGuideDialog::Name,
             [] {
                 Guides::DragGuideDialogContext drag;
                 const CameraController* cameras = CameraController::Instance();
                 drag.from = cameras->MainToInterfaceWorld(Field()->FindPlaceHolder(8)->transform().position());
                 drag.to = cameras->MainToInterfaceWorld(Field()->FindPlaceHolder(9)->transform().position());
                 Guides::DragGuideDialog::ShowDialog(std::move(drag));
             }},
            {"shop", ShopDialog::Name, [] { ShopDialog::ShowDialog(); }},
            {"tip", TipsDialog::Name, [] { TipsDialog::ShowDialog("Pass chapter 1 speed up feature"); }},
            {"settings", SettingsDialog::Name, [] { SettingsDialog::ShowDialog(); }},
            {"import, no copies", ImportSaveDialog::Name, [] { ImportSaveDialog::ShowDialog(); }},
            {"settings after an export", SettingsDialog::Name,
             [] {
                 SettingsDialog::ShowDialog();
                 Showing<SettingsDialog>(SettingsDialog::Name)->OnExportClick();
             }},
            {"settings after a bring back", SettingsDialog::Name,
             [this] {
                 SettingsDialog::ShowDialog(LocalizedText::Format(
                     "import_done", (dataDir() / "replaced" / "mergefront-20270103-142026").string()));
             }},
            {"import, copies", ImportSaveDialog::Name,
             [this] {
                 for (int i = 0; i < SaveCopyList::MaxListed; ++i) ExportCopy();
                 ImportSaveDialog::ShowDialog();
             }},
            {"import, the question", ImportSaveDialog::Name,
             [] {
                 ImportSaveDialog::ShowDialog();
                 auto* dialog = Showing<ImportSaveDialog>(ImportSaveDialog::Name);
                 dialog->Choose(dialog->copyList->copies().at(0).file);
             }},
            {"import, a copy that cannot come back", ImportSaveDialog::Name,
             [this] {
                 const std::filesystem::path bad = copyFolder / "mergefront-20270103-142026-unreadable.mfsave";
                 std::ofstream(bad) << "not a saved copy";
                 ImportSaveDialog::ShowDialog(bad);
             }},
        };
        // Every other dialog template, shown as it is: a new dialog is visited without being named here.
        for (const std::string& path : engine::Resources::PrefabPaths(DialogUtil::TemplateFolder)) {
            const std::string name = path.substr(std::string(DialogUtil::TemplateFolder).size());
            const bool named = std::any_of(stops.begin(), stops.end(), [&](const Stop& s) { return s.dialog == name; });
            if (!named) stops.push_back({name, "", [name] {
                                             if (Dialog* d = DialogUtil::CreateDialog(name)) d->Show();
                                         }});
        }
        return stops;
    }

    // Opens a stop from the home screen and lets its appearance finish. A guide shows once only: the
    // second visit of its stop is the home screen without it (`again`).
    void Visit(const Stop& stop, bool again = false) {
        Home();
        stop.open();
        Run(0.6);
        if (!stop.dialog.empty() && !(again && stop.dialog.find("Guide") != std::string::npos)) {
            ASSERT_TRUE(Dialogs::Dialog::CheckDialogShowing(stop.dialog)) << stop.name;
        }
        // A template shown without its context may close itself at once (a guide with nothing to point
        // at); its texts are then not on screen to check, which the table shows.
    }

    void ExportCopy() {
        std::string error;
        ASSERT_TRUE(SaveCopyFiles::Export(error)) << error;
    }

    // The object's path from its root, for messages.
    static std::string PathOf(const engine::GameObject& go) {
        std::string path = go.name();
        for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }

    std::filesystem::path copyFolder;
};

}  // namespace mf::test
