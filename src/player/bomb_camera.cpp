/*
 * Turns a bomber's sight each frame toward the predicted impact point. LateUpdate measures and
 * filters the height, adds the muzzle's launch velocity to the vehicle's, and passes both to
 * Target, which uses FallTime; air drag is not modelled.
 */
#include "player/bomb_camera.h"

#include <cmath>
#include <vector>

#include "actors/actor.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/vehicle_camera_helpers.h"
#include "player/player_fp_parent.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "world/water_level.h"

namespace fp {

using namespace vehicle_camera;

// Takes the later root of -h = u.y * t + g * t * t / 2. With u.y 0, h 100 and g -10 that is
// sqrt(20), about 4.47 seconds. The clamp avoids NaN when the arc never reaches the height.
float BombCamera::FallTime(const Vector3& u, float h, float g) {
  const float c = u.y / g;
  return -c + std::sqrt(Mathf::Max(c * c - 2.0f * h / g, 0.0f));
}

Vector3 BombCamera::Target(const Vector3& p, const Vector3& u, float h, float g) {
  const float t = FallTime(u, h, g);
  return Vector3(p.x + t * u.x, p.y - h, p.z + t * u.z);
}

void BombCamera::LateUpdate() {
  if (!CameraEnabled(*this)) return;
  try {
    FpsActorController* player = FpsActorController::instance.get();
    const bool aiming = player && player->actor && player->actor->aiming;
    // Leaves before the height filter ticks, so no samples are added while the view is locked.
    if (lockTargetWhenAiming && aiming) return;
    Transform* t = transform();
    const Vector3 p = t->position();
    RaycastHit hit;
    // The ray follows the current view; without a hit within 1000 units the water level serves as
    // ground.
    float h = Physics::Raycast(p, t->forward(), hit, 1000.0f, 1) ? p.y - hit.point.y : p.y - WaterLevel::GetHeight();
    h = heightFilter.Tick(h);
    Vehicle* vehicle = VehicleAbove(*this);
    Vector3 u = vehicle ? vehicle->Velocity() : Vector3::zero();
    if (Weapon* w = weapon.get()) u += w->CurrentMuzzle()->forward() * w->projectileSpeed;
    const Vector3 target = Target(p, u, h, Physics::gravity().y);
    if ((target - p).sqrMagnitude() > 0.0001f)
      t->SetRotation(Quaternion::LookRotation(target - p, vehicle ? vehicle->transform()->up() : Vector3::up()));
  } catch (...) {
    // A sight that cannot measure this frame keeps its last view.
  }
}

}  // namespace fp
