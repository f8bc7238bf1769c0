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
    static constexpr const char* TextSizeOptionKey = "text_size_percent";
    static constexpr const char* ReducedMotionOptionKey = "reduced_motion_on";
    static constexpr const char* ColourAidOptionKey = "colour_aid_on";
    static constexpr const char* FrameCapOptionKey = "frame_cap_30_on";
    // The text sizes offered, in percent of the layout's; a stored value that is none of them reads as 100.
    static constexpr int TextSizes[] = {100, 125, 150};

    static GameOptions* Instance();

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn; }
    bool IsVibrateOn() const { return _isVibrateOn; }
    bool IsNotificationOn() const { return _isNotificationOn; }
    bool IsFullScreen() const { return isFullScreen; }
    // Each stack's level drawn as a badge on its cell (on unless the player turned it off).
    bool IsShowStackLevels() const { return isShowStackLevels; }
    int TextSizePercent() const { return textSizePercent; }
    // No shakes or pulses, entrances as fades, fewer particles (the battle itself unchanged).
    bool IsReducedMotion() const { return isReducedMotion; }
    // What is told by colour alone is also told by shape or outline.
    bool IsColourAid() const { return isColourAid; }
    // The window loop draws at most 30 frames a second instead of the display's rate.
    bool IsFrameCap() const { return isFrameCap; }
    // Each setter does nothing when the value is unchanged.
    void SetIsMusicOn(bool value);
    void SetIsSoundEffectsOn(bool value);
    void SetIsVibrateOn(bool value);
    void SetIsNotificationOn(bool value);
    void SetIsFullScreen(bool value);
    void SetIsShowStackLevels(bool value);
    // A percent that is not one of TextSizes is taken as 100.
    void SetTextSizePercent(int percent);
    void SetIsReducedMotion(bool value);
    void SetIsColourAid(bool value);
    void SetIsFrameCap(bool value);

    GameOptions();

private:
    static int KnownTextSize(int percent);
    bool isMusicOn;
    bool isSoundEffectsOn;
    bool _isVibrateOn;
    bool _isNotificationOn;
    bool isFullScreen;
    bool isShowStackLevels;
    int textSizePercent;
    bool isReducedMotion;
    bool isColourAid;
    bool isFrameCap;
};
