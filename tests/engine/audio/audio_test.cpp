#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using engine::NullAudioDevice;
using Lines = std::vector<std::string>;

class AudioTest : public mf::test::EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 16;

    AudioTest() {
        music = AudioClip::Create("theme", 1000, 2, 1000);  // one second of stereo
        hit = AudioClip::Create("hit", 250, 1, 1000);       // a quarter of a second
        GameObject* go = GameObject::Create("speaker");
        go->AddComponent<AudioListener>();
        source = go->AddComponent<AudioSource>();
        source->SetClip(music.get());
    }

    // Device calls since the last look, as text.
    Lines Calls() {
        NullAudioDevice* device = NullAudioDevice::Installed();
        Lines out;
        for (const auto& c : device->calls())
            out.push_back(c.ToString());
        device->ClearCalls();
        return out;
    }

    std::unique_ptr<AudioClip> music, hit;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlaybackMovesThroughTheClipAndStopsAtItsEnd) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Calls(), (Lines{"start 1 theme t=0 vol=1 pitch=1"}));
    Step(4, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    source->Pause();
    Step(4, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    EXPECT_EQ(Calls(), (Lines{"pause 1", "resume 1"}));

    // Audio runs on real time: a paused game (time scale 0) does not hold it; pitch does speed it up.
    engine::Time::SetTimeScale(0);
    source->pitch = 2;
    Step(4, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    EXPECT_EQ(Calls(), (Lines{"params 1 vol=1 pitch=2"}));
    Step(2, kFrame);  // past the end of a clip that does not loop
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(Calls(), (Lines{"stop 1"}));
    EXPECT_TRUE(NullAudioDevice::Installed()->voices().empty());

    // Looping wraps; Play again restarts on a new voice.
    source->pitch = 1;
    source->loop = true;
    source->Play();
    Step(20, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->SetTime(0.5f);
    source->Play();
    EXPECT_EQ(Calls(), (Lines{"start 2 theme t=0 vol=1 pitch=1 loop", "seek 2 t=0.5", "stop 2",
                              "start 3 theme t=0 vol=1 pitch=1 loop"}));
    source->Stop();
    EXPECT_EQ(Calls(), (Lines{"stop 3"}));
}

TEST_F(AudioTest, VolumeMuteAndListenerReachTheDevice) {
    source->volume = 0.5f;
    source->Play();
    AudioListener::SetVolume(0.5f);
    Step(1, kFrame);
    source->mute = true;
    Step(1, kFrame);
    source->mute = false;
    source->ignoreListenerVolume = true;
    source->volume = 3;  // clamped
    Step(2, kFrame);     // no change, nothing sent
    EXPECT_EQ(Calls(), (Lines{"start 1 theme t=0 vol=0.5 pitch=1", "params 1 vol=0.25 pitch=1",
                              "params 1 vol=0 pitch=1", "params 1 vol=1 pitch=1"}));
    EXPECT_EQ(source->outputVolume(), 1.0f);
    AudioListener::SetVolume(7);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, ListenerPauseHoldsAllButThoseThatIgnoreIt) {
    auto* ui = GameObject::Create("ui sound")->AddComponent<AudioSource>();
    ui->ignoreListenerPause = true;
    ui->loop = true;
    ui->SetClip(hit.get());
    source->Play();
    ui->Play();
    Calls();

    AudioListener::SetPause(true);  // a video advert starts
    EXPECT_EQ(Calls(), (Lines{"pause 1"}));
    Step(4, kFrame);
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(source->isPlaying());   // still playing, only held
    EXPECT_FLOAT_EQ(ui->time(), 0.0f);  // looped once in 0.25 s
    EXPECT_TRUE(ui->isPlaying());
    // Started while held, a sound waits too.
    source->PlayOneShot(hit.get(), 0.5f);
    AudioListener::SetPause(false);
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.0625f);
    EXPECT_EQ(Calls(), (Lines{"start 3 hit t=0 vol=0.5 pitch=1", "pause 3", "resume 1", "resume 3"}));
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    source->Play();
    source->PlayOneShot(hit.get());
    Step(2, kFrame);
    source->PlayOneShot(hit.get(), 0.25f);
    EXPECT_EQ(source->oneShotCount(), 2);
    Step(2, kFrame);  // the first is over
    EXPECT_EQ(source->oneShotCount(), 1);
    Step(2, kFrame);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());  // the main clip was never touched
    EXPECT_EQ(Calls(), (Lines{"start 1 theme t=0 vol=1 pitch=1", "start 2 hit t=0 vol=1 pitch=1",
                              "start 3 hit t=0 vol=0.25 pitch=1", "stop 2", "stop 3"}));
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Logged("PlayOneShot without a clip"));

    // A clip that goes away stops what plays it.
    source->PlayOneShot(hit.get());
    hit.reset();
    music.reset();
    Step(1, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(NullAudioDevice::Installed()->voices().empty());
}

TEST_F(AudioTest, ActivationDecidesWhetherASourceMayPlay) {
    source->Play();
    source->PlayOneShot(hit.get());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(NullAudioDevice::Installed()->voices().empty());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Logged("cannot play while disabled"));

    source->playOnAwake = true;
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(hit.get());  // a new clip stops the old
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipTest, RefusesImpossibleShapesAndBadData) {
    EXPECT_EQ(AudioClip::Create("x", -1, 1, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 10, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 10, 1, 0), nullptr);
    auto clip = AudioClip::Create("tone", 4, 2, 8);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    const float frame[] = {0.5f, -0.5f, 1, -1};
    EXPECT_TRUE(clip->SetData(frame, 2));
    EXPECT_EQ(clip->data()[4], 0.5f);
    EXPECT_FALSE(clip->SetData(frame, 3));                             // runs past the end
    EXPECT_FALSE(clip->SetData(std::span<const float>(frame, 3), 0));  // not whole frames
}

TEST_F(AudioTest, ADeferredClipPlaysByItsLengthAndMakesItsSamplesOnceWhenFirstRead) {
    int made = 0;
    auto clip = AudioClip::CreateDeferred("later", 500, 1, 1000, [&made](std::span<float> out) {
        ++made;
        ASSERT_EQ(out.size(), 500u);
        out[0] = 0.25f;
    });
    ASSERT_NE(clip, nullptr);
    // The null device plays it through to its end by its length alone.
    source->SetClip(clip.get());
    source->Play();
    Step(4, kFrame);
    EXPECT_TRUE(source->isPlaying());
    Step(8, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(clip->samplesMade());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip->data()[0], 0.25f);
    EXPECT_EQ(clip->data().size(), 500u);
    EXPECT_EQ(made, 1);
    // Data written over a clip not yet made lands on the samples it would have had.
    auto other = AudioClip::CreateDeferred("other", 2, 1, 1000, [](std::span<float> out) { out[1] = 0.5f; });
    const float first = -0.5f;
    EXPECT_TRUE(other->SetData(std::span<const float>(&first, 1)));
    EXPECT_EQ(other->data(), (std::vector<float>{-0.5f, 0.5f}));
    EXPECT_EQ(AudioClip::CreateDeferred("x", -1, 1, 1000, {}), nullptr);
}

}  // namespace
