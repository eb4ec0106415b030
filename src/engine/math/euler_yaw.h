#pragma once
// The yaw alone of a rotation's Euler angles, for code that reads a heading every frame.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace fp {

// q.eulerAngles().y, bit for bit, without working out the other two angles.
float EulerYaw(const Quaternion& q);

// EulerYaw(q) for the last rotation asked about, kept with its bits: a heading read again for a
// rotation that has not changed since (a body standing still) costs a comparison, and gives the
// very same float.
class RotationYawCache {
 public:
  float operator()(const Quaternion& q) {
    const Key key{std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
                  std::bit_cast<uint32_t>(q.w)};
    if (!known_ || key != key_) {
      yaw_ = EulerYaw(q);
      key_ = key;
      known_ = true;
    }
    return yaw_;
  }

 private:
  using Key = std::array<uint32_t, 4>;
  Key key_{};
  float yaw_ = 0.0f;
  bool known_ = false;
};

// EulerYaw(Quaternion::LookRotation(direction)) (with the world's up) for the last direction
// asked about, kept with its bits: several readers of one facing in a frame work it out once.
class LookYawCache {
 public:
  float operator()(const Vector3& direction) {
    const Key key{std::bit_cast<uint32_t>(direction.x), std::bit_cast<uint32_t>(direction.y),
                  std::bit_cast<uint32_t>(direction.z)};
    if (!known_ || key != key_) {
      yaw_ = EulerYaw(Quaternion::LookRotation(direction));
      key_ = key;
      known_ = true;
    }
    return yaw_;
  }

 private:
  using Key = std::array<uint32_t, 3>;
  Key key_{};
  float yaw_ = 0.0f;
  bool known_ = false;
};

}  // namespace fp
