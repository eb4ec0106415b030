// Steps per second of the engine's physics world with many small bodies lying on a terrain, each at
// the end of a chain of bones (as a dead soldier's parts lie under the soldier's object): most of
// them asleep on the ground, the rest awake and settling, their contacts reported each step to
// colliders nobody listens to. The work is that of the step's contact tests of bodies at rest and
// its contact dispatch. The baseline in the same run is the same scene with the bodies' objects at
// the top of the hierarchy: the chains should cost next to nothing beside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {

constexpr float FRAME = 0.02f;
constexpr int GRID = 65, SIDE = 24, STEPS = 100;
constexpr float CELL = 6.25f;

void Build(int depth) {
  Engine::Reset();
  Time::SetFixedDeltaTime(FRAME);
  std::vector<float> heights(GRID * GRID);
  for (int z = 0; z < GRID; ++z)
    for (int x = 0; x < GRID; ++x) heights[z * GRID + x] = 0.5f + 0.1f * std::sin(x * 0.3f) * std::cos(z * 0.23f);
  const float extent = CELL * (GRID - 1);
  GameObject* terrain = GameObject::Create("terrain");
  terrain->transform()->SetPosition(Vector3(-extent / 2, -10, -extent / 2));
  terrain->AddComponent<TerrainCollider>()->SetHeights(GRID, GRID, heights, Vector3(extent, 20, extent));
  for (int i = 0; i < SIDE * SIDE; ++i) {
    Transform* parent = GameObject::Create("soldier")->transform();
    for (int d = 0; d < depth; ++d) {
      GameObject* bone = GameObject::Create("bone");
      bone->transform()->SetParent(parent, false);
      parent = bone->transform();
    }
    const float x = (i % SIDE - SIDE / 2) * 3.1f, z = (i / SIDE - SIDE / 2) * 2.9f;
    parent->SetPositionAndRotation(Vector3(x, 2.0f, z), Quaternion::Euler(i * 7.0f, i * 13.0f, i * 3.0f));
    parent->gameObject()->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f, 0.24f, 0.2f));
    parent->gameObject()->AddComponent<Rigidbody>()->SetMass(2.0f);
  }
  Engine::Frame(0.0f);
  PhysicsWorld& world = PhysicsWorld::Instance();
  // Fallen and mostly settled: the bodies that came to rest first sleep.
  for (int s = 0; s < 150; ++s) world.FixedStep(FRAME);
}

void BM_RestingBodiesOnTerrain(benchmark::State& state) {
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Build(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    for (int s = 0; s < STEPS; ++s) PhysicsWorld::Instance().FixedStep(FRAME);
    steps += STEPS;
  }
  state.counters["steps_per_s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  Engine::Reset();
}
// The bones between each body and the top of the hierarchy: none (the baseline) or eight.
BENCHMARK(BM_RestingBodiesOnTerrain)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fp
