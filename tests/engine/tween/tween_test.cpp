/*
 * Checks single tweens on a stepped engine: start values, easing, loops, callbacks, clocks, kills
 * and the reuse of slots. FloatTo animates the fixture's value through a getter and a setter,
 * while the shortcut functions animate the transform of a shared object. Tweens are made between
 * steps and move during them, so a test creates one, steps by 0.1 and compares the result with a
 * sum done by hand. Handles are also used after their tween has ended, when calls on them must
 * have no effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweener;
using engine::Vector3;
namespace Tweens = engine::Tweens;

constexpr double kFrame = 0.1;

class TweenTest : public mf::test::EngineTest {
protected:
    void Frames(int n) { Step(n, kFrame); }
    // Must stay declared before transform, which is initialised from it. Members are built in
    // declaration order, after the base class.
    engine::GameObject* object = engine::GameObject::Create("target");
    engine::Transform& transform = object->transform();
    float value = 0;
    // No start value is passed. The tween reads it through the getter when it starts, so a write
    // to value before then moves the starting point.
    Tweener FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenTest, PlaysFromTheFrameItIsMadeWithOutQuadByDefaultAndKillsItselfAtTheEnd) {
    int starts = 0, completes = 0, kills = 0;
    Tweener t =
        FloatTo(1, 1).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_EQ(value, 0) << "nothing happens before the tween update";
    Frames(5);
    // 1 − (1 − 0.5)² = 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-5f) << "OutQuad at half time";
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
    Frames(5);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t) << "a complete tween kills itself";
    t.Restart();  // a dead handle is a harmless no-op
    Frames(2);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsAfterItsDelay) {
    Tweener t = FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3);
    EXPECT_EQ(value, 0) << "still waiting";
    value = 4;  // changed during the delay: the tween starts from here
    // The delay ends at 0.5, so the tween reads 4 here and has not yet moved. Half way through it
    // stands at 4 + (10 − 4) × 0.5 = 7.
    Frames(2);
    EXPECT_NEAR(value, 4, 1e-5f);
    Frames(5);
    EXPECT_NEAR(value, 7, 1e-4f);
    Frames(5);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float afterOneAndAHalf;  // loops of one second, linear from 0 to 1
        float atEnd;
    } cases[] = {
        {LoopType::Restart, 0.5f, 1.0f}, {LoopType::Yoyo, 0.5f, 0.0f}, {LoopType::Incremental, 1.5f, 2.0f}};
    // At 1.5 Restart is half way up again and Yoyo half way down, so both read 0.5 and the end
    // value tells them apart. Incremental stacks the second loop on the first: 1 + 0.5, then 2.
    for (const Case& c : cases) {
        // The tween takes its start from value, so the result of the case before has to be
        // cleared.
        value = 0;
        // Lives for one pass of the loop, so the tween whose callback refers to it must be
        // finished by the end of that pass; the 20 frames see to it.
        int steps = 0;
        Tweener t = FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        Frames(15);
        EXPECT_NEAR(value, c.afterOneAndAHalf, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(t.CompletedLoops(), 1);
        Frames(5);
        EXPECT_NEAR(value, c.atEnd, 1e-5f) << static_cast<int>(c.type);
        // The last loop counts as a step too.
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(t);
    }
}

TEST_F(TweenTest, CompleteIgnoresEndlessLoopsAndKillCompleteFinishesFirst) {
    int completes = 0;
    Tweener endless =
        FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frames(25);
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "half way through the third loop, which runs forwards";
    endless.Complete();
    EXPECT_TRUE(endless) << "an endless tween cannot complete";
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // With no end to finish at, this acts as a plain kill and the completion callback does not
    // run.
    endless.Kill(true);
    EXPECT_FALSE(endless);
    EXPECT_EQ(completes, 0);

    float other = 0;
    Tweener plain = FloatTo(1, 1);
    Tweener killed =
        Tweens::To([&] { return other; }, [&](float v) { other = v; }, 5, 1).OnComplete([&] { ++completes; });
    // plain sets out from the 0.5 left by the endless tween, so 0.3 later it is at 0.5 + 0.5 ×
    // 0.51 = 0.755.
    Frames(3);
    plain.Kill();
    killed.Kill(true);
    EXPECT_LT(value, 1) << "a plain kill leaves the value where it was";
    EXPECT_EQ(other, 5) << "Kill(true) sets the end value";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(plain);
    EXPECT_FALSE(killed);
}

TEST_F(TweenTest, KeptTweensCanBeReplayedAndHandlesToRecycledSlotsStayQuiet) {
    Tweener kept = FloatTo(1, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(5);
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_TRUE(kept);
    // Puts back the start value 0 at once, before a frame has run. Two frames later 0.2 / 0.5 =
    // 0.4.
    kept.Restart();
    EXPECT_EQ(value, 0);
    Frames(2);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
    kept.Kill();

    // The next tween takes over the slot; the old handle must not reach it.
    Frames(1);
    float other = 0;
    Tweener next = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1);
    // The index is the same, so an id must tell the two tweens apart by more than that, or the
    // Pause and Kill below would stop next.
    EXPECT_EQ(next.id().index, kept.id().index);
    kept.Pause();
    kept.Kill();
    EXPECT_TRUE(next.IsPlaying());
    Frames(10);
    EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0;
    // Neither handle is kept in this test; the tweens play on without one.
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    FloatTo(1, 1).SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    engine::Time::SetTimeScale(2);
    // The scaled tween gains 2 × 0.1 × 2 = 0.4, the unscaled one a plain 0.2 on top of its 0.5.
    Frames(2);
    EXPECT_NEAR(scaled, 0.4f, 1e-5f);
    EXPECT_NEAR(value, 0.7f, 1e-5f);
}

TEST_F(TweenTest, OwnTimeScaleAndPause) {
    Tweener t = FloatTo(1, 1).SetEase(Ease::Linear).SetTimeScale(2);
    Frames(2);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
    t.Pause();
    Frames(2);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
    t.Play();
    // 0.4 + 0.3 × 2 = 1, which leaves no room for time gained during the pause.
    Frames(3);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutTouchingIt) {
    int completes = 0, kills = 0;
    Tweener t =
        Tweens::DOLocalMoveX(transform, 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_EQ(t.target(), &transform);
    Frames(2);
    engine::Destroy(object);
    Frames(2);  // a use of the destroyed transform would trip the address sanitizer
    EXPECT_FALSE(t);
    // Losing the target counts as a kill, not as a completion.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);

    // A link ties a getter/setter tween to an object's life as well.
    engine::GameObject* owner = engine::GameObject::Create("owner");
    Tweener linked = FloatTo(1, 1).SetLink(owner);
    // The owner goes before the tween's first frame, so value is not written at all.
    engine::DestroyImmediate(owner);
    Frames(1);
    EXPECT_FALSE(linked);
    EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    engine::GameObject* other = engine::GameObject::Create("other");
    Tweener a = Tweens::DOScale(transform, 2, 1);
    Tweener b = Tweens::DOLocalMoveY(transform, 3, 1);
    Tweener c = Tweens::DOScale(other->transform(), 2, 1);
    Frames(1);
    // The result counts the tweens affected. Scale and move on one transform share it as their
    // target, so a and b match and c does not.
    EXPECT_EQ(Tweens::DOComplete(&transform), 2);
    EXPECT_EQ(transform.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(transform.localPosition().y, 3);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    Tweener d = Tweens::DOScale(transform, 5, 1);
    // One match shows that the completed a and b are no longer counted.
    EXPECT_EQ(Tweens::DOKill(&transform), 1);
    EXPECT_FALSE(d);
    EXPECT_TRUE(c) << "another object's tween is left alone";
    EXPECT_EQ(Tweens::DOKill(nullptr), 0);
}

TEST_F(TweenTest, FromRelativeAndIntegers) {
    transform.SetLocalPosition({1, 0, 0});
    // From swaps the ends: the given 5 becomes the start and the current 1 the end, so half way is
    // 5 + (1 − 5) × 0.5 = 3.
    Tweens::DOLocalMoveX(transform, 5, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(transform.localPosition().x, 5) << "From sets the from value at once";
    Frames(5);
    EXPECT_NEAR(transform.localPosition().x, 3, 1e-5f);
    Frames(5);
    EXPECT_EQ(transform.localPosition().x, 1);

    Tweens::DOLocalMoveY(transform, 2, 1).SetRelative();
    // 10 + 2 = 12, although y was different when the tween was made.
    transform.SetLocalPosition({1, 10, 0});  // the offset applies to the value at the start
    Frames(10);
    EXPECT_EQ(transform.localPosition().y, 12);

    int shown = 0;
    // Records the setter's calls. The repeated 2 shows that it also runs in a frame where the
    // rounded value stays the same.
    std::vector<int> seen;
    Tweens::To([&] { return shown; },
               [&](int v) {
                   shown = v;
                   seen.push_back(v);
               },
               4, 0.5f)
        .SetEase(Ease::Linear);
    Frames(5);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3, 4})) << "0.8, 1.6, 2.4, 3.2, 4 to the nearest";
}

TEST_F(TweenTest, JumpsRiseAndFallOncePerJump) {
    transform.SetPosition({0, 1, 0});
    Tweener jump = Tweens::DOJump(transform, {4, 3, 8}, 2, 2, 1);
    Frames(2);  // t = 0.2: first jump at 0.4 of its way up and down (4 × 0.4 × 0.6 = 0.96)
    // No ease is set, yet x moves evenly, 4 × 0.2 = 0.8; OutQuad would give 4 × 0.36 = 1.44.
    // Height is the straight line, 1 + 2 × 0.2 = 1.4, plus the arc scaled by the jump height 2.
    EXPECT_NEAR(transform.position().x, 0.8f, 1e-4f);
    EXPECT_NEAR(transform.position().z, 1.6f, 1e-4f);
    EXPECT_NEAR(transform.position().y, 1.4f + 2 * 0.96f, 1e-4f);
    Frames(3);  // t = 0.5: landed between the jumps, on the straight line from 1 to 3
    EXPECT_NEAR(transform.position().y, 2.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(transform.position(), Vector3(4, 3, 8));
    EXPECT_FALSE(jump);
}

TEST_F(TweenTest, EulerRotationsTakeTheShortWay) {
    transform.SetLocalEulerAngles({0, 0, 350});
    Tweens::DOLocalRotate(transform, {0, 0, 10}, 1).SetEase(Ease::Linear);
    auto angleTo = [&](float degrees) {
        // remainder brings the difference into −180 .. 180, so an angle of 359.999 is −0.001 away
        // from 0 and not almost a full turn.
        return std::remainder(transform.localEulerAngles().z - degrees, 360.0f);
    };
    Frames(5);
    EXPECT_NEAR(angleTo(0), 0, 1e-3f) << "through 0, not back through 180";
    Frames(5);
    EXPECT_NEAR(angleTo(10), 0, 1e-3f);
}

// Components keep colours, alphas and volumes as accessors or as public fields; fades take either.
struct ColourField {
    // Unequal channels make it visible if a fade touches more than the alpha.
    engine::Color color{0.5f, 0.25f, 1, 1};
};
struct VolumeField {
    float volume = 1;
};
// An IAlphaTarget reference does not show by its type that a component is behind it. With both
// bases here, the test can check that the tween finds the component.
class Fader : public engine::Component, public engine::IAlphaTarget {
public:
    float a = 1;
    float alpha() const override { return a; }
    void SetAlpha(float next) override { a = next; }
};

TEST_F(TweenTest, FadesReachColoursAlphasAndVolumes) {
    // These two are plain locals, not engine objects whose destruction a tween could notice, so
    // they must outlive their tweens. The ten frames below run all of them to the end.
    ColourField sprite;
    VolumeField source;
    Fader* fader = object->AddComponent<Fader>();
    engine::IAlphaTarget& viaInterface = *fader;
    Tweens::DOFade(sprite, 0, 1).SetEase(Ease::Linear);
    Tweens::DOVolume(source, 0.5f, 1).SetEase(Ease::Linear);
    Tweener faded = Tweens::DOFade(viaInterface, 0, 1).SetEase(Ease::Linear);
    EXPECT_EQ(faded.target(), fader) << "an interface target that is an engine object binds the tween to it";
    Frames(5);
    EXPECT_EQ(sprite.color, engine::Color(0.5f, 0.25f, 1, 0.5f)) << "only the alpha moves";
    EXPECT_NEAR(source.volume, 0.75f, 1e-5f);
    EXPECT_NEAR(fader->a, 0.5f, 1e-5f);
    // The fade on sprite has 0.5 left as well, so both tweens end in the same frame and agree on
    // alpha 0.
    Tweens::DOColor(sprite, engine::Color(0, 0, 0, 0), 0.5f);
    Frames(5);
    EXPECT_EQ(sprite.color, engine::Color(0, 0, 0, 0));
}

TEST_F(TweenTest, CallbacksThatThrowAreLoggedAndOthersGoOn) {
    AllowCaughtExceptions();
    FloatTo(1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    float other = 0;
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.1f);
    Frames(1);
    EXPECT_TRUE(Logged("boom"));
    EXPECT_EQ(other, 1);
    // The tween whose callback threw is removed like any other finished one.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensMadeByATweenCallbackStartNextFrame) {
    float chained = 0;
    FloatTo(1, 0.1f).OnComplete([&] {
        // The inner lambdas refer to the test's own chained, so they stay valid after the callback
        // that made them is gone.
        Tweens::To([&] { return chained; }, [&](float v) { chained = v; }, 1, 0.2f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(chained, 0);
    Frames(1);
    EXPECT_NEAR(chained, 0.5f, 1e-5f);
}

TEST_F(TweenTest, HandlesOutliveTheirEngine) {
    Tweener t = FloatTo(1, 1);
    Restart();  // a new engine: the old tweens are gone with the old one
    EXPECT_FALSE(t);
    t.Kill(true);
    t.Restart();
    // A dead handle answers with 0.
    EXPECT_EQ(t.Duration(), 0);
    Tweener fresh = FloatTo(2, 1);
    // Ids must differ across engines too, or the old handle would control the fresh tween.
    EXPECT_NE(t.id(), fresh.id());
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, TheSlotPoolStopsGrowingInASteadyState) {
    // A tween of 0.25 needs three frames of 0.1, so about 3 × 20 = 60 are alive at once. The first
    // 30 frames let the pool reach its working size.
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < 20; ++i)
            Tweens::DOScale(transform, 1.0f + static_cast<float>(i), 0.25f);
        Frames(1);
    }
    const int pool = engine().Service<engine::TweenManager>().PoolSize();
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < 20; ++i)
            Tweens::DOScale(transform, 1.0f + static_cast<float>(i), 0.25f);
        Frames(1);
    }
    EXPECT_EQ(engine().Service<engine::TweenManager>().PoolSize(), pool);
    // Three generations of 20 in play, with room for one more while slots change hands.
    EXPECT_LE(pool, 20 * 4);
}

}  // namespace
