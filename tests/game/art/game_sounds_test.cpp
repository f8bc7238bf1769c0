/*
 * Measures the game's sounds as sample data, without playing them: the fixture builds all art, a
 * clip is loaded by name, and its length, loudness, peak and ends are worked out from its samples.
 * The first test holds each sound to its own range of seconds and to common loudness limits, and
 * the second looks at the point where a background track jumps from its end to its start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "game/art/art.h"
#include "tests/support/engine_fixture.h"

namespace {

class GameSoundsTest : public mf::test::EngineTest {
protected:
    GameSoundsTest() { Art::BuildAll(); }
    static engine::AudioClip* Clip(const std::string& name) {
        return engine::Resources::LoadAsset<engine::AudioClip>(Art::AudioPath(name));
    }
};

TEST_F(GameSoundsTest, EverySoundIsAudibleNeverClipsAndLastsAsLongAsItsMoment) {
    // The limits are in seconds and both ends are allowed.
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    // The three battle-start steps fit the opening animation; clicks and hits are short; jingles are jingles.
    for (const Case& c :
         {Case{"victory", 1.5f, 3}, Case{"defeat", 1.5f, 3}, Case{"battle_start_0", 0.2f, 0.7f},
          Case{"battle_start_1", 0.15f, 0.5f}, Case{"battle_start_2", 0.3f, 1},
          Case{"button_click", 0.03f, 0.15f}, Case{"hit", 0.05f, 0.3f}, Case{"shoot", 0.05f, 0.4f},
          Case{"explosion", 0.3f, 1.2f}, Case{"coin", 0.1f, 0.5f}, Case{"merge", 0.2f, 0.8f},
          Case{"GameBackground", 6, 30}, Case{"HomeBackground", 6, 30}}) {
        SCOPED_TRACE(c.name);
        const engine::AudioClip* clip = Clip(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        double sum = 0;
        float peak = 0;
        for (float v : clip->data()) {
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        // The maximum with 1 keeps an empty clip from dividing by zero; its level is then 0 and
        // the next check fails. For scale, a steady sine of amplitude 0.1 has a level of about
        // 0.07 and passes, one of 0.04 has about 0.028 and fails.
        const double rms = std::sqrt(sum / std::max<std::size_t>(1, clip->data().size()));
        EXPECT_GT(rms, 0.03) << "too quiet";
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_EQ(Clip("no_such_sound"), nullptr);
}

TEST_F(GameSoundsTest, BackgroundTracksLoopWithoutAClick) {
    for (const char* name : {"GameBackground", "HomeBackground"}) {
        SCOPED_TRACE(name);
        const engine::AudioClip* clip = Clip(name);
        ASSERT_NE(clip, nullptr);
        const auto& d = clip->data();
        ASSERT_GT(d.size(), 1000u);
        // Across the seam the wave moves no more than it does between two neighbouring samples anywhere.
        double typical = 0;
        for (std::size_t i = 1; i < d.size(); ++i)
            typical += std::fabs(d[i] - d[i - 1]);
        typical /= static_cast<double>(d.size() - 1);
        // When the track loops, the last sample is followed by the first, so their difference is
        // one more step of the wave. With an average step of 0.02, ends of 0.004 and -0.004 differ
        // by 0.008 and pass.
        EXPECT_LE(std::fabs(d.back() - d.front()), typical);
        EXPECT_LT(std::fabs(d.front()), 0.01f);
        EXPECT_LT(std::fabs(d.back()), 0.01f);
        // and the tune really plays up to the end: its last eighth of a second is not silence
        double tail = 0;
        const std::size_t last = static_cast<std::size_t>(clip->frequency() / 8);
        // Sums a quarter of a second that stops an eighth before the end: at 8000 samples a
        // second, the samples from size - 3000 up to size - 1000. The clip must hold at least
        // three eighths of a second, because the index is unsigned and would wrap below zero.
        for (std::size_t i = d.size() - last - clip->frequency() / 4; i < d.size() - last; ++i)
            tail += std::fabs(d[i]);
        EXPECT_GT(tail, 0);
    }
}

}  // namespace
