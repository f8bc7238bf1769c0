/*
 * Reads the player's options into memory once and answers from there, so the stores are not asked
 * again after construction. A setter compares first, then changes the field and hands the new
 * value to whichever keeps that option: the engine preferences, KVStorage or the platform API.
 * Only vibration needs an explicit flush here.
 */
#include "game/state/prefs/game_options.h"

#include <memory>

#include "engine/core/player_prefs.h"
#include "game/core/reg.h"
#include "game/core/run_local.h"
#include "game/state/prefs/kv_storage.h"

// Built at the first call, so the stores and the platform API that the constructor reads must be
// usable by then.
GameOptions* GameOptions::Instance() {
    static Core::RunLocal<std::unique_ptr<GameOptions>> instance;
    if (!*instance) *instance = std::make_unique<GameOptions>();
    return instance->get();
}

// A switch kept as an integer counts as on only when the stored number is exactly 1; a stored 2
// reads as off. The second argument of a read is what a player who never changed that option gets.
GameOptions::GameOptions()
    : isMusicOn(engine::PlayerPrefs::GetInt(MusicOptionKey, 1) == 1),
      isSoundEffectsOn(engine::PlayerPrefs::GetInt(SfxOptionKey, 1) == 1),
      _isVibrateOn(KVStorage::GetBool(VibrationOptionKey, true)),
      _isNotificationOn(Core::Reg::PlatformAPI().IsNotificationOn()),
      isFullScreen(engine::PlayerPrefs::GetInt(FullScreenOptionKey, 0) == 1),
      isShowStackLevels(engine::PlayerPrefs::GetInt(StackLevelsOptionKey, 1) == 1),
      textSizePercent(KnownTextSize(engine::PlayerPrefs::GetInt(TextSizeOptionKey, 100))),
      isReducedMotion(engine::PlayerPrefs::GetInt(ReducedMotionOptionKey, 0) == 1),
      isColourAid(engine::PlayerPrefs::GetInt(ColourAidOptionKey, 0) == 1),
      isFrameCap(engine::PlayerPrefs::GetInt(FrameCapOptionKey, 0) == 1) {}

namespace {
void StoreSwitch(bool& field, bool value, const char* key) {
    if (value == field) return;
    field = value;
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}
}  // namespace

// An exact match or 100: 125 stays 125, while 130 becomes 100 and not the nearest size.
int GameOptions::KnownTextSize(int percent) {
    for (int size : TextSizes)
        if (size == percent) return size;
    return 100;
}

void GameOptions::SetTextSizePercent(int percent) {
    // Mapped before the comparison, so that 130 changes nothing at 100 but takes 150 back to 100.
    percent = KnownTextSize(percent);
    if (percent == textSizePercent) return;
    textSizePercent = percent;
    engine::PlayerPrefs::SetInt(TextSizeOptionKey, percent);
}

void GameOptions::SetIsReducedMotion(bool value) { StoreSwitch(isReducedMotion, value, ReducedMotionOptionKey); }
void GameOptions::SetIsColourAid(bool value) { StoreSwitch(isColourAid, value, ColourAidOptionKey); }
void GameOptions::SetIsFrameCap(bool value) { StoreSwitch(isFrameCap, value, FrameCapOptionKey); }

void GameOptions::SetIsMusicOn(bool value) {
    if (value == isMusicOn) return;
    isMusicOn = value;
    engine::PlayerPrefs::SetInt(MusicOptionKey, value ? 1 : 0);
}

void GameOptions::SetIsSoundEffectsOn(bool value) {
    if (value == isSoundEffectsOn) return;
    isSoundEffectsOn = value;
    engine::PlayerPrefs::SetInt(SfxOptionKey, value ? 1 : 0);
}

void GameOptions::SetIsVibrateOn(bool value) {
    if (value == _isVibrateOn) return;
    _isVibrateOn = value;
    KVStorage::SetBool(VibrationOptionKey, value);
    // KVStorage holds changes in memory until a flush, which also writes any other entries still
    // pending.
    KVStorage::Flush();
}

void GameOptions::SetIsNotificationOn(bool value) {
    if (value == _isNotificationOn) return;
    _isNotificationOn = value;
    Core::Reg::PlatformAPI().SetIsNotificationOn(value);
}

void GameOptions::SetIsFullScreen(bool value) {
    if (value == isFullScreen) return;
    isFullScreen = value;
    engine::PlayerPrefs::SetInt(FullScreenOptionKey, value ? 1 : 0);
}

void GameOptions::SetIsShowStackLevels(bool value) {
    if (value == isShowStackLevels) return;
    isShowStackLevels = value;
    engine::PlayerPrefs::SetInt(StackLevelsOptionKey, value ? 1 : 0);
}
