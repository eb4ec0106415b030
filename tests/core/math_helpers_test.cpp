/*
 * Checks the numeric helpers behind movement and aiming: moving averages, line and angle geometry,
 * damping, vector conversions, a spring and joint target rotations. Most tests run a local table
 * of inputs and expected results, worked out by hand, through one helper and compare within a
 * tolerance. No state passes from one test to another, so they can run in any order. The joint
 * helpers are driven with a plain struct, and their errors are counted through a log capture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/configurable_joint_extensions.h"
#include "core/extensions.h"
#include "core/mean_filter.h"
#include "core/smath.h"
#include "core/spring.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

// Compares each axis on its own, so a failure names the axis, and goes on after a miss so that all
// three are reported.
void ExpectNear(const Vector3& got, const Vector3& want, float eps = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// The zeros the window starts with count in the mean. With size 4 and samples of 4 the means climb
// 4/4 = 1, 8/4 = 2, 3, 4, and then stay at 4 as old samples drop out. With size 2 the third sample
// 6 pushes out the 2: (4 + 6) / 2 = 5.
TEST(MeanFilterTest, WindowStartsFullOfZerosAndSizeBelowOneActsAsOne) {
  struct Case {
    int window;
    std::vector<float> samples;
    std::vector<float> means;
  };
  const Case cases[] = {
      {4, {4, 4, 4, 4, 4}, {1, 2, 3, 4, 4}},
      {2, {2, 4, 6}, {1, 3, 5}},
      {1, {7, -3}, {7, -3}},
      {0, {5, 9}, {5, 9}},
      {-3, {2}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    MeanFilter f(c.window);
    EXPECT_EQ(f.windowSize, std::max(c.window, 1));
    EXPECT_EQ(static_cast<int>(f.samples.size()), f.windowSize);
    for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(f.Tick(c.samples[i]), c.means[i]) << i;
    EXPECT_FLOAT_EQ(f.Value(), c.means.back());
  }
  // The vector filters follow the same rule on each axis: the first (2, 4, 6) is averaged with a
  // zero vector.
  MeanFilterVector3 v(2);
  ExpectNear(v.Tick({2, 4, 6}), {1, 2, 3});
  ExpectNear(v.Tick({2, 4, 6}), {2, 4, 6});
  MeanFilterVector2 w(0);
  EXPECT_FLOAT_EQ(w.Tick({3, 1}).x, 3.0f);
}

// Each axis is sorted by itself, so the result need not be one of the inputs. In the first row x
// sorts to 1, 2, 3, 9 and y to 1, 2, 5, 9; the upper middle of each gives (3, 5, 0). An empty list
// gives zero.
TEST(SMathTest, MedianTakesTheUpperMiddleOfEachAxis) {
  struct Case {
    std::vector<Vector3> in;
    Vector3 want;
  };
  const Case cases[] = {
      {{{1, 5, 0}, {3, 1, 0}, {2, 2, 0}, {9, 9, 0}}, {3, 5, 0}},
      {{{1, 2, 3}}, {1, 2, 3}},
      {{{3, 0, 1}, {1, 0, 2}, {2, 0, 3}}, {2, 0, 2}},
      {{}, {0, 0, 0}},
  };
  for (const Case& c : cases) ExpectNear(SMath::Median(c.in), c.want);
}

// The parameter is the fraction of the way from a to b. For x = 4 on a line from 0 to 2 it is 4 /
// 2 = 2, which the segment form holds to 1; for x = -1 it is -0.5, held to 0.
TEST(SMathTest, LineAndSegmentParameters) {
  const Vector3 a(0, 0, 0), b(2, 0, 0);
  struct Case {
    Vector3 c;
    float lineT, segT;
  };
  const Case cases[] = {{{-1, 1, 0}, -0.5f, 0.0f}, {{1, 3, 0}, 0.5f, 0.5f}, {{4, -1, 0}, 2.0f, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SMath::LineVsPointClosestT(a, b, c.c), c.lineT);
    EXPECT_FLOAT_EQ(SMath::LineSegmentVsPointClosestT(a, b, c.c), c.segT);
    // With a at the origin, b times the parameter is the closest point itself.
    ExpectNear(SMath::LineSegmentVsPointClosest(a, b, c.c), b * c.segT);
    ExpectNear(SMath::LineVsPointClosest(a, b, c.c), b * c.lineT);
  }
  EXPECT_FLOAT_EQ(SMath::ProjectScalar({1, 1, 1}, Vector3::zero()), 0.0f);  // guarded, no NaN
  // The result is in lengths of the second vector, not a distance: 6 / 4 = 1.5.
  EXPECT_FLOAT_EQ(Extensions::ProjectionScalar({3, 0, 0}, {2, 0, 0}), 1.5f);
}

// Touching at a shared end counts as a hit, while parallel segments never hit, even when they
// overlap on one line. In the last row the lines meet at (2, 0), past the first segment's end at x
// = 1.
TEST(SMathTest, SegmentIntersection) {
  struct Case {
    const char* name;
    Vector2 a, b, c, d;
    bool hit;
    Vector2 e;
  };
  const Case cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
      {"shared end", {0, 0}, {1, 0}, {1, 0}, {1, 1}, true, {1, 0}},
      {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {0, 0}},
      {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {0, 0}},
      {"apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no row expects, so a miss passes only if the call writes zero into it.
    Vector2 e(9, 9);
    EXPECT_EQ(SMath::V2D::LineSegementsIntersect(c.a, c.b, c.c, c.d, e), c.hit);
    EXPECT_NEAR(e.x, c.e.x, 1e-6f);
    EXPECT_NEAR(e.y, c.e.y, 1e-6f);
  }
}

// The turn goes one way only: from 0.5 to 0.25 it runs the long way round, two pi less 0.25. Equal
// angles give 0, not a full turn.
TEST(SMathTest, RadiansFromToGivesTheTurnInZeroToTwoPi) {
  struct Case {
    float a, b, want;
  };
  const Case cases[] = {{0.5f, 0.25f, 6.2831855f - 0.25f}, {0.25f, 0.5f, 0.25f}, {1.0f, 1.0f, 0.0f}, {0.0f, 3.0f, 3.0f}};
  for (const Case& c : cases) EXPECT_NEAR(SMath::V2D::RadiansFromTo(c.a, c.b), c.want, 1e-6f) << c.a << " " << c.b;
}

// The factor is the share of the gap left after one second, so factor^dt is left after dt. From 2
// to 10, 0.25^0.5 = 0.5 leaves half of 8 and gives 6. A factor of 0 arrives at once, and a factor
// of 2 stays at the start instead of moving away to -6.
TEST(SMathTest, DampEdges) {
  struct Case {
    float factor, dt, want;
  };
  const Case cases[] = {{0.5f, 0.0f, 2.0f}, {0.0f, 0.1f, 10.0f}, {0.5f, 1.0f, 6.0f}, {0.25f, 0.5f, 6.0f}, {2.0f, 1.0f, 2.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(SMath::Damp(2.0f, 10.0f, c.factor, c.dt), c.want, 1e-5f) << c.factor << " " << c.dt;
    ExpectNear(SMath::Damp(Vector3(2, 0, 0), Vector3(10, 0, 0), c.factor, c.dt), {c.want, 0, 0});
  }
  Quaternion q = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_NEAR(Quaternion::Angle(SMath::DampSlerp(Quaternion::identity(), q, 0.5f, 1.0f), Quaternion::AngleAxis(45, Vector3::up())),
              0.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(SMath::DampLerp(Quaternion::identity(), q, 0.0f, 1.0f), q), 0.0f, 0.05f);
}

TEST(SMathTest, RotationAndAngleHelpers) {
  // The sign follows the axis: the same quarter turn from +x to +z is -90 about +y and 90 about
  // -y. The bearings that follow count from +x towards +z.
  EXPECT_NEAR(SMath::SignedAngleBetween({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
  EXPECT_NEAR(SMath::SignedAngleBetween({1, 0, 0}, {0, 0, 1}, {0, -1, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(SMath::Bearing({0, 0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(SMath::BearingRadian({-1, 0, 0}), Mathf::PI, 1e-6f);

  // The delta goes on the left of the starting rotation, here 50 degrees about up.
  Quaternion from = Quaternion::AngleAxis(30, Vector3::up()), to = Quaternion::AngleAxis(80, Vector3::up());
  Quaternion d = SMath::DeltaRotation(from, to);
  EXPECT_NEAR(Quaternion::Angle(d * from, to), 0.0f, 0.05f);

  // These two are not perpendicular (their dot product is -1). The up vector is kept exactly, and
  // forward is bent to the nearest direction at right angles to it, here +x.
  const Vector3 forward(1, 0, 1), up(0, 0, -1);
  Quaternion r = SMath::LookRotationRespectUp(forward, up);
  ExpectNear(r * Vector3::up(), up);
  Vector3 f = r * Vector3::forward();
  EXPECT_NEAR(Vector3::Dot(f, up), 0.0f, 1e-5f);
  EXPECT_GT(Vector3::Dot(f, forward), 0.0f);

  // Turning the box 45 degrees widens its axis-aligned bounds in x and z to cos 45 + sin 45 = the
  // root of 2; the height stays as it was.
  Bounds box(Vector3::zero(), Vector3(2, 2, 2));
  Bounds moved = SMath::TransformBounds(box, Matrix4x4::TRS({5, 0, 0}, Quaternion::AngleAxis(45, Vector3::up()), Vector3::one()));
  ExpectNear(moved.center, {5, 0, 0});
  ExpectNear(moved.extents, {std::sqrt(2.0f), 1.0f, std::sqrt(2.0f)}, 1e-4f);
}

TEST(ExtensionsTest, Conversions) {
  ExpectNear(Extensions::ToGround({1, 2, 3}), {1, 0, 3});
  ExpectNear(Extensions::ToLocalZGround({1, 2, 3}), {1, 2, 0});
  Vector2 xz = Extensions::ToVector2XZ({1, 2, 3});
  EXPECT_FLOAT_EQ(xz.x, 1);
  EXPECT_FLOAT_EQ(xz.y, 3);
  ExpectNear(Extensions::ToVector3XZ({4, 5}), {4, 0, 5});
  EXPECT_FLOAT_EQ(Extensions::Cross({1, 0}, {0, 1}), 1.0f);
  EXPECT_FLOAT_EQ(Extensions::AtanAngle({0, 1}), Mathf::PI / 2);
}

TEST(SpringTest, IntegratesAndClampsPerAxis) {
  struct Case {
    const char* name;
    Vector3 min, max;
    int iterations;
    Vector3 impulse;
    Vector3 want;
  };
  // h = 0.1: v = 10 - 0.1 * (0 + 10 * 0) = 10, p = 1 (stiffness 0, drag 0, one step).
  const Case cases[] = {
      {"free", {-5, -5, -5}, {5, 5, 5}, 1, {10, 0, 0}, {1, 0, 0}},
      {"clamped high", {-5, -5, -5}, {0.5f, 5, 5}, 1, {10, 0, 0}, {0.5f, 0, 0}},
      {"clamped low", {-0.25f, -5, -5}, {5, 5, 5}, 1, {-10, 0, 0}, {-0.25f, 0, 0}},
      {"min above max sits at max", {2, -5, -5}, {1, 5, 5}, 1, {0, 0, 0}, {1, 0, 0}},
      {"no iterations never moves", {-5, -5, -5}, {5, 5, 5}, 0, {10, 0, 0}, {0, 0, 0}},
  };
  // The row with min above max shows the order of the limits: 0 is raised to 2, then lowered to 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spring s(0.0f, 0.0f, c.min, c.max, c.iterations);
    s.AddVelocity(c.impulse);
    s.Update(0.1f);
    ExpectNear(s.position, c.want);
    ExpectNear(s.velocity, c.impulse);  // clamping leaves the velocity alone
  }
  // Four simulated seconds of stiffness and drag bring the kicked spring back to rest at zero.
  Spring damped(100.0f, 10.0f, Vector3(-1, -1, -1), Vector3(1, 1, 1), 4);
  damped.AddVelocity({5, 0, 0});
  for (int i = 0; i < 200; ++i) damped.Update(0.02f);
  EXPECT_NEAR(damped.position.x, 0.0f, 1e-3f);
}

struct FakeJoint {
  Vector3 axis{1, 0, 0};
  Vector3 secondaryAxis{0, 1, 0};
  bool configuredInWorldSpace = false;
  Quaternion targetRotation = Quaternion::identity();
};

// An error is expected exactly when the call's space and the joint's configuredInWorldSpace
// disagree. The target is still set, computed in the space of the call and not that of the joint.
TEST(ConfigurableJointTest, WrongSpaceLogsAnErrorAndStillSetsTheTarget) {
  struct Case {
    bool worldJoint;
    bool useWorldCall;
    bool expectError;
  };
  const Quaternion target = Quaternion::AngleAxis(40, Vector3::up());
  const Quaternion start = Quaternion::AngleAxis(10, Vector3::right());
  for (Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}, Case{true, true, false}}) {
    LogCapture log;
    FakeJoint j;
    j.configuredInWorldSpace = c.worldJoint;
    if (c.useWorldCall)
      ConfigurableJointExtensions::SetTargetRotation(j, target, start);
    else
      ConfigurableJointExtensions::SetTargetRotationLocal(j, target, start);
    EXPECT_EQ(log.Count(LogLevel::Error), c.expectError ? 1 : 0);
    Quaternion want = ConfigurableJointExtensions::ComputeTargetRotation(
        j.axis, j.secondaryAxis, target, start, c.useWorldCall ? JointRotationSpace::World : JointRotationSpace::Local);
    EXPECT_NEAR(Quaternion::Angle(j.targetRotation, want), 0.0f, 1e-3f);
    // Rules out a target left at the identity the joint started with.
    EXPECT_GT(Quaternion::Angle(j.targetRotation, Quaternion::identity()), 1.0f);
  }
  // With the joint axes on the world axes the joint frame is the identity: m = inverse(target) x start.
  FakeJoint plain;
  plain.axis = {1, 0, 0};
  plain.secondaryAxis = {0, 1, 0};
  Quaternion got = ConfigurableJointExtensions::ComputeTargetRotation(plain.axis, plain.secondaryAxis, target,
                                                                      Quaternion::identity(), JointRotationSpace::Local);
  // Here x cross y gives z and z cross x gives y, so the frame comes out as the identity and the
  // expected rotation is just the inverse of the target.
  Vector3 fwd = Vector3::Cross(plain.axis, plain.secondaryAxis);
  Quaternion j = Quaternion::LookRotation(fwd, Vector3::Cross(fwd, plain.axis));
  EXPECT_NEAR(Quaternion::Angle(got, Quaternion::Inverse(j) * Quaternion::Inverse(target) * j), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace fp
