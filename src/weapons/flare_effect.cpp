/*
 * Start launches the body and leaves a routine waiting to call Activate, while FixedUpdate adjusts
 * lift and drag at every physics step from the `activated` flag and the vertical speed.
 */
#include "weapons/flare_effect.h"

#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/routine.h"

namespace fp {

void FlareEffect::Awake() { body = GetComponent<Rigidbody>(); }

void FlareEffect::Start() {
  Vector3 sideways = Random::onUnitSphere();
  sideways.y = 0.0f;
  // A vector pointing straight up or down flattens to zero and has no direction, so x stands in.
  sideways = sideways.sqrMagnitude() > 0.0f ? sideways.normalized() : Vector3(1, 0, 0);
  if (Rigidbody* rb = body.get()) rb->SetVelocity(sideways * launchRandomHorizontalSpeed + Vector3(0, launchSpeed, 0));
  StartRoutine([](FlareEffect* self) -> Routine {
    if (Rigidbody* rb = self->body.get()) rb->SetUseGravity(true);
    co_await Wait::Seconds(self->activationTime);
    self->Activate();
  }(this));
}

void FlareEffect::Activate() {
  activated = true;
  if (GameObject* shown = activatedObject.get()) shown->SetActive(true);
  if (Rigidbody* rb = body.get()) rb->SetDrag(BURNING_DRAG);
}

void FlareEffect::FixedUpdate() {
  Rigidbody* rb = body.get();
  if (!rb) return;
  if (activated) rb->AddForce(Physics::gravity() * -LIFT, ForceMode::Acceleration);
  // Runs after ignition too, so a flare that ignites while falling gets drag 2 again.
  if (rb->velocity().y < 0.0f) rb->SetDrag(FALLING_DRAG);
}

}  // namespace fp
