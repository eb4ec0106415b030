// The narrow phase of one collision world, two ways: boxes lying on a terrain of the built-in maps'
// 6.25 m cells and capsules touching boxes (a ragdoll's hips and spine on the ground, its limbs on
// its torso), with the closed-form contacts against the same world with Bullet's general convex
// test for those pairs; the same poses, the same terrain algorithm and the same shortcuts.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/internal/narrow_phase.h"
#include "engine/physics/internal/terrain_shape.h"
#include "engine/physics/narrow_world.h"

namespace {

using fp::physics_detail::TerrainShape;

constexpr int GRID = 65;
constexpr float CELL = 6.25f, TOP = 12.0f;
constexpr int PAIRS = 300;  // boxes on the ground, and capsule-box pairs in the air

class ContactWorld {
 public:
  explicit ContactWorld(bool closedForm)
      : world_(closedForm ? &fp::physics_detail::UseClosedFormContacts : &fp::physics_detail::UseTerrainContacts) {
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Rolling ground: smooth hills with some roughness.
    heights_.resize(GRID * GRID);
    for (int z = 0; z < GRID; ++z)
      for (int x = 0; x < GRID; ++x)
        heights_[z * GRID + x] = TOP * 0.5f + 3.0f * std::sin(x * 0.3f) * std::cos(z * 0.23f) + uniform(-0.3f, 0.3f);
    terrain_ = std::make_unique<TerrainShape>(GRID, GRID, heights_.data(), 0.0f, TOP, btVector3(CELL, 1, CELL));
    world_.Add(terrain_.get(), btTransform::getIdentity(), true);
    box_ = std::make_unique<btBoxShape>(btVector3(0.15f, 0.12f, 0.1f));
    capsule_ = std::make_unique<btCapsuleShape>(0.05f, 0.5f);
    const float extent = CELL * (GRID - 1) * 0.45f;
    for (int i = 0; i < PAIRS; ++i) {
      // A box on the ground: flat, on an edge or on a corner, its lowest point within a centimetre
      // of the ground.
      const float x = uniform(-extent, extent), z = uniform(-extent, extent);
      btQuaternion turn(btVector3(0, 1, 0), uniform(0, 6.28f));
      if (i % 3 == 1) turn = turn * btQuaternion(btVector3(1, 0, 0), uniform(0.2f, 0.6f));
      if (i % 3 == 2) turn = turn * btQuaternion(btVector3(1, 0, 1).normalized(), uniform(0.3f, 0.7f));
      const btMatrix3x3 basis(turn);
      const btVector3 half = box_->getHalfExtentsWithMargin();
      float drop = 0;
      for (int k = 0; k < 3; ++k) drop += std::fabs(basis.getColumn(k).y()) * half[k];
      world_.Add(box_.get(), btTransform(turn, btVector3(x, Ground(x, z) + drop + uniform(-0.01f, 0.004f), z)), false);
      // A capsule against a box high above the ground, lying on a face or touching an edge.
      const btVector3 at(uniform(-extent, extent), TOP + 20, uniform(-extent, extent));
      const btQuaternion boxTurn(btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized(), uniform(0, 6.28f));
      world_.Add(box_.get(), btTransform(boxTurn, at), false);
      const btVector3 side = btMatrix3x3(boxTurn).getColumn(i % 3) * (i % 2 ? 1.0f : -1.0f);
      const btVector3 out = side * (half[i % 3] + 0.05f + uniform(-0.01f, 0.003f));
      const btQuaternion capsuleTurn(btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized(), uniform(0, 6.28f));
      world_.Add(capsule_.get(), btTransform(capsuleTurn, at + out), false);
    }
    world_.Step();  // the pairs and their manifolds made
  }
  void Step() { world_.Step(); }
  int Points() const {
    const btCollisionDispatcher& d = world_.dispatcher();
    int n = 0;
    for (int i = 0; i < d.getNumManifolds(); ++i) n += d.getManifoldByIndexInternal(i)->getNumContacts();
    return n;
  }

 private:
  float Ground(float x, float z) const {
    btCollisionWorld::ClosestRayResultCallback hit(btVector3(x, TOP * 2, z), btVector3(x, -TOP, z));
    world_.world().rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
    return hit.hasHit() ? hit.m_hitPointWorld.y() : 0.0f;
  }
  // The shapes outlive the world's objects.
  std::vector<float> heights_;
  std::unique_ptr<TerrainShape> terrain_;
  std::unique_ptr<btBoxShape> box_;
  std::unique_ptr<btCapsuleShape> capsule_;
  fp::physics_detail::NarrowWorld world_;
};

void Run(benchmark::State& state, bool closedForm) {
  ContactWorld world(closedForm);
  for (auto _ : state) world.Step();
  state.counters["points"] = world.Points();
  state.SetItemsProcessed(state.iterations() * 2 * PAIRS);
}

void BM_BoxContactsClosedForm(benchmark::State& state) { Run(state, true); }
void BM_BoxContactsConvexTest(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_BoxContactsClosedForm);
BENCHMARK(BM_BoxContactsConvexTest);

}  // namespace
