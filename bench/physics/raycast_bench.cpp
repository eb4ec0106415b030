// Raycasts per second through Physics::Raycast against direct btCollisionWorld::rayTest on the
// same world of 1,000 boxes, and the ratio of the two; and the two kinds of ray a match casts most
// over a terrain among many small colliders on a layer those rays do not ask (as soldiers' hit zones
// are): eye-to-eye sight lines that only ask whether anything is in the way, and short downward
// ground rays that want the nearest hit.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/internal/ray_reference.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"

namespace {

// Both worlds and both ray loops draw on this one set, and the fixed seed makes it the same on
// each run. Rays start at y = 30, above the highest box top (20 + 1 = 21), so none begins inside a
// box. The steepest slant, (1, -1, 1) normalized, still drops 0.577 * 200 = 115 m over the ray's
// length, well past the lowest box.
struct Scene {
  std::vector<fp::Vector3> boxes;
  std::vector<std::pair<fp::Vector3, fp::Vector3>> rays;  // origin, direction
  Scene() {
    fp::RandomGenerator rng(7);
    for (int i = 0; i < 1000; ++i)
      boxes.emplace_back(rng.Range(-100.0f, 100.0f), rng.Range(0.0f, 20.0f), rng.Range(-100.0f, 100.0f));
    for (int i = 0; i < 4096; ++i) {
      fp::Vector3 o(rng.Range(-100.0f, 100.0f), 30.0f, rng.Range(-100.0f, 100.0f));
      fp::Vector3 d(rng.Range(-1.0f, 1.0f), -1.0f, rng.Range(-1.0f, 1.0f));
      rays.emplace_back(o, d.normalized());
    }
  }
};

// Built on the first call and then shared, so the engine's world and the direct one hold the same
// boxes.
const Scene& TheScene() {
  static Scene s;
  return s;
}

constexpr float RAY_LENGTH = 200.0f;

// The size here is the full edge, 2 m, which matches the half extents of 1 in DirectWorld; change
// one and the two worlds no longer answer the same rays alike.
void BuildOurWorld() {
  fp::Engine::Reset();
  for (const fp::Vector3& p : TheScene().boxes) {
    fp::GameObject* go = fp::GameObject::Create("box");
    go->transform()->SetPosition(p);
    go->AddComponent<fp::BoxCollider>()->SetSize(fp::Vector3(2, 2, 2));
  }
  // No frame runs between placing the boxes and the first ray, so the poses are synced explicitly.
  fp::Physics::SyncTransforms();
}

// The dispatcher takes the configuration, and the world takes pointers to all three members above
// it, so the declaration order is also the construction order they need. All the objects share one
// shape.
struct DirectWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  btBoxShape shape{btVector3(1, 1, 1)};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  DirectWorld() {
    for (const fp::Vector3& p : TheScene().boxes) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&shape);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // A ray callback's default group and mask let it meet the static group, so the rays need no
      // filter of their own.
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
      objects.push_back(std::move(o));
    }
    world.updateAabbs();
  }
};


void BM_OurRaycast(benchmark::State& state) {
  BuildOurWorld();
  const auto& rays = TheScene().rays;
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    fp::RaycastHit hit;
    // The mask wraps the index because the ray count, 4096, is a power of two: i = 4096 gives ray
    // 0 again. A different count in Scene needs a different mask here and in the other loops.
    const auto& r = rays[i++ & 4095];
    hits += fp::Physics::Raycast(r.first, r.second, hit, RAY_LENGTH) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  // A total over all iterations, so it grows with the iteration count; compare it with the other
  // benchmark's only per iteration.
  state.counters["hits"] = hits;
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DirectRayTest(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count;
  // static keeps the world from being rebuilt each time.
  static DirectWorld direct;
  const auto& rays = TheScene().rays;
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto& r = rays[i++ & 4095];
    btVector3 from(r.first.x, r.first.y, r.first.z);
    // rayTest takes two end points, not a direction and a length, so the unit direction is scaled
    // here. This conversion is part of the timed cost.
    btVector3 to = from + btVector3(r.second.x, r.second.y, r.second.z) * RAY_LENGTH;
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    direct.world.rayTest(from, to, cb);
    hits += cb.hasHit() ? 1 : 0;
    benchmark::DoNotOptimize(cb.m_hitPointWorld);
  }
  state.counters["hits"] = hits;
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_OurRaycast);
BENCHMARK(BM_DirectRayTest);

// A hilly 1,000 m terrain, 50 buildings, and 200 clusters of 12 small colliders on layer 8.
struct FieldScene {
  std::vector<fp::Vector3> spots;  // the clusters' feet
  FieldScene() {
    fp::Engine::Reset();
    fp::RandomGenerator rng(3);
    fp::GameObject* ground = fp::GameObject::Create("terrain");
    // The terrain reaches from its corner, so this offset centres its 1,000 m on the origin, where
    // the buildings and clusters are scattered within 300 m.
    ground->transform()->SetPosition(fp::Vector3(-500, 0, -500));
    // 257 samples a side make 256 cells of 1000 / 256 = 3.9 m.
    const int n = 257;
    std::vector<float> heights(static_cast<size_t>(n) * n);
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x)
        heights[static_cast<size_t>(z) * n + x] = 0.5f + 0.25f * std::sin(x * 0.11f) * std::cos(z * 0.07f) + rng.Range(0.0f, 0.02f);
    auto* terrain = ground->AddComponent<fp::TerrainCollider>();
    terrain->SetHeights(n, n, heights, fp::Vector3(1000, 40, 1000));
    for (int i = 0; i < 50; ++i) {
      fp::GameObject* go = fp::GameObject::Create("building");
      fp::Vector3 p(rng.Range(-300.0f, 300.0f), 0, rng.Range(-300.0f, 300.0f));
      // The box is centred on its position and 8 m high, so adding half of that puts its base at
      // the ground height under its centre.
      p.y = terrain->SampleHeight(p) + 4;
      go->transform()->SetPosition(p);
      go->AddComponent<fp::BoxCollider>()->SetSize(fp::Vector3(10, 8, 10));
    }
    for (int i = 0; i < 200; ++i) {
      fp::Vector3 p(rng.Range(-300.0f, 300.0f), 0, rng.Range(-300.0f, 300.0f));
      p.y = terrain->SampleHeight(p);
      spots.push_back(p);
      for (int k = 0; k < 12; ++k) {
        fp::GameObject* go = fp::GameObject::Create("zone");
        // The rays below pass mask 1, which has only bit 0 set, so these colliders are in the
        // world but not asked for.
        go->SetLayer(8);
        // The centres climb from 0 to 11 * 0.15 = 1.65 m, which with the radius makes a column
        // about 1.8 m tall around each spot. Eye points at 1.6 m and the downward rays therefore
        // start among colliders they must skip.
        go->transform()->SetPosition(p + fp::Vector3(rng.Range(-0.3f, 0.3f), 0.15f * k, rng.Range(-0.3f, 0.3f)));
        go->AddComponent<fp::SphereCollider>()->SetRadius(0.15f);
      }
    }
    fp::Engine::RunFrames(2, 1.0f / 60.0f);
  }
};

void BM_SightLines(benchmark::State& state) {
  FieldScene scene;
  const auto& spots = scene.spots;
  const fp::Vector3 eye(0, 1.6f, 0);
  size_t i = 0;
  int blocked = 0;
  for (auto _ : state) {
    const fp::Vector3& a = spots[i % spots.size()];
    // The two ends never fall on the same cluster: i = 7i + 3 modulo 200 would need 6i to be odd.
    // For example, i = 0 joins clusters 0 and 3, and i = 1 joins 1 and 10. The pairs repeat after
    // 200 lines.
    const fp::Vector3& b = spots[(i * 7 + 3) % spots.size()];
    ++i;
    blocked += fp::Physics::Linecast(a + eye, b + eye, 1, fp::QueryTriggerInteraction::Ignore) ? 1 : 0;
  }
  // A share from 0 to 1 rather than a total, so it doesn't depend on the iteration count; the
  // maximum guards the division when no line was cast.
  state.counters["blocked"] = static_cast<double>(blocked) / static_cast<double>(std::max<size_t>(i, 1));
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GroundRays(benchmark::State& state) {
  FieldScene scene;
  const auto& spots = scene.spots;
  size_t i = 0;
  for (auto _ : state) {
    fp::RaycastHit hit;
    const fp::Vector3 origin = spots[i++ % spots.size()] + fp::Vector3(0, 1.0f, 0);
    benchmark::DoNotOptimize(fp::Physics::Raycast(origin, fp::Vector3::down(), hit, 15.0f, 1));
  }
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The ground probe a soldier casts when its ground ray finds nothing near: a 0.3 m sphere down
// from 1.5 m above its feet, by the query and by Bullet's own iterative sweep of the same sphere.
void GroundSphereCasts(benchmark::State& state, bool bulletWalk) {
  FieldScene scene;
  const auto& spots = scene.spots;
  size_t i = 0;
  for (auto _ : state) {
    fp::RaycastHit hit;
    // With its 0.3 m radius the sphere's lowest point starts 1.2 m above the cluster's feet.
    const fp::Vector3 origin = spots[i++ % spots.size()] + fp::Vector3(0, 1.5f, 0);
    benchmark::DoNotOptimize(
        bulletWalk ? fp::physics_detail::SphereCastByBulletWalk(origin, 0.3f, fp::Vector3::down(), 15.0f, 1,
                                                               fp::QueryTriggerInteraction::UseGlobal, hit)
                   : fp::Physics::SphereCast(origin, 0.3f, fp::Vector3::down(), hit, 15.0f, 1));
  }
  state.counters["casts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_GroundSphereCasts(benchmark::State& state) { GroundSphereCasts(state, false); }
void BM_GroundSphereCastsBulletWalk(benchmark::State& state) { GroundSphereCasts(state, true); }

BENCHMARK(BM_SightLines);
BENCHMARK(BM_GroundRays);
BENCHMARK(BM_GroundSphereCasts);
BENCHMARK(BM_GroundSphereCastsBulletWalk);

// Times both loops the same way in one run and prints the cost ratio.
double TimePerRay(bool ours) {
  const auto& rays = TheScene().rays;
  // Made on the first direct call and kept for the second, so its construction happens once and
  // before the clock starts.
  static DirectWorld* direct = nullptr;
  if (!ours && !direct) direct = new DirectWorld();
  // Rebuilt on each call, because the field benchmarks reset the engine and leave their own
  // terrain scene in it.
  if (ours) BuildOurWorld();
  const int n = 200000;
  int hits = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) {
    const auto& r = rays[static_cast<size_t>(i) & 4095];
    if (ours) {
      fp::RaycastHit hit;
      hits += fp::Physics::Raycast(r.first, r.second, hit, RAY_LENGTH) ? 1 : 0;
    } else {
      btVector3 from(r.first.x, r.first.y, r.first.z);
      btVector3 to = from + btVector3(r.second.x, r.second.y, r.second.z) * RAY_LENGTH;
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      direct->world.rayTest(from, to, cb);
      hits += cb.hasHit() ? 1 : 0;
    }
  }
  auto end = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(hits);
  return std::chrono::duration<double>(end - start).count() / n;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The declarators run in order, so the passes alternate: direct, ours, direct, ours. Keeping the
  // smaller time of each pair drops a pass slowed by other work on the machine.
  double direct = TimePerRay(false), ours = TimePerRay(true);
  direct = std::min(direct, TimePerRay(false));
  ours = std::min(ours, TimePerRay(true));
  // The ratio is time over time, so 1.2 means our raycast costs 20% more than the direct one. It
  // is only printed; missing the target doesn't change the exit code.
  std::printf("raycasts per second: ours %.0f, direct Bullet %.0f, cost ratio %.3f (target <= 1.3)\n", 1.0 / ours,
              1.0 / direct, ours / direct);
  benchmark::Shutdown();
  return 0;
}
