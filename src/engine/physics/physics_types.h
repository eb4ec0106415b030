#pragma once
// Plain records shared by the physics API: force modes, query options, hits, contacts, materials.
#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace fp {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

// How AddForce and its relatives interpret their vector.
enum class ForceMode {
  Force = 0,           // newtons, spread over the step, divided by mass
  Impulse = 1,         // newton-seconds, applied at once, divided by mass
  VelocityChange = 2,  // metres per second, applied at once, mass ignored
  Acceleration = 5,    // metres per second squared, spread over the step, mass ignored
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Axes a rigid body may not move or turn along (world axes), combinable with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// How the friction or bounciness of two touching colliders is combined. When the two differ, the
// later one in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// One hit of a ray or shape cast.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The rigid body the collider is attached to (null for static colliders).
  Rigidbody* rigidbody = nullptr;
  // The transform of the rigid body when there is one, else of the collider.
  Transform* transform = nullptr;
  // The triangle hit on a mesh or terrain collider, else -1.
  int triangleIndex = -1;
  bool isTerrain = false;
};

// One point of contact, seen from the object that receives the callback.
struct ContactPoint {
  Vector3 point;
  // Points away from the other collider, towards this one.
  Vector3 normal;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  // Negative when the colliders overlap.
  float separation = 0.0f;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;
  // Total impulse the solver applied at the contact during the step, as seen by this object.
  Vector3 impulse;
  // Velocity of the other body relative to this one, before the step that made the contact.
  Vector3 relativeVelocity;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace fp
