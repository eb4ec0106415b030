#pragma once
// Exhaust or rotor wash that follows a vehicle's engine: the particle system beside it emits
// exactly while the engine has power, at power times its recorded rate when
// enginePowerControlsEmissionRate is set.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class ParticleSystem;
class Vehicle;

class EnginePoweredParticles : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("enginePowerControlsEmissionRate", enginePowerControlsEmissionRate);
  }

  void Awake() override;
  void Update() override;

  bool enginePowerControlsEmissionRate = false;
  Ref<Vehicle> vehicle;
  Ref<ParticleSystem> particles;
  float baseRateOverTime = 0.0f;
};

}  // namespace fp
