/*
 * Ties a particle system's emission to the engine's power. Awake finds both components and records
 * the base rate that Update later scales.
 */
#include "vehicles/engine_powered_particles.h"

#include "engine/render/particle_system.h"
#include "engine/runtime/log.h"
#include "vehicles/mod_guard.h"
#include "vehicles/vehicle.h"

namespace fp {

void EnginePoweredParticles::Awake() {
  RunModGuarded("engine powered particles", [&] {
    vehicle = GetComponentInParent<Vehicle>();
    particles = GetComponent<ParticleSystem>();
    ParticleSystem* p = particles.get();
    if (!p) {
      // Without a particle system there is nothing to drive, so the component switches itself off.
      SetEnabled(false);
      Log::Error("EnginePoweredParticles has no ParticleSystem Component next to it.");
      return;
    }
    p->emissionEnabled = false;
    baseRateOverTime = p->rateOverTimeMultiplier;
  });
}

void EnginePoweredParticles::Update() {
  RunModGuarded("engine powered particles", [&] {
    ParticleSystem* p = particles.get();
    if (!p) return;
    const float power = vehicle ? vehicle->engine.power : 0.0f;
    p->emissionEnabled = power > 0.0f;
    // Scales the recorded rate, not the current one, so the factor does not compound from frame to
    // frame.
    if (enginePowerControlsEmissionRate) p->rateOverTimeMultiplier = power * baseRateOverTime;
  });
}

}  // namespace fp
