/*
 * Tests the audio controller against an audio device that records its calls. The fixture builds a
 * controller with one source for music and one for effects and registers five effect clips; the
 * tests then ask for sounds through SoundHelper or the controller, let frames pass, and read the
 * outcome from the device's calls or from the music source. The stored sound and music options
 * take part too, so a test that depends on one sets it before the first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "game/audio/audio_controller.h"
#include "game/audio/sound_helper.h"
#include "tests/support/engine_fixture.h"

namespace {

class AudioControllerTest : public mf::test::EngineTest {
protected:
    AudioControllerTest() {
        engine::GameObject* go = engine::GameObject::Create("AudioController");
        controller = go->AddComponent<AudioController>();
        music = engine::GameObject::Create("music", &go->transform())->AddComponent<engine::AudioSource>();
        effects = engine::GameObject::Create("effects", &go->transform())->AddComponent<engine::AudioSource>();
        // The controller's fields are filled in by hand before any frame has run, so it finds its
        // sources and clips in place when it starts.
        controller->backgroundMusic = music;
        controller->soundEffect = effects;
        music->SetClip(Clip("HomeBackground"));
        for (const char* name : {"victory", "defeat", "battle_start_0", "battle_start_1", "battle_start_2"})
            controller->soundInfos.push_back({Clip(name), 1});
    }

    engine::AudioClip* Clip(const char* name, float seconds = 1) {
        // One channel at 8000 samples a second: 1 second makes 8000 samples and 10 seconds 80000.
        // The fixture owns the clips, and the raw pointers it hands out stay valid while the list
        // grows, because only the owning pointers move.
        clips.push_back(engine::AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000));
        return clips.back().get();
    }

    std::vector<std::string> OneShots() {
        std::vector<std::string> started;
        // The music source's own clip is left out, so what remains are the effects in the order
        // they were started.
        for (const auto& call : engine::NullAudioDevice::Installed()->calls())
            if (call.kind == engine::NullAudioDevice::Kind::Start && call.clip != "HomeBackground") started.push_back(call.clip);
        return started;
    }

    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    AudioController* controller;
    engine::AudioSource* music;
    engine::AudioSource* effects;
};

TEST_F(AudioControllerTest, EffectsPlayByNameOnlyWhileTheSoundOptionIsOn) {
    SoundHelper::GameWin();
    SoundHelper::BattleStart(2);
    SoundHelper::BattleStart(3);  // no such step
    controller->PlaySound("unknown");
    Step();
    // Four requests lead to two starts: a step or a name without a registered clip is passed over
    // and does not disturb the others.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"victory", "battle_start_2"}));

    controller->soundInfos.push_back({Clip("victory"), 0.1f});
    AudioController::SoundInfo info;
    ASSERT_TRUE(controller->TryGetCacheAudioClip("victory", info));
    EXPECT_FLOAT_EQ(info.clipVolume, 1) << "the first of two clips with one name is used";

    controller->StopSoundEffect();
    // Stopping the effects also stores the option as off. The key for effects is "game_music_on",
    // while "game_bgm_on" is the one for music. The default of 1 makes the check fail if nothing
    // was stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_music_on", 1), 0);
}

TEST_F(AudioControllerTest, MusicFadesInAndIsMutedButRunningWhenTheMusicOptionIsOff) {
    engine::PlayerPrefs::SetInt("game_bgm_on", 0);
    controller->PlayDefaultBackgroundMusic(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute);
    EXPECT_FLOAT_EQ(music->volume, 0);
    // The fade is still under way after 1.5 seconds and complete after 3.5. It runs although the
    // source is muted, so the volume is already right if the sound comes back.
    StepSeconds(1.5);
    EXPECT_GT(music->volume, 0.1f);
    EXPECT_LT(music->volume, 1.0f);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(music->volume, 1);

    controller->StopBackgroundMusic();
    EXPECT_FALSE(music->isPlaying());
    controller->ResumeBackgroundMusic();
    EXPECT_FALSE(music->isPlaying()) << "the option (read once at start) is off";
}

TEST_F(AudioControllerTest, SwitchingToTheSameTrackWithoutFadeOnlyChangesTheVolume) {
    // Ten seconds long, so the track is still far from its end when its position is compared after
    // two.
    engine::AudioClip* track = Clip("GameBackground", 10);
    controller->PlayBackgroundMusic(track, 0.8f, false);
    StepSeconds(2);
    const float playedFor = music->time();
    // Had the clip been started again, its time would have gone back to 0 instead of staying where
    // it was.
    controller->PlayBackgroundMusic(track, 0.4f, false);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_FLOAT_EQ(music->time(), playedFor) << "the same clip keeps playing undisturbed";
}

}  // namespace
