// Box updates per second of the broadphase: heaps of parts lying close together (as dead
// soldiers' ragdolls do) that jitter and now and then leave their tree boxes, each such update
// searching both trees for the part's overlaps. The baseline in the same run is Bullet's own box
// update given the very same updates; ours makes the same pairs in the same order.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/pair_cache.h"

namespace fp::physics_detail {
namespace {

constexpr int HEAPS = 60, PARTS = 11, STEPS = 50;

struct OurBoxes : btDbvtBroadphase {
  void setAabb(btBroadphaseProxy* p, const btVector3& mn, const btVector3& mx, btDispatcher*) override {
    SetEntryBox(this, static_cast<btDbvtProxy*>(p), mn, mx);
  }
};

// Heaps of ragdoll parts lying close together, `perRow` heaps to a row.
struct Heaps {
  Heaps(btDbvtBroadphase& bp, btDispatcher& dispatcher, std::mt19937& rng, int heaps, int perRow) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int h = 0; h < heaps; ++h) {
      const btVector3 heap((h % perRow) * 3.0f, 0.0f, (h / perRow) * 2.5f);
      for (int p = 0; p < PARTS; ++p) {
        const btVector3 at = heap + btVector3(unit(rng), unit(rng) * 0.3f, unit(rng)) * 1.2f;
        const btVector3 half(0.12f + 0.1f * unit(rng), 0.1f + 0.2f * unit(rng), 0.1f);
        lo.push_back(at - half);
        hi.push_back(at + half);
        proxies.push_back(bp.createProxy(lo.back(), hi.back(), BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, &dispatcher));
      }
    }
  }
  std::vector<btVector3> lo, hi;
  std::vector<btBroadphaseProxy*> proxies;
};

void BoxUpdates(benchmark::State& state, btDbvtBroadphase& bp) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Heaps heaps(bp, dispatcher, rng, HEAPS, 8);
  std::vector<btVector3>& lo = heaps.lo;
  std::vector<btVector3>& hi = heaps.hi;
  std::vector<btBroadphaseProxy*>& proxies = heaps.proxies;
  // One round of moves, made once: jitter mostly, a few steps out of the tree box now and then.
  std::vector<btVector3> moves(proxies.size() * STEPS);
  for (btVector3& m : moves) m = btVector3(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f) * (unit(rng) < 0.3f ? 0.08f : 0.01f);
  bp.calculateOverlappingPairs(&dispatcher);
  long long updates = 0;
  for (auto _ : state) {
    for (int s = 0; s < STEPS; ++s) {
      // Back and forth over the rounds, so that the heaps stay where they are.
      const float sign = (updates / static_cast<long long>(proxies.size() * STEPS)) % 2 ? -1.0f : 1.0f;
      for (size_t i = 0; i < proxies.size(); ++i) {
        const btVector3 m = moves[s * proxies.size() + i] * sign;
        lo[i] += m;
        hi[i] += m;
        bp.setAabb(proxies[i], lo[i], hi[i], &dispatcher);
        ++updates;
      }
      bp.calculateOverlappingPairs(&dispatcher);
    }
  }
  state.counters["updates/s"] = benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kIsRate);
  for (btBroadphaseProxy* p : proxies) bp.destroyProxy(p, &dispatcher);
}

void BM_BoxUpdatesBullet(benchmark::State& state) {
  btDbvtBroadphase bp;
  BoxUpdates(state, bp);
}
void BM_BoxUpdatesOurs(benchmark::State& state) {
  OurBoxes bp;
  BoxUpdates(state, bp);
}
BENCHMARK(BM_BoxUpdatesBullet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxUpdatesOurs)->Unit(benchmark::kMillisecond);


// Entry switches per second in a broadphase with many pairs: ragdolls lying in heaps on a wide
// ground entry, and one ragdoll after another taking all its parts out and putting them back, as
// a soldier's switch between its animated body and its ragdoll does (each part's pairs freed, then
// its entry dropped and made anew). The baseline in the same run is Bullet's own pair cache, which
// walks every pair for each part; ours walks the part's own pairs, with the same pairs and order.
constexpr int SWITCH_HEAPS = 120, SWITCHES = 40;

void Switches(benchmark::State& state, btOverlappingPairCache* cache) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase bp(cache);
  std::mt19937 rng(3);
  bp.createProxy(btVector3(-200, -5, -200), btVector3(200, 0.05f, 200), BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, &dispatcher);
  Heaps heaps(bp, dispatcher, rng, SWITCH_HEAPS, 12);
  std::vector<btBroadphaseProxy*>& proxies = heaps.proxies;
  bp.calculateOverlappingPairs(&dispatcher);
  long long switches = 0;
  for (auto _ : state) {
    for (int s = 0; s < SWITCHES; ++s) {
      const int h = static_cast<int>(switches++ % SWITCH_HEAPS);
      for (int p = h * PARTS; p < (h + 1) * PARTS; ++p) {
        cache->cleanProxyFromPairs(proxies[p], &dispatcher);
        bp.destroyProxy(proxies[p], &dispatcher);
        proxies[p] = bp.createProxy(heaps.lo[p], heaps.hi[p], BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, &dispatcher);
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
