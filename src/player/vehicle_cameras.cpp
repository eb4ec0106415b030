/*
 * Drives the seat cameras, the bomb sight, the vehicle field of view and the far plane. The two
 * seat looks turn the vehicle's acceleration into spring motion in LateUpdate and add it to the
 * player's view, using offsets and limits stored in Awake. The bomb sight predicts a landing point
 * from height and start velocity and turns towards it. Each of these three does nothing while the
 * camera on its object is missing or disabled.
 */
#include "player/vehicle_cameras.h"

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
#include "player/player_fp_parent.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "world/water_level.h"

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
  // A zero frame time gives no acceleration instead of a division by zero.
  const Vector3 a = dt > 0.0f ? (now - lastVelocity) / dt : Vector3::zero();
  lastVelocity = now;
  return a;
}

}  // namespace

// ---- third-person look

void ThirdPersonCameraLook::Awake() {
  Transform* t = transform();
  Transform* parent = t->parent();
  const Vector3 worldOffset = parent ? t->position() - parent->position() : t->position();
  // The offset is stored in the camera's own axes, so LateUpdate can turn it with the player's
  // view. Bob and limits grow with distance: an offset 10 long gives bobScale 0.5 and spring
  // limits of 2.5 on each axis.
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

// ---- first-person look

void FirstPersonCameraLook::Awake() {
  restPosition = transform()->localPosition();
  const Vector3 limit = Vector3::one() * maxHeadBobOffset;
  spring = Spring(50.0f, 5.0f, -limit, limit, 2);
}

void FirstPersonCameraLook::LateUpdate() {
  if (!CameraEnabled(*this)) return;
  // The minus sign moves the head against the acceleration. The spring runs before the player
  // check, so it is updated even while there is no player camera.
  spring.AddVelocity(Acceleration(VehicleAbove(*this), lastVelocity) * Time::deltaTime() * -0.05f);
  spring.Update();
  FpsActorController* player = FpsActorController::instance.get();
  if (!player || !player->fpCamera) return;
  const Quaternion q = player->fpCamera->transform()->rotation();
  Transform* t = transform();
  // The spring works in world axes; the inverse rotation brings its displacement into the view's
  // axes before it is added to the local rest position.
  t->SetLocalPosition(restPosition + (Quaternion::Inverse(q) * spring.position) * headBobPositionWeight);
  Vector3 kick;
  if (PlayerFpParent* rig = player->fpParent.get()) kick = rig->GetKickLocalEuler();
  t->SetRotation(q * Quaternion::Euler(kick * headBobRecoilKickWeight));
}

// ---- bomb sight

float BombCamera::FallTime(const Vector3& u, float h, float g) {
  // The later root of u.y * t + g * t * t / 2 = -h. With u.y = 10, h = 100 and g = -10, c is -1
  // and the time is 1 + sqrt(21), about 5.6 s. Max keeps the square root real when no such time
  // exists, as for a point above the top of the arc.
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
    // Returning here leaves the rotation as it was, so the sight is not turned while the player
    // aims, and the height filter gets no new sample.
    if (lockTargetWhenAiming && aiming) return;
    Transform* t = transform();
    const Vector3 p = t->position();
    RaycastHit hit;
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

// ---- vehicle field of view

void VehicleFov::Apply() {
  if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = Options::GetSlider(OptionSlider::Id::VehicleFov);
}

// ---- far plane

float CameraAutoClippingPlanes::MeasureFarPlane(const Camera& camera) const {
  const float w = static_cast<float>(camera.pixelWidth());
  const float h = static_cast<float>(camera.pixelHeight());
  // Nine hand-picked points plus a 10 by 10 grid at 5%, 15% and so on up to 95% of each side: 109
  // rays per measurement.
  std::vector<Vector3> points = {{w / 2, h / 2, 0}, {0, 0, 0}, {w, 0, 0}, {0, h, 0}, {w, h, 0},
                                 {0, h / 2, 0},     {w, h / 2, 0}, {w / 4, h / 2, 0}, {w, 3 * h / 4, 0}};
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      points.push_back(Vector3(w * (0.05f + 0.1f * static_cast<float>(i)), h * (0.05f + 0.1f * static_cast<float>(j)), 0));
  float farthest = 0.0f;
  for (const Vector3& s : points) {
    RaycastHit hit;
    if (Physics::Raycast(camera.ScreenPointToRay(s), hit, maxDistance, clippingMask)) farthest = Mathf::Max(farthest, hit.distance);
  }
  return Mathf::Max(farthest, MIN_FAR_PLANE);
}

void CameraAutoClippingPlanes::Update() {
  // frame starts at 0, so the first update measures at once and then every fourth one does.
  if (frame++ % 4 != 0) return;
  if (Camera* cam = GetComponent<Camera>()) cam->farClipPlane = MeasureFarPlane(*cam);
}

}  // namespace fp
