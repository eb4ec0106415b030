/*
 * Gives a vehicle camera the player's view rotation, with a spring bob and recoil kick on top.
 * Each late update feeds the vehicle's acceleration to the spring, then offsets the camera from
 * its rest position and sets its rotation.
 */
#include "player/first_person_camera_look.h"

#include <cmath>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/vehicle_camera_helpers.h"
#include "player/player_fp_parent.h"
#include "vehicles/vehicle.h"

namespace fp {

using namespace vehicle_camera;

void FirstPersonCameraLook::Awake() {
  restPosition = transform()->localPosition();
  // The limit is the same on each axis: 0.3 either way by default.
  const Vector3 limit = Vector3::one() * maxHeadBobOffset;
  spring = Spring(50.0f, 5.0f, -limit, limit, 2);
}

void FirstPersonCameraLook::LateUpdate() {
  if (!CameraEnabled(*this)) return;
  // The negative factor throws the head against the acceleration: 10 over 0.02 s adds -0.01 to the
  // spring's velocity.
  spring.AddVelocity(Acceleration(VehicleAbove(*this), lastVelocity) * Time::deltaTime() * -0.05f);
  spring.Update();
  FpsActorController* player = FpsActorController::instance.get();
  if (!player || !player->fpCamera) return;
  const Quaternion q = player->fpCamera->transform()->rotation();
  Transform* t = transform();
  // The inverse rotation turns the spring's offset into the view's own axes before it is weighted.
  t->SetLocalPosition(restPosition + (Quaternion::Inverse(q) * spring.position) * headBobPositionWeight);
  Vector3 kick;
  if (PlayerFpParent* rig = player->fpParent.get()) kick = rig->GetKickLocalEuler();
  t->SetRotation(q * Quaternion::Euler(kick * headBobRecoilKickWeight));
}

}  // namespace fp
