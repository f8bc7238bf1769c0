/*
 * Covers the small visual and collection helpers: number texts, digests, alpha fades, camera
 * fitting, random picks, Bezier curves and ready-made animations. The plain calculations are
 * tested without an engine, while fixtures based on EngineTest supply the scene objects and the
 * frame loop for the rest. Animation tests advance time with Step and set the time scale to 0 to
 * tell tweens on unscaled time, which keep running, from those on game time, which stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/animation_encapsulation.h"
#include "game/foundation/collection_helper.h"
#include "game/foundation/drovane/bezier.h"
#include "game/foundation/vert_minus_camera_fov.h"
#include "game/foundation/zorvan_util.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Vector3;

TEST(ZorvanUtil, FormatsCountsCompactly) {
    // Shortening starts at 10000 and cuts the rest off, so 12345 becomes 12K. Negative numbers are
    // left in full, however large.
    const struct {
        int value;
        const char* text;
    } ints[] = {{0, "0"},       {9999, "9999"},     {10000, "10K"},
                {12345, "12K"}, {-50000, "-50000"}, {2147483647, "2147483K"}};
    for (const auto& c : ints)
        EXPECT_EQ(ZorvanUtil::FormatString(c.value), c.text) << c.value;

    // A float is turned into a whole number before it is formatted, so -0.5 gives 0 without a
    // sign. Values beyond the int range stop at 2147483647, and NaN counts as 0.
    const struct {
        float value;
        const char* text;
    } floats[] = {{9999.9f, "9999"},  // the fraction goes first
                  {12345.9f, "12K"},
                  {-0.5f, "0"},
                  {1e20f, "2147483K"},  // clamped rather than undefined
                  {std::numeric_limits<float>::quiet_NaN(), "0"}};
    for (const auto& c : floats)
        EXPECT_EQ(ZorvanUtil::FormatString(c.value), c.text) << c.value;
}

TEST(ZorvanUtil, DigestsAndBase64OverUtf8) {
    EXPECT_EQ(ZorvanUtil::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ZorvanUtil::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ZorvanUtil::Md5Sum("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    // The digest is taken over the two UTF-8 bytes of the letter, so the result depends on the
    // encoding of the text.
    EXPECT_EQ(ZorvanUtil::Md5Sum("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");  // é

    // A hex escape takes in every hex digit that follows it. These end where they should because l
    // and r are not hex digits; a letter such as a or e there would need a split literal.
    const std::string text = "h\xC3\xA9llo w\xC3\xB6rld";
    EXPECT_EQ(ZorvanUtil::Base64Encode(text), "aMOpbGxvIHfDtnJsZA==");
    EXPECT_EQ(ZorvanUtil::Base64Decode("aMOpbGxvIHfDtnJsZA=="), text);
    EXPECT_THROW(ZorvanUtil::Base64Decode("not base64!"), std::invalid_argument);
    // The Try form reports bad input as an empty result instead of throwing.
    EXPECT_FALSE(ZorvanUtil::TryBase64Decode("a*b"));
}

// Has alpha() and SetAlpha() but no color member, and so shows that ZorvanUtil::SetAlpha also
// accepts targets of this shape.
struct Group {
    float a = 1;
    float alpha() const { return a; }
    void SetAlpha(float next) { a = next; }
};

class ZorvanUtilScene : public mf::test::EngineTest {};

TEST_F(ZorvanUtilScene, SetAlphaKeepsTheColourAndSkipsAbsentTargets) {
    auto* painted = engine::GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    painted->color = Color(0.2f, 0.4f, 0.6f, 1);
    ZorvanUtil::SetAlpha(painted, 0.25f);
    EXPECT_EQ(painted->color, Color(0.2f, 0.4f, 0.6f, 0.25f));
    Group group;
    ZorvanUtil::SetAlpha(&group, 0.5f);
    EXPECT_EQ(group.a, 0.5f);

    // The cast gives the null pointer a target type, which a bare nullptr would not.
    ZorvanUtil::SetAlpha(static_cast<engine::SpriteRenderer*>(nullptr), 0.5f);
    // A Ref can tell that its object is gone. The raw pointer painted would dangle after the next
    // line and must not be used again.
    engine::Ref<engine::SpriteRenderer> gone(painted);
    engine::DestroyImmediate(&painted->gameObject());
    ZorvanUtil::SetAlpha(gone, 0.5f);  // a destroyed target is absent too
}

TEST_F(ZorvanUtilScene, ParticleFadeDrivesBothAlphaKeysOnUnscaledTime) {
    auto* ps = engine::GameObject::Create("fx")->AddComponent<engine::ParticleSystem>();
    engine::Tweener fade = Drovane::ZorvanUtil::DoFade(ps, 0.2f, 1).SetEase(engine::Ease::Linear);
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
    engine::Time::SetTimeScale(0);
    Step(5, 0.1);
    // Half of the one-second fade from 1 to 0.2 has passed: 1 - 0.8 * 0.5 = 0.6. Start, middle and
    // end of the particle's life agree only if both alpha keys were changed together.
    for (float at : {0.0f, 0.5f, 1.0f})
        EXPECT_NEAR(ps->colorOverLifetime.color.Evaluate(at).a, 0.6f, 1e-5f) << at;
    EXPECT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f).r, 1);
    Step(5, 0.1);
    EXPECT_NEAR(ps->colorOverLifetime.color.Evaluate(1).a, 0.2f, 1e-6f);
    // A finished tween turns its handle false; fading a null particle system gives such an empty
    // handle from the start.
    EXPECT_FALSE(fade);
    EXPECT_FALSE(Drovane::ZorvanUtil::DoFade(nullptr, 0, 1));
}

TEST_F(ZorvanUtilScene, AdjustFieldOfViewFitsTheScreen) {
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    // An unlikely starting value, so that a call that wrote nothing would not pass for a result of
    // 60.
    camera->fieldOfView = 1;
    engine::Screen::SetResolution(1080, 1920);
    VertMinusCameraFOV::AdjustFieldOfView(camera, 60, 1080, 1920);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-4f);
    // The width-to-height ratio rises from 0.5625 to 0.75, so the tangent of the half angle
    // shrinks by the factor 0.75: tan 30° * 0.75 = 0.433, a half angle of about 23.4°.
    engine::Screen::SetResolution(1536, 2048);
    VertMinusCameraFOV::AdjustFieldOfView(camera, 60, 1080, 1920);
    EXPECT_NEAR(camera->fieldOfView, 46.826449f, 1e-3f);
    VertMinusCameraFOV::AdjustFieldOfView(nullptr, 60, 1080, 1920);
}

TEST(CollectionHelper, GetRandomValuesKeepsListOrder) {
    const std::vector<int> three{1, 2, 3};
    EXPECT_EQ(CollectionHelper::GetRandomValues(three, 3), three);
    // Asking for more than the list holds still gives the requested size: two default values come
    // first, then the three elements in order.
    EXPECT_EQ(CollectionHelper::GetRandomValues(three, 5), (std::vector<int>{0, 0, 1, 2, 3}))
        << "every element, the first slots left empty";
    EXPECT_TRUE(CollectionHelper::GetRandomValues(three, 0).empty());

    const std::vector<int> list{10, 20, 30, 40, 50};
    std::map<int, int> picked;
    // Each seed gives a repeatable pick. Over 200 of them every element should turn up, and the
    // map gains a key only for values that were really picked.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<int> two = CollectionHelper::GetRandomValues(list, 2);
        ASSERT_EQ(two.size(), 2u);
        // The list ascends, so a strict less-than proves both that no element was taken twice and
        // that the order was kept.
        EXPECT_LT(two[0], two[1]) << "distinct and in list order";
        ++picked[two[0]];
        ++picked[two[1]];
    }
    EXPECT_EQ(picked.size(), list.size()) << "every element gets its turn";
}

TEST(CollectionHelper, ExtremesSamplesMapsAndPaths) {
    struct Unit {
        int id;
        float hp;
    };
    // Ids 2 and 4 share the lowest hp and ids 3 and 5 the highest, so the result shows which of
    // two equals wins.
    const std::vector<Unit> units{{1, 5}, {2, 3}, {3, 9}, {4, 3}, {5, 9}};
    EXPECT_EQ(CollectionHelper::Min(units, [](const Unit& u) { return u.hp; }).id, 2)
        << "earliest of the ties";
    EXPECT_EQ(CollectionHelper::Max(units, [](const Unit& u) { return u.hp; }).id, 3);
    EXPECT_THROW(CollectionHelper::Min(std::vector<Unit>{}, [](const Unit& u) { return u.hp; }),
                 std::invalid_argument);

    // The same number picks the same element. Comparing addresses also shows that the result
    // refers into the list and is not a copy.
    EXPECT_EQ(&CollectionHelper::GetRandomValue(units, 42u), &CollectionHelper::GetRandomValue(units, 42u));
    EXPECT_THROW(CollectionHelper::GetRandomValue(std::vector<int>{}), std::invalid_argument);

    const std::map<std::string, int> levels{{"a", 1}, {"b", 3}, {"c", 3}};
    EXPECT_EQ(CollectionHelper::FindAll(levels, [](int v) { return v == 3; }),
              (std::map<std::string, int>{{"b", 3}, {"c", 3}}));
    EXPECT_TRUE(CollectionHelper::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_FALSE(CollectionHelper::IsNullOrEmpty(units));

    const std::vector<Vector3> path{{0, 0, 0}, {3, 4, 0}, {3, 4, 2}};
    // The two legs measure 5, from sides 3 and 4, and 2.
    EXPECT_FLOAT_EQ(CollectionHelper::GetPathLength(path), 7);
    EXPECT_EQ(CollectionHelper::GetPathLength({}), 0);
}

TEST(Bezier, CurvesPassThroughTheirEnds) {
    // The two middle arguments are offsets from the ends: (1,2) is added to the start, and (0,2)
    // to the end (4,0), which puts the third control point at (4,2).
    Drovane::GetBezierPoint curve({0, 0, 0}, {1, 2, 0}, {0, 2, 0}, {4, 0, 0});
    EXPECT_EQ(curve.GetPoint(0), Vector3(0, 0, 0));
    EXPECT_EQ(curve.GetPoint(1), Vector3(4, 0, 0));
    // Control points (0,0), (1,2), (4,2), (4,0): at t = 0.5 the cubic is (P0 + 3 P1 + 3 P2 + P3) / 8.
    const Vector3 mid = curve.GetPoint(0.5f);
    EXPECT_FLOAT_EQ(mid.x, 19.0f / 8);
    EXPECT_FLOAT_EQ(mid.y, 1.5f);

    // ChangePoint stores the new points but leaves the derived coefficients alone. Code that reads
    // b3 before the next GetPoint therefore sees the old curve.
    curve.ChangePoint({1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {5, 5, 5});
    EXPECT_EQ(curve.p3, Vector3(5, 5, 5));
    EXPECT_EQ(curve.b3, Vector3(4, 0, 0)) << "the coefficients wait for the next GetPoint";
    EXPECT_EQ(curve.GetPoint(1), Vector3(5, 5, 5));
    EXPECT_EQ(curve.GetPoint(0), Vector3(1, 1, 1));

    // Four samples fall at t = 0.25, 0.5, 0.75 and 1, so the list holds the end point but not the
    // start.
    const std::vector<Vector3> list = Drovane::Bezier::GetBezierList({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 4);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.front(),
              Drovane::Bezier::CalculateCubicBezierPoint(0.25f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}));
    EXPECT_EQ(list.back(), Vector3(2, 0, 0));
    // With three points the curve is quadratic: at 0.5 the weights are 1/4, 1/2 and 1/4, so x =
    // 0.5 + 0.5 = 1 and y = 1.
    EXPECT_EQ(Drovane::Bezier::CalculateCubicBezierPoint(0.5f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}),
              Vector3(1, 1, 0));
    EXPECT_TRUE(Drovane::Bezier::GetBezierList({}, {}, {}, 0).empty());
}

TEST(VertMinusCameraFOV, KeepsTheDesignsHorizontalView) {
    EXPECT_NEAR(VertMinusCameraFOV::CalculateFieldOfView(60, 1080, 1920, 1080, 1920), 60, 1e-4f);
    EXPECT_NEAR(VertMinusCameraFOV::CalculateFieldOfView(60, 1080, 1920, 1536, 2048), 46.826449f, 1e-3f)
        << "a wider screen narrows the vertical view";
    // A taller screen widens the vertical view: the ratio falls from 0.5625 to 0.45, and tan 30° *
    // 1.25 = 0.722 gives a half angle of about 35.8°.
    EXPECT_NEAR(VertMinusCameraFOV::CalculateFieldOfView(60, 1080, 1920, 1080, 2400), 71.635051f, 1e-3f);
    // A height of 0 has no usable ratio, so the design angle comes back unchanged.
    EXPECT_EQ(VertMinusCameraFOV::CalculateFieldOfView(60, 1080, 1920, 1080, 0), 60) << "no screen yet";
}

class AnimationEncapsulationTest : public mf::test::EngineTest {
protected:
    engine::Transform& item = engine::GameObject::Create("item")->transform();
};

TEST_F(AnimationEncapsulationTest, ButtonShackPulsesForEverOnUnscaledTime) {
    engine::Sequence s = AnimationEncapsulation::ButtonAnimationShack(item, 1);
    EXPECT_NEAR(s.Duration(false), 58.0f / 57, 1e-5f);
    engine::Time::SetTimeScale(0);  // the game is paused: the dot pulses on
    float peak = 1, dip = 1;
    // 580 frames of 1/570 s are 58/57 s, exactly one cycle, so the scale must be back at 1
    // afterwards. The fine steps let the loop catch the peak and the dip closely.
    for (int frame = 0; frame < 580; ++frame) {  // one cycle in frames of 1/570 s
        Step(1, 1.0 / 570);
        peak = std::max(peak, item.localScale().x);
        dip = std::min(dip, item.localScale().x);
    }
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
    EXPECT_NEAR(dip, 0.925f, 1e-4f);
    EXPECT_NEAR(item.localScale().x, 1, 1e-4f);
    // An endless loop has no end to jump to, so Complete leaves it alive. It has to be killed
    // through its target, and the 1 returned shows that one tween was running.
    s.Complete();
    EXPECT_TRUE(s) << "it loops without end";
    EXPECT_EQ(engine::Tweens::DOKill(&item), 1);
}

TEST_F(AnimationEncapsulationTest, ShakeLastsItsLengthAndCallsBackHalfWay) {
    double calledAt = -1;
    engine::Sequence s =
        AnimationEncapsulation::DoShake(item, [&] { calledAt = engine::Time::unscaledTime(); });
    EXPECT_NEAR(s.Duration(), 1.02f, 1e-5f);
    Step(5, 0.1);
    // With frames of 0.1 s the callback time is known only to the frame: it ran in the fifth.
    EXPECT_NEAR(calledAt, 0.5, 1e-6);
    Step(5, 0.1);
    EXPECT_TRUE(s) << "0.02 s to go";
    Step(1, 0.1);
    EXPECT_FALSE(s);
    EXPECT_EQ(item.localScale(), Vector3(1, 1, 1));
}

TEST_F(AnimationEncapsulationTest, TicHopsAtTwiceNormalSpeedAndComesBackToRest) {
    engine::Sequence s = AnimationEncapsulation::DoTic(item, 1);
    // The duration is given in the sequence's own time. At speed 2 those 5.7 seconds pass in 2.85
    // seconds of frames.
    EXPECT_NEAR(s.Duration(false), 5.7f, 1e-4f);
    Step(30, 0.01);  // 0.3 s at speed 2: the end of the hop in step 3
    EXPECT_NEAR(item.localPosition().y, 30, 1e-3f);
    // Together with the first 30 frames this makes 5.6 of the 5.7 seconds, so the sequence is at
    // rest but still alive.
    Step(250, 0.01);  // 2.8 s: in the closing pause, everything back at rest
    EXPECT_NEAR(item.localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(item.localScale().x, 1, 1e-4f);
    // Angles near 0 and near 360 mean the same rest pose; the remainder brings both close to 0.
    EXPECT_NEAR(std::remainder(item.localEulerAngles().z, 360.0f), 0, 1e-3f);
    EXPECT_TRUE(s);
}

TEST_F(AnimationEncapsulationTest, BezierPathFollowsTheCurveOnGameTime) {
    const std::array<Vector3, 4> path{Vector3(0, 0, 0), Vector3(0, 2, 0), Vector3(0, 2, 0), Vector3(4, 0, 0)};
    // The last argument turns the item along the path. Linear easing makes the curve parameter
    // equal to the elapsed part of the second, which the comparisons below rely on.
    engine::Tweener t =
        AnimationEncapsulation::DoBezierPath(item, path, 1, true).SetEase(engine::Ease::Linear);
    engine::Time::SetTimeScale(0);
    Step(3, 0.1);
    EXPECT_EQ(item.position(), Vector3(0, 0, 0)) << "scaled time stands still";
    engine::Time::SetTimeScale(1);
    Step(5, 0.1);
    Drovane::GetBezierPoint curve(path[0], path[1], path[2], path[3]);
    const Vector3 expected = curve.GetPoint(0.5f);
    EXPECT_NEAR(item.position().x, expected.x, 1e-4f);
    EXPECT_NEAR(item.position().y, expected.y, 1e-4f);
    // One frame covers 0.1 of the curve, so the last movement ran from 0.4 to 0.5. The item points
    // along that chord, not along the exact tangent at 0.5.
    const Vector3 heading = (expected - curve.GetPoint(0.4f)).normalized();
    EXPECT_NEAR(Vector3::Dot(item.up(), heading), 1, 1e-3f) << "up points the way it moves";
    Step(5, 0.1);
    EXPECT_EQ(item.position(), Vector3(4, 0, 0));
    EXPECT_FALSE(t);
}

}  // namespace
