#pragma once
// A tracked vehicle on wheel colliders with skid steering: each side's wheels get their own
// torque from the throttle and the steer, so steering alone spins it on the spot; with no input
// every wheel brakes lightly. The track models follow the first two wheels of their side. The
// turret sits on a joint; when the wreck explodes the joint goes and the turret is thrown up.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/routine.h"
#include "vehicles/owner_indicator.h"
#include "vehicles/vehicle.h"

namespace fp {

class Tank : public Vehicle {
 public:
  // Track placement in the tank's frame, metres.
  static constexpr float TRACK_BASE_HEIGHT = 0.743f;
  static constexpr float TRACK_CENTER_HEIGHT = 0.7f;
  static constexpr float TRACK_SAMPLE_DISTANCE = 4.13f;
  static constexpr float IDLE_BRAKE = 3.0f;
  static constexpr float DEATH_BRAKE = 100.0f;

  template <class V>
  void Reflect(V& v) {
    Vehicle::Reflect(v);
    v("wheelCollidersLeft", wheelCollidersLeft);
    v("wheelCollidersRight", wheelCollidersRight);
    v("autoDestroyOnKill", autoDestroyOnKill);
    v("tracksLeft", tracksLeft);
    v("tracksRight", tracksRight);
    v("towerJoint", towerJoint);
    v("maxTorque", maxTorque);
    v("driveStiffness", driveStiffness);
    v("extraStability", extraStability);
    v("trackUvSpeedMultiplier", trackUvSpeedMultiplier);
    v("towerRigidbody", towerRigidbody);
    v("ownerIndicator", ownerIndicator);
  }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void Die(Actor* killer) override;
  void Explode() override;

  void ApplyDrive();
  // Places one side's track from its first two wheels and scrolls its texture offset.
  void UpdateTrack(const std::vector<Ref<WheelCollider>>& wheels, Transform* track, Vector2& uvOffset);

  std::vector<Ref<WheelCollider>> wheelCollidersLeft, wheelCollidersRight;
  std::vector<Ref<Transform>> autoDestroyOnKill;
  Ref<Transform> tracksLeft, tracksRight;
  Ref<Joint> towerJoint;
  float maxTorque = 7000.0f;
  float driveStiffness = 3.0f;
  float extraStability = 1.0f;
  // The tracks' texture offsets, along the texture's x axis.
  Vector2 trackOffsetLeft, trackOffsetRight;
  float trackUvSpeedMultiplier = 1.0f;
  Ref<Rigidbody> towerRigidbody;
  Ref<OwnerIndicator> ownerIndicator;
  // The torques of the last drive step.
  float leftTorque = 0.0f, rightTorque = 0.0f;

 protected:
  void DriverEntered() override;
  void DriverLeft() override;

 private:
  Routine LaunchWreck();
};

}  // namespace fp
