#pragma once
// The watercraft. Every physics step its sample points are pushed up by the water; with more
// than one of them submerged and a driver aboard it drives along its level forward axis and
// steers about its up axis, both scaled by the engine's power (reverse at reverseMultiplier).
// Destroyed, it loses buoyancy over a random SINK_TIME_MIN..SINK_TIME_MAX seconds while a random
// roll grows, so the wreck settles lower in the water with a fixed tilt. Forces and torques are
// accelerations: mass and inertia do not matter.
#include <vector>

#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "vehicles/vehicle.h"

namespace fp {

class Boat : public Vehicle {
 public:
  static constexpr float SINK_TIME_MIN = 5.0f;
  static constexpr float SINK_TIME_MAX = 10.0f;
  static constexpr float IN_WATER_GRACE = 2.0f;
  static constexpr float STILL_SPEED = 0.1f;

  Boat() { SetName("Boat"); }

  template <class V>
  void Reflect(V& v) {
    Vehicle::Reflect(v);
    v("floatAcceleration", floatAcceleration);
    v("sinkingFloatAcceleration", sinkingFloatAcceleration);
    v("sinkingMaxTorque", sinkingMaxTorque);
    v("floatDepth", floatDepth);
    v("speed", speed);
    v("reverseMultiplier", reverseMultiplier);
    v("turnSpeed", turnSpeed);
    v("stability", stability);
    v("floatingSamplers", floatingSamplers);
    v("requireDeepWater", requireDeepWater);
  }

  void Awake() override;
  void FixedUpdate() override;
  void Die(Actor* killer) override;
  void PlayImpactSound(const Vector3& point) override;

  bool IsWatercraft() const override { return true; }
  // In the water and nearly still: what the AI asks before it boards or leaves by water.
  bool IsInWater() const override;

  // The drive acceleration (along the level forward axis) for a throttle already scaled by the
  // engine's power: reverse throttle counts reverseMultiplier of it.
  float DriveAcceleration(float throttle) const { return (throttle < 0.0f ? throttle * reverseMultiplier : throttle) * speed; }

  float floatAcceleration = 15.0f;
  float sinkingFloatAcceleration = 9.0f;
  float sinkingMaxTorque = 5.0f;
  float floatDepth = 0.5f;
  float speed = 5.0f;
  float reverseMultiplier = 0.5f;
  float turnSpeed = 5.0f;
  float stability = 1.0f;
  std::vector<Ref<Transform>> floatingSamplers;
  bool requireDeepWater = false;

  bool inWater = false;
  bool sinking = false;
  TimedAction sinkTimer;
  Vector3 sinkTorque;
  TimedAction inWaterTimer{IN_WATER_GRACE};
  // The buoyancy acceleration and the submerged sample count of the last physics step.
  float buoyancy = 0.0f;
  int submergedSamplers = 0;

 private:
  void BoatStep();
};

}  // namespace fp
