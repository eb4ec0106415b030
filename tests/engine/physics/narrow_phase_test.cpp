// The narrow phase's shortcuts against Bullet's own tests: two bare collision worlds hold the same
// terrains, spheres, boxes and capsules moving over and into them and into each other; after every
// step both must hold the same manifolds with bit-identical contact points. The terrain's own walk
// of the triangles in a box is also compared with Bullet's walk directly.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/internal/narrow_phase.h"
#include "engine/physics/internal/terrain_shape.h"
#include "narrow_world.h"

namespace fp::physics_detail {
namespace {

// Terrains of several sizes: the built-in maps' 6.25 m cells, cells about as large as a part,
// cells smaller than most parts (a part covers several), and stretched, flipped-height ones.
struct Field {
  int grid;
  float cellX, cellZ, scaleY;
};
constexpr Field FIELDS[] = {{9, 6.25f, 6.25f, 1.0f}, {17, 1.0f, 1.0f, 1.0f}, {33, 0.3f, 0.45f, 0.6f}, {9, 4.0f, 2.5f, 2.0f}};
constexpr float TOP = 2.5f;  // samples lie in 0..TOP
constexpr float PLAIN = 0.7f;  // the height of the level ground of a plain

std::vector<float> Heights(const Field& f, std::mt19937& rng) {
  std::vector<float> heights(static_cast<size_t>(f.grid) * f.grid);
  for (float& h : heights) h = std::uniform_real_distribution<float>(0.0f, TOP)(rng);
  return heights;
}

std::unique_ptr<TerrainShape> MakeTerrain(const Field& f, const std::vector<float>& heights) {
  return std::make_unique<TerrainShape>(f.grid, f.grid, heights.data(), 0.0f, TOP, btVector3(f.cellX, f.scaleY, f.cellZ));
}

struct Mover {
  btVector3 base, sway;
  float phase, rate, lift, dip;
  btVector3 spinAxis;
  float spin;
};

bool Same(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

// Steps both worlds and checks that they hold the same manifolds in the same order (the same pairs,
// as many points); `points` checks each manifold's points against the other's, one pair at a time.
template <class Points>
void StepAndCompare(NarrowWorld& first, NarrowWorld& second, Points&& points) {
  first.Step();
  second.Step();
  const int n = first.dispatcher().getNumManifolds();
  ASSERT_EQ(n, second.dispatcher().getNumManifolds());
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* a = first.dispatcher().getManifoldByIndexInternal(i);
    const btPersistentManifold* b = second.dispatcher().getManifoldByIndexInternal(i);
    ASSERT_EQ(a->getBody0()->getUserIndex(), b->getBody0()->getUserIndex()) << "manifold " << i;
    ASSERT_EQ(a->getBody1()->getUserIndex(), b->getBody1()->getUserIndex()) << "manifold " << i;
    ASSERT_EQ(a->getNumContacts(), b->getNumContacts()) << "manifold " << i;
    for (int j = 0; j < a->getNumContacts(); ++j) {
      SCOPED_TRACE(::testing::Message() << "manifold " << i << " point " << j);
      points(*a, a->getContactPoint(j), b->getContactPoint(j));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// One terrain's scene: clusters of shapes resting on, sliding over and pressing into the field,
// some around cell corners and some sliding along a cell edge, close enough to touch one another.
void CompareOnField(const Field& f) {
  SCOPED_TRACE(::testing::Message() << "field " << f.grid << " x " << f.cellX << " / " << f.cellZ << " / " << f.scaleY);
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  const std::vector<float> heights = Heights(f, rng);
  const float extentX = f.cellX * (f.grid - 1), extentZ = f.cellZ * (f.grid - 1);
  // The field's height under (x, z), from its cell's corners (near enough to place things on it).
  auto ground = [&](float x, float z) {
    float gx = std::clamp(x / f.cellX + (f.grid - 1) * 0.5f, 0.0f, f.grid - 1.001f);
    float gz = std::clamp(z / f.cellZ + (f.grid - 1) * 0.5f, 0.0f, f.grid - 1.001f);
    int ix = static_cast<int>(gx), iz = static_cast<int>(gz);
    float fx = gx - ix, fz = gz - iz;
    auto h = [&](int i, int j) { return heights[j * f.grid + i]; };
    const float raw = (h(ix, iz) * (1 - fx) + h(ix + 1, iz) * fx) * (1 - fz) + (h(ix, iz + 1) * (1 - fx) + h(ix + 1, iz + 1) * fx) * fz;
    return (raw - TOP * 0.5f) * f.scaleY;
  };

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  auto first = MakeTerrain(f, heights), second = MakeTerrain(f, heights);
  std::vector<Mover> movers;
  std::vector<btCollisionShape*> moverShapes;
  for (int cluster = 0; cluster < 10; ++cluster) {
    btVector3 centre(uniform(-0.45f, 0.45f) * extentX, 0, uniform(-0.45f, 0.45f) * extentZ);
    const bool corner = cluster % 3 == 0, edge = cluster % 3 == 1;
    if (corner) centre = btVector3(std::round(centre.x() / f.cellX) * f.cellX, 0, std::round(centre.z() / f.cellZ) * f.cellZ);
    if (edge) centre.setZ(std::round(centre.z() / f.cellZ) * f.cellZ);
    for (int k = 0; k < 5; ++k) {
      const int kind = (cluster + k) % 3;
      if (kind == 0) shapes.push_back(std::make_unique<btSphereShape>(uniform(0.08f, 0.2f)));
      if (kind == 1)
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(uniform(0.08f, 0.3f), uniform(0.08f, 0.3f), uniform(0.08f, 0.3f))));
      if (kind == 2) shapes.push_back(std::make_unique<btCapsuleShape>(uniform(0.04f, 0.1f), uniform(0.2f, 0.5f)));
      moverShapes.push_back(shapes.back().get());
      Mover m;
      m.base = centre + (edge ? btVector3(uniform(-0.6f, 0.6f), 0, 0) : btVector3(uniform(-0.6f, 0.6f), 0, uniform(-0.6f, 0.6f)));
      m.sway = edge ? btVector3(uniform(-1.5f, 1.5f), 0, 0) : btVector3(uniform(-1.5f, 1.5f), 0, uniform(-1.5f, 1.5f));
      m.phase = uniform(0, 6.28f);
      m.rate = uniform(0.3f, 1.5f);
      m.lift = uniform(0.0f, 0.7f);
      m.dip = uniform(-0.12f, 0.05f);
      m.spinAxis = btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized();
      m.spin = uniform(0.2f, 2.0f);
      // Every fourth shape lies still on the ground (resting), apart from a slow turn.
      if (k == 3) {
        m.sway = btVector3(0, 0, 0);
        m.lift = 0;
        m.spin = 0.05f;
      }
      movers.push_back(m);
    }
  }
  auto pose = [&](const Mover& m, int step) {
    const float t = step * 0.02f;
    const float s = std::sin(m.rate * t + m.phase);
    btVector3 p = m.base + m.sway * s;
    p.setY(ground(p.x(), p.z()) + m.dip + m.lift * (0.5f + 0.5f * std::cos(0.7f * m.rate * t + m.phase)));
    return btTransform(btQuaternion(m.spinAxis, m.spin * t + m.phase), p);
  };

  NarrowWorld bullet, ours(&UseTerrainContacts);
  for (NarrowWorld* w : {&bullet, &ours}) {
    // One field before the moving shapes and one after, so that pairs come in both orders.
    w->Add(first.get(), btTransform::getIdentity(), true);
    for (size_t i = 0; i < movers.size(); ++i) w->Add(moverShapes[i], pose(movers[i], 0), false);
    w->Add(second.get(), btTransform(btQuaternion::getIdentity(), btVector3(0, 0.02f, 0)), true);
  }

  long long terrainPoints = 0, shapePoints = 0;
  for (int step = 0; step < 400; ++step) {
    for (size_t i = 0; i < movers.size(); ++i) {
      bullet.Move(i + 1, pose(movers[i], step));
      ours.Move(i + 1, pose(movers[i], step));
    }
    auto samePoints = [&](const btPersistentManifold& a, const btManifoldPoint& p, const btManifoldPoint& q) {
      ASSERT_TRUE(Same(p.m_localPointA, q.m_localPointA) && Same(p.m_localPointB, q.m_localPointB) &&
                  Same(p.m_normalWorldOnB, q.m_normalWorldOnB) && p.m_distance1 == q.m_distance1 &&
                  p.m_lifeTime == q.m_lifeTime && p.m_partId0 == q.m_partId0 && p.m_partId1 == q.m_partId1 &&
                  p.m_index0 == q.m_index0 && p.m_index1 == q.m_index1);
      const bool terrain = a.getBody0()->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE ||
                           a.getBody1()->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
      ++(terrain ? terrainPoints : shapePoints);
    };
    ASSERT_NO_FATAL_FAILURE(StepAndCompare(bullet, ours, samePoints)) << "step " << step;
  }
  // The scene makes plenty of both kinds of contact, so the comparison means something.
  EXPECT_GT(terrainPoints, 2000);
  EXPECT_GT(shapePoints, 200);
}

TEST(NarrowPhaseTest, TerrainAlgorithmGivesBulletsContactPointsBitForBit) {
  for (const Field& f : FIELDS) CompareOnField(f);
}

// What a triangle callback is handed: every triangle with its numbers and vertices.
struct Recorder : btTriangleCallback {
  std::vector<int> ids;
  std::vector<btVector3> vertices;
  void processTriangle(btVector3* t, int partId, int triangleIndex) override {
    ids.push_back(partId);
    ids.push_back(triangleIndex);
    vertices.insert(vertices.end(), t, t + 3);
  }
};

// Bullet's walk behind its triangle-box test.
struct BoxFilter : btTriangleCallback {
  btTriangleCallback& inner;
  btVector3 min, max;
  BoxFilter(btTriangleCallback& c, const btVector3& lo, const btVector3& hi) : inner(c), min(lo), max(hi) {}
  void processTriangle(btVector3* t, int partId, int triangleIndex) override {
    if (TestTriangleAgainstAabb2(t, min, max)) inner.processTriangle(t, partId, triangleIndex);
  }
};

TEST(NarrowPhaseTest, TerrainWalkHandsOutBulletsTrianglesInTheBoxInBulletsOrder) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  long long handed = 0;
  for (const Field& f : FIELDS) {
    SCOPED_TRACE(::testing::Message() << "field " << f.grid << " x " << f.cellX << " / " << f.cellZ);
    const std::vector<float> heights = Heights(f, rng);
    auto terrain = MakeTerrain(f, heights);
    btVector3 fieldMin, fieldMax;
    terrain->getAabb(btTransform::getIdentity(), fieldMin, fieldMax);
    const btVector3 cell(f.cellX, 1, f.cellZ);
    for (int i = 0; i < 4000; ++i) {
      // Boxes of every size from a point to the whole field and past it, some with faces on cell
      // lines and corners, some at and beyond the field's edges, some above and below it.
      const float size = i % 5 == 0 ? uniform(0, 3 * f.grid) : uniform(0, 1.5f);
      btVector3 centre(uniform(fieldMin.x() - 2, fieldMax.x() + 2), uniform(fieldMin.y() - 1, fieldMax.y() + 1),
                       uniform(fieldMin.z() - 2, fieldMax.z() + 2));
      btVector3 half(uniform(0, size), uniform(0, size), uniform(0, size));
      btVector3 lo = centre - half, hi = centre + half;
      if (i % 7 == 0) {
        lo.setX(std::round(lo.x() / cell.x()) * cell.x());
        hi.setZ(std::round(hi.z() / cell.z()) * cell.z());
      }
      if (i % 11 == 0) lo.setY(hi.y());  // a flat box
      Recorder ours, bullets;
      terrain->ProcessTrianglesInBox(ours, lo, hi);
      BoxFilter filter(bullets, lo, hi);
      terrain->processAllTriangles(&filter, lo, hi);
      ASSERT_EQ(ours.ids, bullets.ids) << "box " << i;
      ASSERT_EQ(ours.vertices.size(), bullets.vertices.size()) << "box " << i;
      for (size_t k = 0; k < ours.vertices.size(); ++k) ASSERT_TRUE(Same(ours.vertices[k], bullets.vertices[k])) << "box " << i;
      handed += static_cast<long long>(ours.ids.size() / 2);
    }
  }
  EXPECT_GT(handed, 20000);  // the boxes do reach triangles
}

// Every hit a terrain ray reports to its callback, in order: the normal's bits, the fraction, the
// cell. The hit fraction it hands back decides what may still come, as Bullet's nearest-hit
// callback (the fraction itself) or a callback that wants every crossing (1).
struct HitRecorder : btTriangleRaycastCallback {
  bool keepGoing;
  std::vector<std::array<float, 4>> hits;
  std::vector<std::pair<int, int>> cells;
  HitRecorder(const btVector3& from, const btVector3& to, unsigned flags, bool all)
      : btTriangleRaycastCallback(from, to, flags), keepGoing(all) {}
  btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
    hits.push_back({normal.x(), normal.y(), normal.z(), fraction});
    cells.emplace_back(part, index);
    return keepGoing ? btScalar(1) : fraction;
  }
};

// Ground that is level but for a few peaks and pits: most blocks of cells are flat, and a ray just
// above the plain passes over them.
std::vector<float> Plain(const Field& f, std::mt19937& rng) {
  std::vector<float> heights(static_cast<size_t>(f.grid) * f.grid, PLAIN);
  for (int k = 0; k < f.grid / 4; ++k)
    heights[std::uniform_int_distribution<size_t>(0, heights.size() - 1)(rng)] =
        std::uniform_real_distribution<float>(0.0f, TOP)(rng);
  return heights;
}

// The terrain's ray walk tests the cells' triangles itself: under each of the triangle callback's
// flags that change its test (backfaces skipped, the normal kept as the triangle faces), for
// nearest-hit and every-hit callbacks, it must report what Bullet's heightfield raycast reports,
// bit for bit and in the same order, for rays down and up through the field, slanting, level
// inside its height range, vertical, along cell lines and from outside it; and, over a plain with
// a few peaks, for level and slanting rays a hair above, at and below the plain and the peaks
// (where the walk passes by whole blocks of cells, or only just not).
TEST(NarrowPhaseTest, TerrainRaysReportBulletsHitsBitForBitUnderEveryTriangleFlag) {
  const unsigned flagSets[] = {0, btTriangleRaycastCallback::kF_FilterBackfaces,
                               btTriangleRaycastCallback::kF_KeepUnflippedNormal,
                               btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_KeepUnflippedNormal};
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  long long reported = 0, upward = 0;
  for (size_t pass = 0; pass < 2 * std::size(FIELDS); ++pass) {
    const Field& f = FIELDS[pass % std::size(FIELDS)];
    const bool plain = pass >= std::size(FIELDS);
    const std::vector<float> heights = plain ? Plain(f, rng) : Heights(f, rng);
    auto terrain = MakeTerrain(f, heights);
    btVector3 lo, hi;
    terrain->getAabb(btTransform::getIdentity(), lo, hi);
    // The heights rays graze over the plain: the plain's and the peaks' (in the shape's space).
    std::vector<float> levels = {(PLAIN - TOP * 0.5f) * f.scaleY};
    for (float h : heights)
      if (h != PLAIN) levels.push_back((h - TOP * 0.5f) * f.scaleY);
    for (int i = 0; i < 3000; ++i) {
      SCOPED_TRACE(::testing::Message() << "field " << f.grid << " x " << f.cellX << " plain " << plain << " ray " << i);
      const int kind = i % 5;
      btVector3 from(uniform(lo.x() - 1, hi.x() + 1), uniform(lo.y() - 1, hi.y() + 1), uniform(lo.z() - 1, hi.z() + 1));
      btVector3 to(uniform(lo.x() - 1, hi.x() + 1), uniform(lo.y() - 1, hi.y() + 1), uniform(lo.z() - 1, hi.z() + 1));
      if (plain && kind != 1) {
        // From a hair above to a hair below a level (or level there), so the ray passes at or
        // within rounding of the top of a block of cells.
        const float level = levels[i % 3 ? 0 : std::uniform_int_distribution<size_t>(1, levels.size() - 1)(rng)];
        const float offsets[] = {0.0f, 1e-5f, -1e-5f, 1e-3f, -1e-3f, 0.05f, -0.05f};
        from.setY(level + offsets[i % 7]);
        to.setY(kind == 2 || kind == 4 ? from.y() : level + offsets[(i / 7) % 7]);
      }
      if (kind == 1) to = btVector3(from.x(), lo.y() - 1 + (hi.y() + 1 - from.y()) * (i % 2), from.z());  // vertical
      if (kind == 2) to.setY(from.y());  // level
      if (kind == 3) {  // along a column line
        from.setX(lo.x() + f.cellX * static_cast<float>(i % f.grid));
        to.setX(from.x());
      }
      if (kind == 4) to = from + (to - from) * uniform(0.01f, 0.2f);  // short
      for (unsigned flags : flagSets)
        for (bool all : {false, true}) {
          HitRecorder ours(from, to, flags, all), bullets(from, to, flags, all);
          terrain->CastRay(ours, from, to);
          terrain->performRaycast(&bullets, from, to);
          ASSERT_EQ(ours.cells, bullets.cells) << "flags " << flags << " all " << all;
          for (size_t k = 0; k < ours.hits.size(); ++k)
            ASSERT_EQ(ours.hits[k], bullets.hits[k]) << "flags " << flags << " all " << all << " hit " << k;
          reported += static_cast<long long>(ours.hits.size());
          if (flags == 0 && from.y() < to.y()) upward += static_cast<long long>(ours.hits.size());
        }
    }
  }
  EXPECT_GT(reported, 20000);
  EXPECT_GT(upward, 1000);  // rays from below, whose normals turn or are skipped by the flags
}

}  // namespace
}  // namespace fp::physics_detail
