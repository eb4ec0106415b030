/*
 * Turns driver input into animator parameters and the animator's root motion into movement. Update
 * feeds the animator once per frame, while FixedUpdate reads the resulting velocities back and
 * moves the character controller. The two halves meet only in the animator, and both stop once the
 * vehicle is dead. Awake must run first, since it supplies the animator document, the input filter
 * and the controller.
 */
#include "vehicles/animation_driven_vehicle.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

// The filter belongs to each copy: a copy starts with its own (made again on creation).
AnimationDrivenVehicle::AnimationDrivenVehicle(const AnimationDrivenVehicle& other)
    : Vehicle(other), AnimatorMoveReceiver(other), inputSmoothness(other.inputSmoothness),
      planeInput(other.planeInput), animatorController(other.animatorController), fallVelocity(other.fallVelocity) {}

void AnimationDrivenVehicle::Awake() {
  // Before the vehicle's own creation step, which looks for the animator's parameters.
  if (Animator* a = animator.get(); a && !a->runtimeAnimatorController() && !animatorController.empty()) {
    std::string error;
    if (auto c = RuntimeAnimatorController::SharedBuiltIn(animatorController, &error)) a->SetRuntimeAnimatorController(c);
    else Log::Error("Vehicle " + name + ": its animator document \"" + animatorController + "\" cannot be read: " + error);
  }
  Vehicle::Awake();
  // At 0 or less no filter is made, and AnimatorInput passes the movement on unsmoothed.
  if (inputSmoothness > 0) inputFilter = std::make_unique<MeanFilterVector3>(inputSmoothness);
  characterController = GetComponent<CharacterController>();
}

Vector3 AnimationDrivenVehicle::Velocity() const {
  Animator* a = animator.get();
  // The small downward push is part of the reported velocity even when the walker stands still.
  return fallVelocity + (a ? a->velocity() : Vector3()) + Vector3(0.0f, -GROUND_PUSH, 0.0f);
}

Vector3 AnimationDrivenVehicle::AngularVelocity() const {
  Animator* a = animator.get();
  return a ? a->angularVelocity() : Vector3();
}

void AnimationDrivenVehicle::Update() {
  Vehicle::Update();
  if (!dead) AnimatorInput();
}

void AnimationDrivenVehicle::AnimatorInput() {
  // These defaults stand when there is no driver, so the animator is told to stop. The filter is
  // still ticked with zeros, which lets the movement fade out over several frames instead of
  // cutting off.
  Vector2 move;
  bool sprint = false, crouch = false, jump = false;
  float lean = 0.0f;
  Actor* driver = Driver();
  if (ActorController* c = driver ? driver->controller.get() : nullptr) {
    move = ClampInput(c->CarInput());
    sprint = c->HoldingSprint();
    crouch = c->Crouch();
    jump = c->Jump();
    lean = c->Lean();
    animatorInput = ClampInput(planeInput ? c->AirplaneInput() : c->HelicopterInput());
  }
  if (inputFilter) {
    const Vector3 smooth = inputFilter->Tick(Vector3(move.x, move.y, 0.0f));
    move = Vector2(smooth.x, smooth.y);
  }
  Animator* a = animator.get();
  if (!a) return;
  a->SetFloat("input forward", move.y);
  a->SetFloat("input right", move.x);
  // The limit applies to the squared length, so movement shorter than 0.00001 counts as standing.
  a->SetBool("moving", move.sqrMagnitude() >= 1e-10f);
  a->SetBool("sprint", sprint);
  a->SetBool("jump", jump);
  a->SetBool("crouch", crouch);
  a->SetFloat("lean", lean);
  CharacterController* cc = characterController.get();
  a->SetBool("touching ground", cc && cc->isGrounded());
}

void AnimationDrivenVehicle::FixedUpdate() {
  Vehicle::FixedUpdate();
  if (!dead) Motion();
}

void AnimationDrivenVehicle::Motion() {
  const float dt = Time::fixedDeltaTime();
  CharacterController* cc = characterController.get();
  if (cc && cc->isGrounded()) {
    // Clearing the fall speed on contact keeps gravity from building up while the walker stands.
    fallVelocity = Vector3();
  } else {
    fallVelocity = fallVelocity + Physics::gravity() * dt;
  }
  if (cc) cc->Move(Velocity() * dt);
  Transform* t = transform();
  // The turn rate is in radians and Euler angles are in degrees: 1 rad/s over a 0.02 s step adds
  // about 1.15 degrees.
  const float yaw = t->eulerAngles().y + AngularVelocity().y * 57.29578f * dt;
  t->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
}

}  // namespace fp
