// Groups of moving colliders without a body that share one broadphase entry (see ColliderGroup):
// joining, leaving, their boxes and the collision algorithm of their pairs.
#include <algorithm>
#include <new>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/lookahead.h"

namespace fp::physics_detail {
namespace {

// The colliders an object stands for, as the pair filter reads them.
void CollidersOf(const btCollisionObject* o, std::vector<Collider*>& out) {
  out.clear();
  if (o->getUserIndex() == KIND_COLLIDER) out.push_back(static_cast<Collider*>(o->getUserPointer()));
  else if (o->getUserIndex() == KIND_BODY) out = static_cast<Rigidbody*>(o->getUserPointer())->state().children;
  else if (o->getUserIndex() == KIND_GROUP) out = static_cast<ColliderGroup*>(o->getUserPointer())->members;
}

// The pair of a group and another object: each member meets the other object through its own
// collision object, with the algorithm and contact manifold it would have with an entry of its
// own. A member's algorithm lives while its box (its shape's box grown by the contact threshold,
// the box its own entry would have) overlaps the other object's box: beyond that no contact point
// can be within the threshold, so the manifold would hold none. The members are fixed for the
// algorithm's life (a change of members drops the group's pair algorithms).
class GroupAlgorithm : public btCollisionAlgorithm {
 public:
  explicit GroupAlgorithm(const btCollisionAlgorithmConstructionInfo& ci) : btCollisionAlgorithm(ci) {}
  ~GroupAlgorithm() override {
    for (size_t i = 0; i < members_.size(); ++i) Drop(i);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo& info, btManifoldResult*) override {
    const bool groupFirst = w0->getCollisionObject()->getUserIndex() == KIND_GROUP;
    const btCollisionObjectWrapper* otherWrap = groupFirst ? w1 : w0;
    const btCollisionObject* other = otherWrap->getCollisionObject();
    const auto* g = static_cast<const ColliderGroup*>((groupFirst ? w0 : w1)->getCollisionObject()->getUserPointer());
    if (members_.size() != g->members.size()) {
      for (size_t i = 0; i < members_.size(); ++i) Drop(i);
      members_.assign(g->members.size(), nullptr);
    }
    const btBroadphaseProxy* otherProxy = other->getBroadphaseHandle();
    WorldImpl& w = World();
    if (!w.ignoredPairs.empty()) CollidersOf(other, others_);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (size_t i = 0; i < members_.size(); ++i) {
      Collider* c = g->members[i];
      btCollisionObject* own = c->state().object.get();
      bool meets = otherProxy != nullptr;
      if (meets && !w.ignoredPairs.empty())
        meets = std::any_of(others_.begin(), others_.end(), [&](Collider* o) { return w.CollidersCollide(c, o); });
      if (meets) {
        const auto& [mn, mx] = g->boxes[i];
        meets = TestAabbAgainstAabb2(mn - threshold, mx + threshold, otherProxy->m_aabbMin, otherProxy->m_aabbMax);
      }
      if (!meets) {
        Drop(i);
        continue;
      }
      btCollisionObjectWrapper ownWrap(nullptr, own->getCollisionShape(), own, own->getWorldTransform(), -1, -1);
      const btCollisionObjectWrapper* a = groupFirst ? &ownWrap : otherWrap;
      const btCollisionObjectWrapper* b = groupFirst ? otherWrap : &ownWrap;
      if (!members_[i]) members_[i] = m_dispatcher->findAlgorithm(a, b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
      if (!members_[i]) continue;
      btManifoldResult result(a, b);
      members_[i]->processCollision(a, b, info, &result);
    }
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& out) override {
    for (btCollisionAlgorithm* a : members_)
      if (a) a->getAllContactManifolds(out);
  }

 private:
  void Drop(size_t i) {
    if (!members_[i]) return;
    members_[i]->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(members_[i]);
    members_[i] = nullptr;
  }
  std::vector<btCollisionAlgorithm*> members_;  // by member: its algorithm while its box meets the other's
  std::vector<Collider*> others_;
};

}  // namespace

void GroupShape::SetLocalAabb(const std::vector<std::pair<btVector3, btVector3>>& boxes) {
  m_localAabbMin.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  m_localAabbMax.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
  for (const auto& [mn, mx] : boxes) {
    for (int i = 0; i < 3; ++i) {
      if (m_localAabbMin[i] > mn[i]) m_localAabbMin[i] = mn[i];
      if (m_localAabbMax[i] < mx[i]) m_localAabbMax[i] = mx[i];
    }
  }
}

btCollisionAlgorithm* NewGroupAlgorithm(btDispatcher* dispatcher) {
  btCollisionAlgorithmConstructionInfo ci(dispatcher, 0);
  void* mem = dispatcher->allocateCollisionAlgorithm(sizeof(GroupAlgorithm));
  return new (mem) GroupAlgorithm(ci);
}

bool WorldImpl::Groupable(const Collider* c) {
  const ColliderState& s = c->state();
  return s.inWorld && !s.body && !s.controller && !c->isTrigger() && !s.built.terrain && !s.built.concave &&
         c->gameObject() && s.object && s.object->getBroadphaseHandle();
}

void WorldImpl::JoinGroups(const std::vector<Collider*>& joining) {
  std::vector<ColliderGroup*> changed;
  for (Collider* c : joining) {
    auto& s = c->state();
    const std::pair<int, int> key(c->transform()->root()->GetInstanceID(), c->gameObject()->layer() & 31);
    std::unique_ptr<ColliderGroup>& slot = groups[key];
    if (!slot) {
      slot = std::make_unique<ColliderGroup>();
      slot->key = key;
      slot->object = std::make_unique<btCollisionObject>();
    }
    ColliderGroup* g = slot.get();
    world->removeCollisionObject(s.object.get());
    s.inWorld = false;
    s.group = g;
    g->members.push_back(c);
    if (std::find(changed.begin(), changed.end(), g) == changed.end()) changed.push_back(g);
  }
  for (ColliderGroup* g : changed) RebuildGroup(g);
}

void WorldImpl::LeaveGroup(Collider* c) {
  auto& s = c->state();
  ColliderGroup* g = s.group;
  if (!g) return;
  g->members.erase(g->members.begin() + s.groupIndex);
  s.group = nullptr;
  s.groupIndex = -1;
  std::erase(movedGroups_, g);
  RebuildGroup(g);
}

void WorldImpl::RebuildGroup(ColliderGroup* g) {
  btCollisionObject* o = g->object.get();
  if (g->inWorld) world->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher.get());
  if (g->members.empty()) {
    if (g->inWorld) world->removeCollisionObject(o);
    groups.erase(g->key);
    return;
  }
  // Without a tree of its own: a few members are walked faster than a tree is kept up to date as
  // they all move in every step.
  auto shape = std::make_unique<GroupShape>(static_cast<int>(g->members.size()));
  g->boxes.resize(g->members.size());
  for (size_t i = 0; i < g->members.size(); ++i) {
    ColliderState& s = g->members[i]->state();
    s.groupIndex = static_cast<int>(i);
    shape->addChildShape(s.lastPose, s.built.shape.get());
    s.built.shape->getAabb(s.lastPose, g->boxes[i].first, g->boxes[i].second);
  }
  o->setCollisionShape(shape.get());
  g->shape = std::move(shape);
  if (!g->inWorld) {
    o->setUserPointer(g);
    o->setUserIndex(KIND_GROUP);
    o->setUserIndex2(0);
    o->setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | btCollisionObject::CF_STATIC_OBJECT);
    o->setActivationState(DISABLE_DEACTIVATION);
    o->setWorldTransform(btTransform::getIdentity());
    o->setInterpolationWorldTransform(btTransform::getIdentity());
    world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    UpdatePairKind(o);
    g->inWorld = true;
  }
  PushAabb(world.get(), o);
}

namespace {
// What fitting a moved group's box reads, link by link: the group, then its members' boxes, its
// compound and its entry's object (the pose and the broadphase entry), then that entry, then the
// entry's tree node and its neighbours in the broadphase's list of proxies moved in the same step,
// which the fit relinks.
struct ObjectEntry : btCollisionObject {
  static constexpr auto field = &ObjectEntry::m_broadphaseHandle;
};
constexpr auto FetchMovedGroup = [](int stage, const ColliderGroup* g) {
  if (stage == 0) return Prefetch(g, sizeof(ColliderGroup));
  const btCollisionObject* o = g->object.get();
  if (stage == 1) {
    Prefetch(g->boxes.data(), g->boxes.size() * sizeof(g->boxes[0]));
    Prefetch(g->shape.get(), sizeof(GroupShape));
    Prefetch(&o->getWorldTransform(), sizeof(btTransform));
    PrefetchLine(&(o->*ObjectEntry::field));
    return;
  }
  const auto* p = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
  if (!p) return;
  if (stage == 2) return Prefetch(p, sizeof(btDbvtProxy));
  PrefetchLine(p->leaf);
  if (p->links[0]) PrefetchLine(&p->links[0]->links[1]);
  if (p->links[1]) PrefetchLine(&p->links[1]->links[0]);
};
}  // namespace

void WorldImpl::PushMovedGroups() {
  Lookahead<std::vector<ColliderGroup*>, decltype(FetchMovedGroup), 4, 2> ahead(movedGroups_, FetchMovedGroup);
  for (ColliderGroup* g : movedGroups_) {
    ahead.Next();
    g->moved = false;
    g->shape->SetLocalAabb(g->boxes);
    PushMovingAabb(world.get(), broadphase.get(), g->object.get());
  }
  movedGroups_.clear();
}

void WorldImpl::DropGroups() {
  for (auto& [key, g] : groups) {
    for (Collider* c : g->members) {
      c->state().group = nullptr;
      c->state().groupIndex = -1;
    }
    if (g->inWorld && world) world->removeCollisionObject(g->object.get());
  }
  groups.clear();
  movedGroups_.clear();
  joining_.clear();
}

}  // namespace fp::physics_detail
