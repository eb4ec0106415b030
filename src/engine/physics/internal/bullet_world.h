#pragma once
// Private to the physics library: the Bullet world and the per-component state behind the pimpls.
// Nothing outside src/engine/physics includes this file.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace fp {
class Joint;
class WheelCollider;
class CharacterController;
}  // namespace fp

namespace fp::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform MakeTransform(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// user index of a btCollisionObject: what its user pointer is.
enum ObjectKind : int { KIND_COLLIDER = 1, KIND_BODY = 2 };

// A collider's shape in its transform's space; BuildShape fills it.
struct ShapeBuilder {
  Vector3 scale = Vector3::one();  // the transform's lossy scale, to be baked into the shape
  std::unique_ptr<btCollisionShape> shape;
  btTransform local = btTransform::getIdentity();  // shape pose relative to the transform (scale applied)
  std::unique_ptr<btTriangleMesh> mesh;           // triangle data the shape points into
  bool concave = false;                           // only allowed on static colliders
  bool terrain = false;
};

struct ColliderState {
  bool active = false;      // between OnEnable and OnDisable
  bool shapeDirty = true;
  bool registered = false;  // listed in the world's collider set
  ShapeBuilder built;
  // A collider without a body, a trigger or a controller has its own collision object.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  Rigidbody* body = nullptr;  // the body it moves with (as a compound child or, for triggers, alongside)
  int childIndex = -1;        // index in the body's compound, or -1
  btTransform lastPose;       // pose of the own object last synced
  Vector3 lastScale;
};

struct BodyState {
  bool active = false;
  bool dirty = true;  // the compound must be rebuilt
  bool registered = false;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<Collider*> children;
  bool inWorld = false;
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
  Vector3 movePos;
  Quaternion moveRot;
  Vector3 preStepVelocity;
};

struct JointState {
  bool active = false;
  bool dirty = true;
  std::unique_ptr<btTypedConstraint> constraint;
  btJointFeedback feedback;
  btRigidBody* a = nullptr;  // the joint object's body
  btRigidBody* b = nullptr;  // the connected body, or Bullet's fixed body
  Rigidbody* bodyA = nullptr;
  Rigidbody* bodyB = nullptr;
  btTransform frameA, frameB;  // the joint frame in each body's simulation space
  bool built = false;
  bool broken = false;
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
  void MarkBodyDirty(Rigidbody* b);
  void RemoveCollider(Collider* c);
  void RemoveBody(Rigidbody* b);
  void AddJoint(Joint* j) { joints.insert(j); }
  void RemoveJoint(Joint* j) { joints.erase(j); }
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

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  bool autoSync = false;
  uint32_t layerMatrix[32];
  std::set<std::pair<int, int>> ignoredPairs;  // instance ids of collider pairs, smaller first
  long long steps = 0;

  std::set<Collider*> colliders;  // every registered collider with an own collision object
  std::set<Rigidbody*> bodies;
  std::unordered_set<Collider*> dirtyColliders;
  std::unordered_set<Rigidbody*> dirtyBodies;
  std::set<Joint*> joints;
  std::set<WheelCollider*> wheels;

  // Touching pairs of the last step, by the colliders' instance ids (smaller first).
  struct PairInfo {
    Ref<Collider> a, b;
    bool trigger = false;
  };
  std::map<std::pair<int, int>, PairInfo> touching;

 private:
  void RebuildBody(Rigidbody* rb);
  void AttachCollider(Collider* c);
  void DispatchContacts();
};

WorldImpl& World();
// The pose of a collider's shape in the world, from its transform.
btTransform ColliderWorldPose(const Collider* c);

}  // namespace fp::physics_detail
