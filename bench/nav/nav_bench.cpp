// Paths on a 500 m x 500 m terrain with obstacles: our layer (nearest nodes, A* with tag penalties,
// funnel) against Detour's own query on the same mesh, single-threaded, on random pairs and on pairs
// across the map. Detour looks for its end polygons in a box just large enough for this map, as a
// game would set it. Reported: paths per second, and the length of our path against Detour's
// straight path on the pairs where both start and end on the same polygons. Then the throughput of
// 8 workers against 1.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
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
constexpr int CROSS_PAIRS = 300;
// Half extents of Detour's end-polygon search: query points lie at y = 0 on terrain within 5 m of
// it, and a point inside an obstacle is at most about 7 m from walkable ground.
const float SEARCH_BOX[3] = {8, 10, 8};

using Pairs = std::vector<std::pair<Vector3, Vector3>>;

struct Map {
  std::unique_ptr<NavWorld> world;
  Pairs pairs;  // random
  Pairs cross;  // from one side of the map to the other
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
    for (int i = 0; i < CROSS_PAIRS; ++i) {
      Vector3 a(rng.Range(-240.0f, -200.0f), 0, rng.Range(-240.0f, 240.0f));
      Vector3 b(rng.Range(200.0f, 240.0f), 0, rng.Range(-240.0f, 240.0f));
      if (i % 2) {  // half of them along z
        std::swap(a.x, a.z);
        std::swap(b.x, b.z);
      }
      m.cross.push_back({a, b});
    }
    return m;
  }();
  return map;
}

int LayerPaths(const Pairs& pairs) {
  int ok = 0;
  for (auto& [a, b] : pairs) {
    PathRequest r;
    r.start = a;
    r.end = b;
    ok += !TheMap().world->FindPath(r).error;
  }
  return ok;
}

dtNavMeshQuery* Query() {
  static dtNavMeshQuery* q = [] {
    const dtNavMesh* mesh = RecastGraphInternals::DetourMesh(*static_cast<RecastGraph*>(TheMap().world->graph(0)));
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 65535);
    return query;
  }();
  return q;
}

// One Detour path: its end polygons and the length of its straight path (0 when none was found).
struct DirectPath {
  dtPolyRef start = 0, end = 0;
  float length = 0.0f;
};

float PolylineLength(const float* pts, int count) {
  float sum = 0;
  for (int i = 1; i < count; ++i) {
    float dx = pts[3 * i] - pts[3 * i - 3], dy = pts[3 * i + 1] - pts[3 * i - 2], dz = pts[3 * i + 2] - pts[3 * i - 1];
    sum += std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  return sum;
}

// Detour directly: nearest polygons, findPath, and (when straight) the string-pulled path.
DirectPath DirectPathOf(const Vector3& a, const Vector3& b, bool straight) {
  dtNavMeshQuery* q = Query();
  static dtQueryFilter filter;
  static std::vector<dtPolyRef> polys(8192);
  static std::vector<float> straightPts(3 * 2048);
  DirectPath out;
  float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, na[3], nb[3];
  dtPolyRef ra = 0, rb = 0;
  q->findNearestPoly(pa, SEARCH_BOX, &filter, &ra, na);
  q->findNearestPoly(pb, SEARCH_BOX, &filter, &rb, nb);
  if (!ra || !rb) return out;
  int n = 0;
  dtStatus st = q->findPath(ra, rb, na, nb, &filter, polys.data(), &n, static_cast<int>(polys.size()));
  if (dtStatusFailed(st) || n == 0 || polys[n - 1] != rb) return out;
  out.start = ra;
  out.end = rb;
  out.length = 1e-6f;
  if (straight) {
    int ns = 0;
    q->findStraightPath(na, nb, polys.data(), n, straightPts.data(), nullptr, nullptr, &ns, 2048);
    out.length = std::max(PolylineLength(straightPts.data(), ns), 1e-6f);
  }
  return out;
}

int DirectPaths(const Pairs& pairs, bool straight) {
  int ok = 0;
  for (auto& [a, b] : pairs) ok += DirectPathOf(a, b, straight).length > 0;
  return ok;
}

// Our path length against Detour's straight path, over the pairs where both found a path between
// the same end polygons: the ratios minus one, sorted.
std::vector<double> LengthExcess(const Pairs& pairs, int& compared) {
  Map& m = TheMap();
  const auto& graph = *static_cast<RecastGraph*>(m.world->graph(0));
  std::vector<double> excess;
  for (auto& [a, b] : pairs) {
    DirectPath d = DirectPathOf(a, b, true);
    if (d.length <= 0) continue;
    PathRequest r;
    r.start = a;
    r.end = b;
    NavPath p = m.world->FindPath(r);
    if (p.error || p.path.empty()) continue;
    if (RecastGraphInternals::PolyRef(graph, p.path.front().node.index) != d.start ||
        RecastGraphInternals::PolyRef(graph, p.path.back().node.index) != d.end)
      continue;
    double ours = 0;
    for (size_t i = 1; i < p.vectorPath.size(); ++i) ours += Vector3::Distance(p.vectorPath[i - 1], p.vectorPath[i]);
    excess.push_back(ours / d.length - 1.0);
  }
  compared = static_cast<int>(excess.size());
  std::sort(excess.begin(), excess.end());
  return excess;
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
  for (auto _ : state) benchmark::DoNotOptimize(LayerPaths(TheMap().pairs));
  state.counters["paths/s"] = benchmark::Counter(PAIRS, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_DetourFindPath(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DirectPaths(TheMap().pairs, false));
  state.counters["paths/s"] = benchmark::Counter(PAIRS, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_DetourFindPathAndStraight(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DirectPaths(TheMap().pairs, true));
  state.counters["paths/s"] = benchmark::Counter(PAIRS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LayerPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetourFindPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetourFindPathAndStraight)->Unit(benchmark::kMillisecond);

double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0.0;
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

void ReportSet(const char* name, const Pairs& pairs) {
  using namespace fp;
  int okLayer = LayerPaths(pairs), okDirect = DirectPaths(pairs, false);
  double layer = Best([&] { return LayerPaths(pairs); });
  double direct = Best([&] { return DirectPaths(pairs, false); });
  double directStraight = Best([&] { return DirectPaths(pairs, true); });
  size_t n = pairs.size();
  std::printf("%s pairs: paths found: layer %d, detour %d of %zu\n", name, okLayer, okDirect, n);
  std::printf("  layer %.0f paths/s, detour findPath %.0f paths/s, detour findPath+straight %.0f paths/s\n", n / layer,
              n / direct, n / directStraight);
  double ratio = layer / directStraight;
  std::printf("  time layer/detour findPath+straight: %.2f %s; against findPath alone: %.2f\n", ratio,
              ratio <= 1.0 ? "(goal <= 1.0: met)" : "(goal <= 1.0: MISSED)", layer / direct);
  int compared = 0;
  std::vector<double> excess = LengthExcess(pairs, compared);
  double median = Quantile(excess, 0.5) * 100, p90 = Quantile(excess, 0.9) * 100;
  double worst = excess.empty() ? 0.0 : excess.back() * 100;
  std::printf("  path length against detour's straight path on %d pairs: median %+.2f%% %s, p90 %+.2f%% %s, worst %+.1f%%\n",
              compared, median, median <= 0.5 ? "(goal <= +0.5%: met)" : "(goal <= +0.5%: MISSED)", p90,
              p90 <= 2.0 ? "(goal <= +2%: met)" : "(goal <= +2%: MISSED)", worst);
}

}  // namespace
}  // namespace fp

int main(int argc, char** argv) {
  using namespace fp;
  TheMap();
  fp::ReportSet("random", TheMap().pairs);
  fp::ReportSet("cross-map", TheMap().cross);
  double one = std::min(ThreadedSeconds(1), ThreadedSeconds(1));
  double eight = std::min(ThreadedSeconds(8), ThreadedSeconds(8));
  std::printf("workers: 1 -> %.0f paths/s, 8 -> %.0f paths/s, ratio %.2f (goal >= 5)\n", PAIRS / one, PAIRS / eight,
              one / eight);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
