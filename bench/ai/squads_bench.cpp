// One frame of the squads' work with 20, 80 and 320 squads of four bots on sixteen spawn points:
// the order manager's re-evaluation, the choice of the next order for one squad per frame, every
// squad's update (as if every leader ticked in the same frame) and the registry's cluster step.
// Every size has the same squads in the same mix: half of them ride in cars and attack the
// enemy's front base, the other half defend their own front base on foot, so each size does the
// same work per squad. The frames are timed after the squads set out (the first frames carry out
// every order once). Prints the time per frame for each size and the ratio of the 320-squad frame
// to the 20-squad frame (medians of repeated timings): with work linear in the number of squads it stays at most 16. Beside it runs a baseline with the same squads that only reads what any squad step
// must read (each squad, and each member's position through its controller and actor) with no
// squad logic: once the matches outgrow the caches that walk alone grows faster than the number of
// squads, and the two ratios side by side show how much of the growth is the squad logic's own.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include "ai/order_manager.h"
#include "ai/squad.h"
#include "engine/math/random.h"
#include "engine/runtime/engine.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"
#include "vehicles/arcade_car.h"

namespace {

constexpr int SPAWN_POINTS = 16;
std::map<int, double> perFrameMicros;
std::map<int, double> baselineMicros;

struct Match {
  fp::ActorManager* registry = nullptr;
  fp::OrderManager* orders = nullptr;
  std::vector<fp::Squad*> squads;
};

Match BuildMatch(int squadCount) {
  fp::Engine::Reset();
  fp::Random::InitState(7);
  Match m;
  // A line of bases, the first half team 0's, each linked to the next.
  auto* neighbours = fp::GameObject::Create("Neighbours")->AddComponent<fp::SpawnPointNeighborManager>();
  std::vector<fp::SpawnPoint*> points;
  for (int i = 0; i < SPAWN_POINTS; ++i) {
    fp::GameObject* go = fp::GameObject::Create("Base " + std::to_string(i));
    go->transform()->SetPosition(fp::Vector3(static_cast<float>(i) * 100.0f, 0, 0));
    auto* sp = go->AddComponent<fp::SpawnPoint>();
    sp->owner = i < SPAWN_POINTS / 2 ? 0 : 1;
    points.push_back(sp);
    if (i > 0) {
      fp::SpawnPointNeighborManager::SpawnPointNeighbor link;
      link.a = points[static_cast<size_t>(i - 1)];
      link.b = sp;
      neighbours->neighbors.push_back(link);
    }
  }
  m.registry = fp::test::MakeRegistry();
  neighbours->StartGame();
  m.orders = fp::GameObject::Create("Orders")->AddComponent<fp::OrderManager>();
  m.orders->StartGame();
  fp::OrderManager::SetupDefaultOrders(true, true, true, true);
  fp::OrderManager::RefreshAllOrders();
  // Each team's front base (the last of its half) and the enemy's; a team's attack order goes
  // from its front base to the enemy's.
  const std::array<fp::SpawnPoint*, 2> front{points[SPAWN_POINTS / 2 - 1], points[SPAWN_POINTS / 2]};
  std::array<fp::OrderPtr, 2> attack, defend;
  for (int team = 0; team < 2; ++team) {
    defend[static_cast<size_t>(team)] = m.orders->defenseOrders.at(front[static_cast<size_t>(team)]);
    for (const fp::OrderPtr& o : fp::OrderManager::GetOrdersOfSpawnPoint(front[static_cast<size_t>(team)]))
      if (o->type == fp::Order::OrderType::Attack && o->target.get() == front[static_cast<size_t>(1 - team)])
        attack[static_cast<size_t>(team)] = o;
  }
  for (int s = 0; s < squadCount; ++s) {
    const int team = s % 2;
    const bool inCar = s % 4 < 2;
    // Rows of 20 squads, each row as far from every base as the first: no squad starts inside a
    // base's range, whatever the size.
    const fp::Vector3 at(static_cast<float>(s % 20) * 30.0f, 0, static_cast<float>(s / 20) * 30.0f);
    std::vector<fp::ActorController*> members;
    for (int k = 0; k < 4; ++k)
      members.push_back(fp::test::LightSoldier(team, at + fp::Vector3(static_cast<float>(k), 0, 0))->controller.get());
    fp::Squad* squad = fp::Squad::Create(members, points[team == 0 ? 0 : SPAWN_POINTS - 1],
                                         (inCar ? attack : defend)[static_cast<size_t>(team)]);
    if (inCar) {
      auto* car = fp::test::MakeVehicle<fp::ArcadeCar>("Car", 4);
      squad->ReceiveSquadVehicle(car);
      for (size_t k = 0; k < members.size(); ++k) members[k]->actor->EnterSeat(car->seats[k].get(), false);
    }
    m.squads.push_back(squad);
  }
  return m;
}

void BM_SquadFrame(benchmark::State& state) {
  const int squadCount = static_cast<int>(state.range(0));
  Match m = BuildMatch(squadCount);
  size_t asking = 0;
  const auto frame = [&] {
    m.orders->reevaluateTimer.Stop();  // due every frame: the worst case
    m.orders->Update();
    benchmark::DoNotOptimize(fp::OrderManager::GetHighestPriorityOrderForExistingSquad(m.squads[asking++ % m.squads.size()]));
    for (fp::Squad* s : m.squads) s->UpdateSquad();
    m.registry->UpdateSquadClusters();
    benchmark::ClobberMemory();
  };
  for (int warmUp = 0; warmUp < 3; ++warmUp) frame();
  for (auto _ : state) frame();
  state.counters["squads"] = squadCount;
}
// Each size is timed in several repetitions and its median kept: one timing of a frame this short
// moves with whatever else the machine runs, and the ratio of two such timings more so.
constexpr int REPETITIONS = 7;
BENCHMARK(BM_SquadFrame)->Arg(20)->Arg(80)->Arg(320)->Unit(benchmark::kMicrosecond)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

// The memory walk of a squad frame without its logic: every squad's members, every member's
// actor and position, summed so the reads are not dropped.
void BM_MemberPositionsBaseline(benchmark::State& state) {
  const int squadCount = static_cast<int>(state.range(0));
  Match m = BuildMatch(squadCount);
  for (auto _ : state) {
    fp::Vector3 sum;
    for (fp::Squad* s : m.squads) {
      if (s->IsDisbanded()) continue;
      for (const fp::Ref<fp::ActorController>& member : s->members)
        if (const fp::ActorController* c = member.get(); c && c->actor) sum += c->actor->Position();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
  state.counters["squads"] = squadCount;
  state.counters["baseline"] = 1;
}
BENCHMARK(BM_MemberPositionsBaseline)->Arg(20)->Arg(80)->Arg(320)->Unit(benchmark::kMicrosecond)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        (r.counters.count("baseline") ? baselineMicros : perFrameMicros)[static_cast<int>(r.counters.at("squads"))] =
            r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The repetitions of all sizes run interleaved in a random order, not size after size: the
  // machine's speed drifts by far more than the growth looked for (other work on the core's
  // neighbours), and a ratio of medians taken minutes apart measures that drift. Interleaved,
  // every size samples the same spells. A flag on the command line still overrides it.
  std::vector<char*> args{argv[0]};
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.push_back(interleave);
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (perFrameMicros.count(20) && perFrameMicros.count(320)) {
    const double ratio = perFrameMicros[320] / perFrameMicros[20];
    std::printf("squad frame: 20 squads %.1f us, 80 squads %.1f us, 320 squads %.1f us\n", perFrameMicros[20],
                perFrameMicros.count(80) ? perFrameMicros[80] : 0.0, perFrameMicros[320]);
    std::printf("320/20 frame ratio: %.2f %s\n", ratio, ratio <= 16.0 ? "(goal <= 16: met)" : "(goal <= 16: MISSED)");
    if (perFrameMicros.count(80))
      std::printf("80/20 ratio %.2f, 320/80 ratio %.2f (4 for linear growth)\n", perFrameMicros[80] / perFrameMicros[20],
                  perFrameMicros[320] / perFrameMicros[80]);
  }
  if (baselineMicros.count(20) && baselineMicros.count(80) && baselineMicros.count(320) && perFrameMicros.count(80) &&
      perFrameMicros.count(320)) {
    std::printf("baseline (member positions only): 20 squads %.2f us, 80 squads %.2f us, 320 squads %.2f us\n",
                baselineMicros[20], baselineMicros[80], baselineMicros[320]);
    std::printf("growth ratios      squad frame  baseline\n");
    std::printf("  80/20            %8.2f  %8.2f\n", perFrameMicros[80] / perFrameMicros[20],
                baselineMicros[80] / baselineMicros[20]);
    std::printf("  320/80           %8.2f  %8.2f\n", perFrameMicros[320] / perFrameMicros[80],
                baselineMicros[320] / baselineMicros[80]);
    std::printf("  320/20           %8.2f  %8.2f\n", perFrameMicros[320] / perFrameMicros[20],
                baselineMicros[320] / baselineMicros[20]);
  }
  return 0;
}
