#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/board/battlefield.h"
#include "game/config/records/level_data.h"
#include "game/flow/game_state.h"
#include "game/state/reward_content.h"
#include "game/ui/dialogs/campaign_complete_dialog.h"

class GameUI;
class IdleController;
class LevelProgressBar;

// Runs the levels: prepares the current level on its battlefield, starts it, advances it every frame while
// it plays, pays the reward when it is won or lost and shows the level-end dialog.
class GameController : public engine::Component {
public:

    engine::Ref<Game::Battle::Battlefield> battlefield;
    std::shared_ptr<LevelData> levelData;
    GameState gameState = GameState::Stop;
    engine::Ref<GameUI> gameUi;
    engine::Ref<LevelProgressBar> levelProgressBar;
    engine::Ref<IdleController> idleController;

    void TranslateToHome() { Ready(); }
    void TranslateToGame();
    // Drops the battlefield so that the next visit home makes it again from the soldier store (after the
    // army was replaced wholesale).
    void RebuildBattleField() { ClearBattleField(); }
    // Hands the battlefield to the idle battle loop (the home screen left alone); ignored during a level.
    void EnterIdle();
    // The player leaves the battle under way (the pause's Retreat): it ends at once, nothing is paid (not
    // even a loss's coins, which count the enemies still to come), the level stays, and the player is home.
    // Ignored when no battle is under way.
    void Retreat();
    bool IsRunTime() const { return gameState == GameState::Play || gameState == GameState::Idle; }

    // What the player achieved over the campaign, as it stands now.
    static Dialogs::CampaignAchievements Achievements();

    // The map template the current battlefield was made from.
    static std::string MapTemplateName(int battlefieldId);

protected:
    void Start() override;
    void Update() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Start | engine::FrameHook::Update; }

private:
    void Ready();
    void Startup();
    void OnStart();
    void ExitIdle();
    void LoadLevel();
    void InitBattleField();
    void ClearBattleField();
    void GameWin();
    void GameFailure();
    void GameEnd();
    std::vector<RewardContent> DistributeRewards();
    // `notSaved`: why the result could not be stored, for the dialog to say (empty when it was stored).
    // `completedChapter`: the chapter the win finished, 0 for none.
    // `completedCampaign`: what the player achieved, when this win finished the campaign.
    void ShowWin(std::vector<RewardContent> rewards, std::string notSaved = {}, int completedChapter = 0,
                 std::optional<Dialogs::CampaignAchievements> completedCampaign = {});
    void ShowFailure(std::vector<RewardContent> rewards);
    // A level end that could not be stored: nothing was paid and the level did not move on.
    static std::string NotSavedNotice();
    std::vector<RewardContent> GetRewardContents();
    void OnEnemyKilled(class BattleSoldier& enemy);

    // The coins of the kill that won the level, kept by GameWin before the level moves on: the win test runs
    // inside that kill, before its coins are shown.
    std::optional<int> winningKillCoins_;
};
