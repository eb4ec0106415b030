/*
 * Works out the rotation to hand to a joint's drive by expressing the difference between start and
 * target in the joint's own frame. The form taking axes builds that frame and its inverse, then
 * calls the form taking quaternions, so both share one formula.
 */
#include "core/configurable_joint_extensions.h"

namespace fp {

Quaternion ConfigurableJointExtensions::ComputeTargetRotation(const Vector3& axis, const Vector3& secondaryAxis,
                                                              const Quaternion& target, const Quaternion& start,
                                                              JointRotationSpace space) {
  const Quaternion j = JointFrame(axis, secondaryAxis);
  return ComputeTargetRotation(j, Quaternion::Inverse(j), target, start, space);
}

Quaternion ConfigurableJointExtensions::JointFrame(const Vector3& axis, const Vector3& secondaryAxis) {
  // The axis is kept and up is rebuilt from it, so secondaryAxis need not be exactly
  // perpendicular, but it must not be parallel or the cross product is zero. Axis (1,0,0) with
  // secondary (0,1,0) gives forward (0,0,1) and up (0,1,0), the identity.
  Vector3 right = axis;
  Vector3 forward = Vector3::Cross(right, secondaryAxis).normalized();
  Vector3 up = Vector3::Cross(forward, right).normalized();
  return Quaternion::LookRotation(forward, up);
}

Quaternion ConfigurableJointExtensions::ComputeTargetRotation(const Quaternion& frame, const Quaternion& inverseFrame,
                                                              const Quaternion& target, const Quaternion& start,
                                                              JointRotationSpace space) {
  // The two spaces differ only in the order of the product, which matters because quaternions do
  // not commute. When target equals start, both orders give the identity.
  Quaternion m = space == JointRotationSpace::Local ? Quaternion::Inverse(target) * start
                                                    : start * Quaternion::Inverse(target);
  return inverseFrame * m * frame;
}

}  // namespace fp
