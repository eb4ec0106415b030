#include "core/configurable_joint_extensions.h"

namespace fp {

Quaternion ConfigurableJointExtensions::ComputeTargetRotation(const Vector3& axis, const Vector3& secondaryAxis,
                                                              const Quaternion& target, const Quaternion& start,
                                                              JointRotationSpace space) {
  Vector3 right = axis;
  Vector3 forward = Vector3::Cross(right, secondaryAxis).normalized();
  Vector3 up = Vector3::Cross(forward, right).normalized();
  Quaternion j = Quaternion::LookRotation(forward, up);
  Quaternion m = space == JointRotationSpace::Local ? Quaternion::Inverse(target) * start
                                                    : start * Quaternion::Inverse(target);
  return Quaternion::Inverse(j) * m * j;
}

}  // namespace fp
