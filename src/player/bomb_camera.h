#pragma once
// Camera components placed on vehicle seats: the third-person and first-person seat looks that
// bob on a spring with the vehicle's acceleration, the bomb sight that looks where a released bomb
// lands, the vehicle field of view from the options, and the far plane that follows the scenery.
// Each seat camera works only while its camera is enabled, after all per-frame updates.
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
