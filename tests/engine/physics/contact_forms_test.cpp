// The closed-form contacts of spheres and capsules against Bullet's general convex test (GJK with
// its penetration solver) for the same poses, a table of chosen cases and seeded random ones:
// normals within NORMAL_DEGREES, depths and points within DISTANCE metres; and the terrain
// algorithm in a collision world, where a capsule lying on the ground gets a point at each end.
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/internal/contact_forms.h"
#include "engine/physics/internal/narrow_phase.h"
#include "engine/physics/internal/terrain_shape.h"

namespace fp::physics_detail {
namespace {

constexpr float NORMAL_DEGREES = 0.5f;
constexpr float DISTANCE = 1e-3f;
constexpr float MARGIN = 0.04f;  // the triangles' margin in these cases
constexpr float REACH = 0.2f;    // keeps every point of these cases
const btVector3 UP(0, 1, 0);

// Bullet's answer for a capsule (or sphere, `half` 0) along +X at `pose` against shape B.
struct Gjk {
  bool found = false;
  btVector3 normal, point;
  btScalar depth = 0;
};

Gjk BulletContact(btScalar radius, btScalar half, const btTransform& pose, const btConvexShape& b,
                  const btTransform& bPose) {
  std::unique_ptr<btConvexShape> a;
  if (half > 0)
    a = std::make_unique<btCapsuleShapeX>(radius, 2 * half);
  else
    a = std::make_unique<btSphereShape>(radius);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector detector(a.get(), &b, &simplex, &penetration);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = pose;
  input.m_transformB = bPose;
  const btScalar far = a->getMargin() + b.getMargin() + REACH;
  input.m_maximumDistanceSquared = far * far;
  btPointCollector out;
  detector.getClosestPoints(input, out, nullptr);
  Gjk g;
  g.found = out.m_hasResult && out.m_distance < REACH;
  g.normal = out.m_normalOnBInWorld;
  g.point = out.m_pointInWorld;
  g.depth = out.m_distance;
  return g;
}

// The turn that takes +X to the unit vector `dir`.
btQuaternion AlongX(const btVector3& dir) {
  const btVector3 x(1, 0, 0);
  if (dir.dot(x) < -0.999999f) return btQuaternion(btVector3(0, 1, 0), SIMD_PI);
  const btVector3 axis = x.cross(dir);
  if (axis.length() < 1e-7f) return btQuaternion::getIdentity();
  return btQuaternion(axis.normalized(), std::atan2(axis.length(), x.dot(dir)));
}

float Degrees(const btVector3& a, const btVector3& b) {
  return std::acos(std::min(btScalar(1), a.normalized().dot(b.normalized()))) * 180.0f / SIMD_PI;
}

// Distance from p to the segment a..b.
float FromSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  return (p - ClosestOnSegment(p, a, b)).length();
}

struct Pose {
  const char* name;
  btVector3 centre;
  btVector3 axis;  // the capsule's axis direction (any for a sphere)
  float radius, half;
};

// Our points for a capsule pose on a triangle, and Bullet's; Bullet's must match the deepest of
// ours. Where the closest points are not one pair (an axis along the face or an edge) Bullet's
// point may lie anywhere between two of ours as deep, or along the axis from ours. False where
// Bullet finds no point within reach; then neither do we.
bool CompareOnTriangle(const Pose& p, const btVector3* t) {
  const btVector3 dir = p.axis.normalized();
  const btVector3 a = p.centre + dir * p.half, b = p.centre - dir * p.half;
  ContactPoint ours[3];
  const int n = SegmentTriangleContacts(a, b, p.radius, t, MARGIN, UP, REACH, ours);
  btTriangleShape triangle(t[0], t[1], t[2]);
  triangle.setMargin(MARGIN);
  const Gjk g = BulletContact(p.radius, p.half, btTransform(AlongX(dir), p.centre), triangle, btTransform::getIdentity());
  for (int i = 0; i < n; ++i) EXPECT_LT(ours[i].depth, REACH);
  if (!g.found) {
    for (int i = 0; i < n; ++i) EXPECT_GT(ours[i].depth, REACH - DISTANCE);
    return false;
  }
  EXPECT_GE(n, 1);
  if (n < 1) return false;
  int deepest = 0;
  for (int i = 1; i < n; ++i)
    if (ours[i].depth < ours[deepest].depth) deepest = i;
  const ContactPoint& c = ours[deepest];
  EXPECT_LT(Degrees(c.normal, g.normal), NORMAL_DEGREES);
  EXPECT_NEAR(c.depth, g.depth, DISTANCE);
  float off = (c.point - g.point).length();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (std::fabs(ours[i].depth - g.depth) < DISTANCE && std::fabs(ours[j].depth - g.depth) < DISTANCE)
        off = std::min(off, FromSegment(g.point, ours[i].point, ours[j].point));
  off = std::min(off, FromSegment(g.point, c.point - dir * (2 * p.half), c.point + dir * (2 * p.half)));
  EXPECT_LT(off, DISTANCE);
  return true;
}

// A terrain-like triangle (corners (x, z), (x, z + 1), (x + 1, z)) with a slope, and a sliver.
const btVector3 TRIANGLE[3] = {{0, 0, 0}, {0, 0.2f, 2}, {2, -0.1f, 0}};
const btVector3 SLIVER[3] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2.000001f}};

TEST(ContactFormsTest, CapsulesAndSpheresOnATriangleMatchBulletsConvexTest) {
  const btVector3 inside(0.5f, 0.0f, 0.5f);
  const float lift = TRIANGLE[0].y();
  const btVector3 face = (TRIANGLE[1] - TRIANGLE[0]).cross(TRIANGLE[2] - TRIANGLE[0]).normalized() *
                         ((TRIANGLE[1] - TRIANGLE[0]).cross(TRIANGLE[2] - TRIANGLE[0]).y() > 0 ? 1.f : -1.f);
  const btVector3 onFace = inside + btVector3(0, 0.025f, 0) + btVector3(0, lift, 0);
  const btVector3 along = (TRIANGLE[2] - TRIANGLE[1]).normalized();  // the long edge
  const btVector3 edgeMid = (TRIANGLE[1] + TRIANGLE[2]) * 0.5f;
  const btVector3 outward = along.cross(face).normalized() * (along.cross(face).dot(edgeMid - TRIANGLE[0]) > 0 ? 1.f : -1.f);
  const btVector3 tiltAxis = (btVector3(1, 0, 0.3f) + face * 0.4f).normalized();
  const Pose cases[] = {
      {"resting flat", onFace + face * (0.06f + MARGIN), btVector3(1, 0, 1).cross(face), 0.06f, 0.2f},
      {"apart", onFace + face * (0.06f + MARGIN + 0.05f), btVector3(1, 0, -1), 0.06f, 0.2f},
      {"pressing in", onFace + face * (0.06f + MARGIN - 0.03f), btVector3(1, 0, -0.2f), 0.06f, 0.2f},
      {"tilted, one end down", onFace + tiltAxis * 0.2f + face * (0.05f + MARGIN - 0.01f), tiltAxis, 0.05f, 0.2f},
      {"standing on its end", onFace + face * (0.05f + 0.2f + MARGIN - 0.005f), face, 0.05f, 0.2f},
      {"beyond the long edge", edgeMid + outward * 0.08f + face * 0.01f, outward.cross(face) + outward, 0.05f, 0.25f},
      {"parallel to the long edge", edgeMid + outward * 0.07f - face * 0.03f, along, 0.05f, 0.25f},
      {"across the long edge", edgeMid + face * (0.05f + MARGIN - 0.01f), outward, 0.05f, 0.3f},
      {"beyond a corner", TRIANGLE[0] + btVector3(-0.07f, 0.02f, -0.07f), btVector3(-1, 0.1f, 1), 0.05f, 0.2f},
      {"end on a corner", TRIANGLE[2] + btVector3(0.05f + 0.2f + 0.06f, 0.0f, 0.01f), btVector3(1, 0, 0), 0.06f, 0.2f},
      {"sphere on the face", onFace + face * (0.08f + MARGIN - 0.01f), btVector3(1, 0, 0), 0.08f, 0},
      {"sphere beyond an edge", edgeMid + outward * 0.1f, btVector3(1, 0, 0), 0.08f, 0},
      {"sphere by a corner", TRIANGLE[1] + btVector3(-0.06f, 0.05f, 0.06f), btVector3(1, 0, 0), 0.08f, 0},
  };
  for (const Pose& p : cases) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(CompareOnTriangle(p, TRIANGLE));
  }
  const Pose sliver[] = {
      {"capsule across a sliver", btVector3(1, 0.09f, 1), btVector3(1, 0, -1), 0.05f, 0.2f},
      {"capsule along a sliver", btVector3(1, 0.08f, 1.02f), btVector3(1, 0, 1), 0.05f, 0.2f},
      {"sphere over a sliver", btVector3(1.5f, 0.1f, 1.5f), btVector3(1, 0, 0), 0.07f, 0},
  };
  for (const Pose& p : sliver) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(CompareOnTriangle(p, SLIVER));
  }
}

TEST(ContactFormsTest, ACapsuleLyingOnTheFaceGetsAPointAtEachEndOfItsPartOverTheFace) {
  const btVector3 t[3] = {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
  const float r = 0.05f;
  ContactPoint c[3];
  // Wholly over the face: its two ends, each at the resting depth, straight up.
  int n = SegmentTriangleContacts(btVector3(0.2f, r + MARGIN, 0.3f), btVector3(0.8f, r + MARGIN, 0.3f), r, t, MARGIN, UP, 0.02f, c);
  ASSERT_EQ(n, 2);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(c[i].depth, 0, 1e-6f);
    EXPECT_LT(Degrees(c[i].normal, UP), 1e-3f);
  }
  EXPECT_NEAR(c[0].point.x() + c[1].point.x(), 1.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(c[0].point.x() - c[1].point.x()), 0.6f, 1e-5f);
  // Half beyond the long edge: the end over the face and the point where it leaves the face.
  n = SegmentTriangleContacts(btVector3(0.5f, r + MARGIN, 0.5f), btVector3(2.0f, r + MARGIN, 1.0f), r, t, MARGIN, UP, 0.02f, c);
  ASSERT_GE(n, 2);
  EXPECT_NEAR(c[0].point.x(), 0.5f, 1e-5f);
  EXPECT_NEAR(c[1].point.x() + c[1].point.z(), 2.0f, 1e-4f);  // on the edge x + z = 2
  // A sphere is one point.
  EXPECT_EQ(SegmentTriangleContacts(btVector3(0.5f, r, 0.5f), btVector3(0.5f, r, 0.5f), r, t, MARGIN, UP, 0.02f, c), 1);
}

TEST(ContactFormsTest, AnAxisUnderTheFaceIsPushedOutOnTheOpenSide) {
  // Where Bullet's test would push a part that has sunk through the ground on down through it
  // (its nearest way out), the ground's open side is taken.
  const btVector3 t[3] = {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
  ContactPoint c[3];
  const struct {
    const char* name;
    btVector3 a, b;
    float deepest;  // the lowest end's height minus radius and margin
  } cases[] = {
      {"wholly under", {0.2f, -0.03f, 0.3f}, {0.8f, -0.02f, 0.3f}, -0.03f - 0.05f - MARGIN},
      {"through it", {0.5f, -0.1f, 0.5f}, {0.5f, 0.3f, 0.5f}, -0.1f - 0.05f - MARGIN},
      {"sphere under", {0.5f, -0.01f, 0.5f}, {0.5f, -0.01f, 0.5f}, -0.01f - 0.05f - MARGIN},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const int n = SegmentTriangleContacts(k.a, k.b, 0.05f, t, MARGIN, UP, 0.02f, c);
    ASSERT_GE(n, 1);
    float deepest = 1;
    for (int i = 0; i < n; ++i) {
      EXPECT_LT(Degrees(c[i].normal, UP), 1e-3f);
      EXPECT_NEAR(c[i].point.y(), MARGIN, 1e-6f);
      deepest = std::min(deepest, float(c[i].depth));
    }
    EXPECT_NEAR(deepest, k.deepest, 1e-6f);
  }
  // With the triangle wound the other way the open side is still the one `up` names.
  const btVector3 flipped[3] = {t[0], t[2], t[1]};
  ASSERT_EQ(SegmentTriangleContacts(btVector3(0.5f, -0.01f, 0.5f), btVector3(0.5f, -0.01f, 0.5f), 0.05f, flipped, MARGIN, UP, 0.02f, c), 1);
  EXPECT_LT(Degrees(c[0].normal, UP), 1e-3f);
}

TEST(ContactFormsTest, SeededPosesMatchBulletsConvexTest) {
  std::mt19937 rng(39);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto unit = [&]() { return btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized(); };
  int triangleCases = 0, pairCases = 0;
  for (int i = 0; i < 3000; ++i) {
    // A ground-like triangle of 0.3 to 7 m, up to 60 degrees steep.
    const float size = uniform(0.3f, 7.0f);
    btVector3 t[3] = {btVector3(0, 0, 0), btVector3(0, 0, size), btVector3(size, 0, 0)};
    for (btVector3& v : t) v.setY(uniform(-0.8f, 0.8f) * size);
    const btVector3 face = (t[1] - t[0]).cross(t[2] - t[0]).normalized();
    const float radius = uniform(0.03f, 0.15f), half = i % 4 == 0 ? 0.0f : uniform(0.05f, 0.4f);
    // Near a random point of the triangle's plane, its edges and corners included.
    const float u = uniform(-0.3f, 1.1f), w = uniform(-0.3f, 1.1f);
    const btVector3 near = t[0] + (t[1] - t[0]) * u + (t[2] - t[0]) * w;
    const btVector3 dir = unit();
    const btVector3 centre = near + face * uniform(-0.05f, radius + MARGIN + 0.1f) + unit() * uniform(0, 0.1f);
    const btVector3 a = centre + dir * half, b = centre - dir * half;
    // Ours differs on purpose where the axis reaches under the face (face is the open side here,
    // as UP is mostly along it); Bullet's penetration solver guesses where the axes meet.
    btVector3 onSegment, onTriangle;
    ClosestSegmentTriangle(a, b, t, onSegment, onTriangle);
    const btVector3 gap = onSegment - onTriangle;
    if (gap.length() < 1e-3f || (gap.dot(face) < 0 && (ClosestOnTriangle(onSegment, t) - onSegment).cross(face).length() < 1e-4f)) continue;
    bool under = false;
    for (int k = 0; k <= 100 && !under; ++k) {
      const btVector3 e = a + (b - a) * (k / 100.0f);
      const float height = face.dot(e - t[0]);
      under = height < 1e-3f && (ClosestOnTriangle(e, t) - (e - face * height)).length() < 1e-4f;
    }
    if (under) continue;
    SCOPED_TRACE(::testing::Message() << "case " << i);
    triangleCases += CompareOnTriangle({"seeded", centre, dir, radius, half}, t);
    if (HasFailure()) return;

    // A sphere against a capsule at a random pose near it.
    const float rb = uniform(0.03f, 0.15f), hb = uniform(0.05f, 0.4f), ra = uniform(0.03f, 0.2f);
    const btVector3 bDir = unit();
    const btVector3 sphere = bDir * uniform(-hb - 0.1f, hb + 0.1f) + unit() * uniform(0.01f, ra + rb + 0.1f);
    const ContactPoint c = RoundedSegmentsContact(sphere, sphere, ra, bDir * hb, -bDir * hb, rb);
    btCapsuleShapeX capsule(rb, 2 * hb);
    const Gjk g = BulletContact(ra, 0, btTransform(btQuaternion::getIdentity(), sphere), capsule, btTransform(AlongX(bDir), btVector3(0, 0, 0)));
    if (!g.found) {
      EXPECT_GT(c.depth, REACH - DISTANCE);
      continue;
    }
    ++pairCases;
    EXPECT_LT(Degrees(c.normal, g.normal), NORMAL_DEGREES);
    EXPECT_NEAR(c.depth, g.depth, DISTANCE);
    EXPECT_LT((c.point - g.point).length(), DISTANCE);
  }
  EXPECT_GT(triangleCases, 500);
  EXPECT_GT(pairCases, 500);
}

}  // namespace
}  // namespace fp::physics_detail
