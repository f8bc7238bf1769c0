/*
 * Links the screen to the rest of the game. Awake publishes the object as the coin screen and the
 * back handler, and OnDestroy withdraws it from both. Ready prepares the home screen and ends in
 * RefreshState, which rewrites the play button's label and passes the refresh on to the idle
 * chest, the earned-coins bar and the recruit button. The widget references are tested before use,
 * so an unassigned one is skipped.
 */
#include "game/ui/screen/game_ui.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "game/board/board_cursor.h"
#include "game/config/progression/level_manager.h"
#include "game/core/services.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/foundation/timer.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/dialogs/rate_us_dialog.h"
#include "game/ui/dialogs/settings_dialog.h"
#include "game/ui/dialogs/shop_dialog.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/interface_guides.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/widgets/animated_button.h"

void GameUI::Awake() {
    m_ins() = this;
    Core::Services::Join<CoinScreen>(*this);
    Dialogs::Dialog::ListenToBackKey();
    Core::Services::Join<Dialogs::BackHandler>(*this);
}

void GameUI::OnDestroy() {
    // Undoes the two joins of Awake, so that neither service is left pointing at a destroyed
    // screen.
    Core::Services::Leave<CoinScreen>(this);
    Core::Services::Leave<Dialogs::BackHandler>(this);
}

void GameUI::OpenShop() {
    Dialogs::Dialog::CloseAllDialogs();
    Dialogs::ShopDialog::ShowDialog();
}

bool GameUI::InBattle() const {
    // The panel is looked up by name on each call, so the answer follows its active flag with no
    // copy to keep in step. A missing panel counts as no battle.
    const engine::Transform* panel = transform().Find("GamePanel");
    return panel && panel->gameObject().activeSelf();
}

bool GameUI::CancelKeyOperation() {
    Game::BoardCursor* cursor = Game::BoardCursor::Current();
    return cursor && cursor->PutBack();
}

void GameUI::OpenPauseMenu() { Dialogs::PauseDialog::ShowDialog(InBattle()); }

void GameUI::OnSettingsClick() { Dialogs::SettingsDialog::ShowDialog(); }

engine::Vector3 GameUI::CoinTargetPosition() {
    GameUI* ui = InstanceIfAlive();
    // With no live instance registered, the scene is searched instead. If that fails too, or no
    // target is assigned, the caller gets the zero vector, which it cannot tell from a real target
    // at the origin.
    if (!ui) ui = engine::SceneManager::FindObjectOfType<GameUI>();
    if (!ui || !ui->coinTarget) return engine::Vector3::zero();
    return ui->coinTarget->position();
}

void GameUI::Ready() {
    FitDragPanel();
    ShowGuides();
    ShowRateUs();
    RefreshState();
}

void GameUI::RefreshState() {
    SetPlayButton();
    // Sent by name, so this code needs no knowledge of the entry's type; the string must match the
    // one its ReceiveMessage compares with.
    if (idleRewardEntry) idleRewardEntry->SendMessage("Refresh");
    if (BattleEarnCoinsBar* bar = earnCoinsBar.get()) bar->Ready();
    RefreshRecruitEntry();
}

void GameUI::FitDragPanel() {
    engine::Transform* home = transform().Find("HomePanel");
    engine::Transform* drag = transform().Find("DragPanel");
    auto* from = home ? home->gameObject().GetComponent<engine::Canvas>() : nullptr;
    auto* to = drag ? drag->gameObject().GetComponent<engine::Canvas>() : nullptr;
    if (!from || !to) return;
    to->renderMode = from->renderMode;
    to->SetWorldCamera(from->worldCamera());
}

void GameUI::RefreshRecruitEntry() {
    if (AnimatedButton* entry = recruitEntry.get()) entry->gameObject().SendMessage("Refresh");
}

void GameUI::SetPlayButton() {
    engine::Text* text = playButtonTxt.get();
    if (!text) return;
    LevelManager* levels = LevelManager::Instance();
    // A finished campaign shows as such: its trophy on the band, and the last level there to replay.
    const bool finished = LevelManager::CampaignComplete();
    if (campaignBadge) campaignBadge->SetActive(finished);
    std::string pattern = LocalizedText::Text(finished ? "level_replay_format" : "level_format");
    // Used when the text lookup gives nothing. Chapter 2 with level 3 of that chapter reads "Level
    // 2-3", or "Replay 2-3" once the campaign is finished.
    if (pattern.empty()) pattern = finished ? "Replay {0}-{1}" : "Level {0}-{1}";
    text->text = TextFormat::Format(pattern, UserDataStore::Instance()->CurrentChapter, levels->GetLevelByChapter());
}

void GameUI::ShowGuides() {
    Timer::Schedule(
        GuideDelay,
        [this] {
            // The guides are looked up when the delay ends, not when it is scheduled, so the offer
            // is skipped if none are registered by then.
            if (auto* guides = Core::Services::Get<InterfaceGuides>()) guides->OfferGuide(*this);
        },
        this);
}

void GameUI::ShowRateUs() {
    if (LevelManager::Instance()->CurrentLevel() < RateUsLevel) return;
    if (KVStorage::GetBool(RateUsKey, false)) return;
    Dialogs::RateUsDialog::ShowDialog();
    // The flag is set whatever the player answers, and flushed at once so that the request is not
    // repeated on a later entry. At level 15 the method returns before reading it; level 16 is the
    // first to pass.
    KVStorage::SetBool(RateUsKey, true);
    KVStorage::Flush();
}

void GameUI::Startup() {
    if (ControlStrip* strip = controlStrip.get()) strip->Refresh();
}

void GameUI::KillEnemy(engine::Vector3 enemyPosition, int coins) {
    if (BattleEarnCoinsBar* bar = earnCoinsBar.get()) bar->EarnCoins(enemyPosition, coins);
}

void GameUI::OnPlayButtonClick() { FlowNavigation::RequestGame(); }
