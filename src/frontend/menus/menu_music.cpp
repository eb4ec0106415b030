/*
 * Checks the source every frame and starts the next clip once it is silent. Looping is switched
 * off because a looping clip would never fall silent and the list would stop advancing.
 */
#include "frontend/menus/menu_music.h"

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"

namespace fp {

void MenuMusic::Update() {
  AudioSource* source = audio.get();
  if (!source || source->isPlaying() || clips.empty()) return;
  if (index < 0 || index >= static_cast<int>(clips.size())) index = 0;
  source->clip = clips[static_cast<size_t>(index)];
  source->loop = false;
  source->Play();
  // With three clips the index runs 0, 1, 2, 0.
  index = (index + 1) % static_cast<int>(clips.size());
}

void MenuMusic::Play() {
  AudioSource* source = audio.get();
  index = 0;
  if (!source || clips.empty()) return;
  source->clip = clips[0];
  source->loop = false;
  source->Play();
}

}  // namespace fp
