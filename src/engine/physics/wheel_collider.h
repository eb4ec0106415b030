#pragma once
// A wheel: a ray-cast suspension under its object plus tyre friction, applied as forces to the
// rigid body it is attached to in each physics step.
#include "engine/physics/collider.h"

namespace fp {

// Tyre grip against slip: rises from 0 to extremumValue at extremumSlip, then eases to
// asymptoteValue at asymptoteSlip and stays there; scaled by stiffness.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  float Evaluate(float slip) const;
};


struct WheelHit {
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  float force = 0.0f;  // suspension force, newtons
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
  Collider* collider = nullptr;
};

struct SuspensionSpring {
  float spring = 35000.0f;
  float damper = 4500.0f;
  // 0 = fully extended, 1 = fully compressed.
  float targetPosition = 0.5f;
};

template <class V>
void FpReflect(V& v, WheelFrictionCurve& x) {
  v("extremumSlip", x.extremumSlip);
  v("extremumValue", x.extremumValue);
  v("asymptoteSlip", x.asymptoteSlip);
  v("asymptoteValue", x.asymptoteValue);
  v("stiffness", x.stiffness);
}
template <class V>
void FpReflect(V& v, SuspensionSpring& x) {
  v("spring", x.spring);
  v("damper", x.damper);
  v("targetPosition", x.targetPosition);
}

class WheelCollider : public Collider {
 public:
  WheelCollider();
  WheelCollider(const WheelCollider&) = default;
  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("radius", radius);
    v("mass", mass);
    v("suspensionDistance", suspensionDistance);
    v("forceAppPointDistance", forceAppPointDistance);
    v("suspensionSpring", suspensionSpring);
    v("forwardFriction", forwardFriction);
    v("sidewaysFriction", sidewaysFriction);
    v("wheelDampingRate", wheelDampingRate);
    v("motorTorque", motorTorque);
    v("brakeTorque", brakeTorque);
    v("steerAngle", steerAngle);
  }

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }
  float radius = 0.5f;
  float mass = 20.0f;
  float suspensionDistance = 0.3f;
  float forceAppPointDistance = 0.0f;
  SuspensionSpring suspensionSpring;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction;
  float wheelDampingRate = 0.25f;
  // Newton-metres; positive drives forward.
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;
  // Degrees about the object's up axis.
  float steerAngle = 0.0f;

  float rpm() const;
  bool isGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel's centre and rotation (steer and spin included) in the world.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

  bool HasShape() const override { return false; }
  void BuildShape(physics_detail::ShapeBuilder& out) const override;
  void OnEnable() override;
  void OnDisable() override;

  // Run by the physics step before the simulation advances: first PrepareStepInternal on every
  // wheel (it finds the wheel's body once for the step), then FixedStepInternal on each.
  void PrepareStepInternal() { stepBody_ = attachedRigidbody(); }
  void FixedStepInternal(float dt);

 private:
  Vector3 center_;
  float angularVelocity_ = 0.0f;  // radians per second about the axle
  float spinAngle_ = 0.0f;        // degrees
  float compression_ = 0.0f;      // metres the suspension is pushed in
  float lastCompression_ = 0.0f;
  bool grounded_ = false;
  WheelHit hit_;
  Ref<Collider> hitCollider_;
  Rigidbody* stepBody_ = nullptr;  // the body found for the current step
};

}  // namespace fp
