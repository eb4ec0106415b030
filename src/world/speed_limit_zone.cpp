/*
 * Lists the zone with the actor manager after a short delay and answers whether a point lies in
 * it.
 */
#include "world/speed_limit_zone.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "engine/object/transform.h"

namespace fp {

void SpeedLimitZone::Awake() {
  // Named here because Start invokes it by this string.
  RegisterInvokable("Register", [this] { ActorManager::RegisterSpeedLimitZone(this); });
}

void SpeedLimitZone::Start() { Invoke("Register", REGISTER_DELAY); }

bool SpeedLimitZone::IsInside(const Vector3& point) const {
  const Vector3 local = transform()->InverseTransformPoint(point);
  return std::abs(local.x) < 0.5f && std::abs(local.y) < 0.5f && std::abs(local.z) < 0.5f;
}

}  // namespace fp
