#include "frontend/menus/menu_music.h"

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"

namespace fp {

void MenuMusic::Update() {
  AudioSource* source = audio.get();
  if (!source || source->isPlaying() || clips.empty()) return;
  if (index < 0 || index >= static_cast<int>(clips.size())) index = 0;
  source->clip = clips[static_cast<size_t>(index)];
  source->loop = false;
  source->Play();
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
