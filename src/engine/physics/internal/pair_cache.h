#pragma once
// Bullet's hashed pair cache, with each entry's pairs at hand: Bullet takes an entry's pairs out
// (when the entry goes, as every body rebuilt or taken out of the world does) by walking every
// pair in the world, twice. This cache keeps, for each entry, the entries it has a pair with, and
// visits only the entry's own pairs, in the order Bullet's walks do, so that the pairs left, their
// order, and the order in which the pairs' collision algorithms are freed all stay as Bullet's.
#include <btBulletCollisionCommon.h>

#include <span>
#include <vector>

namespace fp::physics_detail {

class ProxyPairCache : public btHashedOverlappingPairCache {
 public:
  ProxyPairCache();

  // Frees the collision algorithms of the proxy's pairs, lowest place in the pair array first.
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // Removes the proxy's pairs as Bullet's walk up the pair array does.
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // A ghost callback set from outside still hears of every pair made and removed.
  void setInternalGhostPairCallback(btOverlappingPairCallback* callback) override { partners_.next = callback; }

  // The places in the pair array of the proxy's pairs, lowest first.
  const std::vector<int>& PlacesOf(btBroadphaseProxy* proxy);

  // The proxies `proxy` has a pair with when they are few (none else): a search for one of them
  // reads neither the pair array nor the partner itself. A proxy not among them may still have
  // its pair (the cache's own lookup answers). Good until a pair is made or removed.
  std::span<btBroadphaseProxy* const> PartnersOf(const btBroadphaseProxy* proxy) const;

  // The bits of the proxies' groups and masks that must meet for a pair to be made (each one's
  // group with the other's mask, both ways), so that a pair whose bits do not is known to be
  // refused without asking the filter: all bits under Bullet's own rule (no filter callback); under
  // `filter`, the `bits` it demands before anything else; none known (0) for another filter.
  void SetFilterNeeds(const btOverlapFilterCallback* filter, int bits) {
    needsOf_ = filter;
    needs_ = bits;
  }
  int RefusingBits() {
    const btOverlapFilterCallback* filter = getOverlapFilterCallback();
    if (!filter) return ~0;
    return filter == needsOf_ ? needs_ : 0;
  }
  // Whether the bits `refusing` (from RefusingBits) refuse the pair.
  static bool Refused(int refusing, const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return refusing && (!(a->m_collisionFilterGroup & b->m_collisionFilterMask & refusing) ||
                        !(b->m_collisionFilterGroup & a->m_collisionFilterMask & refusing));
  }

 private:
  // Told by the cache of every pair it makes or removes (as Bullet tells its ghost callback).
  struct Partners : btOverlappingPairCallback {
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
    std::vector<btBroadphaseProxy*>& Of(const btBroadphaseProxy* p);
    void Drop(const btBroadphaseProxy* p, const btBroadphaseProxy* partner);

    // The proxies' partner lists, by the proxy's unique id (the broadphase hands them out in
    // order) through a slot, so that a list's room is used again by later proxies.
    std::vector<int> slotOf;
    std::vector<std::vector<btBroadphaseProxy*>> lists;
    std::vector<int> freeSlots;
    btOverlappingPairCallback* next = nullptr;
  };
  // The proxy is gone from every pair: its list's slot is free again.
  void Release(const btBroadphaseProxy* proxy);

  Partners partners_;
  std::vector<int> places_;
  const btOverlapFilterCallback* needsOf_ = nullptr;
  int needs_ = 0;
};

}  // namespace fp::physics_detail
