// The actor registry's per-frame update (AI ticks, pair tables, capture points, trigger volumes,
// footsteps, smoke, damage zones) with 50, 200 and 800 soldiers, half a side each, on a flat map
// without rendering; the time per frame for each and the ratio of the 800-soldier frame to the
// 50-soldier frame. Budgeted work keeps that ratio at most 16 for 16 times the soldiers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "engine/math/random.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"

namespace {

std::map<int, double> perFrameMicros;

fp::ActorManager* BuildMatch(int soldiers) {
  fp::Engine::Reset();
  fp::Random::InitState(11);
  fp::test::StaticBoxCollider(fp::Vector3(0, -0.5f, 0), fp::Vector3(2000, 1, 2000));
  fp::ActorManager* registry = fp::test::MakeRegistry();
  for (int i = 0; i < soldiers; ++i) {
    const int team = i % 2;
    const float x = static_cast<float>((i / 2) % 40) * 3.0f - 60.0f;
    const float z = (team == 0 ? -30.0f : 30.0f) + static_cast<float>(i / 80) * 3.0f * (team == 0 ? -1.0f : 1.0f);
    fp::Actor* a = fp::test::LightSoldier(team, fp::Vector3(x, 0, z), i != 0);
    if (i != 0) {
      fp::test::GiveWeapon(a);
      fp::test::FocusAlong(a, fp::Vector3(0, 0, team == 0 ? 1.0f : -1.0f));
    }
  }
  // The frames of the match start, until the tables exist and a pass is under way.
  fp::Engine::RunFrames(20, 0.02f);
  return registry;
}

void BM_RegistryFrame(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  fp::ActorManager* registry = BuildMatch(soldiers);
  for (auto _ : state) {
    registry->FrameStep();
    benchmark::ClobberMemory();
  }
  state.counters["soldiers"] = soldiers;
  state.counters["pairsPerFrame"] = registry->pairsPerFrame;
  state.counters["aiTicks"] = registry->aiTicksThisFrame;
}
BENCHMARK(BM_RegistryFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// Records each run's time per frame for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        perFrameMicros[static_cast<int>(r.counters.at("soldiers"))] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (perFrameMicros.count(50) && perFrameMicros.count(800)) {
    const double ratio = perFrameMicros[800] / perFrameMicros[50];
    std::printf("registry frame: 50 soldiers %.1f us, 200 soldiers %.1f us, 800 soldiers %.1f us\n", perFrameMicros[50],
                perFrameMicros.count(200) ? perFrameMicros[200] : 0.0, perFrameMicros[800]);
    std::printf("800/50 frame ratio: %.2f %s\n", ratio, ratio <= 16.0 ? "(goal <= 16: met)" : "(goal <= 16: MISSED)");
  }
  return 0;
}
