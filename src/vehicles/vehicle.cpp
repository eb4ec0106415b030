#include "vehicles/vehicle.h"

#include "core/game_effects.h"
#include "engine/audio/audio_source.h"

namespace fp {

void Vehicle::Awake() {
  if (AudioSource* interior = interiorAudioSource.get()) {
    interior->outputAudioMixerGroup = GameEffects::GetSoundOutputGroupVehicleInterior();
    interiorBaseVolume = interior->volume;
  }
}

}  // namespace fp
