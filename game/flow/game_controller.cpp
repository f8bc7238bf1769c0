/*
 * Carries a level from preparation to its end, with gameState deciding what is allowed. Ready
 * loads the current level and lays it out on a battlefield map; OnStart moves to Play, EnterIdle
 * to Idle, and Update drives the battlefield in those two states. The battlefield reports kills,
 * wins and losses through events subscribed in InitBattleField. Each ending first checks for Play
 * and then calls GameEnd, which sets Stop, so one battle ends once. A win or a loss then pays
 * inside a SaveTransaction and gives the dialog either the rewards or a notice that they were not
 * stored.
 */
#include "game/flow/game_controller.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "game/audio/audio_controller.h"
#include "game/audio/sound_helper.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/battle_soldier_loader.h"
#include "game/board/battlefield.h"
#include "game/config/db/save_transaction.h"
#include "game/config/progression/level_manager.h"
#include "game/core/reg.h"
#include "game/economy/coins/misc_asset_loader.h"
#include "game/economy/idle/idle_controller.h"
#include "game/economy/idle/idle_rewards_manager.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/economy/rewards_manager.h"
#include "game/flow/save_archive.h"
#include "game/flow/save_copy_files.h"
#include "game/flow/scene_navigation.h"
#include "game/flow/time_manager.h"
#include "game/foundation/timer.h"
#include "game/platform/analytics/firebase_analytics_util.h"
#include "game/platform/analytics/virtual_origins.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/prefs/progress_keys.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/dialogs/settings_dialog.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/screen/level_progress_bar.h"
#include "game/ui/screen/save_failure_notice.h"

using Game::Battle::Battlefield;

// Id 3 gives "map_3". InitBattleField uses the name both to load the prefab and to tell whether
// the present map can be kept, so the two must stay in one form.
std::string GameController::MapTemplateName(int battlefieldId) { return "map_" + std::to_string(battlefieldId); }

void GameController::Start() {
    // A copy the player brought back at the recovery screen goes in before anything reads the progress.
    SaveCopyFiles::Settle(SaveArchive::ApplyPending());
    BattleSoldierLoader::Instance()->Init();
    IdleRewardsManager::Instance()->Init();
    Recruit::RecruitManager::Instance()->RecruitInit();
    MiscAssetLoader::Instance()->Init();
    SceneNavigation::GoToHome();
    // A copy brought back from the settings: they open again and say how it went, with the folder the
    // replaced save is in.
    if (const auto told = SaveCopyFiles::TakeOutcome()) Dialogs::SettingsDialog::ShowDialog(*told);
    Core::Reg::PlatformAPI().HidePlatformSplash();
}

// Generators go before soldiers within a frame. In Stop the battlefield gets no updates from here,
// so it stands still once a battle has ended.
void GameController::Update() {
    if (!IsRunTime() || !battlefield) return;
    battlefield->UpdateGenerators();
    battlefield->UpdateBattleSoldiers();
}

void GameController::Ready() {
    // LoadLevel must come first: InitBattleField picks the map and the layout from levelData,
    // which would otherwise still be the level before a win.
    LoadLevel();
    InitBattleField();
    if (levelProgressBar) levelProgressBar->Init();
    if (gameUi) gameUi->Ready();
    AudioController::Instance()->PlayDefaultBackgroundMusic(true);
}

void GameController::LoadLevel() { levelData = LevelManager::Instance()->GetCurrentLevel(); }

// Keeps the map when the new level uses the same one and only lays the level out again; otherwise
// replaces it. Without level data the battlefield is left untouched, but when the new map cannot
// be made the old one is already gone and battlefield stays null, which the callers test for.
void GameController::InitBattleField() {
    if (!levelData) {
        engine::Log::Error("level " + std::to_string(LevelManager::Instance()->CurrentLevel()) +
                           " has no layout; the battlefield stays as it is");
        return;
    }
    const std::string mapName = MapTemplateName(levelData->BattlefieldId);
    // The prefab's name identifies the map, so two levels with the same BattlefieldId share one
    // instance.
    const bool sameMap = battlefield && battlefield->gameObject().prefab() &&
                         battlefield->gameObject().prefab()->name == mapName;
    if (!sameMap) {
        ClearBattleField();
        const engine::Prefab* prefab = engine::Resources::LoadPrefab("Prefabs/BattleFields/" + mapName);
        if (!prefab) {
            engine::Log::Error("no battlefield map '" + mapName + "' for level " +
                               std::to_string(LevelManager::Instance()->CurrentLevel()));
            return;
        }
        engine::GameObject* map = engine::Instantiate(*prefab);
        battlefield = map->GetComponent<Battlefield>();
        if (!battlefield) {
            engine::Log::Error("the map '" + mapName + "' has no battlefield");
            // An instance without the component is of no use and nothing else refers to it, so it
            // is removed here.
            engine::Destroy(map);
            return;
        }
        battlefield->Init();
        // Subscribed only when a map is made. Doing it on each visit would add the handlers again
        // to a map that was kept, and one kill would be reported several times.
        battlefield->onWin += {this, &GameController::GameWin};
        battlefield->onFailure += {this, &GameController::GameFailure};
        battlefield->onEnemyKilled += {this, &GameController::OnEnemyKilled};
    }
    // Runs for a new and a kept map alike, while Init above runs once for each map.
    battlefield->Ready(*levelData);
}

void GameController::ClearBattleField() {
    if (battlefield) engine::DestroyImmediate(&battlefield->gameObject());
    battlefield = nullptr;
}

// Leaving idle comes first, so that the board is laid out again for the level before the battle
// dialog opens. When no idle battle runs, that step does nothing.
void GameController::TranslateToGame() {
    ExitIdle();
    Startup();
}

void GameController::EnterIdle() {
    // A running level is never turned into an idle battle, and the loop needs a level, a map and
    // its controller; if one is missing the state stays as it was.
    if (gameState == GameState::Play || !levelData || !battlefield || !idleController) return;
    idleController->EnterIdle(*levelData, battlefield.get());
    gameState = GameState::Idle;
}

void GameController::ExitIdle() {
    if (gameState != GameState::Idle) return;
    Ready();
    if (idleController) idleController->ExitIdle();
}

void GameController::Startup() {
    // The dialog may outlive this controller, so the callback holds a Ref and tests it instead of
    // keeping a bare pointer.
    Dialogs::BattleDialog::ShowDialog([ref = engine::Ref<GameController>(this)] {
        if (ref) ref->OnStart();
    });
    FirebaseAnalyticsUtil::SendEventForLevel(FireBaseEventName::LevelStart);
}

void GameController::OnStart() {
    gameState = GameState::Play;
    // Coins left from an earlier win must not be shown for a kill in this battle.
    winningKillCoins_.reset();
    if (battlefield) battlefield->Launch();
    if (gameUi) gameUi->Startup();
}

// An ordinary kill in Play finds nothing kept and takes the current level's coins. For the winning
// kill GameWin has already run: the state is Stop, but if it kept 12 coins, the exchange yields 12
// and empties the field. Another death after that finds neither and shows nothing.
void GameController::OnEnemyKilled(BattleSoldier& enemy) {
    // Kills in the idle battle pay nothing, so they show nothing; nor do deaths that end after a loss.
    std::optional<int> coins = std::exchange(winningKillCoins_, std::nullopt);
    if (gameState == GameState::Play) coins = RewardsManager::CalculateEnemyCoinsForCurrentLevel();
    if (coins && gameUi) gameUi->KillEnemy(enemy.position(), *coins);
}

void GameController::GameWin() {
    if (gameState != GameState::Play) return;
    // Taken before MoveToNextLevel below, after which the current level's coins would be those of
    // the next level.
    winningKillCoins_ = RewardsManager::CalculateEnemyCoinsForCurrentLevel();
    GameEnd();
    // The reward and the next level are one action: either both are stored or the level is played again.
    std::vector<RewardContent> rewards;
    // Chapter and level are read before the transaction because it changes both; the comparisons
    // after it need the old values.
    const int chapter = LevelManager::Instance()->CurrentChapter();
    const int levelBefore = LevelManager::Instance()->CurrentLevel();
    // The first win of the last level finishes the campaign; the mark is stored with the win, so that its
    // moment shows once and never again.
    const bool finishesCampaign = levelBefore == LevelManager::MaxLevel && !LevelManager::CampaignComplete();
    const bool saved = Db::SaveTransaction::Run("level end", [&] {
        // The rewards are worked out from levelData, which still describes the level just won;
        // moving on does not reload it, the next Ready does.
        rewards = DistributeRewards();
        LevelManager::Instance()->MoveToNextLevel();
        if (finishesCampaign) LevelManager::MarkCampaignComplete();
    });
    // Going from chapter 2 to chapter 3 gives 2, the chapter finished. A win within a chapter, or
    // one that was not stored, gives 0.
    const int completed = saved && LevelManager::Instance()->CurrentChapter() != chapter ? chapter : 0;
    std::optional<Dialogs::CampaignAchievements> campaign;
    if (saved && finishesCampaign) campaign = Achievements();
    // When the transaction fails the list is emptied, because rewards may have been filled before
    // the failure and the dialog must not promise them.
    ShowWin(saved ? std::move(rewards) : std::vector<RewardContent>{}, saved ? "" : NotSavedNotice(), completed,
            std::move(campaign));
    // The last level is replayed for good: its wins move the player nowhere, so they are no level-up.
    if (LevelManager::Instance()->CurrentLevel() != levelBefore)
        FirebaseAnalyticsUtil::SendEventForLevel(FireBaseEventName::LevelSuccess);
}

void GameController::Retreat() {
    if (gameState != GameState::Play) return;
    // With the state now at Stop, a win or loss reported later by the same battlefield is ignored
    // and pays nothing.
    GameEnd();
    // Nothing is stored: no coins, no level. The battle's moves on the board were stored as they were made.
    FirebaseAnalyticsUtil::SendEventForLevel(FireBaseEventName::LevelRetreat);
    SceneNavigation::GoToHome();
}

void GameController::GameFailure() {
    if (gameState != GameState::Play) return;
    GameEnd();
    std::vector<RewardContent> rewards;
    // The level does not move on after a loss, so the reward is the only thing in this
    // transaction. The dialog follows at once, without the delay a win has.
    const bool saved = Db::SaveTransaction::Run("level end", [&] { rewards = DistributeRewards(); });
    SoundHelper::GameFail();
    Dialogs::GameEndDialog::ShowDialog(false, saved ? std::move(rewards) : std::vector<RewardContent>{},
                                       saved ? "" : NotSavedNotice());
    FirebaseAnalyticsUtil::SendEventForLevel(FireBaseEventName::LevelFail);
}

std::string GameController::NotSavedNotice() {
    return SaveFailureNotice::Message(Db::SaveTransaction::LastFailure()) + " " +
           LocalizedText::Text("result_not_saved");
}

// Shared by win, loss and retreat, and called before anything else they do that can be seen, so
// the battle's speed and music do not carry over into the dialog or the home screen.
void GameController::GameEnd() {
    gameState = GameState::Stop;
    TimeManager::Instance().ResetTime();
    AudioController::Instance()->StopBackgroundMusic();
}

std::vector<RewardContent> GameController::GetRewardContents() {
    // The enemies still listed on the battlefield go into the reward sum; without a battlefield
    // they count as 0, and without a level there is no reward at all.
    const int alive = battlefield ? static_cast<int>(battlefield->Enemies().size()) : 0;
    return levelData ? RewardsManager::GetCompleteRewards(*levelData, alive) : std::vector<RewardContent>{};
}

// Call it only inside SaveTransaction::Run, as both endings do, so that a failed save also takes
// back the payment. The returned list is what the dialog shows.
std::vector<RewardContent> GameController::DistributeRewards() {
    std::vector<RewardContent> rewards = GetRewardContents();
    UserDataStore::Instance()->DistributeRewards(rewards, VirtualEarnOrigin::CommonLevelFinish);
    return rewards;
}

void GameController::ShowWin(std::vector<RewardContent> rewards, std::string notSaved, int completedChapter,
                             std::optional<Dialogs::CampaignAchievements> completedCampaign) {
    SoundHelper::GameWin();
    // The dialog waits one second after the win sound. The callback owns its copies of the
    // results, so it does not read the controller's fields, which may have changed by then.
    Timer::Schedule(
        1.0f,
        [rewards = std::move(rewards), notSaved = std::move(notSaved), completedChapter, completedCampaign] {
            Dialogs::GameEndDialog::ShowDialog(true, rewards, notSaved, completedChapter, completedCampaign);
        },
        this);
}

Dialogs::CampaignAchievements GameController::Achievements() {
    Dialogs::CampaignAchievements achieved;
    // The length of the whole campaign, not the player's current level.
    achieved.levels = LevelManager::MaxLevel;
    achieved.recruits = KVStorage::GetInt(ProgressKeys::TotalRecruitNum);
    // A copy: the stack may be merged away while the moment shows.
    if (auto strongest = UserDataStore::Instance()->SoldierStore().StrongestStack())
        achieved.strongest = std::make_shared<SoldierData>(*strongest);
    return achieved;
}

void GameController::ShowFailure(std::vector<RewardContent> rewards) {
    SoundHelper::GameFail();
    Dialogs::GameEndDialog::ShowDialog(false, std::move(rewards));
}
