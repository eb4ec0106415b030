// Entry switches per second in a broadphase with many pairs: ragdolls lying in heaps on a wide
// ground entry, and one ragdoll after another taking all its parts out and putting them back, as
// a soldier's switch between its animated body and its ragdoll does (each part's pairs freed, then
// its entry dropped and made anew). The baseline in the same run is Bullet's own pair cache, which
// walks every pair for each part; ours walks the part's own pairs, with the same pairs and order.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/internal/pair_cache.h"

namespace fp::physics_detail {
namespace {

constexpr int HEAPS = 120, PARTS = 11, SWITCHES = 40;

void Switches(benchmark::State& state, btOverlappingPairCache* cache) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase bp(cache);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  bp.createProxy(btVector3(-200, -5, -200), btVector3(200, 0.05f, 200), BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, &dispatcher);
  std::vector<btVector3> lo, hi;
  std::vector<btBroadphaseProxy*> proxies;
  for (int h = 0; h < HEAPS; ++h) {
    const btVector3 heap((h % 12) * 3.0f, 0.0f, (h / 12) * 2.5f);
    for (int p = 0; p < PARTS; ++p) {
      const btVector3 at = heap + btVector3(unit(rng), unit(rng) * 0.3f, unit(rng)) * 1.2f;
      const btVector3 half(0.12f + 0.1f * unit(rng), 0.1f + 0.2f * unit(rng), 0.1f);
      lo.push_back(at - half);
      hi.push_back(at + half);
      proxies.push_back(bp.createProxy(lo.back(), hi.back(), BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, &dispatcher));
    }
  }
  bp.calculateOverlappingPairs(&dispatcher);
  long long switches = 0;
  for (auto _ : state) {
    for (int s = 0; s < SWITCHES; ++s) {
      const int h = static_cast<int>(switches++ % HEAPS);
      for (int p = h * PARTS; p < (h + 1) * PARTS; ++p) {
        cache->cleanProxyFromPairs(proxies[p], &dispatcher);
        bp.destroyProxy(proxies[p], &dispatcher);
        proxies[p] = bp.createProxy(lo[p], hi[p], BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, &dispatcher);
      }
      bp.calculateOverlappingPairs(&dispatcher);
    }
  }
  state.counters["pairs"] = cache->getNumOverlappingPairs();
  state.counters["switches/s"] = benchmark::Counter(static_cast<double>(switches), benchmark::Counter::kIsRate);
}

void BM_EntrySwitchesBullet(benchmark::State& state) {
  btHashedOverlappingPairCache cache;
  Switches(state, &cache);
}
void BM_EntrySwitchesOurs(benchmark::State& state) {
  ProxyPairCache cache;
  Switches(state, &cache);
}
BENCHMARK(BM_EntrySwitchesBullet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntrySwitchesOurs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fp::physics_detail
