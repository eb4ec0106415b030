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

// The yaw of a look along `direction` (with the world's up): EulerYaw(LookRotation(direction)).
inline float LookYawOf(const Vector3& direction) { return EulerYaw(Quaternion::LookRotation(direction)); }

// Yaw(input) for the last input asked about, kept with the input's bits: a heading read again for
// an input that has not changed since (a body standing still, a facing that the body's turn and
// the minimap marker both read in a frame) costs a comparison, and gives the very same float.
template <class Input, float (*Yaw)(const Input&)>
class KeptYaw {
 public:
  float operator()(const Input& input) {
    const Bits bits = std::bit_cast<Bits>(input);
    if (!known_ || bits != bits_) {
      yaw_ = Yaw(input);
      bits_ = bits;
      known_ = true;
    }
    return yaw_;
  }

 private:
  static_assert(sizeof(Input) % sizeof(uint32_t) == 0);
  using Bits = std::array<uint32_t, sizeof(Input) / sizeof(uint32_t)>;
  Bits bits_{};
  float yaw_ = 0.0f;
  bool known_ = false;
};

using RotationYawCache = KeptYaw<Quaternion, &EulerYaw>;
using LookYawCache = KeptYaw<Vector3, &LookYawOf>;

}  // namespace fp
