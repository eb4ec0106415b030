#include "player/first_person_camera_look.h"

#include <cmath>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/player_fp_parent.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {

bool CameraEnabled(const Component& c) {
  const Camera* cam = c.GetComponent<Camera>();
  return cam && cam->isActiveAndEnabled();
}

Vehicle* VehicleAbove(const Component& c) { return c.GetComponentInParent<Vehicle>(); }

// The vehicle's acceleration since the last frame, from its velocity.
Vector3 Acceleration(Vehicle* v, Vector3& lastVelocity) {
  if (!v) return Vector3::zero();
  const Vector3 now = v->Velocity();
  const float dt = Time::deltaTime();
  const Vector3 a = dt > 0.0f ? (now - lastVelocity) / dt : Vector3::zero();
  lastVelocity = now;
  return a;
}

}  // namespace

void FirstPersonCameraLook::Awake() {
  restPosition = transform()->localPosition();
  const Vector3 limit = Vector3::one() * maxHeadBobOffset;
  spring = Spring(50.0f, 5.0f, -limit, limit, 2);
}

void FirstPersonCameraLook::LateUpdate() {
  if (!CameraEnabled(*this)) return;
  spring.AddVelocity(Acceleration(VehicleAbove(*this), lastVelocity) * Time::deltaTime() * -0.05f);
  spring.Update();
  FpsActorController* player = FpsActorController::instance.get();
  if (!player || !player->fpCamera) return;
  const Quaternion q = player->fpCamera->transform()->rotation();
  Transform* t = transform();
  t->SetLocalPosition(restPosition + (Quaternion::Inverse(q) * spring.position) * headBobPositionWeight);
  Vector3 kick;
  if (PlayerFpParent* rig = player->fpParent.get()) kick = rig->GetKickLocalEuler();
  t->SetRotation(q * Quaternion::Euler(kick * headBobRecoilKickWeight));
}

}  // namespace fp
