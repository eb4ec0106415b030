// Broadphase boxes with room to move, for the entries of groups of moving colliders (see
// ColliderGroup): a box fitted exactly (with the tree's small margin) is left by a walking or
// animated skeleton nearly every step, and each time it is left the tree entry is moved and the
// whole broadphase is searched for what the new box overlaps. A roomier box is left far more
// seldom; the pairs it finds in between are ones the narrow phase then tests at the true poses,
// so what touches stays the same.
#include <xmmintrin.h>

#include <algorithm>
#include <span>
#include <typeinfo>
#include <vector>

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/lookahead.h"
#include "engine/physics/internal/pair_cache.h"

namespace fp::physics_detail {
namespace {

// Room around a moving group's box, on each side (metres): an animated skeleton or a walking
// soldier leaves it after several steps rather than every step.
constexpr btScalar MOVING_ROOM = 0.15f;

// Whether two tree boxes overlap (touching counts), as Bullet's own test answers it (false when
// a bound is not a number), in one branch: the overlaps of a search's boxes are a coin toss that
// a chain of compares would guess wrong again and again.
inline bool Overlap(const btDbvtVolume& a, const btDbvtVolume& b) {
  const __m128 lo = _mm_cmple_ps(_mm_loadu_ps(a.Mins().m_floats), _mm_loadu_ps(b.Maxs().m_floats));
  const __m128 hi = _mm_cmple_ps(_mm_loadu_ps(b.Mins().m_floats), _mm_loadu_ps(a.Maxs().m_floats));
  return (_mm_movemask_ps(_mm_and_ps(lo, hi)) & 7) == 7;
}

// Offers the pair cache every entry of `tree` whose tree box overlaps `leaf`'s (but `leaf`
// itself), as the broadphase's own search of a moved entry does and in the order it meets them:
// depth first, a node's second child and all below it before its first. The walk tests a node's
// children as it reaches the node, and for each it goes down into asks the memory for what comes
// next (that child's children, or a leaf's entry), so that the nodes of the first child's side are
// on their way while the second's are walked. An entry that already has its pair with `leaf`'s
// (as most found again after a short move have) is passed over: the cache would find that pair and
// change nothing, after asking the filter about both objects and looking the pair up. So is one
// that the cache knows its filter refuses for the entries' groups and masks (`refusing`).
void OfferOverlaps(btDbvtBroadphase* bp, const ProxyPairCache* known, int refusing, const btDbvt& tree,
                   const btDbvtNode* leaf) {
  const btDbvtNode* root = tree.m_root;
  const btDbvtVolume& box = leaf->volume;
  if (!root || root == leaf || !Overlap(root->volume, box)) return;
  auto* moved = static_cast<btDbvtProxy*>(leaf->data);
  std::span<btBroadphaseProxy* const> partners;
  if (known) partners = known->PartnersOf(moved);
  // Nodes whose boxes overlap the leaf's, still to be walked (the top is walked next): never more
  // than the tree has nodes.
  static thread_local std::vector<const btDbvtNode*> stack;
  if (stack.size() < static_cast<size_t>(2 * tree.m_leaves)) stack.resize(2 * tree.m_leaves);
  const btDbvtNode** top = stack.data();
  *top++ = root;
  while (top != stack.data()) {
    const btDbvtNode* n = *--top;
    if (n->isleaf()) {
      auto* found = static_cast<btDbvtProxy*>(n->data);
      if (std::find(partners.begin(), partners.end(), found) == partners.end() &&
          !ProxyPairCache::Refused(refusing, found, moved)) {
        bp->m_paircache->addOverlappingPair(found, moved);
        // A pair made may have moved the partners' list.
        if (known) partners = known->PartnersOf(moved);
      }
      ++bp->m_newpairs;
      continue;
    }
    for (const btDbvtNode* child : n->childs) {
      if (child == leaf || !Overlap(child->volume, box)) continue;
      if (child->isleaf()) {
        PrefetchLine(child->data);
      } else {
        PrefetchLine(child->childs[0]);
        PrefetchLine(child->childs[1]);
      }
      *top++ = child;
    }
  }
}

// Both trees searched for a moved entry's overlaps, the resting entries' tree first.
void OfferAllOverlaps(btDbvtBroadphase* bp, const btDbvtNode* leaf) {
  // The world's pair cache is exactly this kind; any other (Bullet's own, in tests) knows nothing.
  auto* known = typeid(*bp->m_paircache) == typeid(ProxyPairCache) ? static_cast<ProxyPairCache*>(bp->m_paircache) : nullptr;
  const int refusing = known ? known->RefusingBits() : 0;
  OfferOverlaps(bp, known, refusing, bp->m_sets[1], leaf);
  OfferOverlaps(bp, known, refusing, bp->m_sets[0], leaf);
}

}  // namespace

void StageRelink(btDbvtBroadphase* bp, btDbvtProxy* p) {
  btDbvtProxy*& from = bp->m_stageRoots[p->stage];
  if (p->links[0]) p->links[0]->links[1] = p->links[1];
  else from = p->links[1];
  if (p->links[1]) p->links[1]->links[0] = p->links[0];
  p->stage = bp->m_stageCurrent;
  btDbvtProxy*& to = bp->m_stageRoots[p->stage];
  p->links[0] = nullptr;
  p->links[1] = to;
  if (to) to->links[0] = p;
  to = p;
}

void SetEntryBox(btDbvtBroadphase* bp, btDbvtProxy* p, const btVector3& mn, const btVector3& mx) {
  btDbvtVolume box = btDbvtVolume::FromMM(mn, mx);
  bool search = false;
  if (p->stage == btDbvtBroadphase::STAGECOUNT) {
    // From the tree of resting entries back to the moving ones'.
    bp->m_sets[1].remove(p->leaf);
    p->leaf = bp->m_sets[0].insert(box, p);
    search = true;
  } else {
    ++bp->m_updates_call;
    if (Intersect(p->leaf->volume, box)) {
      // Moved: the tree box is refitted (with the tree's margin and the predicted motion) only
      // once the new box leaves it.
      const btVector3 delta = mn - p->m_aabbMin;
      btVector3 velocity((p->m_aabbMax - p->m_aabbMin) / 2 * bp->m_prediction);
      for (int i = 0; i < 3; ++i)
        if (delta[i] < 0) velocity[i] = -velocity[i];
      search = bp->m_sets[0].update(p->leaf, box, velocity, gDbvtMargin);
    } else {
      // Jumped clear of its tree box.
      bp->m_sets[0].update(p->leaf, box);
      search = true;
    }
    if (search) ++bp->m_updates_done;
  }
  p->m_aabbMin = mn;
  p->m_aabbMax = mx;
  StageRelink(bp, p);
  if (search) {
    bp->m_needcleanup = true;
    if (!bp->m_deferedcollide) OfferAllOverlaps(bp, p->leaf);
  }
}

void PushMovingAabb(btCollisionWorld* world, btDbvtBroadphase* bp, btCollisionObject* o) {
  auto* p = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
  // A proxy in the tree of resting ones, or one never pushed, takes the ordinary way (which moves
  // it between trees or fits its first box).
  if (!p || p->stage == btDbvtBroadphase::STAGECOUNT || !(p->m_collisionFilterGroup & PROXY_AABB_PUSHED))
    return PushAabb(world, o);
  btVector3 mn, mx;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  mn -= threshold;
  mx += threshold;
  if ((mx - mn).length2() >= btScalar(1e12)) return PushAabb(world, o);
  p->m_aabbMin = mn;
  p->m_aabbMax = mx;
  ++bp->m_updates_call;
  const btDbvtVolume box = btDbvtVolume::FromMM(mn, mx);
  if (!p->leaf->volume.Contain(box)) {
    btDbvtVolume room = box;
    room.Expand(btVector3(MOVING_ROOM, MOVING_ROOM, MOVING_ROOM));
    bp->m_sets[0].update(p->leaf, room);
    ++World().boxChanges;
    ++bp->m_updates_done;
    bp->m_needcleanup = true;
    if (!bp->m_deferedcollide) OfferAllOverlaps(bp, p->leaf);
  }
  // Moved in this step, as far as the broadphase's lists of stages go.
  StageRelink(bp, p);
  p->m_collisionFilterGroup |= PROXY_AABB_PUSHED;
}

}  // namespace fp::physics_detail
