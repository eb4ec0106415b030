// A headless point match on "island" as the program plays it, with 50, 100 and 200 soldiers (the
// player's included), at the fixed 1/60 s step on one core: simulated seconds per wall-clock
// second for each size, after a warm-up that lets the respawn waves bring every bot in. Prints
// the speeds and the cost per soldier-second at each size against the one at 50: the goal is a
// speed of at least 10 with 200 soldiers and a cost per soldier-second at 200 no higher than at
// 50 (growth no faster than linear).
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/pathfinding_manager.h"
#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "engine/math/random.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/startup/engine_startup.h"
#include "modes/game_mode_base.h"

namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr float WARM_UP_SECONDS = 30.0f;
constexpr float MEASURED_SECONDS = 60.0f;
std::map<int, double> speed;
std::map<int, uint64_t> digest;

// Frames until the point match runs and its waves brought the bots in (or a limit).
bool StartMatch(int soldiers) {
  fp::Engine::Reset();
  fp::Random::InitState(11);
  fp::GameContent::Load();
  fp::app::RegisterScenes();
  fp::app::MatchSettings settings;
  settings.actorCount = soldiers;
  fp::app::StartMatchOnFirstMenu("island", false, {}, false, settings);
  fp::SceneManager::LoadScene(0);
  for (int i = 0; i < 60 * 120; ++i) {
    fp::Engine::Frame(STEP);
    fp::app::DeployPlayerWhenDead();
    if (fp::GameModeBase* mode = fp::GameModeBase::instance.get(); mode && mode->ElapsedTime() >= WARM_UP_SECONDS)
      return true;
  }
  return false;
}

// A digest of where every living soldier stands at the end, bit for bit: two builds that should
// compute the same match can be seen to do so.
uint64_t MatchHash() {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i, v >>= 8) h = (h ^ (v & 0xffu)) * 1099511628211ull;
  };
  for (const fp::Actor* a : fp::ActorManager::AliveActors()) {
    const fp::Vector3 p = a->Position();
    for (const float f : {p.x, p.y, p.z}) mix(std::bit_cast<uint32_t>(f));
  }
  return h;
}

void BM_PointMatch(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    if (!StartMatch(soldiers)) {
      state.SkipWithError("the match did not start");
      return;
    }
    const size_t alive = fp::ActorManager::AliveActors().size();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const int frames = static_cast<int>(MEASURED_SECONDS / STEP);
    for (int f = 0; f < frames; ++f) {
      fp::Engine::Frame(STEP);
      fp::app::DeployPlayerWhenDead();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    speed[soldiers] = MEASURED_SECONDS / wall;
    state.counters["sim_s_per_wall_s"] = speed[soldiers];
    state.counters["alive_at_start"] = static_cast<double>(alive);
    digest[soldiers] = MatchHash();
  }
}
BENCHMARK(BM_PointMatch)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  fp::StartEngineLibraries();
  // Paths are searched on the frame's own thread, not on worker threads: the whole match then runs
  // on the one core it is timed on, and it is the same match from run to run (with workers, when a
  // path comes back depends on the threads' timing), so two builds are timed on the same work.
  fp::PathfindingManager::workerThreads = 0;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "flagpoint-match-bench";
  std::filesystem::create_directories(data);
  fp::Application::SetPersistentDataPath(data.string());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (speed.count(50) && speed.count(200)) {
    std::printf("simulated seconds per wall-clock second: 50 soldiers %.1f, 100 soldiers %.1f, 200 soldiers %.1f %s\n",
                speed[50], speed.count(100) ? speed[100] : 0.0, speed[200],
                speed[200] >= 10.0 ? "(goal >= 10 with 200: met)" : "(goal >= 10 with 200: MISSED)");
    // The wall time per simulated soldier-second is 1 / (speed x soldiers); at 200 against 50:
    const double ratio = (speed[50] * 50.0) / (speed[200] * 200.0);
    std::printf("cost per soldier-second at 200 / at 50: %.2f %s\n", ratio,
                ratio <= 1.0 ? "(goal <= 1, linear or better: met)" : "(goal <= 1: MISSED)");
  }
  for (const auto& [soldiers, d] : digest)
    std::printf("match digest with %d soldiers: %016llx\n", soldiers, static_cast<unsigned long long>(d));
  fp::Engine::Reset();
  benchmark::Shutdown();
  return 0;
}
