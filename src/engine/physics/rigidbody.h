#pragma once
// A rigid body: moves the object it is on (and the colliders of that object and its children)
// under forces, gravity and contacts. Kinematic bodies follow their transform or MovePosition.
#include <memory>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/physics_types.h"

namespace fp {

namespace physics_detail {
struct BodyState;
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "mass", mass_, [this](float m) { SetMass(m); });
    ReflectProperty(v, "drag", drag_, [this](float d) { SetDrag(d); });
    ReflectProperty(v, "angularDrag", angularDrag_, [this](float d) { SetAngularDrag(d); });
    ReflectProperty(v, "useGravity", useGravity_, [this](bool g) { SetUseGravity(g); });
    ReflectProperty(v, "isKinematic", isKinematic_, [this](bool k) { SetIsKinematic(k); });
    ReflectProperty(v, "detectCollisions", detectCollisions_, [this](bool d) { SetDetectCollisions(d); });
    ReflectProperty(v, "constraints", constraints_, [this](RigidbodyConstraints c) { SetConstraints(c); });
    ReflectProperty(v, "maxAngularVelocity", maxAngularVelocity_, [this](float w) { SetMaxAngularVelocity(w); });
    ReflectProperty(v, "maxDepenetrationVelocity", maxDepenetrationVelocity_,
                    [this](float x) { SetMaxDepenetrationVelocity(x); });
    ReflectProperty(v, "sleepThreshold", sleepThreshold_, [this](float t) { SetSleepThreshold(t); });
    v("solverIterations", solverIterations);
  }

  float mass() const { return mass_; }
  void SetMass(float m);
  // Linear drag: each step the velocity is scaled by 1 / (1 + dt * drag).
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool k);
  bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool d);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Radians per second, world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // Radians per second; the angular speed is clamped to this after each step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w; }
  // Largest speed at which the body is pushed out of an overlap.
  float maxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
  void SetMaxDepenetrationVelocity(float v) { maxDepenetrationVelocity_ = v; }
  // How many times a step's constraint solver goes over the contacts and joints of the body's
  // island: an island takes the largest count among its bodies.
  int solverIterations = 6;

  // Centre of mass in the object's space; by default the volume-weighted centre of the colliders.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& c);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // Diagonal inertia tensor in the body's space; by default from the colliders and the mass.
  Vector3 inertiaTensor() const;
  void SetInertiaTensor(const Vector3& t);
  void ResetInertiaTensor();

  // The body's pose (the object's pose, read or set without waiting for the transform sync).
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Kinematic bodies reach these at the end of the next physics step, pushing what is in the way.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position` with a force falling off linearly to zero at `radius`,
  // applied at the body's nearest point, lifted by `upwardsModifier` metres.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);
  // Velocity of a world point moving with the body.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  // Wakes the body if it sleeps in the world now; unlike WakeUp it leaves an awake body's count
  // towards sleep alone and never builds the world.
  void WakeIfSleeping();
  // Mass-normalised kinetic energy (linear and angular: 0.5 |v|^2 + 0.5 w.(I w) / m) below which
  // the body may fall asleep, once it has stayed below it for 0.4 s.
  float sleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float t);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Implementation hooks.
  physics_detail::BodyState& state() const { return *state_; }
  // Pushes mass, gravity, constraints and sleep settings to the simulation body.
  void ApplySettingsInternal();

 private:
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.0f;
  float maxDepenetrationVelocity_ = 1e10f;
  float sleepThreshold_ = 0.005f;
  std::unique_ptr<physics_detail::BodyState> state_;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)

}  // namespace fp
