// Broadphase boxes with room to move, for the entries of groups of moving colliders (see
// ColliderGroup): a box fitted exactly (with the tree's small margin) is left by a walking or
// animated skeleton nearly every step, and each time it is left the tree entry is moved and the
// whole broadphase is searched for what the new box overlaps. A roomier box is left far more
// seldom; the pairs it finds in between are ones the narrow phase then tests at the true poses,
// so what touches stays the same.
#include "engine/physics/internal/bullet_world.h"

namespace fp::physics_detail {
namespace {

// Room around a moving group's box, on each side (metres): an animated skeleton or a walking
// soldier leaves it after several steps rather than every step.
constexpr btScalar MOVING_ROOM = 0.15f;

// Offers every overlap the search meets to the pair cache, as the broadphase does for a box it
// moves itself (the cache asks the pair filter first).
struct PairFinder : btDbvt::ICollide {
  explicit PairFinder(btDbvtBroadphase* bp) : bp(bp) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    bp->m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
    ++bp->m_newpairs;
  }
  btDbvtBroadphase* bp;
};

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
    if (!bp->m_deferedcollide) {
      PairFinder finder(bp);
      bp->m_sets[1].collideTTpersistentStack(bp->m_sets[1].m_root, p->leaf, finder);
      bp->m_sets[0].collideTTpersistentStack(bp->m_sets[0].m_root, p->leaf, finder);
    }
  }
  // Moved in this step, as far as the broadphase's lists of stages go.
  StageRelink(bp, p);
  p->m_collisionFilterGroup |= PROXY_AABB_PUSHED;
}

}  // namespace fp::physics_detail
