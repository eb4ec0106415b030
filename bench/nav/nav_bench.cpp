// Paths per second on a 500 m x 500 m terrain with obstacles: our layer (nearest nodes, A* with
// tag penalties, funnel) against Detour's own query on the same mesh, single-threaded; then the
// throughput of 8 workers against 1.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/nav_world_impl.h"

namespace fp {
namespace {

constexpr int PAIRS = 1000;

struct Map {
  std::unique_ptr<NavWorld> world;
  std::vector<std::pair<Vector3, Vector3>> pairs;
};

Map& TheMap() {
  static Map map = [] {
    Map m;
    auto src = std::make_shared<NavMeshListSource>();
    NavHeightField f;
    f.origin = {-250, 0, -250};
    f.width = f.depth = 251;
    f.spacing = 2.0f;
    for (int z = 0; z < f.depth; ++z)
      for (int x = 0; x < f.width; ++x) {
        float wx = x * f.spacing, wz = z * f.spacing;
        f.heights.push_back(3.0f * std::sin(wx / 37.0f) * std::cos(wz / 53.0f) + 1.5f * std::sin(wx / 13.0f + wz / 17.0f));
      }
    src->heightFields.push_back(f);
    RandomGenerator rng(7);
    for (int i = 0; i < 600; ++i) {
      Vector3 c(rng.Range(-230.0f, 230.0f), 2.0f, rng.Range(-230.0f, 230.0f));
      src->meshes.push_back(NavMeshListSource::Box(c, {rng.Range(2.0f, 12.0f), 12.0f, rng.Range(2.0f, 12.0f)}));
    }
    m.world = std::make_unique<NavWorld>(0);
    m.world->SetGeometrySource(src);
    RecastGraphSettings s;
    s.forcedBoundsSize = {500, 40, 500};
    s.cellSize = 1.0f;
    s.cellHeight = 0.2f;
    s.characterRadius = 1.0f;
    s.tileSize = 128;
    s.maxSlope = 35;
    m.world->AddRecastGraph("Infantry graph - Terrain", s);
    auto t0 = std::chrono::steady_clock::now();
    m.world->Scan();
    std::printf("scan: %d nodes in %.2f s\n", m.world->graph(0)->NodeCount(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    for (int i = 0; i < PAIRS; ++i)
      m.pairs.push_back({Vector3(rng.Range(-240.0f, 240.0f), 0, rng.Range(-240.0f, 240.0f)),
                         Vector3(rng.Range(-240.0f, 240.0f), 0, rng.Range(-240.0f, 240.0f))});
    return m;
  }();
  return map;
}

int LayerPaths() {
  Map& m = TheMap();
  int ok = 0;
  for (auto& [a, b] : m.pairs) {
    PathRequest r;
    r.start = a;
    r.end = b;
    ok += !m.world->FindPath(r).error;
  }
  return ok;
}

// Detour directly: nearest polygons, findPath, and (when straight) the string-pulled path.
int DirectPaths(bool straight) {
  Map& m = TheMap();
  const dtNavMesh* mesh = RecastGraphInternals::DetourMesh(*static_cast<RecastGraph*>(m.world->graph(0)));
  static dtNavMeshQuery* q = [&] {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 65535);
    return query;
  }();
  dtQueryFilter filter;
  const float ext[3] = {50, 50, 50};
  std::vector<dtPolyRef> polys(8192);
  std::vector<float> straightPts(3 * 2048);
  int ok = 0;
  for (auto& [a, b] : m.pairs) {
    float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, na[3], nb[3];
    dtPolyRef ra = 0, rb = 0;
    q->findNearestPoly(pa, ext, &filter, &ra, na);
    q->findNearestPoly(pb, ext, &filter, &rb, nb);
    if (!ra || !rb) continue;
    int n = 0;
    dtStatus st = q->findPath(ra, rb, na, nb, &filter, polys.data(), &n, static_cast<int>(polys.size()));
    if (dtStatusFailed(st) || n == 0 || polys[n - 1] != rb) continue;
    if (straight) {
      int ns = 0;
      q->findStraightPath(na, nb, polys.data(), n, straightPts.data(), nullptr, nullptr, &ns, 2048);
    }
    ++ok;
  }
  return ok;
}

double ThreadedSeconds(int threads) {
  Map& m = TheMap();
  m.world->SetThreadCount(threads);
  std::atomic<int> done{0};
  auto t0 = std::chrono::steady_clock::now();
  for (auto& [a, b] : m.pairs) {
    PathRequest r;
    r.start = a;
    r.end = b;
    m.world->StartPath(r, [&](NavPath&&) { done.fetch_add(1); });
  }
  m.world->WaitForIdle();
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  m.world->SetThreadCount(0);
  return s;
}

template <class F>
double Best(F f, int reps = 3) {
  double best = 1e9;
  for (int i = 0; i < reps; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void BM_LayerPaths(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LayerPaths());
  state.counters["paths/s"] = benchmark::Counter(PAIRS, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_DetourFindPath(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DirectPaths(false));
  state.counters["paths/s"] = benchmark::Counter(PAIRS, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_DetourFindPathAndStraight(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DirectPaths(true));
  state.counters["paths/s"] = benchmark::Counter(PAIRS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LayerPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetourFindPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetourFindPathAndStraight)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fp

int main(int argc, char** argv) {
  using namespace fp;
  TheMap();
  int okLayer = LayerPaths(), okDirect = DirectPaths(false);
  double layer = Best(LayerPaths), direct = Best([] { return DirectPaths(false); });
  double directStraight = Best([] { return DirectPaths(true); });
  double one = std::min(ThreadedSeconds(1), ThreadedSeconds(1));
  double eight = std::min(ThreadedSeconds(8), ThreadedSeconds(8));
  std::printf("paths found: layer %d, detour %d of %d\n", okLayer, okDirect, PAIRS);
  std::printf("single thread: layer %.0f paths/s, detour findPath %.0f paths/s, detour findPath+straight %.0f paths/s\n",
              PAIRS / layer, PAIRS / direct, PAIRS / directStraight);
  std::printf("ratio layer/detour findPath time: %.2f (goal <= 1.5); against findPath+straight: %.2f\n",
              layer / direct, layer / directStraight);
  std::printf("workers: 1 -> %.0f paths/s, 8 -> %.0f paths/s, ratio %.2f (goal >= 5)\n", PAIRS / one, PAIRS / eight,
              one / eight);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
