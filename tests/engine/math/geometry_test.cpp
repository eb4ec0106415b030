/*
 * Checks boxes, planes, rays and rectangles with coordinates simple enough to work out by hand.
 * Boxes are built from centre and full size, planes from a normal and a point or from three
 * points, and rectangles from a corner and a size. Rays feed both the box and the plane queries,
 * which return hit or miss and write a distance through an output argument. Many cases sit exactly
 * on a face, edge or corner, because the shapes differ there: boxes include their upper limits,
 * rectangles do not.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace fp {
namespace {

TEST(Bounds, ContainsIncludesFacesEdgesAndCorners) {
  Bounds b({1, 2, 3}, {2, 4, 6});  // spans (0, 0, 0) .. (2, 4, 6)
  struct Case {
    Vector3 p;
    bool inside;
  };
  const Case cases[] = {
      {{1, 2, 3}, true},      {{0, 2, 3}, true},  {{2, 2, 3}, true},   {{1, 4, 3}, true},  {{1, 2, 0}, true},
      {{0, 0, 0}, true},      {{2, 4, 6}, true},  {{2.001f, 2, 3}, false}, {{1, -0.001f, 3}, false},
      {{1, 2, 6.001f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(Bounds, EncapsulateExpandAndDistances) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  // This box reaches from 4.5 to 5.5 in y, so only the upper y limit grows, from 1 to 5.5.
  b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
  EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
  // The amount is added to the full size, so each face moves out by half of it: the minimum goes
  // from -1 to -2.
  b.Expand(2.0f);
  EXPECT_EQ(b.min(), Vector3(-2, -2, -2));

  Bounds unit({0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(unit.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
  EXPECT_EQ(unit.ClosestPoint({0.2f, 0.3f, 0.4f}), Vector3(0.2f, 0.3f, 0.4f));
  // The nearest point is (1, 1, 0), leaving offsets of 3 and 4, so the squared distance is 25.
  EXPECT_FLOAT_EQ(unit.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
  EXPECT_EQ(unit.SqrDistance({0.5f, 0, 0}), 0.0f);
  EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
  EXPECT_FALSE(unit.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
}

TEST(Bounds, IntersectRayGivesTheEntryDistance) {
  Bounds b({0, 0, 10}, {2, 2, 2});
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  // An origin inside the box hits at distance 0, and a ray running along an edge, as from (1, 1,
  // 0), still counts as a hit. The diagonal ray reaches y = 1 and z = 9 together after 4 units on
  // each axis, so its distance is 4 * sqrt(2) = 5.656854.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, true, 9},         {{0.5f, -0.5f, 0}, {0, 0, 1}, true, 9},
      {{0, 0, 0}, {0, 0, -1}, false, 0},       {{2, 0, 0}, {0, 0, 1}, false, 0},
      {{0, 0, 10}, {1, 0, 0}, true, 0},        {{-5, 0, 10}, {1, 0, 0}, true, 4},
      {{0, 5, 5}, {0, -1, 1}, true, 5.656854f}, {{1, 1, 0}, {0, 0, 1}, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.origin.x << " " << c.origin.y << " " << c.origin.z);
    // The -1 start value shows that a miss writes 0 instead of leaving the argument alone.
    float d = -1.0f;
    EXPECT_EQ(b.IntersectRay(Ray(c.origin, c.direction), d), c.hit);
    EXPECT_NEAR(d, c.distance, 1e-3f);
  }
}

TEST(GeometricPlane, RaycastFrontBehindAndParallel) {
  GeometricPlane ground(Vector3::up() * 3.0f, Vector3(0, 2, 0));  // y = 2, facing up; normal normalised
  EXPECT_EQ(ground.normal, Vector3::up());
  // Points on the plane satisfy dot(normal, p) + distance = 0, so a plane at y = 2 facing up
  // stores -2.
  EXPECT_FLOAT_EQ(ground.distance, -2.0f);
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float enter;
  };
  // A plane behind the ray returns false but still reports the negative distance, -8 here. A
  // parallel ray gives false and 0, even when it lies in the plane. The ray from y = -1 shows that
  // the back side can be hit too.
  const Case cases[] = {
      {{0, 10, 0}, {0, -1, 0}, true, 8},          {{5, 10, -5}, {0, -1, 1}, true, 11.3137085f},
      {{0, 10, 0}, {0, 1, 0}, false, -8},         {{0, -1, 0}, {0, 1, 0}, true, 3},
      {{0, 10, 0}, {1, 0, 0}, false, 0},          {{0, 2, 0}, {1, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    Ray ray(c.origin, c.direction);
    float enter = 123.0f;
    EXPECT_EQ(ground.Raycast(ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-4f);
    if (c.hit) {
      EXPECT_NEAR(ray.GetPoint(enter).y, 2.0f, 1e-4f);
    }
  }
}

TEST(GeometricPlane, ThreePointsDistancesAndFlip) {
  // Clockwise seen from above in this left-handed world: the normal faces up.
  GeometricPlane p(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
  EXPECT_EQ(p.normal, Vector3::up());
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({3, 4, 5}), 3.0f);
  EXPECT_TRUE(p.GetSide({0, 1.5f, 0}));
  EXPECT_FALSE(p.GetSide({0, 0.5f, 0}));
  EXPECT_FALSE(p.SameSide({0, 2, 0}, {0, 0, 0}));
  // The point lies 4 below the plane, so it moves up by 4 along the normal, from y = -3 to 1.
  EXPECT_EQ(p.ClosestPointOnPlane({7, -3, 2}), Vector3(7, 1, 2));
  p.Flip();
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({3, 4, 5}), -3.0f);
}

TEST(Ray, DirectionIsAlwaysNormalised) {
  Ray r({1, 0, 0}, {0, 0, 5});
  EXPECT_EQ(r.direction(), Vector3::forward());
  // The direction was given with length 5, but the parameter measures world units: 2 gives z = 2,
  // not 10.
  EXPECT_EQ(r.GetPoint(2), Vector3(1, 0, 2));
  r.SetDirection({3, 4, 0});
  EXPECT_EQ(r.direction(), Vector3(0.6f, 0.8f, 0));
}

TEST(Rect, ContainsOverlapsAndNormalisedPoints) {
  Rect r(10, 20, 100, 50);
  EXPECT_EQ(r.center(), Vector2(60, 45));
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));   // min edges belong to the rect
  EXPECT_FALSE(r.Contains(Vector2(110, 30)));  // max edges do not
  EXPECT_FALSE(r.Contains(Vector2(50, 70)));
  EXPECT_TRUE(r.Contains(Vector2(109.9f, 69.9f)));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
  EXPECT_TRUE(r.Overlaps(Rect(100, 60, 20, 20)));
  EXPECT_FALSE(r.Overlaps(Rect(110, 20, 5, 5)));  // touching only
  // This covers the same area as r, stored from the opposite corner with negative sizes. Contains
  // and Overlaps accept that only when the extra flag is true.
  Rect inverted(110, 70, -100, -50);
  EXPECT_FALSE(inverted.Contains(Vector2(50, 30)));
  EXPECT_TRUE(inverted.Contains(Vector2(50, 30), true));
  EXPECT_TRUE(inverted.Overlaps(r, true));
  EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(0.5f, 1.0f)), Vector2(60, 70));
  // Normalised coordinates are clamped to 0..1 first, so (2, -1) becomes (1, 0), the corner (110,
  // 20).
  EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(2.0f, -1.0f)), Vector2(110, 20));
  EXPECT_EQ(Rect::PointToNormalized(r, Vector2(35, 30)), Vector2(0.25f, 0.2f));
  // Moving the left edge keeps the right edge at 110, so the width grows from 100 to 110.
  r.SetXMin(0);
  EXPECT_EQ(r, Rect(0, 20, 110, 50));
}

}  // namespace
}  // namespace fp
