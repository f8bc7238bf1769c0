/*
 * Checks the typed wrapper over the player preferences and the game's option switches built on
 * several stores. Music and sound effects live in the player preferences, vibration in the
 * key-value store, and notifications are asked of and sent to the host. The switches are read once
 * per process, so tests restart between storing a value and expecting a new options object to see
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/player_prefs.h"
#include "game/state/prefs/c_player_prefs.h"
#include "game/state/prefs/game_options.h"
#include "game/state/prefs/kv_storage.h"
#include "tests/game/state/recording_host.h"
#include "tests/support/engine_fixture.h"

namespace {

class OptionsTest : public mf::test::EngineTest {};

TEST_F(OptionsTest, PlayerPrefsReadDefaultsForMissingKeysAndBoolsOnlyFromOne) {
    EXPECT_EQ(CPlayerPrefs::GetInt("lvl_clear_count"), 0);
    EXPECT_EQ(CPlayerPrefs::GetString("language_option", "en"), "en");
    EXPECT_TRUE(CPlayerPrefs::GetBool("missing", true));
    struct Case {
        int stored;
        bool read;
    };
    // The default passed is true, so false for 2 and -1 shows that a stored value other than 1
    // counts as off and does not fall back to the default.
    for (auto [stored, read] : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        engine::PlayerPrefs::SetInt("fail_guide", stored);
        EXPECT_EQ(CPlayerPrefs::GetBool("fail_guide", true), read) << stored;
    }
    CPlayerPrefs::SetBool("fail_guide", true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("fail_guide"), 1);

    // A missing counter starts at 0 and the default step is 1, so the two calls give 0 + 1 + 4 =
    // 5.
    CPlayerPrefs::AddInt("counter");
    CPlayerPrefs::AddInt("counter", 4);
    EXPECT_EQ(CPlayerPrefs::GetInt("counter"), 5);

    CPlayerPrefs::SetIntList("ids", std::vector<int>{4, 5});
    EXPECT_EQ(CPlayerPrefs::GetIntList("ids"), (std::vector<int>{4, 5}));
    CPlayerPrefs::SetIntList("ids", std::vector<int>{});
    EXPECT_FALSE(CPlayerPrefs::HasKey("ids"));
    const auto moment = Drovane::DateTime::FromCivil(2025, 2, 28, 8, 0, 0, Drovane::DateTimeKind::Utc);
    CPlayerPrefs::SetDateTime("d", moment);
    CPlayerPrefs::Save();
    Restart();
    EXPECT_EQ(CPlayerPrefs::GetDateTime("d"), moment);
    EXPECT_TRUE(CPlayerPrefs::GetBool("fail_guide"));
    CPlayerPrefs::DeleteAll();
    // No Save follows DeleteAll, so the removal has to last through the restart by itself.
    Restart();
    EXPECT_FALSE(CPlayerPrefs::HasKey("counter"));
}

TEST_F(OptionsTest, SwitchesReadTheirStoresOnceWithTheirDefaults) {
    GameOptions* options = GameOptions::Instance();
    EXPECT_TRUE(options->IsMusicOn());
    EXPECT_TRUE(options->IsSoundEffectsOn());
    EXPECT_TRUE(options->IsVibrateOn());
    EXPECT_TRUE(options->IsNotificationOn());  // the bridge's answer without a host
    EXPECT_EQ(GameOptions::Instance(), options);

    // Drops the options object, so that the next one reads the values stored below.
    Restart();
    engine::PlayerPrefs::SetInt("game_bgm_on", 2);  // only 1 means on
    // The key game_music_on holds the sound effects switch; music itself is under game_bgm_on.
    engine::PlayerPrefs::SetInt("game_music_on", 0);
    KVStorage::SetBool("vibrate_switch", false);
    EXPECT_FALSE(GameOptions::Instance()->IsMusicOn());
    EXPECT_FALSE(GameOptions::Instance()->IsSoundEffectsOn());
    EXPECT_FALSE(GameOptions::Instance()->IsVibrateOn());
    // Read once: a later change behind its back is not seen.
    engine::PlayerPrefs::SetInt("game_bgm_on", 1);
    EXPECT_FALSE(GameOptions::Instance()->IsMusicOn());
}

TEST_F(OptionsTest, SettersStoreOnlyChangesEachInItsOwnPlace) {
    auto host = mf::test::RecordingHost::Install();
    // The host reports notifications as on, which makes the first setter call below a change to
    // the same value.
    host->answers["isNotificationOn"] = true;
    GameOptions* options = GameOptions::Instance();

    options->SetIsVibrateOn(true);  // unchanged: nothing is written
    EXPECT_FALSE(std::filesystem::exists(KVStorage::FilePath()));
    options->SetIsVibrateOn(false);
    EXPECT_TRUE(std::filesystem::exists(KVStorage::FilePath())) << "flushed at once";

    options->SetIsMusicOn(false);
    options->SetIsSoundEffectsOn(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_bgm_on"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_music_on"), 0);

    options->SetIsNotificationOn(true);  // unchanged
    options->SetIsNotificationOn(false);
    // Counts only the call that switches notifications off, which must reach the host exactly
    // once.
    int calls = 0;
    for (const auto& c : host->calls)
        calls += c == "setIsNotificationOn 0";
    EXPECT_EQ(calls, 1);

    // No save is called here, so the setters themselves must have made the values last.
    Restart();
    EXPECT_FALSE(GameOptions::Instance()->IsVibrateOn());
    EXPECT_FALSE(GameOptions::Instance()->IsMusicOn());
    EXPECT_FALSE(GameOptions::Instance()->IsSoundEffectsOn());
}

}  // namespace
