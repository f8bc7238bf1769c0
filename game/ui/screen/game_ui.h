#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/text.h"
#include "game/board/soldier_top_info.h"
#include "game/core/mono_singleton.h"
#include "game/economy/coins/battle_earn_coins_bar.h"
#include "game/economy/coins/coin_screen.h"
#include "game/ui/dialogs/back_handler.h"
#include "game/ui/screen/control_strip.h"

class AnimatedButton;

// The interface around the battlefield: the home screen's play button with the chapter and level, the
// recruit button, the idle-coin chest and the coin counter, and during a battle the speed toggle and the
// earned-coins bar. The game flow readies it on every entry to the home screen and starts it with every
// battle. While it lives it is the run's coin screen (where coins land, the counter's click) and answers
// the back key when no dialog is open.
class GameUI : public Core::MonoSingleton<GameUI>, public CoinScreen, public Dialogs::BackHandler {
public:
    static constexpr int RateUsLevel = 16;
    static constexpr const char* RateUsKey = "rate_us";
    static constexpr float GuideDelay = 0.6f;

    engine::Ref<engine::Transform> coinTarget;
    // The panel over a dragged stack; the board drives it.
    engine::Ref<Game::SoldierTopInfo> soldierTopInfo;
    engine::Ref<AnimatedButton> playButton;
    engine::Ref<engine::Text> playButtonTxt;
    // The trophy on the level band once the campaign is finished.
    engine::Ref<engine::GameObject> campaignBadge;
    engine::Ref<AnimatedButton> recruitEntry;
    engine::Ref<engine::GameObject> idleRewardEntry;
    engine::Ref<ControlStrip> controlStrip;
    engine::Ref<BattleEarnCoinsBar> earnCoinsBar;

    // Where flying coins land: the coin counter, in the interface camera's world.
    static engine::Vector3 CoinTargetPosition();

    void Ready();
    void Startup();
    void RefreshState();
    void SetPlayButton();
    void ShowGuides();
    void ShowRateUs();
    // The coins of one kill at the enemy's world position (shown only; they are paid with the level). The
    // game flow tells the amount: the kill that wins a level shows the coins of that level, not the next.
    void KillEnemy(engine::Vector3 enemyPosition, int coins);
    void OnPlayButtonClick();
    // The battle panel is shown (from the play button to the way home).
    bool InBattle() const;
    // The back key with no dialog open, the battle's pause button and the home screen's gear: the pause in
    // a battle, the menu at home; the gear opens the settings.
    void OpenPauseMenu();
    void OnSettingsClick();

    engine::Vector3 CoinsLandAt() override { return CoinTargetPosition(); }
    void OpenShop() override;
    void BackWithNothingOpen() override { OpenPauseMenu(); }
    // A stack carried by the board cursor goes back where it was (even under a guide, which keeps itself).
    bool CancelKeyOperation() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshRecruitEntry();
    // The drag panel's canvas draws the way the home panel's does (the game flow sets up those two).
    void FitDragPanel();
};
