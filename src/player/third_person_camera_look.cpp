#include "player/third_person_camera_look.h"

#include <cmath>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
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

void ThirdPersonCameraLook::Awake() {
  Transform* t = transform();
  Transform* parent = t->parent();
  const Vector3 worldOffset = parent ? t->position() - parent->position() : t->position();
  offset = Quaternion::Inverse(t->rotation()) * worldOffset;
  bobScale = 0.05f * offset.magnitude();
  const Vector3 limit = Vector3::one() * (5.0f * bobScale);
  spring = Spring(20.0f, 5.0f, -limit, limit, 1);
}

void ThirdPersonCameraLook::LateUpdate() {
  if (!CameraEnabled(*this)) return;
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
