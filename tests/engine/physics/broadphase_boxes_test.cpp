// The broadphase's box updates against Bullet's own: two broadphases get the same entries and the
// same box updates step after step (entries jittering inside their tree boxes, walking out of
// them, jumping away, resting long enough to go to the resting entries' tree and then moving
// again); after every step both must hold the same pairs in the same order, and the same trees.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/pair_cache.h"

namespace fp::physics_detail {
namespace {

struct OurBoxes : btDbvtBroadphase {
  explicit OurBoxes(btOverlappingPairCache* pairs = nullptr) : btDbvtBroadphase(pairs) {}
  void setAabb(btBroadphaseProxy* p, const btVector3& mn, const btVector3& mx, btDispatcher*) override {
    SetEntryBox(this, static_cast<btDbvtProxy*>(p), mn, mx);
  }
};

struct Crowd {
  int entries;
  float spread;    // the entries start within a cube this wide
  float size;      // and are about this large
  float restShare; // of the entries, those that stay put in a step
};
// Sparse, dense (many overlaps per search, as a heap of ragdolls), mostly resting, and packed
// crowds (nearly every entry overlapping every other: more partners than the pair cache's own
// lists are walked for).
constexpr Crowd CROWDS[] = {
    {60, 40.0f, 1.0f, 0.3f}, {80, 6.0f, 0.8f, 0.3f}, {50, 10.0f, 1.5f, 0.9f}, {70, 1.5f, 1.5f, 0.3f}};

void ExpectSameTree(const btDbvtNode* a, const btDbvtNode* b, const char* which) {
  ASSERT_EQ(a == nullptr, b == nullptr) << which;
  if (!a) return;
  ASSERT_EQ(a->isleaf(), b->isleaf()) << which;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(a->volume.Mins()[i], b->volume.Mins()[i]) << which;
    ASSERT_EQ(a->volume.Maxs()[i], b->volume.Maxs()[i]) << which;
  }
  if (a->isleaf()) {
    ASSERT_EQ(static_cast<btBroadphaseProxy*>(a->data)->m_uniqueId, static_cast<btBroadphaseProxy*>(b->data)->m_uniqueId)
        << which;
    return;
  }
  ExpectSameTree(a->childs[0], b->childs[0], which);
  ExpectSameTree(a->childs[1], b->childs[1], which);
}

// Ours with Bullet's hashed pair cache, and with the world's, which knows each entry's partners.
TEST(BroadphaseBoxes, UpdatesMakeBulletsPairsInBulletsOrder) {
  for (const bool partnerLists : {false, true}) {
    for (const Crowd& crowd : CROWDS) {
      SCOPED_TRACE(::testing::Message() << crowd.entries << (partnerLists ? " with partner lists" : ""));
      btDefaultCollisionConfiguration config;
      btCollisionDispatcher dispatcher(&config);
      btDbvtBroadphase bullet;
      ProxyPairCache proxyPairs;
      OurBoxes ours(partnerLists ? &proxyPairs : nullptr);
      std::mt19937 rng(7 + crowd.entries);
      std::uniform_real_distribution<float> unit(0.0f, 1.0f);
      std::vector<btVector3> lo, hi;
      std::vector<btBroadphaseProxy*> a, b;
      for (int i = 0; i < crowd.entries; ++i) {
        const btVector3 at(unit(rng) * crowd.spread, unit(rng) * crowd.spread * 0.3f, unit(rng) * crowd.spread);
        const btVector3 half = btVector3(0.2f + unit(rng), 0.2f + unit(rng), 0.2f + unit(rng)) * (crowd.size * 0.5f);
        lo.push_back(at - half);
        hi.push_back(at + half);
        // Groups and masks that keep some overlapping entries from pairing.
        const int group = 1 << (i % 3), mask = i % 5 == 0 ? 1 : 7;
        a.push_back(bullet.createProxy(lo[i], hi[i], BOX_SHAPE_PROXYTYPE, nullptr, group, mask, &dispatcher));
        b.push_back(ours.createProxy(lo[i], hi[i], BOX_SHAPE_PROXYTYPE, nullptr, group, mask, &dispatcher));
      }
      bullet.calculateOverlappingPairs(&dispatcher);
      ours.calculateOverlappingPairs(&dispatcher);
      int searches = 0, resting = 0;
      for (int step = 0; step < 200; ++step) {
        for (int i = 0; i < crowd.entries; ++i) {
          const float roll = unit(rng);
          if (roll < crowd.restShare) continue;
          btVector3 move(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f);
          if (roll > 0.98f) move *= crowd.spread * 0.5f;  // a jump clear of its tree box
          else if (roll > 0.7f) move *= 0.1f;             // walking out of it in a few steps
          else move *= 0.01f;                              // jitter, mostly within it
          lo[i] += move;
          hi[i] += move;
          const unsigned before = bullet.m_updates_done;
          bullet.setAabb(a[i], lo[i], hi[i], &dispatcher);
          ours.setAabb(b[i], lo[i], hi[i], &dispatcher);
          searches += bullet.m_updates_done != before;
        }
        bullet.calculateOverlappingPairs(&dispatcher);
        ours.calculateOverlappingPairs(&dispatcher);
        resting += bullet.m_sets[1].m_leaves;

        btBroadphasePairArray& pa = bullet.getOverlappingPairCache()->getOverlappingPairArray();
        btBroadphasePairArray& pb = ours.getOverlappingPairCache()->getOverlappingPairArray();
        ASSERT_EQ(pa.size(), pb.size()) << "step " << step;
        for (int k = 0; k < pa.size(); ++k) {
          ASSERT_EQ(pa[k].m_pProxy0->m_uniqueId, pb[k].m_pProxy0->m_uniqueId) << "step " << step << " pair " << k;
          ASSERT_EQ(pa[k].m_pProxy1->m_uniqueId, pb[k].m_pProxy1->m_uniqueId) << "step " << step << " pair " << k;
        }
        ASSERT_EQ(bullet.m_newpairs, ours.m_newpairs) << "step " << step;
        ASSERT_EQ(bullet.m_updates_call, ours.m_updates_call) << "step " << step;
        ASSERT_EQ(bullet.m_updates_done, ours.m_updates_done) << "step " << step;
        ExpectSameTree(bullet.m_sets[0].m_root, ours.m_sets[0].m_root, "moving entries");
        ExpectSameTree(bullet.m_sets[1].m_root, ours.m_sets[1].m_root, "resting entries");
        for (int i = 0; i < crowd.entries; ++i)
          ASSERT_EQ(static_cast<btDbvtProxy*>(a[i])->stage, static_cast<btDbvtProxy*>(b[i])->stage) << "step " << step;
      }
      // The paths the updates take were all walked: searches after leaving a tree box, and entries
      // that came back from the resting tree.
      EXPECT_GT(searches, 0);
      EXPECT_GT(resting, 0);
      for (int i = 0; i < crowd.entries; ++i) {
        bullet.destroyProxy(a[i], &dispatcher);
        ours.destroyProxy(b[i], &dispatcher);
      }
    }
  }
}

}  // namespace
}  // namespace fp::physics_detail
