// The narrow phase's shortcuts against Bullet's own tests: two bare collision worlds hold the same
// terrains, spheres, boxes and capsules moving over and into them and into each other; after every
// step both must hold the same manifolds with bit-identical contact points.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/internal/narrow_phase.h"

namespace fp::physics_detail {
namespace {

constexpr int GRID = 9;
constexpr float CELL = 6.25f;  // the built-in maps' terrain cells are this large

struct Mover {
  btVector3 base, sway;
  float phase, rate, lift, dip;
  btVector3 spinAxis;
  float spin;
};

class NarrowWorld {
 public:
  explicit NarrowWorld(bool shortcuts) {
    if (shortcuts) {
      dispatcher_.setNearCallback(&ProcessPair);
      UseTerrainContacts(&dispatcher_);
    }
  }
  ~NarrowWorld() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  void Add(btCollisionShape* shape, const btTransform& pose, bool fixed) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(pose);
    o->setUserIndex(static_cast<int>(objects_.size()));
    if (fixed) {
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    } else {
      world_.addCollisionObject(o.get());
    }
    objects_.push_back(std::move(o));
  }
  void Move(size_t i, const btTransform& pose) {
    objects_[i]->setWorldTransform(pose);
    world_.updateSingleAabb(objects_[i].get());
  }
  void Step() { world_.performDiscreteCollisionDetection(); }
  const btCollisionDispatcher& dispatcher() const { return dispatcher_; }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

bool Same(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

TEST(NarrowPhaseTest, ShortcutsGiveBulletsContactPointsBitForBit) {
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::vector<float> heights(GRID * GRID);
  for (float& h : heights) h = uniform(0.0f, 2.5f);
  const float extent = CELL * (GRID - 1);
  auto fieldShape = [&] {
    auto f = std::make_unique<btHeightfieldTerrainShape>(GRID, GRID, heights.data(), 1.0f, 0.0f, 2.5f, 1, PHY_FLOAT, false);
    f->setLocalScaling(btVector3(CELL, 1, CELL));
    return f;
  };
  // The field's height under (x, z), from its cell's corners (near enough to place things on it).
  auto ground = [&](float x, float z) {
    float gx = std::clamp(x / CELL + (GRID - 1) * 0.5f, 0.0f, GRID - 1.001f);
    float gz = std::clamp(z / CELL + (GRID - 1) * 0.5f, 0.0f, GRID - 1.001f);
    int ix = static_cast<int>(gx), iz = static_cast<int>(gz);
    float fx = gx - ix, fz = gz - iz;
    auto h = [&](int i, int j) { return heights[j * GRID + i]; };
    return (h(ix, iz) * (1 - fx) + h(ix + 1, iz) * fx) * (1 - fz) + (h(ix, iz + 1) * (1 - fx) + h(ix + 1, iz + 1) * fx) * fz - 1.25f;
  };

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  auto first = fieldShape(), second = fieldShape();
  std::vector<Mover> movers;
  std::vector<btCollisionShape*> moverShapes;
  // Clusters of shapes over the field, some around cell edges and corners, close enough to touch
  // one another as well as the ground.
  for (int cluster = 0; cluster < 10; ++cluster) {
    btVector3 centre(uniform(-0.45f, 0.45f) * extent, 0, uniform(-0.45f, 0.45f) * extent);
    if (cluster % 3 == 0) centre = btVector3(std::round(centre.x() / CELL) * CELL, 0, std::round(centre.z() / CELL) * CELL);
    for (int k = 0; k < 5; ++k) {
      const int kind = (cluster + k) % 3;
      if (kind == 0) shapes.push_back(std::make_unique<btSphereShape>(uniform(0.08f, 0.2f)));
      if (kind == 1)
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(uniform(0.08f, 0.3f), uniform(0.08f, 0.3f), uniform(0.08f, 0.3f))));
      if (kind == 2) shapes.push_back(std::make_unique<btCapsuleShape>(uniform(0.04f, 0.1f), uniform(0.2f, 0.5f)));
      moverShapes.push_back(shapes.back().get());
      Mover m;
      m.base = centre + btVector3(uniform(-0.6f, 0.6f), 0, uniform(-0.6f, 0.6f));
      m.sway = btVector3(uniform(-1.5f, 1.5f), 0, uniform(-1.5f, 1.5f));
      m.phase = uniform(0, 6.28f);
      m.rate = uniform(0.3f, 1.5f);
      m.lift = uniform(0.0f, 0.7f);
      m.dip = uniform(-0.12f, 0.05f);
      m.spinAxis = btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized();
      m.spin = uniform(0.2f, 2.0f);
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

  NarrowWorld bullet(false), ours(true);
  for (NarrowWorld* w : {&bullet, &ours}) {
    // One field before the moving shapes and one after, so that pairs come in both orders.
    w->Add(first.get(), btTransform::getIdentity(), true);
    for (size_t i = 0; i < movers.size(); ++i) w->Add(moverShapes[i], pose(movers[i], 0), false);
    w->Add(second.get(), btTransform(btQuaternion::getIdentity(), btVector3(0, 0.02f, 0)), true);
  }

  long long points = 0, terrainPoints = 0, shapePoints = 0;
  for (int step = 0; step < 400; ++step) {
    for (size_t i = 0; i < movers.size(); ++i) {
      bullet.Move(i + 1, pose(movers[i], step));
      ours.Move(i + 1, pose(movers[i], step));
    }
    bullet.Step();
    ours.Step();
    const int n = bullet.dispatcher().getNumManifolds();
    ASSERT_EQ(n, ours.dispatcher().getNumManifolds()) << "step " << step;
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* a = bullet.dispatcher().getManifoldByIndexInternal(i);
      const btPersistentManifold* b = ours.dispatcher().getManifoldByIndexInternal(i);
      ASSERT_EQ(a->getBody0()->getUserIndex(), b->getBody0()->getUserIndex()) << "step " << step << " manifold " << i;
      ASSERT_EQ(a->getBody1()->getUserIndex(), b->getBody1()->getUserIndex()) << "step " << step << " manifold " << i;
      ASSERT_EQ(a->getNumContacts(), b->getNumContacts()) << "step " << step << " manifold " << i;
      const bool terrain = a->getBody0()->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE ||
                           a->getBody1()->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
      for (int j = 0; j < a->getNumContacts(); ++j) {
        const btManifoldPoint& p = a->getContactPoint(j);
        const btManifoldPoint& q = b->getContactPoint(j);
        ASSERT_TRUE(Same(p.m_localPointA, q.m_localPointA) && Same(p.m_localPointB, q.m_localPointB) &&
                    Same(p.m_normalWorldOnB, q.m_normalWorldOnB) && p.m_distance1 == q.m_distance1 &&
                    p.m_lifeTime == q.m_lifeTime && p.m_partId0 == q.m_partId0 && p.m_partId1 == q.m_partId1 &&
                    p.m_index0 == q.m_index0 && p.m_index1 == q.m_index1)
            << "step " << step << " manifold " << i << " point " << j;
        ++points;
        ++(terrain ? terrainPoints : shapePoints);
      }
    }
  }
  // The scene makes plenty of both kinds of contact, so the comparison means something.
  EXPECT_GT(terrainPoints, 2000);
  EXPECT_GT(shapePoints, 200);
  EXPECT_EQ(points, terrainPoints + shapePoints);
}

}  // namespace
}  // namespace fp::physics_detail
