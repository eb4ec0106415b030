#include "engine/physics/internal/pair_cache.h"

#include <algorithm>

namespace fp::physics_detail {

ProxyPairCache::ProxyPairCache() { m_ghostPairCallback = &partners_; }

std::vector<btBroadphaseProxy*>& ProxyPairCache::Partners::Of(const btBroadphaseProxy* p) {
  const auto id = static_cast<size_t>(p->m_uniqueId);
  if (id >= slotOf.size()) slotOf.resize(std::max(id + 1, slotOf.size() * 2), -1);
  int& slot = slotOf[id];
  if (slot < 0) {
    if (freeSlots.empty()) {
      slot = static_cast<int>(lists.size());
      lists.emplace_back();
    } else {
      slot = freeSlots.back();
      freeSlots.pop_back();
    }
  }
  return lists[slot];
}

void ProxyPairCache::Partners::Drop(const btBroadphaseProxy* p, const btBroadphaseProxy* partner) {
  auto& list = Of(p);
  auto it = std::find(list.begin(), list.end(), partner);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

btBroadphasePair* ProxyPairCache::Partners::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  Of(a).push_back(b);
  Of(b).push_back(a);
  return next ? next->addOverlappingPair(a, b) : nullptr;
}

void* ProxyPairCache::Partners::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                                      btDispatcher* dispatcher) {
  Drop(a, b);
  Drop(b, a);
  return next ? next->removeOverlappingPair(a, b, dispatcher) : nullptr;
}

void ProxyPairCache::Release(const btBroadphaseProxy* proxy) {
  const auto id = static_cast<size_t>(proxy->m_uniqueId);
  if (id >= partners_.slotOf.size() || partners_.slotOf[id] < 0) return;
  partners_.lists[partners_.slotOf[id]].clear();
  partners_.freeSlots.push_back(partners_.slotOf[id]);
  partners_.slotOf[id] = -1;
}

std::span<btBroadphaseProxy* const> ProxyPairCache::PartnersOf(const btBroadphaseProxy* proxy) const {
  // Past this many partners a walk of the list costs more than the hashed lookup.
  constexpr size_t MANY = 48;
  const auto id = static_cast<size_t>(proxy->m_uniqueId);
  if (id >= partners_.slotOf.size() || partners_.slotOf[id] < 0) return {};
  const std::vector<btBroadphaseProxy*>& list = partners_.lists[partners_.slotOf[id]];
  if (list.size() > MANY) return {};
  return list;
}

const std::vector<int>& ProxyPairCache::PlacesOf(btBroadphaseProxy* proxy) {
  places_.clear();
  btBroadphasePair* first = getOverlappingPairArrayPtr();
  for (btBroadphaseProxy* partner : partners_.Of(proxy))
    if (btBroadphasePair* pair = findPair(proxy, partner)) places_.push_back(static_cast<int>(pair - first));
  std::sort(places_.begin(), places_.end());
  return places_;
}

void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int i : PlacesOf(proxy)) cleanOverlappingPair(pairs[i], dispatcher);
}

// Bullet's walk goes up the pair array and, on a pair of the proxy, removes it, which moves the
// last pair into its place, where the walk looks again. So it always removes the proxy's pair at
// the lowest place, and a pair of the proxy moved down lands at exactly that place.
void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  // Removing a pair tells the partner lists only: the places stay as found.
  const std::vector<int>& places = PlacesOf(proxy);
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  size_t lo = 0, hi = places.size();
  while (lo < hi) {
    const int at = places[lo];
    const int last = pairs.size() - 1;
    if (hi - 1 > lo && places[hi - 1] == last) --hi;  // the proxy's last pair comes to `at`
    else ++lo;
    removeOverlappingPair(pairs[at].m_pProxy0, pairs[at].m_pProxy1, dispatcher);
  }
  Release(proxy);
}

}  // namespace fp::physics_detail
