/*
 * Runs a simple car in two stages. Start sets the centre of mass and pairs each wheel mesh with
 * its collider in wheelData; FixedUpdate then applies the input axes to the colliders and poses
 * the paired meshes from their contact, speed and steering.
 */
#include "vehicles/car_controller.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"

namespace fp {

void CarController::Start() {
  if (Rigidbody* body = GetComponent<Rigidbody>(); body && MassCenter) body->SetCenterOfMass(MassCenter->localPosition());
  wheelData.clear();
  auto add = [this](const std::vector<Ref<Transform>>& meshes, const std::vector<Ref<WheelCollider>>& colliders) {
    // Pairs by index up to the shorter list, so both lists must keep the same wheel order; surplus
    // entries get no pose updates.
    for (size_t i = 0; i < meshes.size() && i < colliders.size(); ++i) {
      WheelData d;
      d.wheelTransform = meshes[i];
      d.col = colliders[i];
      if (Transform* t = meshes[i].get()) d.wheelStartPos = t->localPosition();
      wheelData.push_back(d);
    }
  };
  add(wheelsMeshF, WheelColForward);
  add(wheelsMeshB, WheelColBack);
}

void CarController::FixedUpdate() {
  const float vertical = Input::GetAxisRaw("Vertical");
  const float horizontal = Input::GetAxisRaw("Horizontal");
  for (const Ref<WheelCollider>& c : WheelColForward)
    if (WheelCollider* w = c.get()) w->steerAngle = maxAngle * horizontal;
  for (const Ref<WheelCollider>& c : WheelColBack) {
    WheelCollider* w = c.get();
    if (!w) continue;
    if (vertical != 0.0f) {
      w->brakeTorque = 0.0f;
      w->motorTorque = maxAccelerate * vertical;
    } else {
      w->brakeTorque = maxBrake;
    }
  }
  const float dt = Time::fixedDeltaTime();
  const Vector3 up = transform()->up();
  for (WheelData& d : wheelData) {
    Transform* mesh = d.wheelTransform.get();
    WheelCollider* col = d.col.get();
    if (!mesh || !col) continue;
    Vector3 local = mesh->localPosition();
    WheelHit hit;
    if (col->GetGroundHit(hit))
      local.y -= Vector3::Dot(mesh->position() - hit.point, up) - wheelRadius;
    else
      local.y = d.wheelStartPos.y - wheelOffset;
    mesh->SetLocalPosition(local);
    // Converts rpm to degrees per second: 60 rpm over a 0.02 s step adds 7.2 degrees.
    d.rotation = std::fmod(d.rotation + dt * col->rpm() * 360.0f / 60.0f, 360.0f);
    // fmod keeps the sign, so a wheel rolling backwards can give -10, which becomes 350.
    if (d.rotation < 0.0f) d.rotation += 360.0f;
    mesh->SetLocalRotation(Quaternion::Euler(d.rotation, col->steerAngle, 90.0f));
  }
}

}  // namespace fp
