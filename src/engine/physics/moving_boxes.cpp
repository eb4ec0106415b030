// Broadphase boxes with room to move, for the entries of groups of moving colliders (see
// ColliderGroup): a box fitted exactly (with the tree's small margin) is left by a walking or
// animated skeleton nearly every step, and each time it is left the tree entry is moved and the
// whole broadphase is searched for what the new box overlaps. A roomier box is left far more
// seldom; the pairs it finds in between are ones the narrow phase then tests at the true poses,
// so what touches stays the same.
#include <vector>

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/lookahead.h"

namespace fp::physics_detail {
namespace {

// Room around a moving group's box, on each side (metres): an animated skeleton or a walking
// soldier leaves it after several steps rather than every step.
constexpr btScalar MOVING_ROOM = 0.15f;

// Offers the pair cache every entry of `tree` whose tree box overlaps `leaf`'s (but `leaf`
// itself), as the broadphase's own search of a moved entry does and in the order it meets them:
// depth first, a node's second child and all below it before its first. The walk tests a node's
// children as it reaches the node, and for each it goes down into asks the memory for what comes
// next (that child's children, or a leaf's entry), so that the nodes of the first child's side are
// on their way while the second's are walked.
void OfferOverlaps(btDbvtBroadphase* bp, const btDbvt& tree, const btDbvtNode* leaf) {
  const btDbvtNode* root = tree.m_root;
  if (!root || root == leaf || !Intersect(root->volume, leaf->volume)) return;
  // Nodes whose boxes overlap the leaf's, still to be walked (the top is walked next).
  static thread_local std::vector<const btDbvtNode*> stack;
  stack.clear();
  stack.push_back(root);
  const btDbvtVolume& box = leaf->volume;
  while (!stack.empty()) {
    const btDbvtNode* n = stack.back();
    stack.pop_back();
    if (n->isleaf()) {
      bp->m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(n->data), static_cast<btDbvtProxy*>(leaf->data));
      ++bp->m_newpairs;
      continue;
    }
    for (const btDbvtNode* child : n->childs) {
      if (child == leaf || !Intersect(child->volume, box)) continue;
      if (child->isleaf()) {
        PrefetchLine(child->data);
      } else {
        PrefetchLine(child->childs[0]);
        PrefetchLine(child->childs[1]);
      }
      stack.push_back(child);
    }
  }
}

// Both trees searched for a moved entry's overlaps, the resting entries' tree first.
void OfferAllOverlaps(btDbvtBroadphase* bp, const btDbvtNode* leaf) {
  OfferOverlaps(bp, bp->m_sets[1], leaf);
  OfferOverlaps(bp, bp->m_sets[0], leaf);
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
