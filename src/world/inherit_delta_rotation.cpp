/*
 * Combines the target's current local angles with the angles saved in Start, and sends failures to
 * the mod manager's handler.
 */
#include "world/inherit_delta_rotation.h"

#include <exception>

#include "engine/object/transform.h"
#include "mods/mod_manager.h"

namespace fp {

void InheritDeltaRotation::Start() { startLocalEuler = transform()->localEulerAngles(); }

void InheritDeltaRotation::LateUpdate() {
  try {
    Transform* t = target.get();
    if (!t) throw std::runtime_error("InheritDeltaRotation on " + gameObject()->name() + " has no target");
    // The target's whole angle counts, not its change since Start: target 40, multiplier 0.5 and
    // own start 10 give 30.
    transform()->SetLocalEulerAngles(Vector3::Scale(t->localEulerAngles(), multiplier) + startLocalEuler);
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

}  // namespace fp
