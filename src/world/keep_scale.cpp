/*
 * Divides by the direct parent's local scale each LateUpdate, so multiplier 1 under a parent
 * scaled 2 gives 0.5; without a parent the multiplier applies unchanged.
 */
#include "world/keep_scale.h"

#include <exception>

#include "engine/object/transform.h"

namespace fp {

void KeepScale::LateUpdate() {
  Transform* parent = transform()->parent();
  const Vector3 p = parent ? parent->localScale() : Vector3::one();
  transform()->SetLocalScale(Vector3(scaleMultiplier.x / p.x, scaleMultiplier.y / p.y, scaleMultiplier.z / p.z));
}

}  // namespace fp
