// Groups of moving colliders without a body that share one broadphase entry (see ColliderGroup):
// joining, leaving, their boxes and the collision algorithm of their pairs.
#include <algorithm>
#include <new>
#include <typeinfo>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"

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
  explicit GroupAlgorithm(const btCollisionAlgorithmConstructionInfo& ci)
      : btCollisionAlgorithm(ci), dispatcher_(ci.m_dispatcher1) {}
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
      if (!members_[i]) members_[i] = dispatcher_->findAlgorithm(a, b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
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
    dispatcher_->freeCollisionAlgorithm(members_[i]);
    members_[i] = nullptr;
  }
  btDispatcher* dispatcher_;
  std::vector<btCollisionAlgorithm*> members_;  // by member: its algorithm while its box meets the other's
  std::vector<Collider*> others_;
};

}  // namespace

ShapeBox::ShapeBox(const btCollisionShape* shape) : shape_(shape) {
  if (!shape) return;
  // Exactly these classes: a subclass may make its box another way.
  const std::type_info& type = typeid(*shape);
  if (type == typeid(btBoxShape)) {
    const auto* box = static_cast<const btBoxShape*>(shape);
    const btScalar margin = box->getMargin();
    half_ = box->getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
    form_ = TURNED;
  } else if (type == typeid(btCapsuleShape) || type == typeid(btCapsuleShapeX) || type == typeid(btCapsuleShapeZ)) {
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    const btScalar r = capsule->getRadius();
    half_.setValue(r, r, r);
    half_[capsule->getUpAxis()] = r + capsule->getHalfHeight();
    form_ = TURNED;
  } else if (type == typeid(btSphereShape)) {
    const btScalar r = shape->getMargin();
    half_.setValue(r, r, r);
    form_ = ROUND;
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
  ++objectsEpoch;
  std::vector<ColliderGroup*> changed;
  for (Collider* c : joining) {
    auto& s = c->state();
    const std::pair<int, int> key(c->transform()->root()->GetInstanceID(), c->gameObject()->layer() & 31);
    std::unique_ptr<ColliderGroup>& slot = groups[key];
    if (!slot) {
      groupListStale_ = true;
      slot = std::make_unique<ColliderGroup>();
      slot->key = key;
      slot->object = std::make_unique<btCollisionObject>();
    }
    ColliderGroup* g = slot.get();
    world->removeCollisionObject(s.object.get());
    s.inWorld = false;
    // Its group lists it for the transform sync from now on.
    colliders.erase(c);
    s.group = g;
    s.groupIndex = -1;  // new to the group (see RebuildGroup)
    g->members.push_back(c);
    if (std::find(changed.begin(), changed.end(), g) == changed.end()) changed.push_back(g);
  }
  for (ColliderGroup* g : changed) RebuildGroup(g);
}

namespace {
// A member's state takes back the pose and marks its group kept for it (it is leaving the group).
void TakeBackSync(const ColliderGroup& g, Collider* c) {
  ColliderState& s = c->state();
  const MemberSync& m = g.sync[s.groupIndex];
  s.lastPose = g.shape->getChildTransform(s.groupIndex);
  s.syncedVersion = m.syncedVersion;
  s.syncedVersionValid = m.syncedVersionValid;
  s.movedLastSync = m.movedLastSync;
}
}  // namespace

void WorldImpl::LeaveGroup(Collider* c) {
  ++objectsEpoch;
  auto& s = c->state();
  ColliderGroup* g = s.group;
  if (!g) return;
  TakeBackSync(*g, c);
  g->members.erase(g->members.begin() + s.groupIndex);
  s.group = nullptr;
  s.groupIndex = -1;
  colliders.insert(c);
  std::erase(movedGroups_, g);
  RebuildGroup(g);
}

void WorldImpl::RebuildGroup(ColliderGroup* g) {
  ++objectsEpoch;
  btCollisionObject* o = g->object.get();
  if (g->inWorld) world->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher.get());
  if (g->members.empty()) {
    if (g->inWorld) world->removeCollisionObject(o);
    groupListStale_ = true;
    groups.erase(g->key);
    return;
  }
  // Without a tree of its own: a few members are walked faster than a tree is kept up to date as
  // they all move in every step.
  auto shape = std::make_unique<GroupShape>(static_cast<int>(g->members.size()));
  std::vector<MemberSync> sync(g->members.size());
  g->boxes.resize(g->members.size());
  for (size_t i = 0; i < g->members.size(); ++i) {
    Collider* c = g->members[i];
    ColliderState& s = c->state();
    btTransform pose;
    if (s.groupIndex >= 0) {
      // A member already (at that place in the old lists): the group kept its pose and marks.
      sync[i] = g->sync[s.groupIndex];
      pose = g->shape->getChildTransform(s.groupIndex);
    } else {
      MemberSync& m = sync[i];
      m.local = s.built.local;
      m.box = ShapeBox(s.built.shape.get());
      m.transform = c->transform();
      m.object = s.object.get();
      m.id = c->GetInstanceID();
      m.syncedVersion = s.syncedVersion;
      m.syncedVersionValid = s.syncedVersionValid;
      m.movedLastSync = s.movedLastSync;
      pose = s.lastPose;
    }
    shape->addChildShape(pose, s.built.shape.get());
    sync[i].box.Get(pose, g->boxes[i].first, g->boxes[i].second);
  }
  for (size_t i = 0; i < g->members.size(); ++i) g->members[i]->state().groupIndex = static_cast<int>(i);
  g->sync = std::move(sync);
  o->setCollisionShape(shape.get());
  g->shape = std::move(shape);
  if (!g->inWorld) {
    o->setUserPointer(g);
    o->setUserIndex(KIND_GROUP);
    o->setUserIndex2(0);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // A static object that never needs to be awake: its box is fitted here when its members move
    // (see PushMovedGroups), never by the step.
    o->setActivationState(ISLAND_SLEEPING);
    o->setWorldTransform(btTransform::getIdentity());
    o->setInterpolationWorldTransform(btTransform::getIdentity());
    world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    UpdatePairKind(o);
    g->inWorld = true;
  }
  PushAabb(world.get(), o);
}

void WorldImpl::SyncGroupMembers() {
  if (groupListStale_) {
    groupList_.clear();
    for (auto& [key, g] : groups) groupList_.push_back(g.get());
    groupListStale_ = false;
  }
  for (ColliderGroup* g : groupList_) for (size_t i = 0; i < g->sync.size(); ++i) {
    MemberSync& m = g->sync[i];
    // Nothing on the transform's chain changed since the pose was last made here: it is the same.
    const uint32_t version = m.transform->poseVersion();
    if (m.syncedVersionValid && m.syncedVersion == version) {
      m.movedLastSync = false;
      continue;
    }
    // A new scale: the member leaves to be built again (the flush at the end of the sync), and
    // its compound child stays as it is until then.
    if (NoteRescaled(g->members[i])) continue;
    const btTransform pose = ShapeWorldPose(m.transform, m.local);
    m.syncedVersion = version;
    // The compound child holds the pose last synced.
    btTransform& child = g->shape->getChildList()[i].m_transform;
    if (SamePose(pose, child)) {
      m.syncedVersionValid = true;
      m.movedLastSync = false;
      continue;
    }
    // A pose that is not a number never equals itself, so it is compared again next time.
    m.syncedVersionValid = SamePose(pose, pose);
    // The member's object is out of the world: only its pose is read (the motion of the next pose
    // is never asked of it), so it keeps no pose to move from. Its box serves the group's box and
    // the member's pairs. (The compound keeps no tree of its children to update.)
    m.object->setWorldTransform(pose);
    child = pose;
    auto& box = g->boxes[i];
    m.box.Get(pose, box.first, box.second);
    if (!g->moved) {
      g->moved = true;
      g->firstMoved = m.id;
      movedGroups_.push_back(g);
    } else {
      g->firstMoved = std::min(g->firstMoved, m.id);
    }
    m.movedLastSync = true;
  }
}

void WorldImpl::PushMovedGroups() {
  std::sort(movedGroups_.begin(), movedGroups_.end(),
            [](const ColliderGroup* a, const ColliderGroup* b) { return a->firstMoved < b->firstMoved; });
  for (ColliderGroup* g : movedGroups_) {
    g->moved = false;
    // The box around the members' boxes (each already fitted to its member's pose), with the
    // contact threshold the step gives every box. The compound's own box is not brought up to
    // date: nothing reads it but the step's box update, which leaves asleep objects alone.
    btBroadphaseProxy* proxy = g->object->getBroadphaseHandle();
    if (!proxy || g->boxes.empty()) continue;
    btVector3 mn = g->boxes[0].first, mx = g->boxes[0].second;
    for (const auto& [lo, hi] : g->boxes) {
      mn.setMin(lo);
      mx.setMax(hi);
    }
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    broadphase->setAabb(proxy, mn - threshold, mx + threshold, dispatcher.get());
  }
  movedGroups_.clear();
}

void WorldImpl::DropGroups() {
  ++objectsEpoch;
  std::vector<Collider*> left;
  for (auto& [key, g] : groups) {
    for (Collider* c : g->members) {
      TakeBackSync(*g, c);
      c->state().group = nullptr;
      c->state().groupIndex = -1;
      left.push_back(c);
    }
    if (g->inWorld && world) world->removeCollisionObject(g->object.get());
  }
  colliders.insert(left);
  groups.clear();
  groupList_.clear();
  movedGroups_.clear();
  joining_.clear();
}

}  // namespace fp::physics_detail
