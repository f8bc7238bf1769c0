#pragma once

#include <functional>

// What the interface asks of the game flow, which sits above it and fills these when it starts (the
// home screen and the battle are scene navigation; the game speed is the flow's time manager). With
// nothing filled, navigation does nothing and the speed goes straight to the engine's time scale, so the
// interface runs and is tested without the flow.
struct GameFlowHooks {
    // SceneNavigation.GoToHome / GoToGame.
    static std::function<void()>& GoToHome();
    static std::function<void()>& GoToGame();
    // TimeManager.ChangeTimeSpeed: 1.5 when sped up, else 1.
    static std::function<void(bool isSpeedUp)>& ChangeTimeSpeed();
    // GameController.EnterIdle: the home screen has been left alone (IdleTrigger) and the army may fight
    // the idle battle.
    static std::function<void()>& EnterIdle();

    static void RequestHome();
    static void RequestGame();
    static void SetSpeed(bool isSpeedUp);
    static void RequestIdle();
};
