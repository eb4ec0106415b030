#pragma once
// Joints between a rigid body (on the joint's object) and a connected body, or the world when
// there is none. Anchors and axes are in the joint object's space; the joint holds the pose the
// two bodies had when it was created. A joint whose force or torque exceeds its break limit is
// destroyed.
#include <limits>
#include <memory>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/rigidbody.h"

namespace fp {

class Joint;
namespace physics_detail {
struct JointState;
}  // namespace physics_detail

struct JointLimits {
  float min = 0.0f;  // degrees
  float max = 0.0f;
  float bounciness = 0.0f;
};
struct JointSpring {
  float spring = 0.0f;
  float damper = 0.0f;
  float targetPosition = 0.0f;  // degrees
};
struct JointMotor {
  float targetVelocity = 0.0f;  // degrees per second
  float force = 0.0f;
  bool freeSpin = false;
};
struct SoftJointLimit {
  float limit = 0.0f;  // degrees (angular) or metres (linear)
  float bounciness = 0.0f;
  float contactDistance = 0.0f;
};
struct JointDrive {
  float positionSpring = 0.0f;
  float positionDamper = 0.0f;
  float maximumForce = std::numeric_limits<float>::max();
};
template <class V>
void FpReflect(V& v, JointLimits& x) {
  v("min", x.min);
  v("max", x.max);
  v("bounciness", x.bounciness);
}
template <class V>
void FpReflect(V& v, JointSpring& x) {
  v("spring", x.spring);
  v("damper", x.damper);
  v("targetPosition", x.targetPosition);
}
template <class V>
void FpReflect(V& v, JointMotor& x) {
  v("targetVelocity", x.targetVelocity);
  v("force", x.force);
  v("freeSpin", x.freeSpin);
}
template <class V>
void FpReflect(V& v, SoftJointLimit& x) {
  v("limit", x.limit);
  v("bounciness", x.bounciness);
  v("contactDistance", x.contactDistance);
}
template <class V>
void FpReflect(V& v, JointDrive& x) {
  v("positionSpring", x.positionSpring);
  v("positionDamper", x.positionDamper);
  v("maximumForce", x.maximumForce);
}

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
enum class RotationDriveMode { XYAndZ = 0, Slerp = 1 };

class Joint : public Component {
 public:
  Joint();
  Joint(const Joint& other);
  ~Joint() override;

  template <class V>
  void Reflect(V& v) {
    // A plain field, not a property: a template's reference is resolved after the visit has
    // ended, so it must land in the joint itself; the joint is rebuilt before its next step.
    v("connectedBody", connectedBody_);
    MarkDirty();
    ReflectProperty(v, "anchor", anchor_, [this](const Vector3& a) { SetAnchor(a); });
    ReflectProperty(v, "axis", axis_, [this](const Vector3& a) { SetAxis(a); });
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    v("breakForce", breakForce);
    v("breakTorque", breakTorque);
    v("enableCollision", enableCollision);
  }

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(const Vector3& a);
  // The primary axis of the joint in the object's space.
  Vector3 axis() const { return axis_; }
  void SetAxis(const Vector3& a);
  bool autoConfigureConnectedAnchor = true;
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();
  bool enableCollision = false;
  // Force and torque the joint applied in the last step.
  Vector3 currentForce() const;
  Vector3 currentTorque() const;
  bool isBroken() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Implementation hooks run by the physics step.
  void PreStepInternal(float dt);
  void PostStepInternal(float dt);
  physics_detail::JointState& state() const { return *state_; }

 protected:

  // The joint must be made again before the next step (an axis or body changed).
  void MarkDirty();
  // Builds the backend constraint; frames are given in the two bodies' simulation spaces.
  virtual void Build(physics_detail::JointState& s) = 0;
  // Forces the joint adds itself each step (springs and drives).
  virtual void ApplyDrives(physics_detail::JointState&, float) {}
  // The world rotation of the joint frame fixed to the connected body (or the world).
  Quaternion ConnectedFrameRotation() const;
  Quaternion OwnFrameRotation() const;
  // The joint frame (primary axis, secondary axis) in the object's space.
  virtual Vector3 SecondaryAxisLocal() const;

 private:
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 axis_ = Vector3::right();
  std::unique_ptr<physics_detail::JointState> state_;
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
 public:
  FixedJoint() = default;
  FixedJoint(const FixedJoint&) = default;
  template <class V>
  void Reflect(V& v) {
    Joint::Reflect(v);
  }

 protected:
  void Build(physics_detail::JointState& s) override;
};

// Turns about `axis` through the anchor, with optional limits, spring and motor.
class HingeJoint : public Joint {
 public:
  HingeJoint() = default;
  HingeJoint(const HingeJoint&) = default;
  template <class V>
  void Reflect(V& v) {
    Joint::Reflect(v);
    ReflectProperty(v, "useLimits", useLimits_, [this](bool u) { SetUseLimits(u); });
    ReflectProperty(v, "limits", limits_, [this](const JointLimits& l) { SetLimits(l); });
    v("useSpring", useSpring);
    v("spring", spring);
    v("useMotor", useMotor);
    v("motor", motor);
  }
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool u) { useLimits_ = u; MarkDirty(); }
  JointLimits limits() const { return limits_; }
  void SetLimits(const JointLimits& l) { limits_ = l; MarkDirty(); }
  bool useSpring = false;
  JointSpring spring;
  bool useMotor = false;
  JointMotor motor;
  // Current angle (degrees) and speed (degrees per second) about the axis.
  float angle() const;
  float velocity() const;

 protected:
  void Build(physics_detail::JointState& s) override;
  void ApplyDrives(physics_detail::JointState& s, float dt) override;

 private:
  bool useLimits_ = false;
  JointLimits limits_;
};

// Pulls the anchors together when they are further apart than maxDistance (or closer than
// minDistance) with a damped spring.
class SpringJoint : public Joint {
 public:
  SpringJoint() = default;
  SpringJoint(const SpringJoint&) = default;
  template <class V>
  void Reflect(V& v) {
    Joint::Reflect(v);
    v("spring", spring);
    v("damper", damper);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("tolerance", tolerance);
    v("connectedAnchor", connectedAnchor);
    MarkDirty();
  }
  float spring = 10.0f;
  float damper = 0.2f;
  float minDistance = 0.0f;
  float maxDistance = 0.0f;
  float tolerance = 0.025f;
  Vector3 connectedAnchor;  // in the connected body's space (world space without one)

 protected:
  void Build(physics_detail::JointState& s) override;
  void ApplyDrives(physics_detail::JointState& s, float dt) override;
};

// A joint whose six degrees of freedom are each locked, limited or free, with a rotation drive
// towards targetRotation (the joint frame's rotation relative to where it started, inverted).
class ConfigurableJoint : public Joint {
 public:
  ConfigurableJoint() = default;
  ConfigurableJoint(const ConfigurableJoint&) = default;
  template <class V>
  void Reflect(V& v) {
    Joint::Reflect(v);
    ReflectProperty(v, "secondaryAxis", secondaryAxis_, [this](const Vector3& a) { SetSecondaryAxis(a); });
    v("configuredInWorldSpace", configuredInWorldSpace);
    v("xMotion", xMotion);
    v("yMotion", yMotion);
    v("zMotion", zMotion);
    v("angularXMotion", angularXMotion);
    v("angularYMotion", angularYMotion);
    v("angularZMotion", angularZMotion);
    v("linearLimit", linearLimit);
    v("lowAngularXLimit", lowAngularXLimit);
    v("highAngularXLimit", highAngularXLimit);
    v("angularYLimit", angularYLimit);
    v("angularZLimit", angularZLimit);
    v("targetRotation", targetRotation);
    v("rotationDriveMode", rotationDriveMode);
    v("slerpDrive", slerpDrive);
    v("angularXDrive", angularXDrive);
    v("angularYZDrive", angularYZDrive);
    MarkDirty();
  }
  Vector3 secondaryAxis() const { return secondaryAxis_; }
  void SetSecondaryAxis(const Vector3& a) { secondaryAxis_ = a; MarkDirty(); }
  // When set, axis and secondaryAxis are world directions.
  bool configuredInWorldSpace = false;
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
  SoftJointLimit lowAngularXLimit;
  SoftJointLimit highAngularXLimit;
  SoftJointLimit angularYLimit;
  SoftJointLimit angularZLimit;
  Quaternion targetRotation = Quaternion::identity();
  RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
  JointDrive slerpDrive;
  JointDrive angularXDrive;
  JointDrive angularYZDrive;
  // The rotation drive is solved by the constraint solver together with the contacts and limits,
  // instead of pushing the bodies before each step: a driven body held by the ground can then come
  // to rest (and fall asleep) short of its target.
  bool driveInSolver = false;
  // Call after changing motions or limits so the constraint is rebuilt.
  void ApplyLimits() { MarkDirty(); }

 protected:
  void Build(physics_detail::JointState& s) override;
  void ApplyDrives(physics_detail::JointState& s, float dt) override;
  Vector3 SecondaryAxisLocal() const override;

 private:
  Vector3 secondaryAxis_ = Vector3::up();
  // The target the drive last acted on: a new target wakes bodies at rest, an unchanged one not.
  Quaternion drivenTarget_ = Quaternion::identity();
};


// Member names for documents and the editor.
FP_REFLECT_ENUM(ConfigurableJointMotion, Locked, Limited, Free)
FP_REFLECT_ENUM(RotationDriveMode, XYAndZ, Slerp)

}  // namespace fp
