#pragma once
// Private to the physics library: the Bullet world and the per-component state behind the pimpls.
// Nothing outside src/engine/physics includes this file.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace fp {
class GameObject;
class Transform;
class Joint;
class WheelCollider;
class CharacterController;
}  // namespace fp

namespace fp::physics_detail {

// The object's own rigid body when it is in the simulation (the first place a collider's body is
// looked for, and the last when it is there).
Rigidbody* ActiveBodyOn(GameObject* go);

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform MakeTransform(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
// The pose in the world of a shape at `local` in a transform's space.
inline btTransform ShapeWorldPose(const Transform* t, const btTransform& local) {
  return MakeTransform(t->position(), t->rotation()) * local;
}
// Whether two poses are the same, number for number (a pose that is not a number is the same as
// no pose, itself included).
[[gnu::always_inline]] inline bool SamePose(const btTransform& a, const btTransform& b) {
  if (a.getOrigin() != b.getOrigin()) return false;
  for (int i = 0; i < 3; ++i)
    if (a.getBasis()[i] != b.getBasis()[i]) return false;
  return true;
}

// A shape's box at a pose, exactly as the shape's own getAabb makes it, worked out here without
// the call for the shapes hit zones are made of: a box and a capsule are boxes of fixed half
// extents turned with the pose (the box's with its margin; the capsule's radius across and radius
// plus half height along its axis, its margin being its radius), a sphere reaches its radius each
// way. Any other shape is asked.
class ShapeBox {
 public:
  explicit ShapeBox(const btCollisionShape* shape = nullptr);
  void Get(const btTransform& t, btVector3& mn, btVector3& mx) const {
    if (form_ == TURNED) {
      const btMatrix3x3 abs = t.getBasis().absolute();
      const btVector3 extent = half_.dot3(abs[0], abs[1], abs[2]);
      mn = t.getOrigin() - extent;
      mx = t.getOrigin() + extent;
    } else if (form_ == ROUND) {
      mn = t.getOrigin() - half_;
      mx = t.getOrigin() + half_;
    } else {
      shape_->getAabb(t, mn, mx);
    }
  }

 private:
  enum Form : int { ASK, TURNED, ROUND };
  btVector3 half_{0, 0, 0};
  const btCollisionShape* shape_;
  Form form_ = ASK;
};

// user index of a btCollisionObject: what its user pointer is.
enum ObjectKind : int { KIND_COLLIDER = 1, KIND_BODY = 2, KIND_GROUP = 3 };

struct ColliderGroup;

// Bits of a broadphase proxy's filter group that this world keeps for itself: Bullet's own
// group-and-mask test is never used here (the pair filter and every query callback replace it).
enum ProxyBits : int {
  // What kind of object the proxy stands for, as far as making contacts goes: the group holds its
  // own kind, the mask the kinds it can ever touch. A dynamic body touches anything; the others
  // only where a trigger meets something that moves.
  PAIR_DYNAMIC = 1 << 0,          // a dynamic body
  PAIR_STATIC = 1 << 1,           // a collider without a body
  PAIR_STATIC_TRIGGER = 1 << 2,   // a trigger without a body
  PAIR_MOVING = 1 << 3,           // a kinematic body or a character controller
  PAIR_MOVING_TRIGGER = 1 << 4,   // a trigger on a body or a controller
  PAIR_KINDS = (1 << 5) - 1,
  PAIR_TRIGGERS = PAIR_STATIC_TRIGGER | PAIR_MOVING_TRIGGER,
  // On a collider's own object or a body, its object's layer (so that queries and the pair filter
  // test it on the proxy): the layer number sits in these bits.
  PROXY_LAYER_SHIFT = 5,
  PROXY_LAYER_BITS = 31 << PROXY_LAYER_SHIFT,
  PROXY_TERRAIN = 1 << 27,     // the proxy of a terrain collider's own object (listed in WorldImpl::terrains)
  PROXY_LAYER_SET = 1 << 28,   // the layer bits hold the object's layer (a collider's own object or a body)
  PROXY_COLLIDER = 1 << 29,    // the proxy of a collider's own object (its layer bits are set)
  // On a collider's own object: its AABB was pushed with the pose it has now.
  PROXY_AABB_PUSHED = 1 << 30,
};
// The layer number held in a proxy's group bits (meaningful where PROXY_LAYER_SET is on).
inline int ProxyGroupLayer(int group) { return (group & PROXY_LAYER_BITS) >> PROXY_LAYER_SHIFT; }
// Sets the pair kind and layer on an object's proxy from its present state (the body's flags and
// shape; the collider's trigger flag, body, controller and layer). Called whenever one changes.
void UpdatePairKind(btCollisionObject* o);

// A collider's shape in its transform's space; BuildShape fills it.
// (The shape and its pose come first: the transform sync reads them next to the pose it keeps.)
struct ShapeBuilder {
  std::unique_ptr<btCollisionShape> shape;
  btTransform local = btTransform::getIdentity();  // shape pose relative to the transform (scale applied)
  Vector3 scale = Vector3::one();  // the transform's lossy scale, to be baked into the shape
  std::unique_ptr<btTriangleMesh> mesh;           // triangle data the shape points into
  bool concave = false;                           // only allowed on static colliders
  bool terrain = false;
};

// What the transform sync reads of a collider in the pass over them all comes first and fills the
// first three cache lines (the state starts on one): the marks and links, the pose it keeps, the
// shape and its pose.
struct alignas(64) ColliderState {
  // The transform's pose version lastPose was made from by the transform sync; while the version
  // stays, the pose is the same (not valid after lastPose was set anywhere else). While the
  // collider is a group's member, its group keeps these marks and the pose (see MemberSync).
  uint32_t syncedVersion = 0;
  bool syncedVersionValid = false;
  bool movedLastSync = false;  // the own object's pose changed in the last transform sync
  bool active = false;         // between OnEnable and OnDisable
  bool shapeDirty = true;
  // A collider without a body, a trigger or a controller has its own collision object.
  std::unique_ptr<btCollisionObject> object;
  // The group whose broadphase entry stands for the own object (then not in the world itself), and
  // the collider's place among its members.
  ColliderGroup* group = nullptr;
  int groupIndex = -1;
  bool registered = false;  // listed in the world's collider set
  bool inWorld = false;
  bool controller = false;  // a character controller (moves without a body)
  btTransform lastPose;     // pose of the own object last synced
  ShapeBuilder built;
  Rigidbody* body = nullptr;  // the body it moves with (as a compound child or, for triggers, alongside)
  int childIndex = -1;        // index in the body's compound, or -1
  Vector3 lastScale;
  size_t listIndex = static_cast<size_t>(-1);  // position in the world's collider list
  // The body found for contact callbacks in the contact dispatch numbered dispatchSerial.
  Rigidbody* dispatchBody = nullptr;
  long long dispatchSerial = 0;
};

// Colliders without a body that keep moving and share a hierarchy and a layer (the hit zones on the
// bones of an animated skeleton) are one entry in the broadphase: a compound of their shapes at
// their poses in the world, with a box around them all that has room to move. The broadphase then
// moves and searches one roomy box per skeleton instead of one tight box per collider, and a query
// whose mask rejects the layer rejects them all at once. Each member keeps its own collision
// object (out of the world): a pair found for the group makes each member's contacts against its
// own object, as if the member had its own entry (see GroupAlgorithm), and query hits name the
// member through its child index. A member leaves on any change of its own (switched off,
// reshaped, another layer or trigger state); the group is rebuilt then.
// The compound of a group's members (no tree of its children: it is rebuilt when they change).
class GroupShape : public btCompoundShape {
 public:
  explicit GroupShape(int members) : btCompoundShape(false, members) {}
};

// What the transform sync reads and keeps of a group's member, kept by member in one array so that
// the sync walks the members in order instead of visiting each collider and its state: the
// member's transform, own object and shape with its pose on the transform (all fixed while it is a
// member: any change of them makes it leave), and the marks of its last sync. While it is a member
// its pose last synced is its compound child's; its state's copies of these are brought up to
// date when it leaves (see WorldImpl::LeaveGroup).
struct MemberSync {
  btTransform local;   // the shape's pose relative to the transform (the state's built.local)
  ShapeBox box;        // the member's shape's box
  Transform* transform = nullptr;
  btCollisionObject* object = nullptr;
  int id = 0;          // the collider's instance id
  uint32_t syncedVersion = 0;  // as the state's
  bool syncedVersionValid = false;
  bool movedLastSync = false;
};

struct ColliderGroup {
  std::pair<int, int> key;           // instance id of the hierarchy's root, layer
  std::vector<Collider*> members;    // a member's groupIndex is its place here and in the compound
  std::vector<MemberSync> sync;      // by member
  // By member: its shape's box at its pose (the compound child's box, and its own object's).
  std::vector<std::pair<btVector3, btVector3>> boxes;
  std::unique_ptr<GroupShape> shape;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  bool moved = false;  // a member moved in this transform sync
  int firstMoved = 0;  // then: the smallest instance id of a member that moved
};

// Simulation bodies come from blocks of a pool, so that the solver, which walks every body
// several times a step, finds them close together in memory instead of spread among the game's
// own objects.
struct PooledBodyDeleter {
  void operator()(btRigidBody* b) const;
};
using PooledBody = std::unique_ptr<btRigidBody, PooledBodyDeleter>;
PooledBody MakePooledBody(const btRigidBody::btRigidBodyConstructionInfo& info);

// What the transform sync reads of a body asleep comes first, on the state's first cache line: its
// transform, the pose version it last compared, whether children lie apart, the simulation body.
struct alignas(64) BodyState {
  Transform* transform = nullptr;  // the body's own transform, once built
  // The transform's pose version when the transform sync last compared its pose with lastPos and
  // lastRot (valid while set): while the version stays the pose is the same, so a body asleep is
  // passed over without reading its pose.
  uint32_t syncedVersion = 0;
  bool syncedVersionValid = false;
  bool childrenApart = false;  // a child lies on another object than the body's, so it can move on the body
  bool active = false;
  bool dirty = true;  // the compound must be rebuilt
  bool registered = false;
  PooledBody body;
  std::unique_ptr<btCompoundShape> compound;
  // A body of one collider at its centre of mass uses that collider's shape itself, without the
  // compound around it; the compound still gives the inertia and notices the collider moving.
  bool direct = false;
  std::vector<Collider*> children;
  // While children lie apart, by child: its transform when it is not the body's (else null), and
  // that transform's pose version when the transform sync last placed the child on the body; with
  // the body transform's version then (valid once placed). While neither version changed, the
  // child's place is the same.
  std::vector<Transform*> apartTransforms;
  std::vector<uint32_t> apartVersions;
  uint32_t apartBodyVersion = 0;
  bool apartPlaced = false;
  bool inWorld = false;
  size_t listIndex = static_cast<size_t>(-1);  // position in the world's body list
  // Values kept while the body does not exist yet.
  Vector3 velocity, angularVelocity;
  bool comSet = false;
  Vector3 com;  // centre of mass in the object's space
  bool inertiaSet = false;
  Vector3 inertia;
  // The last pose read from or written to the transform, to notice teleports.
  Vector3 lastPos;
  Quaternion lastRot;
  bool hasMovePos = false, hasMoveRot = false;
  bool movedLastSync = false;  // a kinematic body's pose changed in the last transform sync
  Vector3 movePos;
  Quaternion moveRot;
  // The velocity before the step numbered preStepOf (see WorldImpl::PreStepVelocity).
  Vector3 preStepVelocity;
  long long preStepOf = -1;
  // The transform's pose version when the transform sync last compared the children's lossy scales
  // with those their shapes were built at (valid while set; kinematic bodies only: a dynamic body
  // compares them where it compares its pose).
  uint32_t scaleVersion = 0;
  bool scaleVersionValid = false;
};

struct JointState {
  bool active = false;
  // The joint is new or its settings changed since it was last built (not only its bodies made
  // anew): building it then wakes its bodies.
  bool dirty = true;
  std::unique_ptr<btTypedConstraint> constraint;
  // A rotation drive solved by the constraint solver itself (with the contacts), when the joint
  // has one.
  std::unique_ptr<btTypedConstraint> drive;
  btJointFeedback feedback;
  btRigidBody* a = nullptr;  // the joint object's body
  btRigidBody* b = nullptr;  // the connected body, or Bullet's fixed body
  Rigidbody* bodyA = nullptr;
  Rigidbody* bodyB = nullptr;
  btTransform frameA, frameB;  // the joint frame in each body's simulation space
  bool built = false;
  bool broken = false;
};

// Registered colliders or bodies in instance-id order, so that the world is built and stepped in
// the same order every run. A removed one leaves a hole (no search, no shift) that iteration skips,
// until Tidy closes the holes.
template <class T>
class IdOrderedList {
 public:
  bool contains(const T* x) const {
    size_t i = x->state().listIndex;
    return i < items_.size() && items_[i] == x;
  }
  void insert(T* x) {
    if (contains(x)) return;
    if (items_.empty() || items_.back()->GetInstanceID() < x->GetInstanceID()) {
      x->state().listIndex = items_.size();
      items_.push_back(x);
      return;
    }
    // Older than the newest: back into its place (rare: re-enabled objects).
    Tidy(true);
    auto at = std::lower_bound(items_.begin(), items_.end(), x,
                               [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    size_t from = static_cast<size_t>(at - items_.begin());
    items_.insert(at, x);
    for (size_t i = from; i < items_.size(); ++i) items_[i]->state().listIndex = i;
  }
  // Many at once (those not yet listed), each into its place.
  void insert(const std::vector<T*>& xs) {
    for (T* x : xs)
      if (!contains(x)) {
        x->state().listIndex = items_.size();
        items_.push_back(x);
      }
    Tidy(true);
    std::sort(items_.begin(), items_.end(), [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->state().listIndex = i;
  }
  void erase(T* x) {
    if (!contains(x)) return;
    items_[x->state().listIndex] = nullptr;
    x->state().listIndex = static_cast<size_t>(-1);
    ++holes_;
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
  }
  // Closes the holes once they are many (or always); not while iterating.
  void Tidy(bool always = false) {
    if (holes_ == 0 || (!always && (holes_ < 32 || holes_ * 2 < items_.size()))) return;
    size_t w = 0;
    for (T* x : items_) {
      if (!x) continue;
      x->state().listIndex = w;
      items_[w++] = x;
    }
    items_.resize(w);
    holes_ = 0;
  }
  size_t size() const { return items_.size() - holes_; }
  // The list's slots in order, a hole being null (for a walk by place; not while inserting).
  T* const* slots() const { return items_.data(); }
  size_t slotCount() const { return items_.size(); }
  bool empty() const { return size() == 0; }

  class iterator {
   public:
    iterator(T* const* p, T* const* end) : p_(p), end_(end) { Skip(); }
    T* operator*() const { return *p_; }
    iterator& operator++() {
      ++p_;
      Skip();
      return *this;
    }
    bool operator!=(const iterator& o) const { return p_ != o.p_; }

   private:
    void Skip() {
      while (p_ != end_ && !*p_) ++p_;
    }
    T* const* p_;
    T* const* end_;
  };
  iterator begin() const { return iterator(items_.data(), items_.data() + items_.size()); }
  iterator end() const { return iterator(items_.data() + items_.size(), items_.data() + items_.size()); }

 private:
  std::vector<T*> items_;
  size_t holes_ = 0;
};

// Removes the constraints that hold `body` (it is being rebuilt or removed); they are made again.
void DropJointsOf(btRigidBody* body);

class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();
  void Clear();

  // Applies pending collider and body changes (new, removed, reshaped, re-parented).
  void Flush();
  // Copies moved transforms of static colliders, kinematic bodies and teleported bodies into Bullet.
  void SyncTransforms(float dt);
  void Step(float dt);

  void MarkColliderDirty(Collider* c);
  // Takes a collider out of its group (if it has one), which is rebuilt at once; the collider is
  // then in no broadphase entry until it is attached again.
  void LeaveGroup(Collider* c);
  void MarkBodyDirty(Rigidbody* b);
  void RemoveCollider(Collider* c);
  void RemoveBody(Rigidbody* b);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  // Sets the bodies a joint holds (keeping jointsOfBody current).
  void SetJointBodies(Joint* j, btRigidBody* a, btRigidBody* b);
  // The joints in instance-id order, the order a step sets them up in; sorted again only after a
  // joint came or went.
  const std::vector<Joint*>& JointsInStepOrder();
  void AddWheel(WheelCollider* w) { wheels.insert(w); }
  void RemoveWheel(WheelCollider* w) { wheels.erase(w); }

  // The collider a hit on `obj` belongs to; childIndex picks a compound child.
  static Collider* ResolveCollider(const btCollisionObject* obj, int childIndex);
  static Collider* ResolveCollider(const btCollisionObjectWrapper* w);
  bool LayersCollide(int a, int b) const { return (layerMatrix[a & 31] >> (b & 31)) & 1u; }
  bool CollidersCollide(const Collider* a, const Collider* b) const;
  bool HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }
  // The part of a query along `dir` (unit) that lies inside the world's bounds grown by `margin`:
  // it starts `start` from the origin and is `length` long. False when the query misses the world.
  // Starting at the bounds keeps far-away origins (unlimited rays) precise in float.
  bool ClipToWorld(const Vector3& origin, const Vector3& dir, float maxDistance, float margin, float& start,
                   float& length) const;
  // The broadphase's bounds as ClipToWorld last read them, and the counts of entry and box changes
  // (see proxyChanges and boxChanges) at that time: the bounds are the union of the entries' tree
  // boxes, so they hold while both counts stay.
  struct WorldBounds {
    uint64_t changes = ~uint64_t(0), boxes = ~uint64_t(0);
    btVector3 min, max;
  };
  mutable WorldBounds worldBounds;

  // The broadphase entries a ray with this layer mask and trigger choice may accept (see
  // RayCandidates in queries.cpp), as they were when `proxyChanges` had the value `changes`.
  // The tree boxes of four entries in a row, coordinate by coordinate: lane k of `lo[a]` and
  // `hi[a]` is entry k's lower and upper bound along axis a.
  struct alignas(16) BoxQuad {
    float lo[3][4], hi[3][4];
  };
  // Beside the entries, a copy of their tree boxes in the same order (entry i in lane i % 4 of
  // quad i / 4), so that a ray tests four boxes at once without first reading each entry and
  // then its leaf; the copy is as the boxes were when `boxChanges` had the value `boxes`.
  struct RayCandidateList {
    int layerMask = 0;
    bool hitTriggers = false;
    uint64_t changes = ~uint64_t(0);
    uint64_t boxes = ~uint64_t(0);
    // More than a quarter of the objects pass the mask: the trees serve better, and no list is kept.
    bool tooMany = false;
    std::vector<const btBroadphaseProxy*> proxies;
    std::vector<BoxQuad> quads;
  };
  // Counts every change that can alter which broadphase entries a layer mask accepts: an entry
  // made or dropped (the broadphase counts those), the layer or trigger bits of an entry's proxy,
  // the layer of a body's child collider. Never goes back, so a list made at one count is current
  // exactly while the count stays.
  uint64_t proxyChanges = 0;
  // A layer, trigger or kind of a broadphase entry, the layer matrix or an ignored pair changed
  // since the last step: the near callback checks again whether the pairs asleep are allowed.
  bool pairRulesChanged = true;
  // Counts every write that can alter a broadphase entry's tree box: the broadphase's own box
  // updates (counted there), its moves of entries between its two trees in the pair search, and
  // the moving groups' boxes written into the tree directly. Never goes back, so a copy of the
  // boxes made at one count is current exactly while the count stays (and no entry comes or goes:
  // see proxyChanges).
  uint64_t boxChanges = 0;
  RayCandidateList rayCandidates[8];
  unsigned nextRayCandidates = 0;  // the list made next replaces this one

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btOverlappingPairCache> pairCache;  // the broadphase's (it outlives it)
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;  // Bullet's own, stepped by stepSimulation
  std::unique_ptr<btOverlapFilterCallback> filter;

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  bool autoSync = false;
  uint32_t layerMatrix[32];
  std::set<std::pair<int, int>> ignoredPairs;  // instance ids of collider pairs, smaller first
  long long steps = 0;
  long long dispatches = 0;  // contact dispatches ever made (never reset)

  // Every registered collider with an own collision object, but for groups' members (listed by
  // their groups).
  IdOrderedList<Collider> colliders;
  // The own objects of the terrain colliders in the world: a ray query that only asks whether
  // anything is hit tries them before the broadphase (most such rays are stopped by the ground).
  std::vector<btCollisionObject*> terrains;
  std::map<std::pair<int, int>, std::unique_ptr<ColliderGroup>> groups;
  IdOrderedList<Rigidbody> bodies;
  std::unordered_set<Collider*> dirtyColliders;
  std::unordered_set<Rigidbody*> dirtyBodies;
  std::set<Joint*> joints;
  // The joints of `joints` by the bodies they name (JointState's a and b), so that a body's
  // joints are found without a walk over every joint.
  std::unordered_map<const btRigidBody*, std::vector<Joint*>> jointsOfBody;
  std::vector<Joint*> jointOrder;  // see JointsInStepOrder
  bool jointOrderStale = false;
  std::set<WheelCollider*> wheels;

  // Touching pairs of the last step, sorted by the colliders' instance ids (smaller first).
  struct PairInfo {
    std::pair<int, int> key;
    Ref<Collider> a, b;
    bool trigger = false;
    // Whether the pair's contact pushed the two apart in some step since it began to touch.
    bool held = false;
    // The collision objects whose sleep stands for a's and b's (null: none), as they were at
    // `sleepersEpoch` (see objectsEpoch; 0: not looked up yet).
    const btCollisionObject* sleepers[2] = {nullptr, nullptr};
    uint64_t sleepersEpoch = 0;
  };
  std::vector<PairInfo> touching;
  // Changes whenever a collision object is made, dropped or rebuilt or a collider moves to another
  // one (its own, its body's, a group's): a collision object noted while it stays is still the one
  // that stands for its collider. Never goes back, and starts above 0.
  uint64_t objectsEpoch = 1;
  // A body's velocity before this step (the latest made): a body asleep then was passed over by
  // the step's passes, and its velocity was zero (Bullet zeroes a sleeping body's velocity in each
  // step, and anything that gives it one wakes it).
  Vector3 PreStepVelocity(const BodyState& s) const { return s.preStepOf == steps ? s.preStepVelocity : Vector3(); }
  // Instance ids of colliders removed since the last step: their pairs no longer count as touching.
  std::vector<int> forgotten;
  struct ContactScratch;
  std::unique_ptr<ContactScratch> contactScratch;  // the contact dispatch's lists, kept for the next

 private:
  void RebuildBody(Rigidbody* rb);
  // Switches a body that uses its collider's shape directly over to its compound.
  void UseCompound(Rigidbody* rb);
  void AttachCollider(Collider* c);
  // With skipAsleep, the pairs of objects asleep are not read: they touch on as before, without
  // stay callbacks.
  void DispatchContacts(bool skipAsleep);
  // Whether a collider may share a group's entry: one of its own without a body that moves.
  static bool Groupable(const Collider* c);
  // Moves the colliders into the groups of their hierarchy and layer (made when missing).
  void JoinGroups(const std::vector<Collider*>& joining);
  // Remakes a group's compound from its members (dropping its pairs' contacts, which the next
  // collision pass makes again); an empty group leaves the world and is deleted.
  void RebuildGroup(ColliderGroup* g);
  // Brings the members of every group to their transforms' poses (the part of the transform sync
  // for colliders that share a group's entry), noting the groups whose members moved.
  void SyncGroupMembers();
  // Fits the boxes of the groups whose members moved in this sync, in the order of the members'
  // instance ids (the order the colliders with entries of their own are pushed in).
  void PushMovedGroups();
  void DropGroups();
  // Whether the collider's transform's lossy scale is no longer the one its shape was built at;
  // then its shape is marked to be made again (by the flush at the end of the transform sync).
  bool NoteRescaled(Collider* c);
  // NoteRescaled for each of a body's children.
  void NoteRescaledChildren(Rigidbody* rb);
  // A collider's shape was marked to be made again at a new scale in this transform sync.
  bool rescaled_ = false;
  std::vector<Collider*> joining_;
  std::vector<Collider*> unpushed_;  // attached since the last step (see Step)
  std::vector<ColliderGroup*> movedGroups_;
  std::vector<Rigidbody*> kinematicScratch_;  // the kinematic bodies the transform sync met
  std::vector<Rigidbody*> awakeScratch_;  // the step's bodies awake after Bullet's step (see Step)
  // The groups for the transform sync's pass over their members, made again after groups came or went.
  std::vector<ColliderGroup*> groupList_;
  bool groupListStale_ = false;
};

WorldImpl& World();
// A static object (a collider without a body, a group's entry) is awake for a step in which it
// moved, so that its pairs with bodies asleep are tested, and asleep otherwise.
void SetStaticAwake(btCollisionObject* o, bool moved);
// Recomputes a collider's own object's AABB from its pose (and notes it on the proxy).
void PushAabb(btCollisionWorld* world, btCollisionObject* o);
// The pose of a collider's shape in the world, from its transform.
btTransform ColliderWorldPose(const Collider* c);
// Notes on a body's object (its user index 3) the layers of its child colliders, one bit each:
// the bits a query's layer mask must share for any hit on the body to pass. Called when the body
// is built and when a child's layer changes.
void NoteChildLayers(Rigidbody* rb);
// The collision algorithm of a pair of a group and another object (see ColliderGroup).
btCollisionAlgorithm* NewGroupAlgorithm(btDispatcher* dispatcher);
}  // namespace fp::physics_detail
