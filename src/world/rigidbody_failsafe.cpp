#include "world/rigidbody_failsafe.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/runtime/log.h"

namespace fp {

void RigidbodyFailsafe::FixedUpdate() { Check(); }

bool RigidbodyFailsafe::Check() {
  Transform* t = transform();
  if (!t) return false;
  Vector3 p = t->position();
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) return false;
  Log::Warning("Rigidbody failsafe triggered on " + gameObject()->name());
  for (Transform* each : GetComponentsInChildren<Transform>(true))
    each->SetPositionAndRotation(Vector3(0.0f, 10.0f, 0.0f), Quaternion::identity());
  return true;
}

}  // namespace fp
