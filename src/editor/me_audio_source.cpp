/*
 * Copies the editable fields to the object's AudioSource, adding one if needed, and starts it
 * looping. It can run repeatedly, since every property change comes through here.
 */
#include "editor/me_audio_source.h"

#include "editor/asset_table.h"
#include "engine/audio/audio_source.h"

namespace fp {

void MeAudioSource::Apply() {
  AudioSource* source = gameObject()->GetComponent<AudioSource>();
  if (!source) source = gameObject()->AddComponent<AudioSource>();
  const AudioAsset clip = audioClip.empty() ? AudioAsset::empty : AssetTable::GetAudioClip(AssetId{audioClip});
  // The clip library names a sound by its file under "sounds/", without the extension.
  std::string name = clip.audioClip() ? *clip.audioClip() : std::string();
  // For example, "sounds/env/wind.ogg" becomes "env/wind"; a dot followed by a slash belongs to a
  // folder and is kept.
  if (name.rfind("sounds/", 0) == 0) name = name.substr(7);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && name.find('/', dot) == std::string::npos) name.resize(dot);
  source->SetClipByName(name);
  source->volume = volume;
  source->minDistance = minDistance;
  source->maxDistance = maxDistance;
  source->loop = true;
  source->playOnAwake = true;
  // A source still playing is not started again.
  if (source->clip && !source->isPlaying()) source->Play();
}

}  // namespace fp
