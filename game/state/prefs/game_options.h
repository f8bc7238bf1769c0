#pragma once

// The player's switches for music, sound effects, vibration and notifications, and on the desktop for the
// full-screen window and the stacks' level badges, read once when first used. Music, sound effects, full
// screen and the badges live in the engine's preference store (which saves at the end of the frame that
// changed it), vibration in the encrypted store, and the notification switch with the native host.
class GameOptions {
public:
    static constexpr const char* MusicOptionKey = "game_bgm_on";
    static constexpr const char* SfxOptionKey = "game_music_on";
    static constexpr const char* VibrationOptionKey = "vibrate_switch";
    static constexpr const char* FullScreenOptionKey = "full_screen_on";
    static constexpr const char* StackLevelsOptionKey = "stack_levels_on";

    static GameOptions* Instance();

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn; }
    bool IsVibrateOn() const { return _isVibrateOn; }
    bool IsNotificationOn() const { return _isNotificationOn; }
    bool IsFullScreen() const { return isFullScreen; }
    // Each stack's level drawn as a badge on its cell (on unless the player turned it off).
    bool IsShowStackLevels() const { return isShowStackLevels; }
    // Each setter does nothing when the value is unchanged.
    void SetIsMusicOn(bool value);
    void SetIsSoundEffectsOn(bool value);
    void SetIsVibrateOn(bool value);
    void SetIsNotificationOn(bool value);
    void SetIsFullScreen(bool value);
    void SetIsShowStackLevels(bool value);

    GameOptions();

private:
    bool isMusicOn;
    bool isSoundEffectsOn;
    bool _isVibrateOn;
    bool _isNotificationOn;
    bool isFullScreen;
    bool isShowStackLevels;
};
