#pragma once
// The yaw alone of a rotation's Euler angles, for code that reads a heading every frame.
#include "engine/math/quaternion.h"

namespace fp {

// q.eulerAngles().y, bit for bit, without working out the other two angles.
float EulerYaw(const Quaternion& q);

}  // namespace fp
