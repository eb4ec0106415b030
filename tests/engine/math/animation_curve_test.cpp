#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/animation_curve.h"

namespace fp {
namespace {

// The cubic Hermite segment between two keys, written out independently.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
  float dt = b.time - a.time, s = (t - a.time) / dt;
  return (2 * s * s * s - 3 * s * s + 1) * a.value + (s * s * s - 2 * s * s + s) * dt * a.outTangent +
         (-2 * s * s * s + 3 * s * s) * b.value + (s * s * s - s * s) * dt * b.inTangent;
}

class CurveTest : public ::testing::Test {
 protected:
  // Three keys over [1, 5] with uneven spacing and tangents, so a wrong segment or a missing time
  // scale of the tangents shows.
  Keyframe k0{1.0f, 2.0f, 0.0f, 3.0f};
  Keyframe k1{2.0f, 5.0f, -1.0f, 0.5f};
  Keyframe k2{5.0f, 1.0f, 2.0f, 0.0f};
  AnimationCurve curve{std::vector<Keyframe>{k2, k0, k1}};
};

TEST_F(CurveTest, EvaluatesHermiteSegmentsAndHitsEveryKey) {
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[0].time, 1.0f);
  EXPECT_EQ(curve[2].time, 5.0f);
  struct Case {
    float t, expected;
  };
  const Case cases[] = {
      {1.0f, 2.0f}, {2.0f, 5.0f}, {5.0f, 1.0f}, {1.25f, Hermite(k0, k1, 1.25f)}, {1.5f, Hermite(k0, k1, 1.5f)},
      {3.0f, Hermite(k1, k2, 3.0f)}, {4.9f, Hermite(k1, k2, 4.9f)},
  };
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t " << c.t;
  // Slope at a key equals its tangent (numeric derivative on each side).
  const float h = 1e-3f;
  EXPECT_NEAR((curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f)) / h, 3.0f, 1e-2f);
  EXPECT_NEAR((curve.Evaluate(2.0f) - curve.Evaluate(2.0f - h)) / h, -1.0f, 2e-2f);
  EXPECT_NEAR((curve.Evaluate(2.0f + h) - curve.Evaluate(2.0f)) / h, 0.5f, 2e-2f);
}

TEST_F(CurveTest, WrapModesBeforeAndAfterTheKeys) {
  struct Case {
    WrapMode mode;
    float t, expected;
  };
  // The keys span 4 units of time from t = 1.
  const Case cases[] = {
      {WrapMode::Clamp, 7.0f, 1.0f},          {WrapMode::Clamp, -3.0f, 2.0f},
      {WrapMode::Once, 100.0f, 1.0f},         {WrapMode::ClampForever, -1.0f, 2.0f},
      {WrapMode::Loop, 6.5f, curve.Evaluate(2.5f)}, {WrapMode::Loop, -1.5f, curve.Evaluate(2.5f)},
      {WrapMode::Loop, 9.0f, curve.Evaluate(1.0f)}, {WrapMode::PingPong, 6.0f, curve.Evaluate(4.0f)},
      {WrapMode::PingPong, 10.0f, curve.Evaluate(2.0f)}, {WrapMode::PingPong, 0.0f, curve.Evaluate(2.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " t " << c.t);
    AnimationCurve wrapped = curve;
    wrapped.preWrapMode = c.mode;
    wrapped.postWrapMode = c.mode;
    EXPECT_NEAR(wrapped.Evaluate(c.t), c.expected, 1e-4f);
  }
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
  AnimationCurve one({Keyframe(3.0f, 7.0f, 1.0f, 1.0f)});
  one.postWrapMode = WrapMode::Loop;
  EXPECT_EQ(one.Evaluate(-10.0f), 7.0f);
  EXPECT_EQ(one.Evaluate(3.0f), 7.0f);
  EXPECT_EQ(one.Evaluate(50.0f), 7.0f);
}

TEST(AnimationCurve, Factories) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-5f);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f);
  EXPECT_LT(ease.Evaluate(0.2f), 1.0f);  // slow start: below the straight line's 1.0
  AnimationCurve flat = AnimationCurve::Constant(0, 4, 3);
  EXPECT_EQ(flat.Evaluate(2.0f), 3.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheEarlierValue) {
  AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 9, 0, 0)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 9.0f);
}

TEST(AnimationCurve, EditingKeysKeepsThemSortedAndUnique) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(2, 20), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 10), 1);
  EXPECT_EQ(c.AddKey(1, 99), -1);  // a key already sits at t = 1
  EXPECT_EQ(c[1].value, 10.0f);

  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 30)), 2);  // the first key moves past the others
  EXPECT_EQ(c[0].time, 1.0f);
  EXPECT_EQ(c[2].value, 30.0f);
  // Moving onto an occupied time keeps the key's old time.
  EXPECT_EQ(c.MoveKey(2, Keyframe(1, 31)), 2);
  EXPECT_EQ(c[2].time, 3.0f);
  EXPECT_EQ(c[2].value, 31.0f);
  EXPECT_EQ(c.MoveKey(7, Keyframe(5, 5)), -1);

  c.RemoveKey(0);
  c.RemoveKey(-1);
  c.RemoveKey(9);
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c[0].time, 2.0f);
}

}  // namespace
}  // namespace fp
