/*
 * Places the camera from the player's facing and a stored offset, then adds a spring bob fed by
 * the vehicle's acceleration.
 */
#include "player/third_person_camera_look.h"

#include <cmath>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/vehicle_camera_helpers.h"
#include "vehicles/vehicle.h"

namespace fp {

using namespace vehicle_camera;

void ThirdPersonCameraLook::Awake() {
  Transform* t = transform();
  Transform* parent = t->parent();
  const Vector3 worldOffset = parent ? t->position() - parent->position() : t->position();
  // The offset is stored in the camera's own axes so LateUpdate can turn it with the new rotation.
  offset = Quaternion::Inverse(t->rotation()) * worldOffset;
  bobScale = 0.05f * offset.magnitude();
  // The bob grows with distance: an offset 4 long gives bobScale 0.2 and spring limits of 1 per
  // axis.
  const Vector3 limit = Vector3::one() * (5.0f * bobScale);
  spring = Spring(20.0f, 5.0f, -limit, limit, 1);
}

void ThirdPersonCameraLook::LateUpdate() {
  if (!CameraEnabled(*this)) return;
  // Acceleration times frame time is a change of velocity, which keeps the push independent of
  // frame rate.
  spring.AddVelocity(Acceleration(VehicleAbove(*this), lastVelocity) * Time::deltaTime());
  spring.Update();
  FpsActorController* player = FpsActorController::instance.get();
  Transform* t = transform();
  Transform* parent = t->parent();
  const Vector3 up = useWorldUpDirection || !parent ? Vector3::up() : parent->up();
  const Vector3 facing = player ? player->FacingDirection() : t->forward();
  const Quaternion r = Quaternion::LookRotation(facing, up);
  t->SetRotation(r);
  const Vector3 base = parent ? parent->position() : Vector3::zero();
  t->SetPosition(base + r * offset + spring.position * positionBobWeight * bobScale);
}

}  // namespace fp
