/*
 * Plays one clip at a time from a reflected list through the audio source on its own object; until
 * Start has fetched that source, ChangeSound does nothing.
 */
#include "frontend/menus/sound_mgr.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace fp {

void SoundMgr::Start() {
  SingletonComponent::Start();
  if (Instance() != this) return;
  SceneManager::DontDestroyOnLoad(gameObject());
  audioSource = GetComponent<AudioSource>();
}

void SoundMgr::ChangeSound(int i) {
  AudioSource* source = audioSource.get();
  if (!source || i < 0 || i >= static_cast<int>(Sounds.size())) return;
  source->clip = Sounds[static_cast<size_t>(i)];
  source->loop = false;
  source->Play();
}

}  // namespace fp
