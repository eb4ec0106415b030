/*
 * Overwrites only the world y in LateUpdate; x and z keep whatever movement Update gave them.
 */
#include "world/force_height.h"

#include <cmath>

namespace fp {

void ForceHeight::LateUpdate() {
  Vector3 p = transform()->position();
  p.y = height;
  transform()->SetPosition(p);
}

}  // namespace fp
