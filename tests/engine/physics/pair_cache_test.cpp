// The pair cache that knows each entry's pairs against Bullet's own: both get the same pairs made
// and removed in the same order, then entries go as a body leaving the world does (their pairs'
// algorithms freed, then the pairs removed) or as an entry dropped by the broadphase (the pairs
// removed only). Both must then hold the same pairs in the same order, and have freed the same
// algorithms in the same order (freeing one releases its contact manifold, and the dispatcher's
// manifold order feeds the solver).
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/internal/pair_cache.h"

namespace fp::physics_detail {
namespace {

// An algorithm that notes its pair in the log when it is freed.
struct NotingAlgorithm : btCollisionAlgorithm {
  NotingAlgorithm(std::vector<int>* log, int label) : log(log), label(label) {}
  ~NotingAlgorithm() override { log->push_back(label); }
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}
  std::vector<int>* log;
  int label;
};

struct FreeingDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  void freeCollisionAlgorithm(void* p) override { ::operator delete(p); }
};

int Label(const btBroadphasePair& p) { return p.m_pProxy0->m_uniqueId * 1000 + p.m_pProxy1->m_uniqueId; }

std::vector<int> Order(btOverlappingPairCache& cache) {
  std::vector<int> out;
  btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) out.push_back(Label(pairs[i]));
  return out;
}

struct Case {
  int entries;
  float density;     // of all entry pairs, those made
  bool cleanFirst;   // as a body leaving the world, or only the broadphase's removal
  bool lastEntries;  // the entries go from the newest down, else in a random order
};
constexpr Case CASES[] = {
    {30, 0.4f, true, false}, {30, 0.4f, false, false}, {12, 0.9f, true, true}, {40, 0.1f, false, true}};

TEST(ProxyPairCache, RemovesAnEntrysPairsAsBulletDoes) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entries * 10 + c.cleanFirst);
    btDefaultCollisionConfiguration config;
    FreeingDispatcher dispatcher(&config);
    btHashedOverlappingPairCache bullet;
    ProxyPairCache ours;
    btOverlappingPairCache* caches[2] = {&bullet, &ours};
    std::vector<int> freed[2];
    std::vector<std::unique_ptr<btBroadphaseProxy>> proxies;
    for (int i = 0; i < c.entries; ++i) {
      proxies.push_back(std::make_unique<btBroadphaseProxy>(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, 1, 1));
      proxies.back()->m_uniqueId = i + 1;
    }
    std::mt19937 rng(5 + c.entries);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto add = [&](btBroadphaseProxy* p, btBroadphaseProxy* q) {
      for (int k = 0; k < 2; ++k)
        if (btBroadphasePair* pair = caches[k]->addOverlappingPair(p, q); pair && !pair->m_algorithm)
          pair->m_algorithm = new NotingAlgorithm(&freed[k], Label(*pair));
    };
    // Pairs made in a shuffled order, some removed again, so that the array is not in entry order.
    std::vector<std::pair<int, int>> made;
    for (int i = 0; i < c.entries; ++i)
      for (int j = i + 1; j < c.entries; ++j)
        if (unit(rng) < c.density) made.push_back({j, i});
    std::shuffle(made.begin(), made.end(), rng);
    for (auto [i, j] : made) {
      add(proxies[i].get(), proxies[j].get());
      if (unit(rng) < 0.15f)
        for (btOverlappingPairCache* cache : caches) cache->removeOverlappingPair(proxies[i].get(), proxies[j].get(), &dispatcher);
    }
    ASSERT_EQ(Order(bullet), Order(ours));
    // Entries go one after another; now and then a pair comes in between.
    for (int n = 0; n < c.entries / 2; ++n) {
      const int gone = c.lastEntries ? c.entries - 1 - n : static_cast<int>(unit(rng) * (c.entries - n)) % (c.entries - n);
      btBroadphaseProxy* p = proxies[gone].get();
      for (int k = 0; k < 2; ++k) {
        if (c.cleanFirst) caches[k]->cleanProxyFromPairs(p, &dispatcher);
        // Bullet's own walks, called as such, for its cache.
        if (k == 0) bullet.btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(p, &dispatcher);
        else ours.removeOverlappingPairsContainingProxy(p, &dispatcher);
      }
      ASSERT_EQ(Order(bullet), Order(ours)) << "after entry " << p->m_uniqueId;
      ASSERT_EQ(freed[0], freed[1]) << "after entry " << p->m_uniqueId;
      EXPECT_TRUE(ours.PlacesOf(p).empty());
      if (!c.lastEntries) std::swap(proxies[gone], proxies[c.entries - 1 - n]);
      const int live = c.entries - 1 - n;
      if (live >= 2) add(proxies[n % live].get(), proxies[(n + 1) % live].get());
    }
    // The pairs left each know their places.
    for (const auto& p : proxies)
      for (int at : ours.PlacesOf(p.get())) {
        const btBroadphasePair& pair = ours.getOverlappingPairArray()[at];
        EXPECT_TRUE(pair.m_pProxy0 == p.get() || pair.m_pProxy1 == p.get());
      }
    for (btOverlappingPairCache* cache : caches)
      for (int i = 0; i < cache->getNumOverlappingPairs(); ++i)
        cache->cleanOverlappingPair(cache->getOverlappingPairArray()[i], &dispatcher);
  }
}

}  // namespace
}  // namespace fp::physics_detail

namespace fp::physics_detail {
namespace {

// A filter that first demands that the two lowest bits meet (as the world's does with the pairs'
// kinds), then accepts; and one that accepts every pair.
struct LowBitsFirst : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask & 3) &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask & 3);
  }
};
struct AcceptsAll : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return true; }
};

// A pair the cache says is refused for its groups and masks is one it never makes: under Bullet's
// own rule, under the filter whose needs it was told, and (knowing none) under another filter.
TEST(ProxyPairCache, PairsKnownRefusedAreNeverMade) {
  LowBitsFirst lowBits;
  AcceptsAll all;
  for (btOverlapFilterCallback* filter : {static_cast<btOverlapFilterCallback*>(nullptr),
                                          static_cast<btOverlapFilterCallback*>(&lowBits),
                                          static_cast<btOverlapFilterCallback*>(&all)}) {
    ProxyPairCache cache;
    cache.SetFilterNeeds(&lowBits, 3);
    if (filter) cache.setOverlapFilterCallback(filter);
    const int refusing = cache.RefusingBits();
    int known = 0;
    for (int bits = 0; bits < 256; ++bits) {
      btBroadphaseProxy a(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, bits & 3, (bits >> 2) & 3);
      btBroadphaseProxy b(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, (bits >> 4) & 3, (bits >> 6) & 3);
      a.m_uniqueId = 2 * bits + 1;
      b.m_uniqueId = 2 * bits + 2;
      const bool refused = ProxyPairCache::Refused(refusing, &a, &b);
      known += refused;
      if (btBroadphasePair* pair = cache.addOverlappingPair(&a, &b)) {
        EXPECT_FALSE(refused) << bits;
        cache.removeOverlappingPair(pair->m_pProxy0, pair->m_pProxy1, nullptr);
      }
    }
    // The shortcut is there wherever the rule is known.
    EXPECT_EQ(known > 0, filter != &all);
  }
}

}  // namespace
}  // namespace fp::physics_detail
