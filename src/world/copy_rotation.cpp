#include "world/copy_rotation.h"

#include <exception>

#include "core/extensions.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "vehicles/seat.h"

namespace fp {

// ---- CopyRotation

void CopyRotation::LateUpdate() {
  if (Transform* t = target.get()) transform()->SetRotation(t->rotation());
}

}  // namespace fp
