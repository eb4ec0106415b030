/*
 * Simulates one suspension wheel by ray cast and animates its model. Awake stores the ray in
 * vehicle space and Start adds the wheel to the vehicle's list; UpdateWheel then refreshes
 * contact, load and acceleration from the vehicle's cached matrices, which must be current. Update
 * handles only the visible spin and steering.
 */
#include "vehicles/car_wheel.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"
#include "vehicles/vehicle.h"

namespace fp {

void CarWheel::Awake() {
  vehicle = GetComponentInParent<Vehicle>(true);
  Transform* own = transform();
  const Matrix4x4 toVehicle = vehicle ? vehicle->transform()->worldToLocalMatrix() : Matrix4x4::identity();
  // The ray is fixed in vehicle space here because UpdateWheel moves this transform; a ray taken
  // from the moving wheel would shift with it.
  rayOrigin = toVehicle.MultiplyPoint3x4(own->position()) + Vector3(0.0f, suspensionHeight, 0.0f);
  rayDirection = toVehicle.MultiplyVector(own->rotation() * Vector3::down());
  restPosition = own->localPosition() + Vector3(0.0f, suspensionHeight, 0.0f);
}

void CarWheel::Start() {
  if (Vehicle* v = vehicle.get()) v->wheels.emplace_back(this);
}

void CarWheel::UpdateWheel() {
  Vehicle* v = vehicle.get();
  if (!v) return;
  Rigidbody* body = v->rigidbody.get();
  // A sleeping body keeps the contact, load and acceleration of its last step, and no ray is cast.
  if (body && body->IsSleeping()) return;
  const Matrix4x4& m = v->cachedLocalToWorldMatrix;
  const Vector3 down = m.MultiplyVector(rayDirection).normalized();
  const Vector3 origin = m.MultiplyPoint3x4(rayOrigin);
  const float length = suspensionHeight + wheelRadius;
  RaycastHit hit;
  isTouchingGround = Physics::Raycast(origin, down, hit, length, GROUND_MASK);
  if (!isTouchingGround) {
    suspensionLoad = 0.0f;
    return;
  }
  // With height 0.5 and radius 0.3, a hit at 0.8 puts the wheel back at its initial position,
  // while a hit at 0.4 raises it by 0.4.
  transform()->SetLocalPosition(restPosition - Vector3(0.0f, hit.distance - wheelRadius, 0.0f));
  // Runs from 0 at full extension towards 1 as the ray shortens: a hit at 0.4 of 0.8 gives 0.5.
  suspensionLoad = 1.0f - hit.distance / length;
  Vector3 pointVelocity;
  if (body)
    pointVelocity = Vector3::Cross(body->angularVelocity(), origin - body->worldCenterOfMass()) + body->velocity();
  // With the defaults, a 0.02 s step, load 0.5 and vy -1, the spring gives 10 and the damper 2, so
  // the result is 6 upwards.
  const float vy = v->cachedWorldToLocalMatrix.MultiplyVector(pointVelocity).y;
  // A spring pushing up in proportion to the compression, and a damper against the wheel's
  // vertical motion.
  acceleration = (down * (suspensionDrag * vy * Time::fixedDeltaTime()) - down * suspensionAcceleration) * suspensionLoad;
  touchGroundWorldPoint = hit.point;
}

void CarWheel::Update() {
  Transform* model = wheelModel.get();
  Vehicle* v = vehicle.get();
  if (!model || !v) return;
  if (rotate) {
    float speed = v->localVelocity.z;
    if (Transform* sample = speedSampleTransform.get()) {
      Rigidbody* body = v->rigidbody.get();
      const Vector3 at = body ? body->GetPointVelocity(sample->position()) : Vector3();
      speed = Vector3::Dot(at, sample->forward());
    }
    if (invertRotation) speed = -speed;
    // Speed over radius is radians per second: 3 over 0.3 is 10, or about 573 degrees per second.
    spin += Time::deltaTime() * speed / wheelRadius * Mathf::Rad2Deg;
  }
  Actor* driver = v->Driver();
  ActorController* c = driver ? driver->controller.get() : nullptr;
  const float steer = c ? Mathf::Clamp(c->CarInput().x, -1.0f, 1.0f) : 0.0f;
  steerAmount = Mathf::MoveTowards(steerAmount, steer, STEER_SPEED * Time::deltaTime());
  const Vector3 e = model->localEulerAngles();
  model->SetLocalEulerAngles(Vector3(e.x, steerAmount * turnAngle, spin));
}

}  // namespace fp
