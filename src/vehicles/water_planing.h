#pragma once
// Lifts a fast hull out of the water. Every physics step it finds the lowest point of the hull's
// cross-section (an ellipse of semi-axes `width` and `height`, turned by the component's roll) and,
// while that point is in the water, lifts the vehicle's body there by accelerationPerSpeed for every
// m/s of forward speed above `speedThreshold`, scaled by how deep the point is (full at floatDepth).
// A lift above highImpactAccelerationThreshold splashes: particles, and a sound at most every
// minTimeBetweenHighImpactSounds seconds.
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class ParticleSystem;
class SoundBank;
class Vehicle;

class WaterPlaning : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("width", width);
    v("height", height);
    v("floatDepth", floatDepth);
    v("speedThreshold", speedThreshold);
    v("accelerationPerSpeed", accelerationPerSpeed);
    v("highImpactParticles", highImpactParticles);
    v("highImpactSoundBank", highImpactSoundBank);
    v("highImpactAccelerationThreshold", highImpactAccelerationThreshold);
    v("minTimeBetweenHighImpactSounds", minTimeBetweenHighImpactSounds);
  }

  void Awake() override;
  void FixedUpdate() override;

  // The lowest point of the cross-section ellipse, relative to the component, for its current pose.
  Vector3 LowestPointOffset() const;
  // The lift acceleration for a forward speed and a depth of the lowest point.
  float Lift(float forwardSpeed, float depth) const;

  float width = 3.0f;
  float height = 2.0f;
  float floatDepth = 0.5f;
  float speedThreshold = 7.0f;
  float accelerationPerSpeed = 1.0f;
  Ref<ParticleSystem> highImpactParticles;
  Ref<SoundBank> highImpactSoundBank;
  float highImpactAccelerationThreshold = 5.0f;
  float minTimeBetweenHighImpactSounds = 0.3f;
  TimedAction impactSoundTimer{0.3f};
  Ref<Vehicle> vehicle;
  // The lift of the last physics step.
  float lift = 0.0f;
};

}  // namespace fp
