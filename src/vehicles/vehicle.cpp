#include "vehicles/vehicle.h"

#include <algorithm>

#include "core/game_effects.h"
#include "engine/audio/audio_source.h"

namespace fp {

void Vehicle::Awake() {
  if (AudioSource* interior = interiorAudioSource.get()) {
    interior->outputAudioMixerGroup = GameEffects::GetSoundOutputGroupVehicleInterior();
    interiorBaseVolume = interior->volume;
  }
}

void Vehicle::Damage(Actor* source, float damage) {
  (void)source;
  health = std::clamp(health - damage, 0.0f, maxHealth);
}

bool Vehicle::Repair(float amount) {
  if (dead) return false;
  const bool wasBelowFull = health < maxHealth;
  health = std::min(health + amount, maxHealth);
  return wasBelowFull;
}

}  // namespace fp
