// Raycasts per second through Physics::Raycast against direct btCollisionWorld::rayTest on the
// same world of 1,000 boxes, and the ratio of the two.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"

namespace {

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

const Scene& TheScene() {
  static Scene s;
  return s;
}

constexpr float RAY_LENGTH = 200.0f;

void BuildOurWorld() {
  fp::Engine::Reset();
  for (const fp::Vector3& p : TheScene().boxes) {
    fp::GameObject* go = fp::GameObject::Create("box");
    go->transform()->SetPosition(p);
    go->AddComponent<fp::BoxCollider>()->SetSize(fp::Vector3(2, 2, 2));
  }
  fp::Physics::SyncTransforms();
}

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
    const auto& r = rays[i++ & 4095];
    hits += fp::Physics::Raycast(r.first, r.second, hit, RAY_LENGTH) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hits"] = hits;
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DirectRayTest(benchmark::State& state) {
  static DirectWorld direct;
  const auto& rays = TheScene().rays;
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto& r = rays[i++ & 4095];
    btVector3 from(r.first.x, r.first.y, r.first.z);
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

// Times both loops the same way in one run and prints the cost ratio.
double TimePerRay(bool ours) {
  const auto& rays = TheScene().rays;
  static DirectWorld* direct = nullptr;
  if (!ours && !direct) direct = new DirectWorld();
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
  double direct = TimePerRay(false), ours = TimePerRay(true);
  direct = std::min(direct, TimePerRay(false));
  ours = std::min(ours, TimePerRay(true));
  std::printf("raycasts per second: ours %.0f, direct Bullet %.0f, cost ratio %.3f (target <= 1.3)\n", 1.0 / ours,
              1.0 / direct, ours / direct);
  benchmark::Shutdown();
  return 0;
}
