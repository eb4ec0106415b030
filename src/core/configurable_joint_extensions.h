#pragma once
// Drives a configurable physics joint towards a target rotation. The joint type belongs to the
// physics service; these templates need only its axis, secondaryAxis, configuredInWorldSpace and
// a writable targetRotation.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/runtime/log.h"

namespace fp {

enum class JointRotationSpace { Local, World };

class ConfigurableJointExtensions {
 public:
  // The drive target for a joint with the given axes, target and start rotations.
  static Quaternion ComputeTargetRotation(const Vector3& axis, const Vector3& secondaryAxis, const Quaternion& target,
                                          const Quaternion& start, JointRotationSpace space);
  // The rotation of a joint's frame (axis as right, secondaryAxis as up): it only changes with the
  // axes, so a caller driving the same joint every step works it out once.
  static Quaternion JointFrame(const Vector3& axis, const Vector3& secondaryAxis);
  // The drive target for a joint whose frame is `frame` (from JointFrame) and `inverseFrame` its
  // inverse; the same value as the form taking the axes.
  static Quaternion ComputeTargetRotation(const Quaternion& frame, const Quaternion& inverseFrame,
                                          const Quaternion& target, const Quaternion& start, JointRotationSpace space);

  template <class Joint>
  static void SetTargetRotationLocal(Joint& joint, const Quaternion& targetLocal, const Quaternion& startLocal) {
    if (joint.configuredInWorldSpace)
      Log::Error(
          "SetTargetRotationLocal should not be used with joints that are configured in world space. For world space "
          "joints, use SetTargetRotation.");
    ApplyTargetRotation(joint, targetLocal, startLocal, JointRotationSpace::Local);
  }

  template <class Joint>
  static void SetTargetRotation(Joint& joint, const Quaternion& targetWorld, const Quaternion& startWorld) {
    if (!joint.configuredInWorldSpace)
      Log::Error(
          "SetTargetRotation must be used with joints that are configured in world space. For local space joints, use "
          "SetTargetRotationLocal.");
    ApplyTargetRotation(joint, targetWorld, startWorld, JointRotationSpace::World);
  }

  template <class Joint>
  static void ApplyTargetRotation(Joint& joint, const Quaternion& target, const Quaternion& start,
                                  JointRotationSpace space) {
    joint.targetRotation = ComputeTargetRotation(joint.axis, joint.secondaryAxis, target, start, space);
  }
};

}  // namespace fp
