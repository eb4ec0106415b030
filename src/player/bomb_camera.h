#pragma once
#include "core/mean_filter.h"
#include "core/spring.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Weapon;

// A bomber's sight: looks at the point a bomb released now would hit.
class BombCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weapon", weapon);
    v("lockTargetWhenAiming", lockTargetWhenAiming);
  }
  void LateUpdate() override;
  // Seconds a bomb with start velocity u falls through height h under gravity g (g's y, negative).
  static float FallTime(const Vector3& u, float h, float g);
  // The point the bomb meets, from the camera position p.
  static Vector3 Target(const Vector3& p, const Vector3& u, float h, float g);

  Ref<Weapon> weapon;
  bool lockTargetWhenAiming = true;
  MeanFilter heightFilter{32};
};

}  // namespace fp
