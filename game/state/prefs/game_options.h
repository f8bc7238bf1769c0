#pragma once

// The player's switches for music, sound effects, vibration and notifications, read once when first used.
// Music and sound effects live in the engine's preference store, vibration in the encrypted store, and the
// notification switch with the native host.
class GameOptions {
public:
    static constexpr const char* MusicOptionKey = "game_bgm_on";
    static constexpr const char* SfxOptionKey = "game_music_on";
    static constexpr const char* VibrationOptionKey = "vibrate_switch";

    static GameOptions* Instance();

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn; }
    bool IsVibrateOn() const { return _isVibrateOn; }
    bool IsNotificationOn() const { return _isNotificationOn; }
    // Each setter does nothing when the value is unchanged.
    void SetIsMusicOn(bool value);
    void SetIsSoundEffectsOn(bool value);
    void SetIsVibrateOn(bool value);
    void SetIsNotificationOn(bool value);

    GameOptions();

private:
    bool isMusicOn;
    bool isSoundEffectsOn;
    bool _isVibrateOn;
    bool _isNotificationOn;
};
