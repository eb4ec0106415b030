/*
 * Checks scalar helpers for angles, rounding, wrapping, interpolation, damping and comparison,
 * mainly at boundaries where a plausible formula goes wrong. Most tests run a table of inputs and
 * name the failing row. The damping tests instead simulate successive frames, feeding each
 * position and velocity into the next call.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace fp {
namespace {

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
  struct Case {
    float current, target, expected;
  };
  // Results lie in (-180, 180], so an exact half turn is positive: 0 to -540 gives 180, not -180.
  // From 170 to -170 the raw difference of -340 wraps to 20.
  const Case cases[] = {
      {170, -170, 20}, {-170, 170, -20}, {0, 180, 180}, {10, 370, 0}, {350, 10, 20}, {0, -540, 180}, {720, 45, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f);
  }
}

TEST(Mathf, MoveTowardsAngleStepsAcross180AndLandsOnTarget) {
  EXPECT_NEAR(Mathf::MoveTowardsAngle(170, -170, 5), 175, 1e-4f);
  // Within one step it answers the target as given, not an equivalent angle.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(170, -170, 30), -170, 1e-4f);
  // The short way from 10 to 350 is 20 degrees down through zero, so one step of 5 gives 5, not
  // 15.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
}

TEST(Mathf, RoundsHalvesToEven) {
  struct Case {
    float v;
    int expected;
  };
  // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {2.6f, 3}, {-0.4f, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
    EXPECT_EQ(Mathf::Round(c.v), static_cast<float>(c.expected)) << c.v;
  }
}

TEST(Mathf, RepeatAndPingPongWrapNegativeAndLargeValues) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // PingPong has a period of twice the length. For t = -1 and length 3, Repeat gives 2, while
  // PingPong wraps to 5 within a period of 6 and folds back to 3 - |5 - 3| = 1.
  const Case cases[] = {
      {0, 3, 0, 0}, {1, 3, 1, 1}, {4, 3, 1, 2}, {-1, 3, 2, 1}, {7.5f, 3, 1.5f, 1.5f}, {5, 3, 2, 1}, {-4, 3, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t);
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
  }
}

TEST(Mathf, InverseLerpClampsAndAnswersZeroForAnEmptyRange) {
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 2), 0.0f);
  EXPECT_NEAR(Mathf::InverseLerp(10, 20, 15), 0.5f, 1e-6f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
  // A reversed range works as well: (12 - 20) / (10 - 20) = 0.8.
  EXPECT_NEAR(Mathf::InverseLerp(20, 10, 12), 0.8f, 1e-6f);
}

TEST(Mathf, SmoothDampReachesTheTargetWithoutOvershoot) {
  struct Case {
    float from, to, smoothTime, maxSpeed;
  };
  const Case cases[] = {{0, 10, 0.3f, Mathf::Infinity}, {5, -3, 0.1f, Mathf::Infinity}, {0, 100, 0.5f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    // SmoothDamp updates velocity by reference, so the same variable must be kept across the
    // frames of one motion.
    float x = c.from, velocity = 0.0f;
    // Multiplying by the sign lets the same two checks cover rising and falling motion.
    float sign = c.to > c.from ? 1.0f : -1.0f;
    // At 1/60 s per frame this is 10 s. The capped case needs at least 5 s for 100 units at speed
    // 20, which leaves time to settle.
    for (int frame = 0; frame < 600; ++frame) {
      float prev = x;
      x = Mathf::SmoothDamp(x, c.to, velocity, c.smoothTime, c.maxSpeed, 1.0f / 60.0f);
      EXPECT_LE(sign * (x - c.to), 1e-5f) << "overshot at frame " << frame;
      EXPECT_GE(sign * (x - prev), -1e-6f) << "moved backwards at frame " << frame;
      if (c.maxSpeed < Mathf::Infinity) {
        EXPECT_LE(Mathf::Abs(x - prev), c.maxSpeed / 60.0f + 1e-3f);
      }
    }
    EXPECT_NEAR(x, c.to, 1e-3f);
  }
}

TEST(Mathf, SmoothDampWithHugeStepsNeverPassesTheTarget) {
  float x = 0.0f, velocity = 0.0f;
  for (int i = 0; i < 5; ++i) {
    // Each step of 5 s is 50 times the smoothing time, which strains the overshoot guard far more
    // than normal frames do.
    x = Mathf::SmoothDamp(x, 10, velocity, 0.1f, Mathf::Infinity, 5.0f);
    EXPECT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(Mathf, ApproximatelyAndSign) {
  // In float, 1 + 1e-7 rounds to the next value above 1, so this needs a tolerance and not plain
  // equality.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // Zero counts as positive, so the result is 1 rather than 0.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
}

}  // namespace
}  // namespace fp
