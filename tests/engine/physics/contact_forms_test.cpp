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
#include <random>
#include <string>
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

// Bullet's answer for shape A at `pose` against shape B.
Gjk BulletContact(const btConvexShape& a, const btTransform& pose, const btConvexShape& b, const btTransform& bPose) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector detector(&a, &b, &simplex, &penetration);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = pose;
  input.m_transformB = bPose;
  const btScalar far = a.getMargin() + b.getMargin() + REACH;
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

Gjk BulletContact(btScalar radius, btScalar half, const btTransform& pose, const btConvexShape& b,
                  const btTransform& bPose) {
  if (half > 0) return BulletContact(btCapsuleShapeX(radius, 2 * half), pose, b, bPose);
  return BulletContact(btSphereShape(radius), pose, b, bPose);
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

// Checks our points (all within reach) against Bullet's answer: none where Bullet finds none
// within reach, else the deepest with Bullet's normal and depth; returns the deepest (or null).
const ContactPoint* Deepest(const ContactPoint* ours, int n, const Gjk& g) {
  for (int i = 0; i < n; ++i) EXPECT_LT(ours[i].depth, REACH);
  if (!g.found) {
    for (int i = 0; i < n; ++i) EXPECT_GT(ours[i].depth, REACH - DISTANCE);
    return nullptr;
  }
  EXPECT_GE(n, 1);
  if (n < 1) return nullptr;
  int deepest = 0;
  for (int i = 1; i < n; ++i)
    if (ours[i].depth < ours[deepest].depth) deepest = i;
  EXPECT_LT(Degrees(ours[deepest].normal, g.normal), NORMAL_DEGREES);
  EXPECT_NEAR(ours[deepest].depth, g.depth, DISTANCE);
  return &ours[deepest];
}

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
  const ContactPoint* deepest = Deepest(ours, n, g);
  if (!deepest) return false;
  const ContactPoint& c = *deepest;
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

// Seeded draws for the random poses: a float in a range and a random unit direction.
struct Draws {
  std::mt19937 rng;
  explicit Draws(unsigned seed) : rng(seed) {}
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  btVector3 Unit() { return btVector3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)).normalized(); }
};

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
  Draws draw(39);
  auto uniform = [&](float lo, float hi) { return draw.Uniform(lo, hi); };
  auto unit = [&]() { return draw.Unit(); };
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

// Boxes: Bullet's box of half size `half` is its core rounded by its margin (which Bullet keeps
// below a tenth of the smallest half size).
float BoxMargin(const btVector3& half) { return btBoxShape(half).getMargin(); }

struct BoxPose {
  const char* name;
  btVector3 centre;
  btQuaternion turn;
  btVector3 half;
};

BoxCore Core(const BoxPose& b) {
  BoxCore core;
  core.centre = b.centre;
  const btMatrix3x3 basis(b.turn);
  for (int i = 0; i < 3; ++i) core.axes[i] = basis.getColumn(i);
  core.half = btBoxShape(b.half).getHalfExtentsWithoutMargin();
  return core;
}

// Whether some point of the box's core over the triangle lies under its face (or within `slack`
// of it), from points spread over the core's surface: there ours pushes out on the open side.
bool ReachesUnder(const BoxCore& box, const btVector3* t, const btVector3& face, float slack) {
  constexpr int STEPS = 8;
  for (int k = 0; k < 3; ++k)
    for (float sign : {-1.0f, 1.0f})
      for (int i = 0; i <= STEPS; ++i)
        for (int j = 0; j <= STEPS; ++j) {
          const int a = (k + 1) % 3, b = (k + 2) % 3;
          const btVector3 e = box.centre + box.axes[k] * (sign * box.half[k]) +
                              box.axes[a] * (box.half[a] * (2.0f * i / STEPS - 1)) +
                              box.axes[b] * (box.half[b] * (2.0f * j / STEPS - 1));
          if (face.dot(e - t[0]) < slack && OverTriangle(e, t, 0)) return true;
        }
  return false;
}

// Our points for a box pose on a triangle against Bullet's, as CompareOnTriangle: Bullet's must
// match the deepest of ours, its point lying on or between our points as deep (a face resting on
// the triangle gets its corners).
bool CompareBoxOnTriangle(const BoxPose& b, const btVector3* t) {
  ContactPoint ours[BOX_TRIANGLE_CONTACTS];
  const int n = BoxTriangleContacts(Core(b), BoxMargin(b.half), t, MARGIN, UP, REACH, ours);
  btTriangleShape triangle(t[0], t[1], t[2]);
  triangle.setMargin(MARGIN);
  const btBoxShape box(b.half);
  const Gjk g = BulletContact(box, btTransform(b.turn, b.centre), triangle, btTransform::getIdentity());
  const ContactPoint* deepest = Deepest(ours, n, g);
  if (!deepest) return false;
  float off = BT_LARGE_FLOAT;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        if (std::fabs(ours[i].depth - g.depth) > DISTANCE || std::fabs(ours[j].depth - g.depth) > DISTANCE ||
            std::fabs(ours[k].depth - g.depth) > DISTANCE)
          continue;
        const btVector3 between[3] = {ours[i].point, ours[j].point, ours[k].point};
        off = std::min(off, float((ClosestOnTriangle(g.point, between) - g.point).length()));
      }
  EXPECT_LT(off, DISTANCE);
  return true;
}

TEST(ContactFormsTest, BoxesOnATriangleMatchBulletsConvexTest) {
  const btVector3 cross = (TRIANGLE[1] - TRIANGLE[0]).cross(TRIANGLE[2] - TRIANGLE[0]);
  const btVector3 face = cross.normalized() * (cross.y() > 0 ? 1.f : -1.f);
  const btVector3 onFace = btVector3(0.6f, 0, 0.5f) + face * (face.dot(TRIANGLE[0] - btVector3(0.6f, 0, 0.5f)) / face.y()) * face.y();
  const btVector3 along = (TRIANGLE[2] - TRIANGLE[1]).normalized();
  const btVector3 edgeMid = (TRIANGLE[1] + TRIANGLE[2]) * 0.5f;
  const btVector3 outward = along.cross(face).normalized() * (along.cross(face).dot(edgeMid - TRIANGLE[0]) > 0 ? 1.f : -1.f);
  // The box's x axis along the face normal, spun about it; then tilted about its z axis, or about
  // a slanted one (a corner lowest).
  const btQuaternion flat = AlongX(face) * btQuaternion(btVector3(1, 0, 0), 0.3f);
  const btQuaternion onEdge = flat * btQuaternion(btVector3(0, 0, 1), 0.5f);
  const btQuaternion onCorner = flat * btQuaternion(btVector3(0.3f, 0.8f, 0.5f).normalized(), 0.7f);
  const btVector3 half(0.06f, 0.15f, 0.1f);
  // The height of a turned box's lowest point under its centre, along the face normal.
  auto drop = [&](const btQuaternion& turn) {
    const btMatrix3x3 basis(turn);
    float h = 0;
    for (int i = 0; i < 3; ++i) h += std::fabs(basis.getColumn(i).dot(face)) * half[i];
    return h;
  };
  const BoxPose cases[] = {
      {"resting flat", onFace + face * (half.x() + MARGIN - 0.005f), flat, half},
      {"apart", onFace + face * (half.x() + MARGIN + 0.06f), flat, half},
      {"on an edge of the box", onFace + face * (drop(onEdge) + MARGIN - 0.01f), onEdge, half},
      {"on a corner", onFace + face * (drop(onCorner) + MARGIN - 0.004f), onCorner, half},
      {"beyond the long edge", edgeMid + outward * 0.2f + face * 0.05f, onCorner, half},
      {"beside the long edge, below its face", edgeMid + outward * 0.24f - face * 0.1f, onEdge, half},
      {"across the long edge", edgeMid + face * (half.x() + MARGIN - 0.01f), flat, half},
      {"tilted over the long edge", edgeMid + outward * 0.1f + face * (drop(onEdge) + MARGIN - 0.03f), onEdge, half},
      {"beyond a corner", TRIANGLE[0] + btVector3(-0.2f, 0.03f, -0.2f), onCorner, half},
  };
  for (const BoxPose& b : cases) {
    SCOPED_TRACE(b.name);
    ASSERT_FALSE(ReachesUnder(Core(b), TRIANGLE, face, 1e-3f));
    EXPECT_TRUE(CompareBoxOnTriangle(b, TRIANGLE) || std::string(b.name) == "apart");
  }
  const BoxPose sliver = {"box over a sliver", btVector3(1, 0.12f, 1), flat, half};
  EXPECT_TRUE(CompareBoxOnTriangle(sliver, SLIVER));
}

TEST(ContactFormsTest, ABoxLyingOnTheFaceRestsOnItsCornersAndIsPushedOutOnTheOpenSide) {
  const btVector3 t[3] = {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
  BoxCore box;
  box.axes[0] = btVector3(1, 0, 0);
  box.axes[1] = btVector3(0, 1, 0);
  box.axes[2] = btVector3(0, 0, 1);
  box.half = btVector3(0.2f, 0.05f, 0.1f);
  const float r = 0.04f;
  ContactPoint c[BOX_TRIANGLE_CONTACTS];
  const struct {
    const char* name;
    btVector3 centre;
    int points;
    float depth;  // of every point
  } cases[] = {
      {"resting", {0.5f, 0.05f + r + MARGIN, 0.4f}, 4, 0},
      {"sunk through", {0.5f, 0.02f, 0.4f}, 4, 0.02f - 0.05f - r - MARGIN},
      {"wholly under", {0.5f, -0.3f, 0.4f}, 4, -0.3f - 0.05f - r - MARGIN},
      // Half beyond the long edge: two corners over the face and the two points where the box's
      // bottom leaves it; no point beyond the edge, as the bottom lies flat over it.
      {"over the long edge", {1.5f, 0.05f + r + MARGIN, 0.4f}, 4, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    box.centre = k.centre;
    const int n = BoxTriangleContacts(box, r, t, MARGIN, UP, 0.02f, c);
    ASSERT_GE(n, k.points);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(c[i].depth, k.depth, 1e-5f);
      EXPECT_LT(Degrees(c[i].normal, UP), 1e-2f);
      EXPECT_NEAR(c[i].point.y(), MARGIN, 1e-5f);
      EXPECT_LE(c[i].point.x() + c[i].point.z(), 2 + 1e-5f) << "over the face";
    }
    if (k.centre.x() < 1) {
      // Its four bottom corners.
      float spanX = 0, spanZ = 0;
      for (int i = 0; i < n; ++i) {
        spanX = std::max(spanX, std::fabs(c[i].point.x() - k.centre.x()));
        spanZ = std::max(spanZ, std::fabs(c[i].point.z() - k.centre.z()));
      }
      EXPECT_NEAR(spanX, 0.2f, 1e-5f);
      EXPECT_NEAR(spanZ, 0.1f, 1e-5f);
    }
  }
  // With the triangle wound the other way the open side is still the one `up` names.
  const btVector3 flipped[3] = {t[0], t[2], t[1]};
  box.centre = btVector3(0.5f, 0.02f, 0.4f);
  const int n = BoxTriangleContacts(box, r, flipped, MARGIN, UP, 0.02f, c);
  ASSERT_EQ(n, 4);
  EXPECT_LT(Degrees(c[0].normal, UP), 1e-2f);
}

TEST(ContactFormsTest, SeededBoxPosesMatchBulletsConvexTest) {
  Draws draw(3939);
  auto uniform = [&](float lo, float hi) { return draw.Uniform(lo, hi); };
  auto unit = [&]() { return draw.Unit(); };
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const float size = uniform(0.3f, 7.0f);
    btVector3 t[3] = {btVector3(0, 0, 0), btVector3(0, 0, size), btVector3(size, 0, 0)};
    for (btVector3& v : t) v.setY(uniform(-0.8f, 0.8f) * size);
    const btVector3 face = (t[1] - t[0]).cross(t[2] - t[0]).normalized();
    const btVector3 half(uniform(0.05f, 0.3f), uniform(0.05f, 0.3f), uniform(0.05f, 0.3f));
    const btQuaternion turn(unit(), uniform(0, 2 * SIMD_PI));
    const float u = uniform(-0.3f, 1.1f), w = uniform(-0.3f, 1.1f);
    const btVector3 near = t[0] + (t[1] - t[0]) * u + (t[2] - t[0]) * w;
    const btVector3 centre = near + face * uniform(-0.05f, half.length() + MARGIN + 0.1f) + unit() * uniform(0, 0.1f);
    const BoxPose b = {"seeded", centre, turn, half};
    // Ours differs on purpose where the box reaches under the face; where the cores (almost)
    // meet, Bullet's penetration solver guesses a direction.
    if (ReachesUnder(Core(b), t, face, 1e-3f)) continue;
    btTriangleShape triangle(t[0], t[1], t[2]);
    triangle.setMargin(MARGIN);
    const Gjk g = BulletContact(btBoxShape(half), btTransform(turn, centre), triangle, btTransform::getIdentity());
    if (g.found && g.depth < -(BoxMargin(half) + MARGIN) + 1e-3f) continue;
    SCOPED_TRACE(::testing::Message() << "case " << i);
    compared += CompareBoxOnTriangle(b, t);
    if (HasFailure()) return;
  }
  EXPECT_GT(compared, 500);
}

// A capsule (A) against a box (B), ours against Bullet's; Bullet's point lies on B. Where the
// closest points are not one pair (an axis along a face) Bullet's point may lie anywhere along the
// axis from ours. False where Bullet finds no point within reach; then neither do we.
// With `penetrationOnly`, only the depth is compared, and ours is checked to be the way out: moved
// along our normal by our depth the cores just touch. (Where the axis reaches into the core,
// Bullet's penetration solver works on polytopes inside the rounded shapes, and where two ways out
// are almost as short its normal falls between them.)
bool CompareCapsuleOnBox(const btVector3& centre, const btVector3& axis, float radius, float half, const BoxPose& b,
                         bool penetrationOnly = false) {
  const btVector3 dir = axis.normalized();
  const btVector3 a = centre + dir * half, e = centre - dir * half;
  const float rounding = BoxMargin(b.half);
  const ContactPoint c = RoundedSegmentBoxContact(a, e, radius, Core(b), rounding);
  const Gjk g = BulletContact(btCapsuleShapeX(radius, 2 * half), btTransform(AlongX(dir), centre), btBoxShape(b.half),
                              btTransform(b.turn, b.centre));
  if (!g.found) {
    EXPECT_GT(c.depth, REACH - DISTANCE);
    return false;
  }
  EXPECT_NEAR(c.depth, g.depth, DISTANCE);
  if (penetrationOnly) {
    const btVector3 out = c.normal * (-(c.depth + radius + rounding) + 1e-4f);
    btVector3 p, q;
    EXPECT_TRUE(ClosestBoxSegment(Core(b), a + out, e + out, p, q));
    EXPECT_LT((p - q).length(), 1e-3f);
    return true;
  }
  EXPECT_LT(Degrees(c.normal, g.normal), NORMAL_DEGREES);
  EXPECT_LT(FromSegment(g.point, c.point - dir * (2 * half), c.point + dir * (2 * half)), DISTANCE);
  return true;
}

TEST(ContactFormsTest, CapsulesAgainstBoxesMatchBulletsConvexTest) {
  const BoxPose box = {"torso", btVector3(0.1f, 1.2f, -0.2f), btQuaternion(btVector3(0.2f, 1, 0.1f).normalized(), 0.6f),
                       btVector3(0.18f, 0.25f, 0.12f)};
  const btMatrix3x3 basis(box.turn);
  const btVector3 x = basis.getColumn(0), y = basis.getColumn(1), z = basis.getColumn(2);
  const struct {
    const char* name;
    btVector3 centre, axis;
    float radius, half;
  } cases[] = {
      {"apart from a face", box.centre + x * 0.3f, y, 0.05f, 0.15f},
      {"touching a face", box.centre + x * (0.18f + 0.05f - 0.005f), y + z * 0.3f, 0.05f, 0.15f},
      {"beyond an edge", box.centre + (x * 0.18f + z * 0.12f) + (x + z).normalized() * 0.06f, y, 0.05f, 0.2f},
      {"end on a corner", box.centre + x * 0.18f + y * 0.25f + z * 0.12f + (x + y + z).normalized() * 0.25f, x + y + z,
       0.05f, 0.2f},
      {"across a face, pressed into it", box.centre + z * (0.12f + 0.04f - 0.02f) + y * 0.1f, x, 0.04f, 0.3f},
      {"axis through a face", box.centre + x * 0.2f + y * 0.05f, x + y * 0.2f, 0.05f, 0.15f},
      {"axis through the box", box.centre + y * 0.02f + z * 0.03f, x + z * 0.4f, 0.05f, 0.3f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(CompareCapsuleOnBox(k.centre, k.axis, k.radius, k.half, box) || std::string(k.name).rfind("apart", 0) == 0);
  }
}

TEST(ContactFormsTest, SeededCapsulesAgainstBoxesMatchBulletsConvexTest) {
  // Seeded poses around a box of random size and turn, the axis reaching into it in many.
  Draws draw(391);
  auto uniform = [&](float lo, float hi) { return draw.Uniform(lo, hi); };
  auto unit = [&]() { return draw.Unit(); };
  int compared = 0, inside = 0;
  for (int i = 0; i < 2000; ++i) {
    const BoxPose b = {"seeded", unit() * uniform(0, 1), btQuaternion(unit(), uniform(0, 2 * SIMD_PI)),
                       btVector3(uniform(0.05f, 0.3f), uniform(0.05f, 0.3f), uniform(0.05f, 0.3f))};
    const float radius = uniform(0.03f, 0.12f), half = uniform(0.05f, 0.35f);
    const btVector3 centre = b.centre + unit() * uniform(0, b.half.length() + radius + 0.15f);
    const btVector3 axis = unit();
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const BoxCore core = Core(b);
    btVector3 p, q;
    // Where the axis only grazes the core Bullet's solvers switch methods and guess.
    const btVector3 dir = axis.normalized();
    const bool meets = !ClosestBoxSegment(core, centre + dir * half, centre - dir * half, p, q);
    if (!meets && (p - q).length() < 1e-3f) continue;
    inside += meets;
    compared += CompareCapsuleOnBox(centre, axis, radius, half, b, meets);
    if (HasFailure()) return;
  }
  EXPECT_GT(compared, 500);
  EXPECT_GT(inside, 100);
}

}  // namespace
}  // namespace fp::physics_detail
