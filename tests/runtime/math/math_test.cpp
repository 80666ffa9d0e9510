/*
 * Fixes the conventions of the math types: a left-handed space, angles in degrees, cameras that
 * look along negative z, and the results for degenerate input. Most expectations are worked out by
 * hand from simple directions, and vectors that pass through rotations or matrices are compared
 * with Near, because rounding makes exact equality too strict. Changing a sign or an order of
 * multiplication in one type tends to show in several tests.
 */
#include <gtest/gtest.h>

#include "runtime/math/bounds.h"
#include "runtime/math/color.h"
#include "runtime/math/matrix.h"

namespace Tav {
namespace {

// Reports the first vector on failure, as EXPECT_TRUE alone would print only that the check was
// false.
testing::AssertionResult Near(Vector3 a, Vector3 b) {
    if (Vector3::Distance(a, b) < 2e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a.x << ' ' << a.y << ' ' << a.z;
}

TEST(Quaternion, TurnsLeftHandedAndAppliesRollPitchYawInThatOrder) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down));
    // Roll takes right to up, pitch takes up to forward, and yaw takes forward back to right.
    // Another order ends elsewhere.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 90) * Vector3::right, Vector3::right));
}

TEST(Quaternion, SurvivesConversionToAnglesAxesAndMatrices) {
    // Straight up or down, only a combination of yaw and roll is defined. Those two cases have no
    // roll, so their angles can be compared directly.
    const Vector3 cases[] = {{0, 0, 0},    {30, 200, 10}, {300, 45, 170}, {90, 40, 0},
                             {270, 40, 0}, {0, 180, 0},   {0, 0, 180},    {10, 175, 185}};
    for (const Vector3 angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        EXPECT_TRUE(Near(q.eulerAngles(), angles));
        // Forward and up together determine a rotation, so building it from them must give q
        // again.
        EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation(q * Vector3::forward, q * Vector3::up), q),
                  0.01f);
        EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector({1, 2, 3}), q * Vector3(1, 2, 3)));
    }
}

TEST(Quaternion, ReadsItsAnglesBackNearlyStraightUpOrDown) {
    // There yaw and roll may trade places, so the rotations are compared rather than the angles.
    const Vector3 cases[] = {
        {89.9907f, 253, 74}, {89.9921f, 276, 74}, {89.9928f, 46, 259}, {270.006f, 265.982f, 295.076f}};
    for (const Vector3 angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(q.eulerAngles()), q), 0.01f) << angles.x;
    }
}

TEST(Quaternion, CopesWithDegenerateDirections) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // The view direction is parallel to the default up vector, which leaves the roll open, so only
    // the direction is checked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down));
    // Opposite vectors have no single axis between them, yet the turn must still arrive.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down));
    // Both sides are equally near for a half turn. This pins the choice: a quarter of the way
    // round lies to the right.
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::forward, Vector3::back, Mathf::PI / 2, 0), Vector3::right));
}

TEST(Quaternion, InterpolatesAlongTheShorterArc) {
    const Quaternion from = Quaternion::Euler(0, 350, 0);
    const Quaternion to = Quaternion::Euler(0, 70, 0);
    // From 350 to 70 the shorter way is 80 degrees through zero. A quarter of it is 20, which ends
    // at 10.
    EXPECT_TRUE(Near(Quaternion::Slerp(from, to, 0.25f).eulerAngles(), {0, 10, 0}));
    EXPECT_TRUE(Near(Quaternion::Lerp(from, to, 0.5f).eulerAngles(), {0, 30, 0}));
    EXPECT_TRUE(Near(Quaternion::RotateTowards(from, to, 15).eulerAngles(), {0, 5, 0}));
}

TEST(Matrix4x4, InvertsAndProjects) {
    // One negative scale factor turns the space inside out, so the pose mirrors.
    const Matrix4x4 pose = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 30, 40), {2, -3, 4});
    EXPECT_TRUE(Near((pose.inverse() * pose).MultiplyPoint({5, 6, 7}), {5, 6, 7}));
    EXPECT_TRUE(pose.mirrors());
    // A matrix flattened along y has no inverse, and the zero matrix is returned for it.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    // At depth 10, a 90 degree view reaches 10 up and down and, at aspect 2, 20 to the sides. The
    // point is thus the lower right corner of the far plane.
    EXPECT_TRUE(Near(Matrix4x4::Perspective(90, 2, 1, 10).MultiplyPoint({20, -10, -10}), {1, -1, 1}));
    EXPECT_TRUE(Near(Matrix4x4::Ortho(0, 4, 0, 2, 1, 10).MultiplyPoint({4, 0, -1}), {1, -1, -1}));
}

TEST(Bounds, MeetsRaysAndViewVolumes) {
    // The size is the full width, so the box spans -4 to -6 in z and the first ray meets it after
    // 4.
    const Bounds box({0, 0, -5}, {2, 2, 2});
    EXPECT_EQ(box.IntersectRay({Vector3::zero, Vector3::back}), 4);
    // From inside, the distance is that of the face behind the origin, hence negative. A miss
    // gives no value at all.
    EXPECT_EQ(box.IntersectRay({box.center, Vector3::back}), -1);
    EXPECT_FALSE(box.IntersectRay({Vector3::zero, Vector3::forward}));
    EXPECT_FALSE(box.IntersectRay({{2, 0, 0}, Vector3::back}));

    const ViewFrustum view(Matrix4x4::Perspective(90, 1, 1, 10));
    // At the box's far face, z = -6, the view reaches x = 6. Shifted by 6.5 the box starts at 5.5
    // and is seen. Shifted by 7.5 it starts at 6.5 and is not.
    EXPECT_TRUE(view.Intersects(box.Transformed(Matrix4x4::Translate({6.5f, 0, 0}))));
    EXPECT_FALSE(view.Intersects(box.Transformed(Matrix4x4::Translate({7.5f, 0, 0}))));
    EXPECT_FALSE(view.Intersects(box.Transformed(Matrix4x4::Translate({0, 0, -7}))));
}

TEST(Color, ReadsAndPrintsHtml) {
    // Short forms double each digit, so #f804 becomes FF880044. Without an alpha the color is
    // opaque.
    const std::pair<const char*, const char*> cases[] = {{"#f80", "FF8800FF"},
                                                         {"#f804", "FF880044"},
                                                         {"#12abEF", "12ABEFFF"},
                                                         {"#01020304", "01020304"},
                                                         {"Green", "008000FF"}};
    for (const auto& [text, printed] : cases)
        EXPECT_EQ(ToHtmlStringRGBA(ParseHtmlColor(text).value()), printed);
    for (const char* text : {"", "#", "ff0000", "#12345", "#12345g", "#-1-1-1", "reddish"}) {
        EXPECT_FALSE(ParseHtmlColor(text)) << text;
    }
    // Channels are clamped to 0 and 1 first, and 0.5 becomes 127.5, rounded up to 128, which is 80
    // in hexadecimal.
    EXPECT_EQ(ToHtmlStringRGB({2, -1, 0.5f}), "FF0080");
}

TEST(Mathf, ClampsInterpolationsAndWrapsNegatives) {
    // An empty range gives 0 instead of dividing by zero, the angle from 350 to 10 is not wrapped
    // at 360, and a minimum above the maximum wins.
    const std::pair<float, float> cases[] = {
        {Mathf::Lerp(-80, 0, 1.5f), 0},      {Mathf::Lerp(2, 4, -1), 2},
        {Mathf::InverseLerp(-80, 0, 20), 1}, {Mathf::InverseLerp(3, 3, 7), 0},
        {Mathf::Repeat(-1, 360), 359},       {Mathf::LerpAngle(350, 10, 0.5f), 360},
        {Mathf::DeltaAngle(10, 350), -20},   {Mathf::Sign(0), 1},
        {Mathf::Clamp(3.0f, 5.0f, 1.0f), 5}, {Mathf::MoveTowards(1, 2, 5), 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
}

TEST(Vector3, MeasuresTurnsInTheLeftHandedSpace) {
    // A positive turn about up takes forward to right, so the way from right to forward is
    // negative. In two dimensions, counterclockwise is positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::left), 180);
    EXPECT_EQ(Vector3::Angle(Vector3::right, Vector3::zero), 0);
    // A vector this short counts as having no direction.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized(), Vector3::zero);
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right) * Vector3::up, Vector3::up));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
}

TEST(Mathf, RoundsHalvesToEvenAndWraps) {
    // 2.5 goes down and 3.5 up, unlike the text formatting of numbers, which rounds halves away
    // from zero.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::PingPong(-0.5f, 2), 0.5f);
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20);
}

}  // namespace
}  // namespace Tav
