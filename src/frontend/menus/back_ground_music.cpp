#include "frontend/menus/back_ground_music.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace fp {

void BackGroundMusic::Start() {
  // The menu's scene brings another player each time it loads; the one already playing stays.
  SingletonComponent::Start();
  if (Instance() != this) return;
  SceneManager::DontDestroyOnLoad(gameObject());
  audioSource = GetComponent<AudioSource>();
  if (AudioSource* source = audioSource.get()) source->Play();
}

void BackGroundMusic::ChangeBgm(int i) {
  AudioSource* source = audioSource.get();
  if (!source || i < 0 || i >= static_cast<int>(BGMs.size())) return;
  source->clip = BGMs[static_cast<size_t>(i)];
  source->Play();
}

}  // namespace fp
