// The Bullet world behind PhysicsWorld: pending changes, transform sync, the step and the
// contact and trigger callbacks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/object/block_pool.h"
#include "engine/object/game_object.h"
#include "engine/object/layer_change.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/narrow_phase.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/log.h"

namespace fp {
namespace physics_detail {
namespace {

struct ObjectInfo {
  Collider* collider = nullptr;  // own-object collider
  ColliderGroup* group = nullptr;
  Rigidbody* body = nullptr;     // the body (own or attached)
  bool dynamic = false;
  bool trigger = false;
  bool moving = false;  // has a body or is a controller
  int layer = 0;
};

// The shape of a body that has no colliders.
btCollisionShape* PlaceholderShape() {
  static btSphereShape placeholder(0.01f);
  return &placeholder;
}

// The layer the proxy of an object carries, or -1 while it carries none (Bullet pairs a proxy it
// is adding before the world sets its bits). Reading it here spares a visit to the object.
int ProxyLayer(const btCollisionObject* o) {
  const btBroadphaseProxy* p = o->getBroadphaseHandle();
  if (!p || !(p->m_collisionFilterGroup & PROXY_LAYER_SET)) return -1;
  return ProxyGroupLayer(p->m_collisionFilterGroup);
}

ObjectInfo Describe(const btCollisionObject* o) {
  ObjectInfo info;
  const int layer = ProxyLayer(o);
  if (o->getUserIndex() == KIND_COLLIDER) {
    info.collider = static_cast<Collider*>(o->getUserPointer());
    info.body = info.collider->state().body;
    info.trigger = info.collider->isTrigger();
    info.moving = info.body != nullptr || info.collider->state().controller;
    info.layer = layer >= 0 ? layer : info.collider->gameObject()->layer();
  } else if (o->getUserIndex() == KIND_BODY) {
    info.body = static_cast<Rigidbody*>(o->getUserPointer());
    // The body's flags follow isKinematic (set whenever the body is built or its settings change).
    info.dynamic = !o->isKinematicObject();
    info.moving = true;
    info.layer = layer >= 0 ? layer : info.body->gameObject()->layer();
  } else if (o->getUserIndex() == KIND_GROUP) {
    info.group = static_cast<ColliderGroup*>(o->getUserPointer());
    info.layer = layer >= 0 ? layer : info.group->key.second;
  }
  return info;
}

bool PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) {
  if (o0->getUserIndex() == 0 || o1->getUserIndex() == 0) return false;
  ObjectInfo a = Describe(o0), b = Describe(o1);
  if (a.body && a.body == b.body) return false;
  if (!a.dynamic && !b.dynamic) {
    if (!((a.trigger || b.trigger) && (a.moving || b.moving))) return false;
  }
  WorldImpl& w = World();
  if (!w.LayersCollide(a.layer, b.layer)) return false;
  // A body without colliders has the placeholder shape and touches nothing.
  if (a.body && !a.collider && o0->getCollisionShape() == PlaceholderShape()) return false;
  if (b.body && !b.collider && o1->getCollisionShape() == PlaceholderShape()) return false;
  if (!w.ignoredPairs.empty()) {
    auto members = [](const ObjectInfo& x) {
      if (x.collider) return std::vector<Collider*>{x.collider};
      return x.group ? x.group->members : x.body->state().children;
    };
    std::vector<Collider*> ca = members(a), cb = members(b);
    for (Collider* x : ca)
      for (Collider* y : cb)
        if (w.CollidersCollide(x, y)) return true;
    return false;
  }
  return true;
}

struct Filter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Most overlaps the broadphase finds (colliders on one animated skeleton, colliders inside the
    // ground) can never make a contact: the kinds on the proxies tell without reading the objects.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask & PAIR_KINDS) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask & PAIR_KINDS))
      return false;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    // Parts a joint keeps from colliding never become a pair (their flag tells when to look; the
    // joint drops or remakes an existing pair when it comes or goes).
    if (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) return false;
    return PairAllowed(o0, o1);
  }
};

// The collider of an object whose shape is no compound: its own collider, or the one collider of a
// body that uses that collider's shape (none for a body without colliders).
Collider* SoleCollider(const btCollisionObject* o) {
  if (o->getUserIndex() == KIND_COLLIDER) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() == KIND_BODY) return static_cast<Collider*>(o->getCollisionShape()->getUserPointer());
  return nullptr;
}

int Priority(PhysicMaterialCombine c) {
  switch (c) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
  }
  return 0;
}

float Combine(float a, float b, PhysicMaterialCombine ca, PhysicMaterialCombine cb) {
  PhysicMaterialCombine c = Priority(ca) >= Priority(cb) ? ca : cb;
  switch (c) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return a;
}

// Friction and bounciness of a pair's contact points come from the two colliders' materials: after
// the pair's test, every point of its manifolds gets them (Bullet's own product of the objects'
// settings is replaced). A compound's points name their child in their part index.
void CombineMaterials(btCollisionAlgorithm& algorithm) {
  static btManifoldArray manifolds;
  manifolds.resize(0);
  algorithm.getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) {
    btPersistentManifold* m = manifolds[i];
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool per0 = o0->getCollisionShape()->isCompound(), per1 = o1->getCollisionShape()->isCompound();
    Collider* sole0 = per0 ? nullptr : SoleCollider(o0);
    Collider* sole1 = per1 ? nullptr : SoleCollider(o1);
    for (int j = 0; j < n; ++j) {
      btManifoldPoint& cp = m->getContactPoint(j);
      const Collider* c0 = per0 ? WorldImpl::ResolveCollider(o0, cp.m_index0) : sole0;
      const Collider* c1 = per1 ? WorldImpl::ResolveCollider(o1, cp.m_index1) : sole1;
      const PhysicMaterial m0 = c0 ? c0->material() : PhysicMaterial{};
      const PhysicMaterial m1 = c1 ? c1->material() : PhysicMaterial{};
      cp.m_combinedFriction = Combine(m0.dynamicFriction, m1.dynamicFriction, m0.frictionCombine, m1.frictionCombine);
      cp.m_combinedRestitution = Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    }
  }
}

// Layers and ignore lists can change after a pair was found, so each step checks again.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A pair with no algorithm yet (other than a group's, which gets one below) that the dispatcher
  // would not test (both asleep, or parts a joint keeps from colliding) comes to nothing either way.
  if (!pair.m_algorithm && o0->getUserIndex() != KIND_GROUP && o1->getUserIndex() != KIND_GROUP &&
      !dispatcher.needsCollision(o0, o1))
    return;
  // A pair of objects asleep is not tested; while no rule changed, whether it is allowed has not
  // changed either.
  if (!o0->isActive() && !o1->isActive() && !World().pairRulesChanged) return;
  if (!PairAllowed(o0, o1)) {
    // A pair that touched keeps its contact points in its algorithm's manifold, which the solver
    // would go on using: drop it, so the contact ends (it is made again if the pair is allowed again).
    if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  if (!pair.m_algorithm && (o0->getUserIndex() == KIND_GROUP || o1->getUserIndex() == KIND_GROUP))
    pair.m_algorithm = NewGroupAlgorithm(&dispatcher);
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (pair.m_algorithm) CombineMaterials(*pair.m_algorithm);
}

bool ExactlySame(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool ExactlySame(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Notes which of a body's children lie on other objects than the body's (see BodyState); none is
// placed on the body yet.
void NoteApartChildren(BodyState& s) {
  s.apartTransforms.clear();
  for (Collider* c : s.children) s.apartTransforms.push_back(c->transform() != s.transform ? c->transform() : nullptr);
  s.apartVersions.assign(s.children.size(), 0);
  s.apartPlaced = false;
}

Vector3 VolumeCentre(Rigidbody* rb, const std::vector<Collider*>& children) {
  Transform* t = rb->transform();
  btTransform inv = MakeTransform(t->position(), t->rotation()).inverse();
  btVector3 sum(0, 0, 0);
  btScalar total = 0;
  for (Collider* c : children) {
    btVector3 mn, mx;
    btTransform local = inv * ColliderWorldPose(c);
    c->state().built.shape->getAabb(local, mn, mx);
    btVector3 size = mx - mn;
    btScalar vol = std::max<btScalar>(size.x() * size.y() * size.z(), 1e-6f);
    sum += local.getOrigin() * vol;
    total += vol;
  }
  return total > 0 ? FromBt(sum / total) : Vector3();
}

// Calls fn on every live component of go whose class overrides `callback`.
template <class Fn>
void SendTo(GameObject* go, uint32_t callback, const char* what, Fn&& fn) {
  if (!go || !(go->componentCallbacks() & callback)) return;
  // Held by Ref: a callback may destroy the components after it. Most objects have a few.
  constexpr size_t INLINE = 8;
  const auto& all = go->components();
  Ref<Component> inlineList[INLINE];
  std::vector<Ref<Component>> heapList;
  Ref<Component>* list = inlineList;
  if (all.size() > INLINE) {
    heapList.resize(all.size());
    list = heapList.data();
  }
  size_t n = 0;
  for (auto& c : all)
    if (c->callbacks() & callback) list[n++] = Ref<Component>(c.get());
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i].get();
    if (!c || !c->IsLive()) continue;
    try {
      fn(c);
    } catch (...) {
      Log::CurrentException(what);
    }
  }
}

// The body a collider's contact callbacks name, looked up once per contact dispatch.
Rigidbody* BodyOf(Collider* c, long long dispatch) {
  auto& s = c->state();
  if (s.dispatchSerial != dispatch) {
    s.dispatchBody = c->attachedRigidbody();
    s.dispatchSerial = dispatch;
  }
  return s.dispatchBody;
}

// Whether the collider's body, as its contact callbacks name it in this dispatch, is on its own
// object. That is the first place attachedRigidbody looks, so a body found there is the one those
// callbacks name: it is noted for them, and a collider in several contacts looks only once.
bool BodyOnOwnObject(Collider* c, long long dispatch) {
  auto& s = c->state();
  if (s.dispatchSerial == dispatch) return s.dispatchBody && s.dispatchBody->gameObject() == c->gameObject();
  Rigidbody* rb = ActiveBodyOn(c->gameObject());
  if (!rb) return false;
  s.dispatchBody = rb;
  s.dispatchSerial = dispatch;
  return true;
}

// Whether a callback for the collider may reach anyone: its receivers are its own object and its
// body's, which is that object or one above it. A body on the collider's own object (a ragdoll
// part's, on a bone deep in the soldier's hierarchy) makes its own object the only receiver, so
// the walk up the rest of the hierarchy is left out for it.
bool MayReceive(Collider* c, uint32_t callback, long long dispatch) {
  Transform* t = c->transform();
  if (t->gameObject()->componentCallbacks() & callback) return true;
  if (!t->parent()) return false;
  if (BodyOnOwnObject(c, dispatch)) return false;
  for (t = t->parent(); t; t = t->parent())
    if (t->gameObject()->componentCallbacks() & callback) return true;
  return false;
}

// The objects a collider's callbacks go to: its own and its body's (once when they are the same).
struct Receivers {
  GameObject* objects[2];
  int count = 1;
  Receivers(Collider* c, long long dispatch) : objects{c->gameObject(), nullptr} {
    if (Rigidbody* rb = BodyOf(c, dispatch))
      if (rb->gameObject() != c->gameObject()) objects[count++] = rb->gameObject();
  }
  GameObject* const* begin() const { return objects; }
  GameObject* const* end() const { return objects + count; }
};

// Bullet's broadphase, counting the entries it makes and drops (see WorldImpl::proxyChanges) and
// the writes of its tree boxes (see WorldImpl::boxChanges); Bullet's own calls do the work.
class CountingBroadphase : public btDbvtBroadphase {
 public:
  CountingBroadphase(btOverlappingPairCache* pairs, uint64_t& changes, uint64_t& boxChanges)
      : btDbvtBroadphase(pairs), changes_(changes), boxChanges_(boxChanges) {}
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override {
    ++changes_;
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
  }
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    ++changes_;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
  }
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* d) override {
    ++boxChanges_;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, d);
  }
  // The pair search moves the entries that stayed put for a while into the tree of resting ones,
  // each with a new leaf fitted to its box.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override {
    ++boxChanges_;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  }

 private:
  uint64_t& changes_;
  uint64_t& boxChanges_;
};

// The body behind a simulation body of this world (null for another kind of object).
Rigidbody* BodyOfObject(const btCollisionObject* b) {
  return b->getUserIndex() == KIND_BODY ? static_cast<Rigidbody*>(b->getUserPointer()) : nullptr;
}

// A velocity Bullet leaves on a body asleep: exactly zero, sign included.
bool PlainZero(const btVector3& v) {
  return v.x() == 0 && v.y() == 0 && v.z() == 0 && !std::signbit(v.x()) && !std::signbit(v.y()) && !std::signbit(v.z());
}


// A collider pair's child pose moved more than the step can ignore.
bool PoseMoved(const btTransform& a, const btTransform& b) {
  float dot = a.getRotation().dot(b.getRotation());
  return (a.getOrigin() - b.getOrigin()).length2() > 1e-10f || (dot < 0.9999999f && dot > -0.9999999f);
}

}  // namespace

WorldImpl& World() { return PhysicsWorld::Instance().impl(); }

void UpdatePairKind(btCollisionObject* o) {
  btBroadphaseProxy* p = o->getBroadphaseHandle();
  if (!p) return;
  int kind = 0, mask = 0, extra = 0;
  GameObject* owner = nullptr;  // whose layer the proxy carries
  if (o->getUserIndex() == KIND_BODY) {
    kind = o->isKinematicObject() ? PAIR_MOVING : PAIR_DYNAMIC;
    owner = static_cast<Rigidbody*>(o->getUserPointer())->gameObject();
  } else if (o->getUserIndex() == KIND_COLLIDER) {
    auto* c = static_cast<Collider*>(o->getUserPointer());
    bool moving = c->state().body || c->state().controller;
    kind = c->isTrigger() ? (moving ? PAIR_MOVING_TRIGGER : PAIR_STATIC_TRIGGER) : (moving ? PAIR_MOVING : PAIR_STATIC);
    owner = c->gameObject();
    if (owner) extra = PROXY_COLLIDER;
  } else if (o->getUserIndex() == KIND_GROUP) {
    // Its members are colliders without a body, not triggers, on the group's layer.
    kind = PAIR_STATIC;
    extra = PROXY_COLLIDER | PROXY_LAYER_SET | (static_cast<ColliderGroup*>(o->getUserPointer())->key.second << PROXY_LAYER_SHIFT);
  }
  if (owner) extra |= PROXY_LAYER_SET | ((owner->layer() & 31) << PROXY_LAYER_SHIFT);
  switch (kind) {
    case PAIR_DYNAMIC: mask = PAIR_KINDS; break;
    case PAIR_STATIC: mask = PAIR_DYNAMIC | PAIR_MOVING_TRIGGER; break;
    case PAIR_STATIC_TRIGGER: mask = PAIR_DYNAMIC | PAIR_MOVING | PAIR_MOVING_TRIGGER; break;
    case PAIR_MOVING: mask = PAIR_DYNAMIC | PAIR_STATIC_TRIGGER | PAIR_MOVING_TRIGGER; break;
    case PAIR_MOVING_TRIGGER: mask = PAIR_KINDS; break;
    default: break;
  }
  // A body without colliders has the placeholder shape and touches nothing.
  if (o->getUserIndex() == KIND_BODY && o->getCollisionShape() == PlaceholderShape()) mask = 0;
  const int group = (p->m_collisionFilterGroup & ~(PAIR_KINDS | PROXY_LAYER_BITS | PROXY_LAYER_SET | PROXY_COLLIDER)) | kind | extra;
  if (group != p->m_collisionFilterGroup) {
    ++World().proxyChanges;
    World().pairRulesChanged = true;
  }
  p->m_collisionFilterGroup = group;
  p->m_collisionFilterMask = mask;
}

void SetStaticAwake(btCollisionObject* o, bool moved) {
  if (!o || !o->isStaticObject()) return;
  const int want = moved ? ACTIVE_TAG : ISLAND_SLEEPING;
  if (o->getActivationState() != want) o->setActivationState(want);
}

void PushAabb(btCollisionWorld* world, btCollisionObject* o) {
  world->updateSingleAabb(o);
  if (btBroadphaseProxy* p = o->getBroadphaseHandle()) p->m_collisionFilterGroup |= PROXY_AABB_PUSHED;
}

void PooledBodyDeleter::operator()(btRigidBody* b) const {
  b->~btRigidBody();
  ::fp::detail::PoolFree(b, sizeof(btRigidBody));
}

PooledBody MakePooledBody(const btRigidBody::btRigidBodyConstructionInfo& info) {
  static_assert(alignof(btRigidBody) <= 16);
  void* p = ::fp::detail::PoolAllocate(sizeof(btRigidBody));
  return PooledBody(new (p) btRigidBody(info));
}

btTransform ColliderWorldPose(const Collider* c) { return ShapeWorldPose(c->transform(), c->state().built.local); }

WorldImpl::WorldImpl() {
  ::fp::detail::layerChanged = [](GameObject* go) {
    for (auto& comp : go->components()) {
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->state().body && !c->state().object) {
        // A body's child has no proxy of its own: its body notes its children's layers.
        NoteChildLayers(c->state().body);
      } else if (c && c->state().object && c->state().inWorld) {
        UpdatePairKind(c->state().object.get());
      } else if (c && c->state().group) {
        // Its group is on the old layer: it goes back to an entry of its own.
        World().LeaveGroup(c);
        World().MarkColliderDirty(c);
      } else if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state().body && rb->state().inWorld)
        UpdatePairKind(rb->state().body.get());
    }
  };
  Clear();
}

WorldImpl::~WorldImpl() { DropGroups(); }

void WorldImpl::Clear() {
  ++objectsEpoch;
  DropGroups();
  for (Collider* c : colliders) {
    auto& s = c->state();
    if (s.inWorld && world) world->removeCollisionObject(s.object.get());
    s.inWorld = false;
  }
  for (Rigidbody* b : bodies) {
    auto& s = b->state();
    if (s.inWorld && world) world->removeRigidBody(s.body.get());
    s.inWorld = false;
  }
  terrains.clear();
  world.reset();
  solver.reset();
  broadphase.reset();
  pairCache.reset();
  dispatcher.reset();
  config.reset();
  unpushed_.clear();
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  dispatcher->setNearCallback(&NearCallback);
  UseClosedFormContacts(dispatcher.get());
  pairCache = std::make_unique<btHashedOverlappingPairCache>();
  broadphase = std::make_unique<CountingBroadphase>(pairCache.get(), proxyChanges, boxChanges);
  ++proxyChanges;  // the lists of candidates name the old broadphase's proxies
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  filter = std::make_unique<Filter>();
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  world->setForceUpdateAllAabbs(false);
  gravity = Vector3(0.0f, -9.81f, 0.0f);
  world->setGravity(ToBt(gravity));
  queriesHitTriggers = true;
  autoSync = false;
  for (auto& row : layerMatrix) row = 0xFFFFFFFFu;
  ignoredPairs.clear();
  touching.clear();
  forgotten.clear();
  steps = 0;
  // Whatever is still registered goes back in on the next flush.
  for (Collider* c : colliders) {
    c->state().shapeDirty = true;
    dirtyColliders.insert(c);
  }
  for (Rigidbody* b : bodies) dirtyBodies.insert(b);
}

bool WorldImpl::CollidersCollide(const Collider* a, const Collider* b) const {
  if (ignoredPairs.empty()) return true;
  int x = a->GetInstanceID(), y = b->GetInstanceID();
  return !ignoredPairs.count({std::min(x, y), std::max(x, y)});
}

// The slabs of the three axes in turn. An axis the direction (nearly) runs along bounds nothing and
// only asks that the origin lie within its slab. A distance that is not a number is passed over.
bool WorldImpl::ClipToWorld(const Vector3& origin, const Vector3& dir, float maxDistance, float margin, float& start,
                            float& length) const {
  if (world->getNumCollisionObjects() == 0) return false;
  if (worldBounds.changes != proxyChanges || worldBounds.boxes != boxChanges) {
    broadphase->getBroadphaseAabb(worldBounds.min, worldBounds.max);
    worldBounds.changes = proxyChanges;
    worldBounds.boxes = boxChanges;
  }
  const float grow = margin + 1.0f;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
  float t0 = 0.0f, t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float lo = worldBounds.min[i] - grow, hi = worldBounds.max[i] + grow;
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo || o[i] > hi) return false;
      continue;
    }
    float enter = (lo - o[i]) / d[i], leave = (hi - o[i]) / d[i];
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
  }
  if (t0 > t1) return false;
  start = t0;
  length = t1 - t0;
  return length > 0.0f;
}

Collider* WorldImpl::ResolveCollider(const btCollisionObject* obj, int childIndex) {
  if (obj->getUserIndex() == KIND_COLLIDER) return static_cast<Collider*>(obj->getUserPointer());
  if (obj->getUserIndex() == KIND_BODY) {
    auto& children = static_cast<Rigidbody*>(obj->getUserPointer())->state().children;
    if (children.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
    return children.size() == 1 ? children[0] : nullptr;
  }
  if (obj->getUserIndex() == KIND_GROUP) {
    auto& members = static_cast<ColliderGroup*>(obj->getUserPointer())->members;
    return childIndex >= 0 && childIndex < static_cast<int>(members.size()) ? members[childIndex] : nullptr;
  }
  return nullptr;
}

Collider* WorldImpl::ResolveCollider(const btCollisionObjectWrapper* w) {
  for (const btCollisionObjectWrapper* x = w; x; x = x->m_parent)
    if (void* p = x->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(p);
  const btCollisionObject* obj = w->getCollisionObject();
  if (obj->getUserIndex() == KIND_COLLIDER) return static_cast<Collider*>(obj->getUserPointer());
  return nullptr;
}

void WorldImpl::MarkColliderDirty(Collider* c) { dirtyColliders.insert(c); }
void WorldImpl::MarkBodyDirty(Rigidbody* b) { dirtyBodies.insert(b); }

void WorldImpl::RemoveCollider(Collider* c) {
  std::erase(unpushed_, c);
  auto& s = c->state();
  s.active = false;
  AttachCollider(c);
  dirtyColliders.erase(c);
  forgotten.push_back(c->GetInstanceID());
}

void WorldImpl::RemoveBody(Rigidbody* b) {
  auto& s = b->state();
  s.active = false;
  RebuildBody(b);
  dirtyBodies.erase(b);
  // Its colliders become static ones (or move to a body further up).
  // The body is going away: its colliders must not point at it any more.
  auto children = s.children;
  for (Collider* c : children) {
    c->state().body = nullptr;
    c->state().childIndex = -1;
    MarkColliderDirty(c);
  }
  s.children.clear();
}

void WorldImpl::Flush() {
  if (dirtyColliders.empty() && dirtyBodies.empty()) return;
  // Sorted by instance id so that the world is built in the same order every run.
  std::vector<Collider*> cols(dirtyColliders.begin(), dirtyColliders.end());
  dirtyColliders.clear();
  std::sort(cols.begin(), cols.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  for (Collider* c : cols) AttachCollider(c);
  std::vector<Rigidbody*> bs(dirtyBodies.begin(), dirtyBodies.end());
  dirtyBodies.clear();
  std::sort(bs.begin(), bs.end(), [](Rigidbody* a, Rigidbody* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  for (Rigidbody* b : bs) RebuildBody(b);
}

void WorldImpl::AttachCollider(Collider* c) {
  ++objectsEpoch;
  auto& s = c->state();
  bool active = s.active && c->HasShape() && c->gameObject();
  Rigidbody* want = active ? c->attachedRigidbody() : nullptr;
  bool controller = dynamic_cast<CharacterController*>(c) != nullptr;
  bool own = active && (want == nullptr || c->isTrigger() || controller);
  LeaveGroup(c);

  // Leave the old body's compound.
  if (s.body && s.childIndex >= -1) {
    auto& ch = s.body->state().children;
    auto it = std::find(ch.begin(), ch.end(), c);
    if (it != ch.end()) {
      ch.erase(it);
      MarkBodyDirty(s.body);
    }
  }
  s.childIndex = -1;
  s.body = want;
  s.controller = controller;

  // Out of the world while the shape or the object changes.
  if (s.inWorld) {
    if (s.built.terrain) std::erase(terrains, s.object.get());
    world->removeCollisionObject(s.object.get());
    s.inWorld = false;
  }
  if (!active) {
    s.object.reset();
    colliders.erase(c);
    s.registered = false;
    return;
  }
  if (s.shapeDirty || !s.built.shape) {
    ShapeBuilder b;
    b.scale = c->transform()->lossyScale();
    c->BuildShape(b);
    if (!b.shape) {
      Log::Error("Collider '" + c->gameObject()->name() + "' has no usable shape; it is left out of the world");
      s.object.reset();
      colliders.erase(c);
      return;
    }
    b.shape->setUserPointer(c);
    s.built = std::move(b);
    s.shapeDirty = false;
  }
  if (own) {
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = s.object.get();
    o->setCollisionShape(s.built.shape.get());
    o->setUserPointer(c);
    o->setUserIndex(KIND_COLLIDER);
    o->setUserIndex2(c->GetInstanceID());
    int flags = (want || controller) ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // A collider without a body is a static object: it never needs to be awake, so a body asleep
    // on it is left alone (it is awake for a step in which it moved, see SyncTransforms). A
    // collider that moves with a body or a controller is a kinematic object, always awake.
    o->setActivationState((want || controller) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.lastPose = ColliderWorldPose(c);
    s.syncedVersionValid = false;
    o->setWorldTransform(s.lastPose);
    o->setInterpolationWorldTransform(s.lastPose);
    world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    UpdatePairKind(o);
    unpushed_.push_back(c);
    if (s.built.terrain) {
      o->getBroadphaseHandle()->m_collisionFilterGroup |= PROXY_TERRAIN;
      terrains.push_back(o);
    }
    s.inWorld = true;
    colliders.insert(c);
    s.registered = true;
  } else {
    s.object.reset();
    colliders.erase(c);
    s.registered = false;
    if (s.built.concave) {
      Log::Warning("Mesh collider '" + c->gameObject()->name() +
                   "' is concave on a moving rigid body; it is used as its convex hull");
      s.shapeDirty = true;
    }
    want->state().children.push_back(c);
    MarkBodyDirty(want);
  }
}

void WorldImpl::RebuildBody(Rigidbody* rb) {
  ++objectsEpoch;
  auto& s = rb->state();
  if (s.body) DropJointsOf(s.body.get());
  if (s.inWorld) {
    // Keep the motion across the rebuild.
    s.velocity = FromBt(s.body->getLinearVelocity());
    s.angularVelocity = FromBt(s.body->getAngularVelocity());
    world->removeRigidBody(s.body.get());
    s.inWorld = false;
  }
  // Drop children that moved elsewhere.
  s.children.erase(std::remove_if(s.children.begin(), s.children.end(),
                                  [&](Collider* c) { return c->state().body != rb || !c->state().active; }),
                   s.children.end());
  if (!s.active || !rb->gameObject()) {
    s.body.reset();
    s.compound.reset();
    bodies.erase(rb);
    s.registered = false;
    return;
  }
  std::sort(s.children.begin(), s.children.end(),
            [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  Transform* t = rb->transform();
  s.transform = t;
  s.childrenApart = std::any_of(s.children.begin(), s.children.end(), [t](Collider* c) { return c->transform() != t; });
  NoteApartChildren(s);
  Vector3 com = s.comSet ? s.com : VolumeCentre(rb, s.children);
  s.com = com;
  btTransform bodyPose = MakeTransform(t->position(), t->rotation());
  btTransform inv = bodyPose.inverse();
  btTransform comShift(btQuaternion::getIdentity(), ToBt(com));
  btTransform comInv = comShift.inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.children.size()));
  for (size_t i = 0; i < s.children.size(); ++i) {
    Collider* c = s.children[i];
    c->state().childIndex = static_cast<int>(i);
    compound->addChildShape(comInv * inv * ColliderWorldPose(c), c->state().built.shape.get());
  }
  btCollisionShape* shape = compound.get();
  s.direct = s.children.size() == 1 && !PoseMoved(compound->getChildTransform(0), btTransform::getIdentity());
  if (s.direct) shape = s.children[0]->state().built.shape.get();
  if (s.children.empty()) shape = PlaceholderShape();

  float mass = rb->isKinematic() ? 0.0f : std::max(rb->mass(), 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (!rb->isKinematic()) {
    if (s.inertiaSet) inertia = ToBt(s.inertia);
    else if (!s.children.empty()) compound->calculateLocalInertia(mass, inertia);
    else inertia = btVector3(1, 1, 1) * (mass * 0.1f);
    s.inertia = FromBt(inertia);
  }
  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    s.body = MakePooledBody(info);
  } else {
    s.body->setCollisionShape(shape);
    s.body->setMassProps(mass, inertia);
  }
  s.compound = std::move(compound);
  btRigidBody* b = s.body.get();
  b->setUserPointer(rb);
  b->setUserIndex(KIND_BODY);
  // The id of the collider whose shape the body uses directly (contacts read it from here).
  b->setUserIndex2(s.direct ? s.children[0]->GetInstanceID() : 0);
  NoteChildLayers(rb);
  btTransform pose = bodyPose * comShift;
  b->setWorldTransform(pose);
  b->setInterpolationWorldTransform(pose);
  s.lastPos = t->position();
  s.lastRot = t->rotation();
  s.syncedVersionValid = false;
  s.preStepOf = -1;  // (the step count starts again when the world is cleared)
  world->addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  s.inWorld = true;
  bodies.insert(rb);
  s.registered = true;
  s.body->setLinearVelocity(ToBt(s.velocity));
  s.body->setAngularVelocity(ToBt(s.angularVelocity));
  rb->ApplySettingsInternal();
}

void NoteChildLayers(Rigidbody* rb) {
  btRigidBody* b = rb->state().body.get();
  if (!b) return;
  uint32_t layers = 0;
  for (const Collider* c : rb->state().children)
    if (c->gameObject()) layers |= 1u << (c->gameObject()->layer() & 31);
  if (b->getUserIndex3() != static_cast<int>(layers)) {
    ++World().proxyChanges;
    World().pairRulesChanged = true;
  }
  b->setUserIndex3(static_cast<int>(layers));
}

void WorldImpl::UseCompound(Rigidbody* rb) {
  auto& s = rb->state();
  s.direct = false;
  btRigidBody* b = s.body.get();
  b->setCollisionShape(s.compound.get());
  b->setUserIndex2(0);
  if (!s.inWorld) return;
  // Pairs keep collision algorithms made for the old shape: drop them, they are made again.
  if (btBroadphaseProxy* proxy = b->getBroadphaseHandle()) world->getPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
  world->updateSingleAabb(b);
}

// Bit for bit, so that a scale that is not a number matches the shape built at it (and the shape is
// not made again in every sync).
static bool SameScale(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

bool WorldImpl::NoteRescaled(Collider* c) {
  auto& s = c->state();
  if (SameScale(c->transform()->lossyScale(), s.built.scale)) return false;
  // Made again as for any change of shape: out of the world (dropping its pairs) and back, or
  // rebuilt in its body's compound.
  s.shapeDirty = true;
  MarkColliderDirty(c);
  rescaled_ = true;
  return true;
}

void WorldImpl::NoteRescaledChildren(Rigidbody* rb) {
  for (Collider* c : rb->state().children) NoteRescaled(c);
}

void WorldImpl::SyncTransforms(float dt) {
  kinematicScratch_.clear();
  rescaled_ = false;
  for (Collider* c : colliders) {
    auto& s = c->state();
    // Nothing on the transform's chain changed since the pose was last made here: it is the same.
    const uint32_t version = c->transform()->poseVersion();
    if (s.syncedVersionValid && s.syncedVersion == version) {
      if (s.movedLastSync) SetStaticAwake(s.object.get(), false);
      s.movedLastSync = false;
      continue;
    }
    // A new scale on the chain: the shape is made again at its pose (see the flush below).
    if (NoteRescaled(c)) continue;
    btTransform pose = ColliderWorldPose(c);
    s.syncedVersion = version;
    if (SamePose(pose, s.lastPose)) {
      if (s.movedLastSync) SetStaticAwake(s.object.get(), false);
      s.syncedVersionValid = true;
      s.movedLastSync = false;
      continue;
    }
    // A pose that is not a number never equals itself, so it is compared again next time.
    s.syncedVersionValid = SamePose(pose, pose);
    s.lastPose = pose;
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    SetStaticAwake(s.object.get(), true);
    if (s.movedLastSync && Groupable(c)) {
      // It keeps moving without a body (a bone of an animated skeleton): it joins its group.
      joining_.push_back(c);
    } else {
      PushAabb(world.get(), s.object.get());
    }
    s.movedLastSync = true;
  }
  // The members' poses do not touch the broadphase, so they may come after the others'; joining
  // groups reads them.
  SyncGroupMembers();
  if (!joining_.empty()) {
    JoinGroups(joining_);
    joining_.clear();
  }
  PushMovedGroups();
  // Most bodies usually sleep where they lie, and each costs the reads of its component, its state
  // and its transform's pose version, one after the other: the walk asks for them a few bodies
  // ahead, so that the memory fetches them side by side.
  Rigidbody* const* listed = bodies.slots();
  const size_t slotCount = bodies.slotCount();
  for (size_t i = 0; i < slotCount; ++i) {
    if (i + 12 < slotCount && listed[i + 12]) ::fp::detail::PrefetchLine(listed[i + 12]);
    if (i + 8 < slotCount && listed[i + 8]) ::fp::detail::PrefetchLine(&listed[i + 8]->state());
    if (i + 4 < slotCount && listed[i + 4])
      if (const Transform* ahead = listed[i + 4]->state().transform) ::fp::detail::PrefetchLine(ahead->markLine());
    Rigidbody* rb = listed[i];
    if (!rb) continue;
    auto& s = rb->state();
    btRigidBody* b = s.body.get();
    Transform* t = s.transform;
    // (Made where it is used: a body asleep is passed over without reading its centre of mass.)
    const auto comShift = [&s] { return btTransform(btQuaternion::getIdentity(), ToBt(s.com)); };
    if (rb->isKinematic()) {
      kinematicScratch_.push_back(rb);
      Vector3 p = s.hasMovePos ? s.movePos : t->position();
      Quaternion q = s.hasMoveRot ? s.moveRot : t->rotation();
      btTransform target = MakeTransform(p, q) * comShift();
      btVector3 v(0, 0, 0), w(0, 0, 0);
      if ((s.hasMovePos || s.hasMoveRot) && dt > 0) btTransformUtil::calculateVelocity(b->getWorldTransform(), target, dt, v, w);
      b->setLinearVelocity(v);
      b->setAngularVelocity(w);
      // The step works a kinematic body's velocity out again from its interpolation pose to its
      // world pose: a body moved with MovePosition or MoveRotation keeps the pose it comes from
      // there, so the solver sees it move; one the game set somewhere jumps and carries nothing.
      b->setInterpolationWorldTransform((s.hasMovePos || s.hasMoveRot) && dt > 0 ? b->getWorldTransform() : target);
      s.movedLastSync = !SamePose(target, b->getWorldTransform());
      b->setWorldTransform(target);
      if (s.hasMovePos || s.hasMoveRot) {
        t->SetPositionAndRotation(p, q);
        s.hasMovePos = s.hasMoveRot = false;
      }
      s.lastPos = t->position();
      s.lastRot = t->rotation();
      s.syncedVersionValid = false;
      if (const uint32_t version = t->poseVersion(); !s.scaleVersionValid || s.scaleVersion != version) {
        NoteRescaledChildren(rb);
        s.scaleVersion = version;
        s.scaleVersionValid = true;
      }
    } else if (const uint32_t version = t->poseVersion(); !s.syncedVersionValid || s.syncedVersion != version) {
      // (While the transform's pose version stays, its pose is the one last compared.)
      NoteRescaledChildren(rb);
      if (!ExactlySame(t->position(), s.lastPos) || !ExactlySame(t->rotation(), s.lastRot)) {
        // The game moved the object: the body jumps there.
        btTransform pose = MakeTransform(t->position(), t->rotation()) * comShift();
        b->setWorldTransform(pose);
        b->setInterpolationWorldTransform(pose);
        b->activate(true);
        s.lastPos = t->position();
        s.lastRot = t->rotation();
      }
      s.syncedVersion = t->poseVersion();
      // A pose that is not a number never equals itself, so it is compared again next time.
      s.syncedVersionValid = ExactlySame(s.lastPos, s.lastPos) && ExactlySame(s.lastRot, s.lastRot);
    }
    // Children that moved relative to the body (one on the body's own object cannot). A child
    // whose transform and the body's kept their poses since it was last placed is where it was.
    if (s.compound && s.childrenApart) {
      // (Children are only ever taken out before the body is rebuilt.)
      if (s.apartTransforms.size() != s.children.size()) NoteApartChildren(s);
      const uint32_t bodyVersion = t->poseVersion();
      const bool bodyStayed = s.apartPlaced && s.apartBodyVersion == bodyVersion;
      s.apartBodyVersion = bodyVersion;
      s.apartPlaced = true;
      btTransform inv, comInv;
      bool inverted = false;
      for (size_t i = 0; i < s.children.size(); ++i) {
        const Transform* ct = s.apartTransforms[i];
        if (!ct) continue;
        const uint32_t version = ct->poseVersion();
        if (bodyStayed && s.apartVersions[i] == version) continue;
        s.apartVersions[i] = version;
        if (NoteRescaled(s.children[i])) continue;
        if (!inverted) {
          inv = MakeTransform(t->position(), t->rotation()).inverse();
          comInv = comShift().inverse();
          inverted = true;
        }
        btTransform local = comInv * inv * ColliderWorldPose(s.children[i]);
        if (PoseMoved(local, s.compound->getChildTransform(static_cast<int>(i)))) {
          s.compound->updateChildTransform(static_cast<int>(i), local, true);
          if (s.direct) UseCompound(rb);
        }
      }
    }
  }
  // Colliders given a new scale are built again now, so that this step and the queries after it
  // see them at their new size.
  if (rescaled_) {
    rescaled_ = false;
    Flush();
  }
}

const std::vector<Joint*>& WorldImpl::JointsInStepOrder() {
  if (jointOrderStale) {
    jointOrder.assign(joints.begin(), joints.end());
    std::sort(jointOrder.begin(), jointOrder.end(),
              [](Joint* a, Joint* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    jointOrderStale = false;
  }
  return jointOrder;
}

void WorldImpl::Step(float dt) {
  Flush();
  colliders.Tidy();
  bodies.Tidy();
  SyncTransforms(dt);
  // A copy: a joint's step may add or remove joints.
  std::vector<Joint*> js = JointsInStepOrder();
  for (Joint* j : js) j->PreStepInternal(dt);
  std::vector<WheelCollider*> ws(wheels.begin(), wheels.end());
  std::sort(ws.begin(), ws.end(), [](WheelCollider* a, WheelCollider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  for (WheelCollider* w : ws) w->PrepareStepInternal();
  for (WheelCollider* w : ws) w->FixedStepInternal(dt);

  // Nothing below calls game code before the joints' post-step, so the body set is walked as it is.
  // The passes over the bodies walk Bullet's own list of them, where the bodies asleep are passed
  // over without reading anything of ours: nothing of them changes while they sleep.
  const btAlignedObjectArray<btRigidBody*>& simulated = world->getNonStaticRigidBodies();
  const int simulatedCount = simulated.size();
  int mostIterations = 0;  // the most any awake dynamic body asks for
  // Kinematic bodies are static objects to Bullet, so not on its list (the sync listed them).
  for (Rigidbody* rb : kinematicScratch_) {
    rb->state().preStepVelocity = FromBt(rb->state().body->getLinearVelocity());
    rb->state().preStepOf = steps + 1;
  }
  kinematicScratch_.clear();
  for (int i = 0; i < simulatedCount; ++i) {
    btRigidBody* b = simulated[i];
    const bool active = b->isActive();
    // A body asleep has no velocity (see PreStepVelocity) unless something gave it one unawares.
    if (!active && PlainZero(b->getLinearVelocity())) continue;
    Rigidbody* rb = BodyOfObject(b);
    if (!rb) continue;
    rb->state().preStepVelocity = FromBt(b->getLinearVelocity());
    rb->state().preStepOf = steps + 1;
    // Without drag the factor is exactly 1.
    if (active && !rb->isKinematic()) {
      if (rb->drag() != 0.0f) b->setLinearVelocity(b->getLinearVelocity() * (1.0f / (1.0f + dt * rb->drag())));
      if (rb->angularDrag() != 0.0f)
        b->setAngularVelocity(b->getAngularVelocity() * (1.0f / (1.0f + dt * rb->angularDrag())));
      mostIterations = std::max(mostIterations, rb->solverIterations);
    }
  }
  // The box Bullet makes when an object is added lacks the contact threshold its step adds, and an
  // object asleep from the start is never given it by the step: its first step gives it here.
  for (Collider* c : unpushed_)
    if (auto& s = c->state(); s.object && s.inWorld && s.object->getBroadphaseHandle() &&
                              !(s.object->getBroadphaseHandle()->m_collisionFilterGroup & PROXY_AABB_PUSHED))
      PushAabb(world.get(), s.object.get());
  unpushed_.clear();
  // Bullet's own step, one internal step of exactly dt.
  // The solver iterations a step uses: the most any awake body asks for (at least one).
  world->getSolverInfo().m_numIterations = std::max(1, mostIterations == 0 ? 6 : mostIterations);
  // After a change of the rules, the pairs asleep were tested again in this step: their contacts
  // are read as any others.
  const bool rulesChanged = pairRulesChanged;
  if (dt > 0) {
    world->stepSimulation(dt, 0);
    pairRulesChanged = false;
  }
  // The bodies awake after the step, in instance-id order (a body's transform may lie below
  // another's, whose pose must then be set first).
  std::vector<Rigidbody*>& awake = awakeScratch_;
  awake.clear();
  bool inOrder = true;
  for (int i = 0; i < simulated.size(); ++i) {
    const btRigidBody* b = simulated[i];
    if (!b->isActive()) continue;
    Rigidbody* rb = BodyOfObject(b);
    if (!rb || rb->isKinematic()) continue;
    inOrder = inOrder && (awake.empty() || awake.back()->state().listIndex < rb->state().listIndex);
    awake.push_back(rb);
  }
  if (!inOrder)
    std::sort(awake.begin(), awake.end(),
              [](const Rigidbody* x, const Rigidbody* y) { return x->state().listIndex < y->state().listIndex; });
  for (Rigidbody* rb : awake) {
    auto& s = rb->state();
    btRigidBody* b = s.body.get();
    btVector3 w = b->getAngularVelocity();
    float maxW = rb->maxAngularVelocity();
    if (w.length2() > maxW * maxW) b->setAngularVelocity(w * (maxW / w.length()));
    btTransform comInv(btQuaternion::getIdentity(), -ToBt(s.com));
    btTransform pose = b->getWorldTransform() * comInv;
    Transform* t = s.transform;
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    s.lastPos = t->position();
    s.lastRot = t->rotation();
    s.syncedVersion = t->poseVersion();
    s.syncedVersionValid = ExactlySame(s.lastPos, s.lastPos) && ExactlySame(s.lastRot, s.lastRot);
  }
  awake.clear();
  for (Joint* j : js) j->PostStepInternal(dt);
  ++steps;
  DispatchContacts(!rulesChanged);
}

namespace {
using Key = std::pair<int, int>;
// A run of contact points of one collider pair (a manifold usually holds one pair).
struct Run {
  Key key;
  Collider* a;
  Collider* b;
  size_t begin, end;
};
enum Phase { ENTER, STAY, EXIT };
struct Event {
  Phase phase;
  Ref<Collider> a, b;
  bool trigger;
  size_t firstRun, endRun;  // the pair's runs (none for an exit)
  Vector3 impulse;
};

}  // namespace

// The lists a contact dispatch fills, kept with their memory from one step to the next: with
// many bodies they are megabytes, which fresh lists would take from the system (and fault in)
// again in every step.
struct WorldImpl::ContactScratch {
  std::vector<ContactPoint> points;
  std::vector<btVector3> pushes;
  std::vector<Run> runs;
  std::vector<Event> events;
  std::vector<PairInfo> nowTouching, merged;
  std::vector<Run> sortedRuns;
  std::vector<std::pair<uint64_t, uint32_t>> order, spareOrder;
};

namespace {
// Whether the collision object a collider's contacts come from sleeps (a static object counts
// once it stopped moving).
// The collision object whose sleep stands for a collider's (null: none).
const btCollisionObject* SleeperOf(const Collider* c) {
  if (!c || !c->gameObject()) return nullptr;
  const ColliderState& s = c->state();
  return s.group ? s.group->object.get() : s.object ? s.object.get() : s.body ? s.body->state().body.get() : nullptr;
}
// Whether both colliders of a touching pair sleep. The objects that stand for them are looked up
// once and kept while no collision object came, went or changed hands (a pair of bodies at rest
// then costs two reads of Bullet's objects a step, not a walk through the colliders).
bool BothAsleep(WorldImpl::PairInfo& pair, uint64_t epoch) {
  if (pair.sleepersEpoch != epoch) {
    pair.sleepers[0] = SleeperOf(pair.a.get());
    pair.sleepers[1] = SleeperOf(pair.b.get());
    pair.sleepersEpoch = epoch;
  }
  return pair.sleepers[0] && pair.sleepers[1] && !pair.sleepers[0]->isActive() && !pair.sleepers[1]->isActive();
}
// A pair key as one number with the same order.
uint64_t KeyBits(const Key& k) {
  auto bits = [](int v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u); };
  return bits(k.first) << 32 | bits(k.second);
}

// Puts the runs in key order, the runs of one key in the order they were found: a radix sort of
// the keys a byte at a time from the lowest (each pass keeps the order of what it finds equal),
// leaving out the bytes every key shares. A sort by comparing keys guesses wrong at about every
// comparison, for the keys come in no order.
void SortRuns(std::vector<Run>& runs, std::vector<Run>& sorted, std::vector<std::pair<uint64_t, uint32_t>>& order,
              std::vector<std::pair<uint64_t, uint32_t>>& spare) {
  const size_t n = runs.size();
  if (n < 2) return;
  order.resize(n);
  spare.resize(n);
  uint32_t counts[8][256] = {};
  for (size_t i = 0; i < n; ++i) {
    const uint64_t k = KeyBits(runs[i].key);
    order[i] = {k, static_cast<uint32_t>(i)};
    for (int b = 0; b < 8; ++b) ++counts[b][(k >> (8 * b)) & 0xFF];
  }
  for (int b = 0; b < 8; ++b) {
    uint32_t* c = counts[b];
    if (c[(order[0].first >> (8 * b)) & 0xFF] == n) continue;  // every key has this byte
    uint32_t at = 0;
    for (int v = 0; v < 256; ++v) {
      const uint32_t here = c[v];
      c[v] = at;
      at += here;
    }
    for (const auto& e : order) spare[c[(e.first >> (8 * b)) & 0xFF]++] = e;
    order.swap(spare);
  }
  sorted.resize(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = runs[order[i].second];
  runs.swap(sorted);
}
}  // namespace

void WorldImpl::DispatchContacts(bool skipAsleep) {
  const long long serial = ++dispatches;
  // Taken while in use, so that a dispatch made from a callback gets lists of its own.
  std::unique_ptr<ContactScratch> scratch = contactScratch ? std::move(contactScratch) : std::make_unique<ContactScratch>();
  // Contact points in the order the manifolds give them, with their share of the pair's impulse.
  std::vector<ContactPoint>& points = scratch->points;
  std::vector<btVector3>& pushes = scratch->pushes;
  std::vector<Run>& runs = scratch->runs;
  points.clear();
  pushes.clear();
  runs.clear();
  const int n = dispatcher->getNumManifolds();
  btPersistentManifold* const* manifolds = n > 0 ? dispatcher->getInternalManifoldPointer() : nullptr;
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = manifolds[i];
    // Most manifolds are of pairs near each other but apart: their objects need not be read.
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // A pair of objects asleep touches as it did when they fell asleep (see below).
    if (skipAsleep && !o0->isActive() && !o1->isActive()) continue;
    // Without a compound the collider does not depend on the point: resolve it once.
    bool per0 = o0->getCollisionShape()->isCompound(), per1 = o1->getCollisionShape()->isCompound();
    // Their ids sit on the collision objects, so the colliders themselves are not read here.
    Collider* sole0 = per0 ? nullptr : SoleCollider(o0);
    Collider* sole1 = per1 ? nullptr : SoleCollider(o1);
    const int soleId0 = o0->getUserIndex2(), soleId1 = o1->getUserIndex2();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > 0.005f) continue;
      Collider* c0 = per0 ? ResolveCollider(o0, pt.m_index0) : sole0;
      Collider* c1 = per1 ? ResolveCollider(o1, pt.m_index1) : sole1;
      if (!c0 || !c1 || c0 == c1) continue;
      int id0 = per0 ? c0->GetInstanceID() : soleId0, id1 = per1 ? c1->GetInstanceID() : soleId1;
      bool swap = id1 < id0;
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      Key key = swap ? Key(id1, id0) : Key(id0, id1);
      if (runs.empty() || runs.back().key != key) runs.push_back({key, a, b, points.size(), points.size()});
      // The normal points from body 1 to body 0; seen from a it points away from b.
      btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      // Made in place: a point built aside and copied in waits on its own half-written copy.
      points.emplace_back(FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), FromBt(normal), a, b,
                          pt.getDistance());
      pushes.push_back(normal * pt.getAppliedImpulse());
      runs.back().end = points.size();
    }
  }
  // Pairs in key order; the runs of one pair keep the order they were found in, which is the order
  // of their first points (each run has one at least).
  SortRuns(runs, scratch->sortedRuns, scratch->order, scratch->spareOrder);

  // Colliders removed since the last step have no touching pairs left.
  std::sort(forgotten.begin(), forgotten.end());
  auto isForgotten = [&](const Key& k) {
    return std::binary_search(forgotten.begin(), forgotten.end(), k.first) ||
           std::binary_search(forgotten.begin(), forgotten.end(), k.second);
  };

  std::vector<Event>& events = scratch->events;
  std::vector<PairInfo>& nowTouching = scratch->nowTouching;
  events.clear();
  nowTouching.clear();
  nowTouching.reserve(runs.size());
  size_t old = 0;
  for (size_t r = 0; r < runs.size();) {
    size_t end = r + 1;
    while (end < runs.size() && runs[end].key == runs[r].key) ++end;
    const Run& first = runs[r];
    bool trigger = first.a->isTrigger() || first.b->isTrigger();
    btVector3 impulse(0, 0, 0);
    bool pushed = false;
    for (size_t k = r; k < end; ++k)
      for (size_t p = runs[k].begin; p < runs[k].end; ++p) {
        impulse += pushes[p];
        pushed = pushed || !pushes[p].isZero();
      }
    while (old < touching.size() && touching[old].key < first.key) ++old;
    bool was = old < touching.size() && touching[old].key == first.key && !isForgotten(first.key);
    Phase phase = (!was || touching[old].trigger != trigger) ? ENTER : STAY;
    // Both made in place (see the points above). A pair that touched before hands its handles on
    // to the new list (its colliders are the same: instance ids are never reused), so the last
    // step's list lets go of none of them and the handles are not made again.
    const bool held = pushed || (was && touching[old].held);
    if (old < touching.size() && touching[old].key == first.key) {
      PairInfo& before = touching[old];
      events.emplace_back(phase, before.a, before.b, trigger, r, end, FromBt(impulse));
      PairInfo& now = nowTouching.emplace_back(first.key, std::move(before.a), std::move(before.b), trigger, held);
      now.sleepers[0] = before.sleepers[0];
      now.sleepers[1] = before.sleepers[1];
      now.sleepersEpoch = before.sleepersEpoch;
    } else {
      const Event& e = events.emplace_back(phase, first.a, first.b, trigger, r, end, FromBt(impulse));
      nowTouching.emplace_back(first.key, e.a, e.b, trigger, held);
    }
    r = end;
  }
  // Pairs that touched in the last step and no longer do. A pair whose objects both sleep was not
  // read above: it touches on, as when they fell asleep, without stay callbacks (nothing about its
  // contact changes while they sleep).
  // The pairs carried on stay in the last step's list, closed up in place (a list of pairs all
  // asleep is not moved at all).
  size_t cur = 0, kept = 0;
  for (size_t i = 0; i < touching.size(); ++i) {
    PairInfo& pair = touching[i];
    while (cur < nowTouching.size() && nowTouching[cur].key < pair.key) ++cur;
    if (cur < nowTouching.size() && nowTouching[cur].key == pair.key) continue;
    if (skipAsleep && !isForgotten(pair.key) && BothAsleep(pair, objectsEpoch)) {
      if (kept != i) touching[kept] = std::move(pair);
      ++kept;
      continue;
    }
    // A body asleep on what it touched wakes when that is gone, and when it moved away or no
    // longer collides if it held the body. A pair that never pushed (a collider moved against the
    // body while it slept, whose contact the sleeping body never solved) held nothing: its going
    // changes nothing that kept the body at rest.
    const bool removed = isForgotten(pair.key);
    if (!pair.trigger && (pair.held || removed))
      for (Collider* c : {pair.a.get(), pair.b.get()})
        if (Rigidbody* rb = c && c->gameObject() ? BodyOf(c, serial) : nullptr) rb->WakeIfSleeping();
    if (removed) continue;
    if (pair.a && pair.b) events.push_back({EXIT, pair.a, pair.b, pair.trigger, 0, 0, Vector3()});
  }
  // The last step's other pairs go (and let go of their colliders); the lists' memory serves the
  // next step.
  touching.resize(kept);
  if (!nowTouching.empty()) {
    if (touching.empty()) {
      touching.swap(nowTouching);
    } else {
      std::vector<PairInfo>& merged = scratch->merged;
      merged.clear();
      merged.reserve(nowTouching.size() + touching.size());
      std::merge(std::make_move_iterator(nowTouching.begin()), std::make_move_iterator(nowTouching.end()),
                 std::make_move_iterator(touching.begin()), std::make_move_iterator(touching.end()),
                 std::back_inserter(merged), [](const PairInfo& x, const PairInfo& y) { return x.key < y.key; });
      touching.swap(merged);
      merged.clear();
    }
  }
  nowTouching.clear();
  forgotten.clear();

  Collision col;  // reused: its contact list keeps its capacity from one callback to the next
  for (Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a.get() : e.b.get();
      Collider* other = side == 0 ? e.b.get() : e.a.get();
      if (!self || !other || !self->gameObject() || !other->gameObject()) continue;
      static constexpr uint32_t TRIGGER_BITS[] = {CB_TRIGGER_ENTER, CB_TRIGGER_STAY, CB_TRIGGER_EXIT};
      static constexpr uint32_t COLLISION_BITS[] = {CB_COLLISION_ENTER, CB_COLLISION_STAY, CB_COLLISION_EXIT};
      const uint32_t bit = e.trigger ? TRIGGER_BITS[e.phase] : COLLISION_BITS[e.phase];
      if (!MayReceive(self, bit, serial)) continue;
      if (e.trigger) {
        for (GameObject* go : Receivers(self, serial)) {
          switch (e.phase) {
            case ENTER: SendTo(go, bit, "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(other); }); break;
            case STAY: SendTo(go, bit, "OnTriggerStay", [&](Component* c) { c->OnTriggerStay(other); }); break;
            case EXIT: SendTo(go, bit, "OnTriggerExit", [&](Component* c) { c->OnTriggerExit(other); }); break;
          }
        }
        continue;
      }
      col.contacts.clear();
      col.collider = other;
      col.rigidbody = BodyOf(other, serial);
      col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
      col.gameObject = col.transform->gameObject();
      col.impulse = side == 0 ? e.impulse : -e.impulse;
      Rigidbody* selfBody = BodyOf(self, serial);
      Vector3 vs = selfBody ? PreStepVelocity(selfBody->state()) : Vector3();
      Vector3 vo = col.rigidbody ? PreStepVelocity(col.rigidbody->state()) : Vector3();
      col.relativeVelocity = vo - vs;
      for (size_t k = e.firstRun; k < e.endRun; ++k)
        for (size_t p = runs[k].begin; p < runs[k].end; ++p) {
          ContactPoint q = points[p];
          if (side == 1) {
            q.normal = -q.normal;
            q.thisCollider = self;
            q.otherCollider = other;
          }
          col.contacts.push_back(q);
        }
      for (GameObject* go : Receivers(self, serial)) {
        switch (e.phase) {
          case ENTER: SendTo(go, bit, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(col); }); break;
          case STAY: SendTo(go, bit, "OnCollisionStay", [&](Component* c) { c->OnCollisionStay(col); }); break;
          case EXIT: SendTo(go, bit, "OnCollisionExit", [&](Component* c) { c->OnCollisionExit(col); }); break;
        }
      }
    }
  }
  events.clear();
  if (!contactScratch) contactScratch = std::move(scratch);
}

}  // namespace physics_detail

PhysicsWorld& PhysicsWorld::Instance() {
  // Never destroyed: components may still unregister while statics are torn down.
  static PhysicsWorld* instance = [] {
    auto* w = new PhysicsWorld();
    Engine::AddSystem(w);
    return w;
  }();
  return *instance;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::WorldImpl>()) {}

void PhysicsWorld::FixedStep(float dt) {
  try {
    impl_->Step(dt);
  } catch (...) {
    Log::CurrentException("physics step");
  }
}

void PhysicsWorld::OnEngineReset() { impl_->Clear(); }

int PhysicsWorld::objectCount() const { return impl_->world->getNumCollisionObjects(); }
long long PhysicsWorld::stepCount() const { return impl_->steps; }

}  // namespace fp
