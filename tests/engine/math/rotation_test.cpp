// Quaternions and matrices in the engine's convention: left-handed, Y up, +Z forward, degrees,
// Euler angles applied Z, then X, then Y.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/euler_yaw.h"
#include "engine/math/math.h"

namespace fp {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// How far apart two rotations take the three axes, in degrees (finer than Quaternion::Angle, which
// reads anything below about 0.16 degrees as 0).
float AxisErrorDegrees(const Quaternion& a, const Quaternion& b) {
  float e = 0.0f;
  for (const Vector3& v : {Vector3::forward(), Vector3::up(), Vector3::right()})
    e = Mathf::Max(e, (a * v - b * v).magnitude());
  return e * Mathf::Rad2Deg;
}

TEST(QuaternionConvention, AxesTurnTheWayTheWorldExpects) {
  struct Case {
    const char* name;
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {"yaw 90 turns forward to right", {0, 90, 0}, Vector3::forward(), Vector3::right()},
      {"pitch 90 turns forward to down", {90, 0, 0}, Vector3::forward(), Vector3::down()},
      {"roll 90 turns right to up", {0, 0, 90}, Vector3::right(), Vector3::up()},
      {"yaw -90 turns forward to left", {0, -90, 0}, Vector3::forward(), Vector3::left()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
  }
}

TEST(QuaternionConvention, EulerAppliesZThenXThenY) {
  Vector3 e(30, 50, 70);
  Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                        Quaternion::AngleAxis(e.z, Vector3::forward());
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), composed), 1e-2f);
  // The product applies its right operand first.
  Vector3 v(0.3f, -0.4f, 0.8f);
  ExpectNear(composed * v, Quaternion::AngleAxis(e.y, Vector3::up()) *
                               (Quaternion::AngleAxis(e.x, Vector3::right()) * (Quaternion::AngleAxis(e.z, Vector3::forward()) * v)));
}

TEST(QuaternionEuler, RoundTripsThroughEulerAngles) {
  const Vector3 angles[] = {
      {0, 0, 0},     {10, 20, 30},   {-45, 170, -100}, {80, 300, 45},   {89, 45, 30},
      {89.9f, 10, 20}, {-89.9f, 200, 5}, {90, 30, 0},   {-90, 270, 0},   {90, 40, 25},
      {-90, 10, 80}, {179, 0, 0},    {0, 359.5f, 0},   {120, 60, 200},
      // Within a quarter degree of the poles, where Y and Z nearly share an axis.
      {89.75f, 296, 184}, {89.99f, 120, 250}, {-89.8f, 74, 184}, {89.999f, 30, 300}, {-89.95f, 350, 10},
  };
  for (const Vector3& e : angles) {
    SCOPED_TRACE(::testing::Message() << "euler (" << e.x << ", " << e.y << ", " << e.z << ")");
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Several triples name one rotation (and at the poles Y and Z share an axis), so compare the
    // rotations themselves.
    EXPECT_LT(AxisErrorDegrees(Quaternion::Euler(back), q), 0.01f);
  }
}

// The yaw alone is the yaw of the full decomposition, bit for bit: away from the poles, at them,
// in the band near them where Y comes from the combined form, for unnormalised and random rotations.
TEST(QuaternionEuler, YawAloneIsTheFullDecompositionsYaw) {
  std::vector<Quaternion> rotations;
  for (const Vector3& e : std::initializer_list<Vector3>{{0, 0, 0}, {10, 20, 30}, {-45, 170, -100}, {89.9f, 10, 20},
                                                          {90, 30, 0}, {-90, 270, 0}, {89.75f, 296, 184},
                                                          {-89.8f, 74, 184}, {89.999f, 30, 300}, {0, 359.99f, 0},
                                                          {0, 180, 0}, {179, 0, 0}, {0, -0.0001f, 0}})
    rotations.push_back(Quaternion::Euler(e));
  rotations.push_back({0.0f, 0.0f, 0.0f, 3.0f});   // unnormalised identity
  rotations.push_back({0.0f, 2.0f, 0.0f, -2.0f});  // unnormalised half turn about Y
  rotations.push_back({0.0f, 0.0f, 0.0f, 0.0f});   // degenerate: read as identity
  rotations.push_back(Quaternion::LookRotation({0.3f, -0.2f, -0.9f}));
  uint32_t seed = 12345u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
  };
  for (int i = 0; i < 2000; ++i) rotations.push_back({next(), next(), next(), next()});
  for (const Quaternion& q : rotations) {
    SCOPED_TRACE(::testing::Message() << "q (" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")");
    const float full = q.eulerAngles().y, alone = EulerYaw(q);
    EXPECT_EQ(std::memcmp(&full, &alone, sizeof full), 0) << full << " vs " << alone;
  }
}

// A kept yaw is the worked-out one, bit for bit, whichever single component changed since the
// last question, and also when an earlier input comes back.
TEST(QuaternionEuler, KeptYawsFollowEveryChangeOfTheirInput) {
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const Vector3 directions[] = {
      {0, 0, 0},     {0.3f, 0, 1}, {0.3f, 0, 1}, {-0.3f, 0, 1},   {-0.3f, 0, -1},  {-0.3f, 0.5f, -1},
      {0, 1, 0},     {0, -0.0f, 1}, {0, 0, 1},   {0.3f, 0, 1},    {1e-20f, 0, -1}, {1e-20f, 0, 1},
  };
  LookYawCache look;
  for (const Vector3& d : directions) {
    SCOPED_TRACE(::testing::Message() << "direction (" << d.x << ", " << d.y << ", " << d.z << ")");
    EXPECT_TRUE(same(look(d), EulerYaw(Quaternion::LookRotation(d))));
  }
  const Quaternion rotations[] = {
      {0, 0, 0, 0},          {0, 0, 0, 1},          Quaternion::Euler(0, 40, 0), Quaternion::Euler(0, 40, 0),
      {0.1f, 0.34f, 0, 0.94f}, {0.1f, 0.34f, 0.2f, 0.94f}, {0.1f, 0.5f, 0.2f, 0.94f}, {0.1f, 0.5f, 0.2f, -0.94f},
      {0.3f, 0.5f, 0.2f, -0.94f}, Quaternion::Euler(0, 40, 0),
  };
  RotationYawCache rotation;
  for (const Quaternion& q : rotations) {
    SCOPED_TRACE(::testing::Message() << "q (" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")");
    EXPECT_TRUE(same(rotation(q), EulerYaw(q)));
  }
}

TEST(QuaternionEuler, AnglesAwayFromThePolesComeBackAsGiven) {
  Vector3 back = Quaternion::Euler(20, 130, 310).eulerAngles();
  ExpectNear(back, {20, 130, 310}, 1e-2f);
  // Pitch beyond 90 comes back as the equivalent triple with pitch in [-90, 90].
  back = Quaternion::Euler(-30, 0, 0).eulerAngles();
  ExpectNear(back, {330, 0, 0}, 1e-2f);
}

TEST(QuaternionLookRotation, ForwardAndUpAreRespected) {
  struct Case {
    Vector3 forward, up;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},  {{1, 2, 3}, {0, 1, 0}},
      {{0, -1, 0.2f}, {0, 1, 0}}, {{-3, 0.5f, -1}, {0.3f, 1, 0}}, {{0, 0, 1}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    Vector3 f = c.forward.normalized();
    ExpectNear(q * Vector3::forward(), f);
    // Up lies in the plane of forward and the requested up, on the requested side.
    Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, f), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.up, f).normalized()), 0.0f, 1e-4f);
    EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    // Right is up x forward in this left-handed world.
    ExpectNear(q * Vector3::right(), Vector3::Cross(up, f));
  }
}

// The look rotation of a vector is that of its normalized(), bit for bit, so a caller already
// holding the normalized vector (a shot's ray direction) may pass it instead: vectors too short to
// normalize, along and against up, with signed zeros, tiny and large parts, and a seeded spread.
TEST(QuaternionLookRotation, OfTheNormalizedVectorIsTheVectorsOwnBitForBit) {
  const auto same = [](const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  std::vector<Vector3> vectors = {
      {0, 0, 0},         {1e-6f, 0, 0},      {0, 5, 0},        {0, -2, 0},          {-0.0f, 0, 3},
      {3, -0.0f, -0.0f}, {0, -0.0f, -1},     {1e-20f, 300, 0}, {299.7f, -4.9f, 12.5f}, {-0.001f, 0.02f, -6},
      {1e30f, 1, -1e30f}, {-4e-5f, 1e-6f, 3e-6f},
  };
  uint32_t seed = 777u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
  };
  for (int i = 0; i < 2000; ++i) vectors.push_back(Vector3(next(), next(), next()) * (1.0f + 400.0f * (next() + 1.0f)));
  const Vector3 ups[] = {Vector3::up(), {0.3f, 1, 0}};
  for (const Vector3& up : ups)
    for (const Vector3& v : vectors) {
      SCOPED_TRACE(::testing::Message() << "v (" << v.x << ", " << v.y << ", " << v.z << ") up (" << up.x << ", "
                                        << up.y << ", " << up.z << ")");
      EXPECT_TRUE(same(Quaternion::LookRotationOfUnit(v.normalized(), up), Quaternion::LookRotation(v, up)));
    }
}

TEST(QuaternionLookRotation, ForwardAlongUpStillPointsForward) {
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  ExpectNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Matrix4x4Trs, InverseUndoesAndPointsMatchTheParts) {
  struct Case {
    Vector3 t;
    Vector3 euler;
    Vector3 s;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{1, 2, 3}, {10, 20, 30}, {2, 2, 2}},
      {{-5, 0.5f, 40}, {-80, 200, 15}, {0.5f, 3, 1.5f}},
      {{100, -7, 2}, {90, 0, 45}, {1, 1, -1}},
  };
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 5}, {-10, 4, 1}};
  for (const Case& c : cases) {
    Quaternion r = Quaternion::Euler(c.euler);
    Matrix4x4 m = Matrix4x4::TRS(c.t, r, c.s);
    Matrix4x4 inv = m.inverse();
    EXPECT_TRUE((m * inv).isIdentity());
    EXPECT_TRUE((inv * m).isIdentity());
    EXPECT_TRUE((Matrix4x4::Translate(c.t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(c.s)) == m);
    for (const Vector3& p : points) {
      Vector3 expected = r * Vector3::Scale(p, c.s) + c.t;
      ExpectNear(m.MultiplyPoint(p), expected, 1e-3f);
      ExpectNear(m.MultiplyPoint3x4(p), expected, 1e-3f);
      ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(p, c.s), 1e-3f);
      ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f);
    }
  }
}

TEST(Matrix4x4Trs, SingularMatrixInvertsToZero) {
  Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_TRUE(flat.inverse() == Matrix4x4::zero());
}

}  // namespace
}  // namespace fp
