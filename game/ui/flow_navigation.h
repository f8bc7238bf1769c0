#pragma once

// What the interface asks of the game flow, which sits above it (the home screen and the battle are scene
// navigation; the game speed is the flow's time manager). The flow provides it to the run's services; the
// interface reaches it through the Request functions, so that without a flow navigation does nothing and
// the speed goes straight to the engine's time scale: the interface runs and is tested without the flow.
class FlowNavigation {
public:
    virtual ~FlowNavigation() = default;

    // SceneNavigation.GoToHome / GoToGame.
    virtual void GoToHome() = 0;
    virtual void GoToGame() = 0;
    // TimeManager.ChangeTimeSpeed: 1.5 when sped up, else 1.
    virtual void ChangeTimeSpeed(bool isSpeedUp) = 0;
    // GameController.EnterIdle: the home screen has been left alone (IdleTrigger) and the army may fight
    // the idle battle.
    virtual void EnterIdle() = 0;
    // GameController.Retreat: the battle under way ends at once, paying nothing and leaving the level as it
    // is, and the player is home.
    virtual void Retreat() = 0;

    static void RequestHome();
    static void RequestGame();
    static void SetSpeed(bool isSpeedUp);
    static void RequestIdle();
    static void RequestRetreat();
};
