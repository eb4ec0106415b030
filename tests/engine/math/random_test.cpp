#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/random.h"

namespace fp {
namespace {

std::vector<uint32_t> Draw(RandomGenerator& g, int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(g.NextUInt());
  return out;
}

TEST(Random, SameSeedSameSequence) {
  RandomGenerator a(1234), b(1234), c(1235);
  std::vector<uint32_t> sa = Draw(a, 64);
  EXPECT_EQ(sa, Draw(b, 64));
  EXPECT_NE(sa, Draw(c, 64));
  // Reseeding restarts the stream; a saved state resumes it.
  a.InitState(1234);
  EXPECT_EQ(Draw(a, 64), sa);
  RandomGenerator::State mid = a.GetState();
  std::vector<uint32_t> next = Draw(a, 8);
  a.SetState(mid);
  EXPECT_EQ(Draw(a, 8), next);
}

TEST(Random, KnownStreamIsTheSameOnEveryMachine) {
  // xorshift128 from the state the seeding recurrence gives for seed 0; a changed value here
  // means saved games and replays made with an earlier build would diverge.
  RandomGenerator g(0);
  RandomGenerator::State s = g.GetState();
  EXPECT_EQ(s.s0, 0u);
  EXPECT_EQ(s.s1, 1u);
  EXPECT_EQ(s.s2, 1812433254u);
  EXPECT_EQ(s.s3, 1812433254u * 1812433253u + 1u);
  uint32_t t = s.s0 ^ (s.s0 << 11);
  uint32_t expected = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  EXPECT_EQ(g.NextUInt(), expected);
}

TEST(Random, SharedStreamFollowsInitState) {
  Random::InitState(42);
  float first[3] = {Random::value(), Random::value(), Random::value()};
  Random::InitState(42);
  for (float f : first) EXPECT_EQ(Random::value(), f);
  RandomGenerator own(42);
  Random::InitState(42);
  EXPECT_EQ(own.Range(0, 1000), Random::Range(0, 1000));
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 4}, {-3, 2}, {10, 11}, {5, 1}, {-2147483647 - 1, 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    RandomGenerator g(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = g.Range(c.min, c.max);
      if (c.min < c.max) {
        EXPECT_GE(v, c.min);
        EXPECT_LT(v, c.max);
      } else {
        EXPECT_LE(v, c.min);
        EXPECT_GT(v, c.max);
      }
      seen.insert(v);
    }
    long long width = c.min < c.max ? static_cast<long long>(c.max) - c.min : static_cast<long long>(c.min) - c.max;
    if (width <= 10) {
      EXPECT_EQ(static_cast<long long>(seen.size()), width);
    }
  }
  RandomGenerator g(7);
  EXPECT_EQ(g.Range(3, 3), 3);
  EXPECT_EQ(g.Range(-8, -8), -8);
}

TEST(Random, FloatRangeIsInclusiveAndValueSpansZeroToOne) {
  RandomGenerator g(99);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    float v = g.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float r = g.Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 3.0f);
    float rev = g.Range(3.0f, -2.0f);
    ASSERT_GE(rev, -2.0f);
    ASSERT_LE(rev, 3.0f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
  // Both ends are reachable: the extreme raw outputs map exactly onto them.
  RandomGenerator::State s = g.GetState();
  bool sawZero = false, sawOne = false;
  for (int i = 0; i < 20000000 && !(sawZero && sawOne); ++i) {
    uint32_t bits = g.NextUInt() & 0x7FFFFFu;
    sawZero |= bits == 0;
    sawOne |= bits == 0x7FFFFFu;
  }
  g.SetState(s);
  EXPECT_TRUE(sawZero && sawOne);
  EXPECT_EQ(0.0f / 8388607.0f, 0.0f);
  EXPECT_EQ(8388607.0f / 8388607.0f, 1.0f);
}

TEST(Random, ValueIsTheQuotientOfTheBitsForEveryDraw) {
  // Every 23-bit draw, forced through the state: with s0 = 0 the next output is s3 ^ (s3 >> 19),
  // which k ^ (k >> 19) inverts.
  RandomGenerator g;
  int wrong = 0;
  for (uint32_t k = 0; k <= 0x7FFFFFu; ++k) {
    g.SetState({0u, 1u, 0u, k ^ (k >> 19)});
    const float expected = static_cast<float>(k) / 8388607.0f;
    const float got = g.value();
    if (got != expected && ++wrong <= 5) ADD_FAILURE() << "bits " << k << ": " << got << " != " << expected;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Random, BallAndDiscDrawTheStreamInTheGameOrder) {
  // Each try takes its coordinates from Range(-1, 1) draws, the last coordinate first, and a
  // rejected try's draws are spent: the points and the state after them are those of these draws.
  for (uint32_t seed : {0u, 1u, 77u, 4000000000u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    RandomGenerator g(seed), reference(seed);
    for (int i = 0; i < 20000; ++i) {
      const Vector3 p = g.insideUnitSphere();
      float x, y, z;
      do {
        z = reference.Range(-1.0f, 1.0f);
        y = reference.Range(-1.0f, 1.0f);
        x = reference.Range(-1.0f, 1.0f);
      } while (!(x * x + y * y + z * z <= 1.0f));
      ASSERT_TRUE(p.x == x && p.y == y && p.z == z) << "draw " << i;
      const Vector2 q = g.insideUnitCircle();
      do {
        y = reference.Range(-1.0f, 1.0f);
        x = reference.Range(-1.0f, 1.0f);
      } while (!(x * x + y * y <= 1.0f));
      ASSERT_TRUE(q.x == x && q.y == y) << "draw " << i;
      ASSERT_EQ(g.GetState(), reference.GetState()) << "draw " << i;
    }
  }
}

TEST(Random, GeometricSamplesStayInShape) {
  RandomGenerator g(5);
  float farthest = 0.0f;
  for (int i = 0; i < 5000; ++i) {
    float inside = g.insideUnitSphere().magnitude();
    ASSERT_LE(inside, 1.0f + 1e-6f);
    farthest = std::max(farthest, inside);
    ASSERT_LE(g.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    Quaternion q = g.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  EXPECT_GT(farthest, 0.95f);
  // The ball is filled, not just its shell: about 1/8 of the points lie within radius 0.5.
  int nearCenter = 0;
  for (int i = 0; i < 8000; ++i) nearCenter += g.insideUnitSphere().magnitude() < 0.5f;
  EXPECT_GT(nearCenter, 800);
  EXPECT_LT(nearCenter, 1200);
}

}  // namespace
}  // namespace fp
