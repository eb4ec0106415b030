/*
 * Copies one world rotation in LateUpdate, leaving position alone; without a target nothing
 * changes.
 */
#include "world/copy_rotation.h"

#include <exception>

#include "engine/object/transform.h"

namespace fp {

void CopyRotation::LateUpdate() {
  if (Transform* t = target.get()) transform()->SetRotation(t->rotation());
}

}  // namespace fp
