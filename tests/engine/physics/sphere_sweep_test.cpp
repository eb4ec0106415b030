// Sphere casts: the exact sweep of a sphere against a triangle, and sphere casts over terrain
// against Bullet's own iterative cast.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/physics/internal/ray_reference.h"
#include "engine/physics/internal/sphere_sweep.h"
#include "physics_fixture.h"

namespace fp::test {
namespace {

using physics_detail::SphereSweepHit;
using physics_detail::SweepSphereTriangle;

// A triangle in the plane y = 0 with corners (0, 0, 0), (0, 0, 2), (2, 0, 0), and a sphere of
// radius 0.5 swept at it onto the face, an edge and a corner, from either side, and past it.
TEST(SphereSweepTriangle, FirstContactWithFaceEdgesAndCorners) {
  const btVector3 triangle[3] = {btVector3(0, 0, 0), btVector3(0, 0, 2), btVector3(2, 0, 0)};
  struct Case {
    const char* what;
    btVector3 from, move;
    bool hit;
    double fraction;
    btVector3 point, normal;
  };
  const double cornerY = std::sqrt(0.25 - 0.18);
  const Case cases[] = {
      {"face from above", {0.5f, 3, 0.5f}, {0, -5, 0}, true, 0.5, {0.5f, 0, 0.5f}, {0, 1, 0}},
      {"face from below", {0.5f, -3, 0.5f}, {0, 5, 0}, true, 0.5, {0.5f, 0, 0.5f}, {0, -1, 0}},
      {"edge from above", {1, 3, -0.3f}, {0, -5, 0}, true, 2.6 / 5, {1, 0, 0}, {0, 0.8f, -0.6f}},
      {"edge from the side", {-1, 0.3f, 0.5f}, {3, 0, 0}, true, 0.2, {0, 0, 0.5f}, {-0.8f, 0.6f, 0}},
      {"corner from above", {-0.3f, 3, -0.3f}, {0, -5, 0}, true, (3 - cornerY) / 5, {0, 0, 0},
       {-0.6f, float(cornerY / 0.5), -0.6f}},
      {"slanting onto the face", {-2, 2.5f, 0.5f}, {4, -4, 0}, true, 0.5, {0, 0, 0.5f}, {0, 1, 0}},
      {"beside it", {-1, 3, -1}, {0, -5, 0}, false, 0, {}, {}},
      {"stopping short", {0.5f, 3, 0.5f}, {0, -2, 0}, false, 0, {}, {}},
      {"level above the grown face", {-1, 0.6f, 0.5f}, {4, 0, 0}, false, 0, {}, {}},
      {"touching at the start", {0.5f, 0.3f, 0.5f}, {0, -1, 0}, true, 0, {0.5f, 0, 0.5f}, {0, 1, 0}},
      {"touching at the start, leaving", {0.5f, 0.3f, 0.5f}, {0, 1, 0}, false, 0, {}, {}},
      {"touching at the start, along the face", {0.5f, 0.3f, 0.5f}, {1, 0, 0}, false, 0, {}, {}},
      {"moving away", {0.5f, 2, 0.5f}, {0, 3, 0}, false, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SphereSweepHit hit;
    const bool any = SweepSphereTriangle(c.from, c.move, 0.5, triangle, hit);
    ASSERT_EQ(any, c.hit) << c.what;
    if (!any) continue;
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-6) << c.what;
    EXPECT_LT(hit.point.distance(c.point), 1e-5f) << c.what;
    EXPECT_LT(hit.normal.distance(c.normal), 1e-5f) << c.what;
  }
}

// Terrains of random heights with plateaus and spikes, one turned about y, and sphere casts over
// them of the kinds the game makes: ground probes straight down, slanting casts, level casts
// grazing the slopes, casts starting in the ground, long and short. The hit must be Bullet's
// within a millimetre of distance and half a degree of normal wherever the sphere closes on the
// ground at a fair angle; Bullet's iterative cast stops short of the contact by up to a millimetre
// of gap, which along a grazing cast is many millimetres of distance, so there the exact hit must
// be sound (the sphere there touches the ground and overlaps nothing) and no farther than Bullet's
// by more than that gap.
TEST_F(PhysicsTest, SphereCastsOverTerrainAgreeWithBulletsIterativeCast) {
  const RoughTerrainCase terrains[] = {
      {33, 33, Vector3(64, 12, 64), Vector3(0, 0, 0), 0},
      {17, 25, Vector3(20, 4, 30), Vector3(200, -5, 0), 35},
      {9, 9, Vector3(4, 1, 4), Vector3(400, 0, 0), 0},
  };
  RandomGenerator rng(61);
  int hits = 0, grazing = 0, misses = 0, startInside = 0, normalsApart = 0, bulletOnly = 0, exactOnly = 0;
  for (size_t t = 0; t < std::size(terrains); ++t) {
    const RoughTerrainCase& ter = terrains[t];
    GameObject* go = RoughTerrain(rng, ter);
    auto world = [&](const Vector3& p) { return go->transform()->TransformPoint(p); };
    auto along = [&](const Vector3& d) { return go->transform()->TransformDirection(d); };
    for (int i = 0; i < 600; ++i) {
      const int kind = i % 5;
      const float radius = (i / 5) % 3 == 0 ? 0.3f : rng.Range(0.05f, 1.0f);
      const Vector3 over(rng.Range(-0.1f, 1.1f) * ter.size.x, 0, rng.Range(-0.1f, 1.1f) * ter.size.z);
      Vector3 from, dir;
      float length = 0;
      switch (kind) {
        case 0:  // a ground probe: straight down from above
          from = over + Vector3(0, ter.size.y + rng.Range(0.5f, 2.0f), 0);
          dir = Vector3::down();
          length = ter.size.y + 4;
          break;
        case 1:  // slanting down
          from = over + Vector3(0, ter.size.y + rng.Range(0.5f, 2.0f), 0);
          dir = Vector3(rng.Range(-1.0f, 1.0f), -rng.Range(0.2f, 1.0f), rng.Range(-1.0f, 1.0f));
          length = rng.Range(1.0f, 3.0f) * ter.size.y;
          break;
        case 2:  // level or nearly, inside the height range: grazing the slopes
          from = over + Vector3(0, rng.Range(0.2f, 0.9f) * ter.size.y, 0);
          dir = Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-0.05f, 0.05f), rng.Range(-1.0f, 1.0f));
          length = rng.Range(0.2f, 1.0f) * ter.size.x;
          break;
        case 3:  // a short cast in any direction from anywhere in the height range
          from = over + Vector3(0, rng.Range(-0.1f, 1.1f) * ter.size.y, 0);
          dir = Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
          length = rng.Range(0.05f, 1.0f);
          break;
        default:  // from below, up
          from = over + Vector3(0, -rng.Range(0.5f, 2.0f), 0);
          dir = Vector3(rng.Range(-0.3f, 0.3f), 1, rng.Range(-0.3f, 0.3f));
          length = ter.size.y + 4;
          break;
      }
      if (dir.sqrMagnitude() == 0) dir = Vector3::down();
      const Ray ray(world(from), along(dir));
      const Vector3 origin = ray.origin, unit = ray.direction();
      const std::string what = "terrain " + std::to_string(t) + " kind " + std::to_string(kind) + " cast " +
                               std::to_string(i) + " radius " + std::to_string(radius);
      const int mask = i % 2 ? Physics::AllLayers : 1 << 3;
      RaycastHit exact, bullet;
      const bool any = Physics::SphereCast(ray, radius, exact, length, mask);
      const bool bulletAny = physics_detail::SphereCastByBulletWalk(origin, radius, unit, length, mask,
                                                                    QueryTriggerInteraction::UseGlobal, bullet);
      const std::vector<RaycastHit> all = Physics::SphereCastAll(ray, radius, length, mask);
      ASSERT_EQ(all.size(), any ? 1u : 0u) << what;
      if (any) {
        EXPECT_EQ(all.front().distance, exact.distance) << what;
        EXPECT_EQ(all.front().point, exact.point) << what;
      }
      if (!any && !bulletAny) {
        ++misses;
        continue;
      }
      // Bullet's cast ends once the sphere is within a millimetre of a triangle: up to a millimetre
      // short of the contact across the gap, that millimetre over the closing speed along the cast.
      const float closing = any ? -Vector3::Dot(unit, exact.normal) : 1.0f;
      const float gap = 1e-3f / std::max(closing, 1e-3f) + 1e-4f;
      const bool startsClear = !Physics::CheckSphere(origin, radius, mask);
      if (!any) {
        // Bullet's cast passed within its millimetre of the ground without touching it.
        const Vector3 centre = origin + unit * bullet.distance;
        EXPECT_TRUE(Physics::CheckSphere(centre, radius + 1.5e-3f, mask)) << what;
        if (startsClear) EXPECT_FALSE(Physics::CheckSphere(centre, radius - 1e-3f, mask)) << what;
        ++bulletOnly;
        continue;
      }
      EXPECT_TRUE(exact.isTerrain) << what;
      EXPECT_EQ(exact.collider, go->GetComponent<TerrainCollider>()) << what;
      if (bulletAny) {
        ++hits;
        if (exact.distance == 0) ++startInside;
        EXPECT_LE(bullet.distance, exact.distance + 1e-4f) << what;
        EXPECT_LE(exact.distance - bullet.distance, gap) << what;
        if (closing > 0.95f) EXPECT_NEAR(exact.distance, bullet.distance, 1.1e-3f) << what;
        if (closing < 0.25f) ++grazing;
      } else {
        ++exactOnly;  // Bullet's iteration gave up: it does so on long grazing approaches
      }
      // Bullet's normal and point come from its GJK distance at a sphere up to a millimetre short;
      // next to an edge or a corner both turn with the sphere, and its point along an edge is
      // rough. Where they differ, the exact hit is the sound one: the sphere there touches the
      // ground at the point, along the normal, and overlaps nothing.
      if (bulletAny && Vector3::Angle(exact.normal, bullet.normal) > 0.5f) ++normalsApart;
      const Vector3 centre = origin + unit * exact.distance;
      if (exact.distance > 0) {
        EXPECT_NEAR(Vector3::Distance(centre, exact.point), radius, 1e-4f) << what;
        EXPECT_LT(Vector3::Distance(centre - exact.normal * radius, exact.point), 1e-4f) << what;
        // (A sphere that starts in the ground and leaves a triangle is not stopped by it, as in
        // Bullet's cast: only a sphere starting clear must be clear up to the hit.)
        if (startsClear) EXPECT_FALSE(Physics::CheckSphere(centre, radius - 2e-3f, mask)) << what;
        EXPECT_TRUE(Physics::CheckSphere(centre, radius + 2e-3f, mask)) << what;
        EXPECT_TRUE(Physics::CheckSphere(exact.point, 2e-3f, mask)) << what;
      } else {
        EXPECT_LE(Vector3::Distance(centre, exact.point), radius + 1e-4f) << what;
      }
    }
  }
  // Most hits close on the ground at a fair angle and most normals agree to half a degree.
  EXPECT_LT(normalsApart * 20, hits);
  EXPECT_LT((bulletOnly + exactOnly) * 50, hits);
  EXPECT_GT(hits, 1000);
  EXPECT_GT(misses, 100);
  EXPECT_GT(grazing, 20);
  EXPECT_GT(startInside, 5);
}

}  // namespace
}  // namespace fp::test
