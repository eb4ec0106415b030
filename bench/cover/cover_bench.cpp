// Cover on the "island" map: placing it (scan done once beforehand), and the five cover queries
// of the cover manager per second against a brute-force scan of every cover point with the same
// acceptance tests.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "ai/cover_manager.h"
#include "ai/cover_placer.h"
#include "ai/pathfinding_manager.h"
#include "core/game_content.h"
#include "engine/math/random.h"
#include "engine/nav/seeker.h"
#include "engine/object/transform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

// Also the length of each sample vector in Island, so Run can index all three by the same i
// without a bounds check.
constexpr int QUERIES = 4096;

struct Island {
  PathfindingManager* manager = nullptr;
  CoverPlacer* placer = nullptr;
  CoverManager* cover = nullptr;
  std::vector<Vector3> positions, targets, directions;
};

// The function-local static builds the scene on the first call, and later calls return the same
// Island. The benchmarks and main therefore share one scene and its cover points, and a change
// made through the reference stays for whatever runs next.
Island& TheIsland() {
  static Island island = [] {
    Log::SetEcho(false);
    Island s;
    if (!GameContent::BuildScene("maps", "island")) std::abort();
    Engine::RunFrames(1, 0.02f);
    s.manager = PathfindingManager::instance.get();
    s.manager->pathfinder->SetThreadCount(0);
    s.manager->FindAndScan();
    s.placer = s.manager->gameObject()->GetComponent<CoverPlacer>();
    s.placer->Generate();
    s.cover = CoverManager::instance.get();
    s.cover->StartGame();
    // The fixed seed gives every query kind, and both the manager and the brute-force side, the
    // same positions, targets and directions.
    RandomGenerator rng(42);
    for (int i = 0; i < QUERIES; ++i) {
      s.positions.push_back(Vector3(rng.Range(-85.0f, 85.0f), 1.0f, rng.Range(-85.0f, 85.0f)));
      s.targets.push_back(Vector3(rng.Range(-85.0f, 85.0f), 2.5f, rng.Range(-85.0f, 85.0f)));
      // The angle spans a full turn in radians, so each direction is a horizontal vector of unit
      // length.
      float a = rng.Range(0.0f, 6.2832f);
      s.directions.push_back(Vector3(std::cos(a), 0, std::sin(a)));
    }
    return s;
  }();
  return island;
}

// The same acceptance as the manager's queries, over every point of the level.
CoverPoint* Brute(const Vector3& at, const std::function<bool(const CoverPoint&)>& accept) {
  CoverPoint* best = nullptr;
  float bestSqr = CoverManager::SEARCH_RADIUS * CoverManager::SEARCH_RADIUS;
  for (const Ref<CoverPoint>& r : TheIsland().cover->coverPoints) {
    CoverPoint* p = r.get();
    if (!p || p->taken) continue;
    float d = (p->transform()->position() - at).sqrMagnitude();
    if (d >= bestSqr || !accept(*p)) continue;
    bestSqr = d;
    best = p;
  }
  return best;
}

// The values index NAMES and are the numbers 0 to 4 passed to BM_Query, so a new kind needs an
// entry in both, a case in Run, and a place before QUERY_COUNT, which bounds the loop in main.
enum Query { ClosestVacant, AgainstTarget, AgainstDirection, CoveringAwayFrom, CqcCell, QUERY_COUNT };
const char* const NAMES[] = {"ClosestVacant", "GetCoverPositionAgainstTarget", "GetCoverPositionAgainstDirection",
                             "ClosestVacantCoveringAwayFrom", "IsInCqcCell"};

// One pass of QUERIES queries of a kind, through the manager or by brute force; returns found count.
int Run(Query q, bool brute) {
  Island& s = TheIsland();
  int found = 0;
  for (int i = 0; i < QUERIES; ++i) {
    const Vector3 &at = s.positions[i], &target = s.targets[i], &dir = s.directions[i];
    // Only whether a query found something is kept, so results of different types fit one untyped
    // pointer.
    const void* r = nullptr;
    switch (q) {
      case ClosestVacant:
        r = brute ? Brute(at, [](const CoverPoint&) { return true; }) : s.cover->ClosestVacant(at);
        break;
      case AgainstTarget:
        r = brute ? Brute(at, [&](const CoverPoint& p) {
              // The tests short-circuit: CanSee runs just for points that already cover both the
              // direction and the target.
              return p.CoversDirection(target - at) && p.CoversPoint(target) && p.CanSee(target);
            })
                  : s.cover->GetCoverPositionAgainstTarget(at, target);
        break;
      case AgainstDirection:
        r = brute ? Brute(at, [&](const CoverPoint& p) { return p.CoversDirection(dir); })
                  : s.cover->GetCoverPositionAgainstDirection(at, dir);
        break;
      case CoveringAwayFrom:
        r = brute ? Brute(at, [&](const CoverPoint& p) {
              Vector3 d = p.transform()->position() - at;
              // Height is dropped so that only the horizontal direction from the position to the
              // point counts.
              d.y = 0;
              return p.CoversDirection(d.normalized());
            })
                  : s.cover->ClosestVacantCoveringAwayFrom(at);
        break;
      case CqcCell: {
        // Brute force: count the points within the position's cell bounds.
        if (brute) {
          auto cell = s.cover->GetCell(at);
          // The count runs to the end instead of stopping at the first match, so each query pays
          // for a full scan. Unlike Brute, it includes taken points.
          size_t n = 0;
          for (const Ref<CoverPoint>& p : s.cover->coverPoints)
            if (p && s.cover->GetCell(p->transform()->position()) == cell) ++n;
          // The address of s serves only as a non-null mark for yes.
          r = n > 0 ? &s : nullptr;
        } else {
          r = s.cover->IsInCqcCell(at) ? &s : nullptr;
        }
        break;
      }
      default:
        break;
    }
    found += r != nullptr;
  }
  return found;
}

void BM_PlaceCoverOnIsland(benchmark::State& state) {
  Island& s = TheIsland();
  for (auto _ : state) s.placer->Generate();
  state.counters["points"] = static_cast<double>(s.placer->placedCoverPoints.size());
  // The loop has placed the points again, so the manager is started again before the queries that
  // follow, outside the timed part.
  s.cover->StartGame();
}
BENCHMARK(BM_PlaceCoverOnIsland)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Query(benchmark::State& state) {
  Query q = static_cast<Query>(state.range(0));
  bool brute = state.range(1) != 0;
  state.SetLabel(std::string(NAMES[q]) + (brute ? " brute force" : " manager"));
  for (auto _ : state) benchmark::DoNotOptimize(Run(q, brute));
  // One iteration is a whole pass, so the rate is 4096 times the iterations over the elapsed time:
  // 100 iterations in 0.5 s give 819,200 queries/s.
  state.counters["queries/s"] = benchmark::Counter(QUERIES, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Query)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Keeps the fastest of five passes, since other work on the machine can only lengthen a timing.
double Seconds(Query q, bool brute) {
  double best = 1e9;
  for (int k = 0; k < 5; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Run(q, brute));
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

}  // namespace
}  // namespace fp

int main(int argc, char** argv) {
  fp::Island& s = fp::TheIsland();
  auto t0 = std::chrono::steady_clock::now();
  // TheIsland has already built, scanned and placed once, so this times a repeat placement alone.
  s.placer->Generate();
  double place = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  s.cover->StartGame();
  std::printf("island: %zu cover points placed in %.3f s; grid %d x %d\n", s.cover->coverPoints.size(), place,
              s.cover->gridSize, s.cover->gridSize);
  for (int q = 0; q < fp::QUERY_COUNT; ++q) {
    // Both are seconds per pass, so b / m is the manager's speedup: 2 ms against 40 ms prints a
    // ratio of 20.
    double m = Seconds(static_cast<fp::Query>(q), false), b = Seconds(static_cast<fp::Query>(q), true);
    std::printf("%-34s manager %10.0f queries/s, brute force %10.0f queries/s, ratio %.2f\n", fp::NAMES[q],
                fp::QUERIES / m, fp::QUERIES / b, b / m);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
