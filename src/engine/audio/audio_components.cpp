/*
 * Registers the audio source and the listener with the component registry under their names.
 */
#include "engine/audio/audio_components.h"

#include "engine/object/component_registry.h"
#include "engine/audio/audio_source.h"

namespace fp {

void RegisterAudioComponents() {
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace fp
