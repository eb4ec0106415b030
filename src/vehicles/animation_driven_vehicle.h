#pragma once
// A walker or other machine moved by its animation. Every frame the driver's movement, sprint,
// jump, crouch and lean go into the animator (the movement smoothed over `inputSmoothness`
// frames); every physics step a character controller carries the vehicle along the animation's
// root-motion velocity plus falling under gravity, the yaw follows the root motion's turn rate,
// and pitch and roll are reset so it always stands upright.
#include <memory>
#include <string>

#include "core/mean_filter.h"
#include "engine/anim/animator.h"
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "vehicles/vehicle.h"

namespace fp {

class CharacterController;

class AnimationDrivenVehicle : public Vehicle, public AnimatorMoveReceiver {
 public:
  // Kept with the type for templates; the vehicle's steps do not use it.
  struct GroundChecker {
    template <class V>
    void Reflect(V& v) {
      v("checker", checker);
      v("rayLength", rayLength);
    }
    Ref<Transform> checker;
    float rayLength = 1.0f;
  };
  // Keeps the walker pressed to the ground so that ground contact is detected.
  static constexpr float GROUND_PUSH = 0.1f;

  AnimationDrivenVehicle() { SetName("AnimationDrivenVehicle"); }
  AnimationDrivenVehicle(const AnimationDrivenVehicle& other);

  template <class V>
  void Reflect(V& v) {
    Vehicle::Reflect(v);
    v("inputSmoothness", inputSmoothness);
    v("planeInput", planeInput);
    v("animatorController", animatorController);
  }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  // The vehicle moves itself in the physics step; the animator must not move it too.
  void OnAnimatorMove() override {}

  Vector3 Velocity() const override;
  Vector3 AngularVelocity() const override;

  int inputSmoothness = 16;
  bool planeInput = false;
  // The built-in animator document (content/animators/<name>.json) the animator is given on
  // creation when it has no controller yet; empty: the one handed over by code.
  std::string animatorController;
  Ref<CharacterController> characterController;
  std::unique_ptr<MeanFilterVector3> inputFilter;
  Vector3 fallVelocity;

 private:
  void AnimatorInput();
  void Motion();
};

}  // namespace fp
