// Box updates per second of the broadphase: heaps of parts lying close together (as dead
// soldiers' ragdolls do) that jitter and now and then leave their tree boxes, each such update
// searching both trees for the part's overlaps. The baseline in the same run is Bullet's own box
// update given the very same updates; ours makes the same pairs in the same order.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/internal/bullet_world.h"

namespace fp::physics_detail {
namespace {

constexpr int HEAPS = 60, PARTS = 11, STEPS = 50;

struct OurBoxes : btDbvtBroadphase {
  void setAabb(btBroadphaseProxy* p, const btVector3& mn, const btVector3& mx, btDispatcher*) override {
    SetEntryBox(this, static_cast<btDbvtProxy*>(p), mn, mx);
  }
};

void BoxUpdates(benchmark::State& state, btDbvtBroadphase& bp) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<btVector3> lo, hi;
  std::vector<btBroadphaseProxy*> proxies;
  for (int h = 0; h < HEAPS; ++h) {
    const btVector3 heap((h % 8) * 3.0f, 0.0f, (h / 8) * 2.5f);
    for (int p = 0; p < PARTS; ++p) {
      const btVector3 at = heap + btVector3(unit(rng), unit(rng) * 0.3f, unit(rng)) * 1.2f;
      const btVector3 half(0.12f + 0.1f * unit(rng), 0.1f + 0.2f * unit(rng), 0.1f);
      lo.push_back(at - half);
      hi.push_back(at + half);
      proxies.push_back(bp.createProxy(lo.back(), hi.back(), BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, &dispatcher));
    }
  }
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

}  // namespace
}  // namespace fp::physics_detail
