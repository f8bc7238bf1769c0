#pragma once

// The game speed: 1, or 1.5 while a battle is sped up. One process-wide instance.
class TimeManager {
public:
    static TimeManager& Instance();

    // Stores the choice and sets the engine's time scale to 1.5 when it is true, else 1.
    void ChangeTimeSpeed(bool isSpeedUp);
    // Time scale 1; the stored choice stays.
    void ResetTime();
    // The time scale from the stored choice.
    void ResetBattleTime();
    bool isSpeedUp() const { return isSpeedUp_; }

private:
    bool isSpeedUp_ = false;
};
