// Time per frame of the projectile updates with 100 and with 1,000 ballistic shots in flight in a
// scene with 100 soldiers standing on flat ground, and the ratio of the two (target at most 10:
// the cost grows no faster than the number of shots).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_content.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/serial/template_loader.h"
#include "engine/startup/engine_startup.h"
#include "weapons/projectile.h"
#include "weapons/projectile_pool_manager.h"

namespace {

constexpr float FRAME = 0.02f;
constexpr float AREA = 100.0f;

struct Scene {
  fp::RandomGenerator rng{11};
  std::vector<fp::Projectile*> shots;

  void Build() {
    fp::Engine::Reset();
    fp::GameContent::EnsureLoaded();
    fp::GameObject* ground = fp::GameObject::Create("Ground");
    ground->transform()->SetPosition(fp::Vector3(0, -0.5f, 0));
    ground->AddComponent<fp::BoxCollider>()->SetSize(fp::Vector3(4 * AREA, 1, 4 * AREA));
    fp::GameObject::Create("Pools")->AddComponent<fp::ProjectilePoolManager>();
    fp::GameObject::Create("Registry")->AddComponent<fp::ActorManager>();
    for (int i = 0; i < 100; ++i) {
      const char* name = i % 2 ? "Soldier Vorn" : "Soldier Eagle";
      const fp::Vector3 at(rng.Range(-AREA, AREA), 0, rng.Range(-AREA, AREA));
      fp::GameObject* go = fp::Instantiate(fp::TemplateLibrary::Find(name), at, fp::Quaternion::identity());
      go->GetComponent<fp::Actor>()->SpawnAt(at, fp::Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0));
    }
    fp::Engine::RunFrames(2, FRAME);
    shots.clear();
  }

  // A shot from a random point across the field, flying level until it hits something.
  fp::Projectile* Launch() {
    const fp::Vector3 from(rng.Range(-AREA, AREA), rng.Range(0.5f, 2.0f), rng.Range(-AREA, AREA));
    const fp::Vector3 dir(rng.Range(-1.0f, 1.0f), 0.0f, rng.Range(-1.0f, 1.0f));
    fp::Projectile* p = fp::ProjectilePoolManager::InstantiateProjectile(
        fp::TemplateLibrary::Find("Rifle Bullet"), from, fp::Quaternion::LookRotation(dir.normalized()));
    p->configuration.lifetime = 1000.0f;
    p->configuration.gravityMultiplier = 0.0f;
    p->configuration.speed = 150.0f;
    p->StartTravelling();
    // Stepped by hand below, so that only the projectile updates are timed.
    p->SetEnabled(false);
    return p;
  }

  // Seconds per frame of stepping `count` shots in flight, over `frames` frames.
  double TimePerFrame(int count, int frames) {
    Build();
    for (int i = 0; i < count; ++i) shots.push_back(Launch());
    double total = 0.0;
    for (int f = 0; f < frames; ++f) {
      fp::Engine::RunFrames(1, FRAME);
      const auto start = std::chrono::steady_clock::now();
      for (fp::Projectile*& p : shots) {
        p->FrameStep();
        if (!p->InFlight()) p = Launch();  // a shot that hit is replaced to keep the count
      }
      total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return total / frames;
  }
};

void BM_ProjectileUpdates(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) state.SetIterationTime(scene.TimePerFrame(static_cast<int>(state.range(0)), 20));
}
// Each run builds its scene, so a few runs are enough.
BENCHMARK(BM_ProjectileUpdates)->Arg(100)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  fp::StartEngineLibraries();
  fp::GameContent::RegisterComponents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Scene scene;
  double few = scene.TimePerFrame(100, 100), many = scene.TimePerFrame(1000, 100);
  std::printf("projectile updates per frame with 100 soldiers: 100 shots %.1f us, 1000 shots %.1f us, ratio %.2f "
              "(target <= 10)\n",
              few * 1e6, many * 1e6, many / few);
  benchmark::Shutdown();
  return 0;
}
