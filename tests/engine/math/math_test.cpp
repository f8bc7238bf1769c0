/*
 * Checks the math types against values worked out by hand, or against a second way of computing
 * the same result. The rotation tests fix the conventions the others lean on: +z is forward, +y is
 * up, and angles are in degrees. The matrix tests then compare TRS with the quaternion it was
 * built from and test the projections at the edges of their view volume. The colour, rectangle,
 * plane and box tests concentrate on limits, such as clamping, touching edges, negative sizes and
 * rays that miss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "tests/support/math_expect.h"

namespace {

using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Matrix4x4;
using engine::Plane;
using engine::Quaternion;
using engine::Ray;
using engine::Rect;
using engine::Vector3;
using engine::Vector4;

using mf::test::ExpectNear;

// For unit quaternions the absolute dot product is the cosine of half the angle between them. The
// default eps is therefore looser than it looks: 0.999 still allows about 5 degrees.
void ExpectSameRotation(Quaternion a, Quaternion b, float eps = 1e-3f) {
    // q and −q are the same rotation.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, eps);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Pitch 270 is straight up, where yaw and roll turn about the same axis and cannot be told
    // apart; 89 comes close to the opposite pole.
    const Vector3 cases[] = {{0, 0, 0},    {30, 0, 0},   {0, 45, 0},    {0, 0, 60},  {10, 20, 30},
                             {80, 170, 5}, {350, 10, 0}, {45, 270, 90}, {89, 45, 0}, {270, 30, 0}};
    for (Vector3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Angles come back in the half-open range from 0 to 360, so a pitch of -10 is reported
            // as 350.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Angles that name the same rotation differently (pitch past 90) must still rebuild the rotation.
        ExpectSameRotation(Quaternion::Euler(back), q);
    }
    // Away from the poles the angles themselves come back.
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(350, 10, 0).eulerAngles(), {350, 10, 0}, 1e-3f);
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
    // Yaw 90 turns forward (+z) to +x; pitch 90 turns forward down (−y) in this left-handed world.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // Roll happens first, so it spins about the object's own forward axis and leaves forward alone.
    ExpectNear(Quaternion::Euler(30, 40, 77) * Vector3::forward(),
               Quaternion::Euler(30, 40, 0) * Vector3::forward());
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpright) {
    // Most of these are not unit length, so LookRotation must cope with that. The last is almost
    // straight down, close to where the upright frame breaks down.
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, -1, 2}, {-3, 2, -1}, {0, -1, 0.001f}};
    for (Vector3 d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        // The rotated right axis stays horizontal, so the view is not rolled.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f);
        // A level right axis would also fit an upside-down view; this rules that out. The small
        // tolerance is for steep directions, where the up axis is nearly horizontal.
        EXPECT_GT((q * Vector3::up()).y, -1e-4f);
    }
    // Looking straight along up has no upright frame; it still faces the direction.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    // A zero vector has no direction to face, and the result is the identity rotation.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Matrix4x4Test, TrsMatchesQuaternionAndInverseUndoesIt) {
    const Quaternion q = Quaternion::Euler(20, -35, 50);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 0.5f, 3});
    const Vector3 p{0.3f, -1.2f, 4};
    ExpectNear(m.MultiplyPoint3x4(p), Vector3{1, 2, 3} + q * Vector3::Scale({2, 0.5f, 3}, p));
    // The bottom row of a TRS matrix is 0, 0, 0, 1, so the divide by w changes nothing and both
    // calls agree.
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    // A vector is a direction with length, so it is scaled and rotated but not translated.
    ExpectNear(m.MultiplyVector(p), q * Vector3::Scale({2, 0.5f, 3}, p));
    // A rotation contributes 1, which leaves the product of the scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);

    const Matrix4x4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);

    // Composition applies the right-hand matrix first.
    const Matrix4x4 t = Matrix4x4::Translate({5, 0, 0}), s = Matrix4x4::Scale({2, 2, 2});
    // t * s doubles (1, 1, 1) to (2, 2, 2) and then adds 5 to x. s * t adds first, giving (6, 1,
    // 1), and then doubles to (12, 2, 2).
    ExpectNear((t * s).MultiplyPoint3x4({1, 1, 1}), {7, 2, 2});
    ExpectNear((s * t).MultiplyPoint3x4({1, 1, 1}), {12, 2, 2});
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_EQ(m.transpose()(0, 3), m(3, 0));
    // Flattening y makes the determinant 0, so no inverse exists; the zero matrix is returned in
    // its place.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipSpace) {
    // The camera looks down −z in view space: near and far planes land on clip z −1 and +1.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
    // A point on the top edge of the field of view reaches y = 1, on the right edge x = 1.
    const float h = std::tan(30.0f * 3.14159265f / 180.0f) * 10.0f;
    EXPECT_NEAR(p.MultiplyPoint({0, h, -10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({h * 16.0f / 9.0f, 0, -10}).x, 1.0f, 1e-5f);

    // The last two arguments are distances in front of the camera, so the near plane lies at z =
    // -1 and the far plane at z = -11.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    ExpectNear(o.MultiplyPoint({4, 2, -1}), {1, 1, -1});
    ExpectNear(o.MultiplyPoint({-4, -2, -11}), {-1, -1, 1});

    // The result places an object in the world, with +z towards the target. It is not a view
    // matrix, which would carry the eye point to the origin.
    const Matrix4x4 look = Matrix4x4::LookAt({0, 5, -5}, {0, 0, 0}, Vector3::up());
    ExpectNear(look.GetPosition(), {0, 5, -5});
    ExpectNear(look.MultiplyVector(Vector3::forward()), Vector3{0, -1, 1}.normalized());
    // With w = 0 the translation column drops out, as it does in MultiplyVector.
    ExpectNear(Vector3(look * Vector4(Vector3::forward(), 0)), look.MultiplyVector(Vector3::forward()));
}

TEST(ColorTest, HexTextParsesOrIsRejected) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> rgba;
    };
    // Six or eight digits are accepted, in either case and with or without "#". Six digits get
    // alpha FF, and red is packed in the highest byte.
    const Case cases[] = {{"#FF8000", 0xFF8000FFu}, {"ff800080", 0xFF800080u},    {"#00000000", 0u},
                          {"#FFF", std::nullopt},   {"12345", std::nullopt},      {"#GG0000", std::nullopt},
                          {"", std::nullopt},       {"#FF8000FF00", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Color> parsed = Color::FromHex(c.text);
        // An ASSERT leaves the test on a mismatch, so c.rgba is sure to hold a value when it is
        // read below.
        ASSERT_EQ(parsed.has_value(), c.rgba.has_value());
        if (parsed) {
            EXPECT_EQ(Color32(*parsed).ToRGBA(), *c.rgba);
        }
    }
    EXPECT_EQ(Color::FromHex("#3366CC")->ToHex(), "3366CCFF");
}

TEST(ColorTest, ByteConversionRoundsAndClampsAndLerpClamps) {
    // 0.5 * 255 = 127.5 rounds up to 128 and 0.998 * 255 = 254.49 rounds down to 254, while 1.2
    // and -0.1 are clamped to the ends.
    EXPECT_EQ(Color32(Color(0.5f, 1.2f, -0.1f, 0.998f)), Color32(128, 255, 0, 254));
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::red().WithAlpha(0.5f), Color(1, 0, 0, 0.5f));
}

TEST(RectTest, ContainsIncludesMinEdgesOnlyAndOverlapNeedsArea) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.center(), engine::Vector2(25, 40));
    EXPECT_EQ(r.max(), engine::Vector2(40, 60));
    struct Case {
        engine::Vector2 p;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border between two neighbours lies in just one.
    for (Case c : {Case{{10, 20}, true}, Case{{39.9f, 59.9f}, true}, Case{{40, 30}, false},
                   Case{{20, 60}, false}, Case{{9.9f, 30}, false}}) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // touching edges only
    // Negative sizes reach back from the given corner: this one covers x 10 to 40 and y 20 to 60,
    // the same area as r.
    EXPECT_TRUE(Rect(40, 60, -30, -40).Overlaps(Rect(15, 25, 1, 1)));
    EXPECT_TRUE(Rect(40, 60, -30, -40).Contains({10, 20}));
}

TEST(PlaneTest, RaycastAheadBehindAndParallel) {
    const Plane ground(Vector3::up(), Vector3::zero());
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 1}), enter));
    // The ray's direction is normalised, so enter is a true distance: 10 down and 10 forward make
    // 10 * sqrt(2), about 14.14.
    EXPECT_NEAR(enter, 10.0f * std::sqrt(2.0f), 1e-4f);
    ExpectNear(Ray({0, 10, 0}, {0, -1, 1}).GetPoint(enter), {0, 0, 10});
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    // A miss still writes enter: a negative distance for a plane behind the ray, and 0 for a
    // parallel one.
    EXPECT_FLOAT_EQ(enter, -10.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    const Plane raised(Vector3::up(), 2.0f);  // y = −2
    EXPECT_TRUE(raised.Raycast(Ray({0, 0, 0}, Vector3::down()), enter));
    EXPECT_FLOAT_EQ(enter, 2.0f);
    // The order of the points decides which side the normal faces; swapping the last two would
    // turn it to -y.
    EXPECT_FLOAT_EQ(Plane({0, 0, 0}, {0, 0, 1}, {1, 0, 0}).normal.y, 1.0f);
}

TEST(BoundsTest, RayEntersBoxOrMissesIt) {
    // The second argument is the full size, so the box reaches from -1 to 1 on each axis. A ray
    // from x = -5 thus enters after 4.
    const Bounds box({0, 0, 0}, {2, 2, 2});
    float d = -1;
    EXPECT_TRUE(box.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {0, 1, 0}), d));
    // A ray that starts inside counts as a hit at distance 0.
    EXPECT_FLOAT_EQ(d, 0.0f);
    EXPECT_FALSE(box.IntersectRay(Ray({-5, 0, 0}, {-1, 0, 0}), d));
    EXPECT_FALSE(box.IntersectRay(Ray({-5, 1.5f, 0}, {1, 0, 0}), d));
    Bounds grown = box;
    // Only the side that has to reach the point moves, so max goes from (1, 1, 1) to (3, 1, 1).
    grown.Encapsulate({3, 0, 0});
    EXPECT_EQ(grown.max(), Vector3(3, 1, 1));
    // box is unchanged because grown is a copy: its face at x = 1 is 2 away from the point, and 2
    // squared is 4.
    EXPECT_FLOAT_EQ(box.SqrDistance({3, 0, 0}), 4.0f);
}

}  // namespace
