/*
 * Checks tween sequences by stepping an engine in short fixed frames and comparing values with a
 * timeline worked out by hand. Linear tweens write into the shared slots of v, so a slot's value
 * is the progress of its part, while callback counters show what ran and how often. A sequence is
 * put together before the first step, because it refuses additions once it has started. A handle
 * tests true while its tween or sequence lives and false after it has finished or been killed, and
 * the tests use this to detect the end of play.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tweener;
using engine::Vector3;
namespace Tweens = engine::Tweens;

constexpr double kFrame = 0.1;

class SequenceTest : public mf::test::EngineTest {
protected:
    void Frames(int n) { Step(n, kFrame); }
    // The lambdas made by Track hold this and use v later, during the steps, so the slots belong
    // to the fixture and outlive the statement that builds a sequence.
    std::array<float, 8> v{};
    // A linear tween of v[i] from 0 to 1: its value tells how far into it the sequence has played.
    Tweener Track(int i, float duration) {
        return Tweens::To([this, i] { return v[i]; }, [this, i](float x) { v[i] = x; }, 1, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
    Sequence s = Tweens::NewSequence()
                     .Append(Track(0, 1))            // 0 .. 1
                     .Join(Track(1, 0.5f))           // 0 .. 0.5
                     .AppendInterval(0.5f)           // the end moves to 1.5
                     .Append(Track(2, 1))            // 1.5 .. 2.5
                     .Join(Track(3, 0.5f))           // with the tween added last, not the interval: 1.5 .. 2
                     .Insert(0.25f, Track(4, 0.5f))  // 0.25 .. 0.75
                     .Insert(3, Track(5, 1));        // 3 .. 4, the sequence grows to 4
    // The last insert sets the end, 3 + 1 = 4, and the stretch from 2.5 to 3 stays empty.
    EXPECT_FLOAT_EQ(s.Duration(), 4);

    Frames(5);  // 0.5
    EXPECT_NEAR(v[0], 0.5f, 1e-5f);
    EXPECT_NEAR(v[1], 1, 1e-5f);
    // Started at 0.25 and 0.5 long, so (0.5 − 0.25) / 0.5 = 0.5.
    EXPECT_NEAR(v[4], 0.5f, 1e-5f);
    EXPECT_EQ(v[2], 0);
    EXPECT_EQ(v[3], 0);
    Frames(15);  // 2.0
    EXPECT_EQ(v[0], 1);
    EXPECT_NEAR(v[2], 0.5f, 1e-5f);
    // A tween that has ended holds its exact end value. Values on the way carry the rounding of
    // summed 0.1 steps and need a tolerance.
    EXPECT_EQ(v[3], 1);
    EXPECT_EQ(v[5], 0);
    Frames(15);  // 3.5
    EXPECT_EQ(v[2], 1);
    EXPECT_NEAR(v[5], 0.5f, 1e-5f);
    EXPECT_TRUE(s);
    Frames(5);  // 4.0
    EXPECT_EQ(v[5], 1);
    EXPECT_FALSE(s);
}

TEST_F(SequenceTest, PrependsMoveEverythingLater) {
    int calls = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Track(0, 1))
                     .Prepend(Track(1, 0.5f))  // B 0 .. 0.5, A 0.5 .. 1.5
                     .PrependInterval(0.5f)    // B 0.5 .. 1, A 1 .. 2
                     .AppendCallback([&] { ++calls; });
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Frames(5);
    // At 0.5 the prepended tween is only just reached, because PrependInterval pushed back both
    // tweens already there.
    EXPECT_EQ(v[1], 0);
    Frames(5);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[0], 0);
    Frames(5);
    EXPECT_NEAR(v[0], 0.5f, 1e-5f);
    EXPECT_EQ(calls, 0);
    Frames(5);
    EXPECT_EQ(calls, 1);
    // Frames past the end would reveal a callback that fired again.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, EachNestedTweenReadsItsStartWhenReachedEvenWithinOneLongFrame) {
    engine::Transform& t = engine::GameObject::Create("dot")->transform();
    auto chain = [&] {
        return Tweens::NewSequence()
            .Append(Tweens::DOScale(t, 1.1f, 0.1f).SetEase(Ease::Linear))
            .Append(Tweens::DOScale(t, 0.925f, 0.1f).SetEase(Ease::Linear))
            .Append(Tweens::DOScale(t, 1.0f, 0.1f).SetEase(Ease::Linear));
    };
    chain();
    // 0.1 + 0.1 leaves 0.05 for the third tween, half its length: 0.925 + (1 − 0.925) × 0.5 =
    // 0.9625.
    Step(1, 0.25);  // through the first two and half way into the third, which starts from 0.925
    EXPECT_NEAR(t.localScale().x, 0.9625f, 1e-5f);

    // Starting away from the end value 1 makes the jump visible. No frame is stepped after this,
    // so the first chain, still 0.05 short of its end, does not interfere.
    t.SetLocalScale({2, 2, 2});
    int nestedCompletes = 0, internalCalls = 0;
    Sequence s = chain().AppendCallback([&] { ++internalCalls; });
    Sequence withCallbacks = Tweens::NewSequence().AppendCallback([&] { ++internalCalls; }).AppendInterval(1);
    Tweener last = Tweens::DOLocalMoveX(t, 3, 0.1f).OnComplete([&] { ++nestedCompletes; });
    // Appending through the handle is still allowed here, as s has not been stepped yet.
    s.Append(last);
    s.Complete();
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(t.localPosition().x, 3);
    EXPECT_EQ(nestedCompletes, 1) << "a nested tween's own callbacks run on a jump";
    EXPECT_EQ(internalCalls, 0) << "the sequence's callbacks do not, unless asked for";
    EXPECT_FALSE(s);
    EXPECT_FALSE(last);
    withCallbacks.Complete(true);
    EXPECT_EQ(internalCalls, 1);
}

TEST_F(SequenceTest, LoopsRestartFromTheStartValuesOrPlayBackwards) {
    int calls = 0;
    Sequence restart = Tweens::NewSequence()
                           .Append(Track(0, 1))
                           .AppendCallback([&] { ++calls; })
                           .SetLoops(3, LoopType::Restart);
    // 1.5 is half way into the second loop, so the callback at 1 has been passed once.
    Frames(15);
    EXPECT_NEAR(v[0], 0.5f, 1e-5f);
    EXPECT_EQ(calls, 1);
    Frames(15);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(restart);

    calls = 0;
    Sequence yoyo = Tweens::NewSequence()
                        .Append(Track(1, 1))
                        .AppendCallback([&] { ++calls; })
                        .SetLoops(2, LoopType::Yoyo);
    // The forward pass ends at 1 and the backward pass sets out from there, so the callback is met
    // twice around that moment, and v[1] has fallen from 1 to 0.5 by 1.5.
    Frames(15);
    EXPECT_NEAR(v[1], 0.5f, 1e-5f) << "on the way back";
    EXPECT_EQ(calls, 2) << "the callback at the end is passed once each way";
    Frames(5);
    EXPECT_EQ(v[1], 0);
    EXPECT_FALSE(yoyo);
}

TEST_F(SequenceTest, NestedTweensFollowTheirSequencesClock) {
    // Nested: its own loops and clock are ignored; the unscaled sequence drives it while the game is paused.
    Tweener nested = Track(0, 1).SetLoops(3).SetUpdate(false);
    Sequence unscaled = Tweens::NewSequence().Append(nested).SetUpdate(true);
    Sequence scaled = Tweens::NewSequence().Append(Track(1, 1).SetUpdate(true));
    EXPECT_TRUE(nested.IsNested());
    // The nested tween counts as one pass of 1, not as 3 × 1.
    EXPECT_FLOAT_EQ(unscaled.Duration(), 1);
    engine::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_NEAR(v[0], 0.5f, 1e-5f);
    EXPECT_EQ(v[1], 0) << "a scaled sequence stands still, whatever its tweens say";

    // A kill or a pause that took effect would leave v[0] at 0.5. Instead the sequence carries the
    // tween on to 1.
    nested.Kill();
    nested.Complete();
    nested.Pause();
    Frames(5);
    EXPECT_EQ(v[0], 1) << "controls on a nested tween do nothing";
    EXPECT_FALSE(unscaled);
    EXPECT_FALSE(nested);
    EXPECT_TRUE(scaled);
}

TEST_F(SequenceTest, EndlessSequencesIgnoreCompleteAndKillTakesTheirTweens) {
    Tweener inner = Track(0, 1);
    Sequence endless = Tweens::NewSequence().Append(inner).SetLoops(-1);
    Frames(3);
    endless.Complete();
    EXPECT_TRUE(endless);
    EXPECT_NEAR(v[0], 0.3f, 1e-5f);
    // The argument asks for completion first, which an endless sequence cannot do, so v[0] stays
    // at 0.3 while the kill itself goes ahead.
    endless.Kill(true);
    EXPECT_FALSE(endless);
    EXPECT_FALSE(inner);
    Frames(3);
    EXPECT_NEAR(v[0], 0.3f, 1e-5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, AStartedSequenceOrAnAddedTweenCannotBeChanged) {
    Tweener a = Track(0, 1);
    Sequence s = Tweens::NewSequence().Append(a);
    Sequence other = Tweens::NewSequence().Append(a);  // already nested
    // The refused tween adds no time to other and keeps its place in s.
    EXPECT_FLOAT_EQ(other.Duration(), 0);
    Frames(1);
    s.Append(Track(1, 1));
    EXPECT_TRUE(Logged("has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
}

TEST_F(SequenceTest, ANestedTweenWhoseObjectDiesDropsOutAndTheRestPlaysOn) {
    engine::GameObject* doomed = engine::GameObject::Create("doomed");
    Sequence s = Tweens::NewSequence().Append(Tweens::DOScale(doomed->transform(), 3, 1)).Join(Track(0, 1));
    Frames(3);
    // At 0.3 both tweens are under way. Losing one must not change the timing, so seven more
    // frames still end the sequence at 1.
    engine::DestroyImmediate(doomed);
    Frames(7);  // touching the destroyed transform would trip the address sanitizer
    EXPECT_EQ(v[0], 1);
    EXPECT_FALSE(s);
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsItThere) {
    int completes = 0, kills = 0;
    // Declared before the chain because the callback captures s by reference and uses it later,
    // during Step.
    Sequence s = Tweens::NewSequence();
    s.Append(Track(0, 0.5f))
        .AppendCallback([&s] { s.Kill(); })
        .Append(Track(1, 0.5f))
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    // The limit on frame time is raised to 2 so that the whole step counts and would reach the
    // second tween if the kill did not stop play at 0.5.
    engine::Time::SetMaximumDeltaTime(2);
    Step(1, 2.0);  // one long frame that would run the whole timeline
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 0) << "nothing after the kill";
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(s);
}

TEST_F(SequenceTest, GotoJumpsBothWaysWithoutSequenceCallbacks) {
    int calls = 0;
    Sequence s =
        Tweens::NewSequence().Append(Track(0, 1)).AppendCallback([&] { ++calls; }).Append(Track(1, 1));
    // Called with the time alone, Goto leaves the sequence paused; the true passed below lets it
    // play. The callback at 1 lies between the two positions and is skipped in both directions.
    s.Goto(1.5f);
    EXPECT_EQ(v[0], 1);
    EXPECT_NEAR(v[1], 0.5f, 1e-5f);
    EXPECT_FALSE(s.IsPlaying());
    s.Goto(0.25f, true);
    EXPECT_NEAR(v[0], 0.25f, 1e-5f);
    EXPECT_EQ(v[1], 0) << "going back puts the later tween back to its start";
    EXPECT_EQ(calls, 0);
    // 0.25 + 1 = 1.25, so ordinary play passes the callback at 1.
    Frames(10);
    EXPECT_EQ(calls, 1) << "played on from there";
}

TEST_F(SequenceTest, SequencesNestInSequences) {
    Sequence inner = Tweens::NewSequence().Append(Track(1, 0.5f)).Append(Track(2, 0.5f));
    Sequence outer = Tweens::NewSequence().Append(Track(0, 1)).Append(inner);
    // The inner sequence is placed as one block of 0.5 + 0.5 after the first tween, so its second
    // tween starts at 1.5 on the outer timeline.
    EXPECT_FLOAT_EQ(outer.Duration(), 2);
    Frames(15);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 1);
    EXPECT_NEAR(v[2], 0, 1e-5f) << "just starting";
    Frames(3);
    // 0.3 into a tween of 0.5 is 0.6.
    EXPECT_NEAR(v[2], 0.6f, 1e-5f);
    Frames(2);
    EXPECT_EQ(v[2], 1);
    EXPECT_FALSE(outer);
    EXPECT_FALSE(inner);
}

}  // namespace
