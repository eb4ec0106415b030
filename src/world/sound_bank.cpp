/*
 * Picks and plays clips through one source and steers its volume and priority. Start has to run
 * first, because the volume and priority calls work from the values it reads there. Playing goes
 * through PlaySoundBank, which ignores a missing source or an index out of range.
 */
#include "world/sound_bank.h"

#include "core/game_effects.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

void SoundBank::Start() {
  if (!audioSource) audioSource = gameObject()->GetComponent<AudioSource>();
  AudioSource* source = audioSource.get();
  if (source && !source->outputAudioMixerGroup)
    if (GameEffects* fx = GameEffects::instance.get()) source->outputAudioMixerGroup = fx->worldMixerGroup;
  const int n = static_cast<int>(clips.size());
  if (n == 0) Log::Warning("Sound bank on " + gameObject()->name() + " has no clips");
  lastClipIndex = n > 0 ? Random::Range(0, n) : 0;
  if (!source) return;
  defaultPriority = source->priority;
  baseVolume = source->volume;
  if (source->playOnAwake) {
    // Silences what the source began by itself before a random clip takes its place.
    source->Stop();
    PlayRandom();
  }
}

void SoundBank::PlayRandom() {
  const int n = static_cast<int>(clips.size());
  if (n == 0) return;  // a template without clips: silent (reported at start)
  // A step of 1 to n - 1, wrapped by n, cannot land on the last clip again: with 4 clips, last 2
  // and step 3, (2 + 3) % 4 = 1. A single clip gives (0 + 1) % 1 = 0.
  const int k = n > 1 ? Random::Range(1, n) : 1;
  lastClipIndex = (lastClipIndex + k) % n;
  PlaySoundBank(lastClipIndex);
}

void SoundBank::PlaySoundBank(int index) {
  AudioSource* source = audioSource.get();
  if (!source || index < 0 || index >= static_cast<int>(clips.size())) return;
  source->PlayOneShot(clips[static_cast<size_t>(index)]);
}

void SoundBank::SetPriority(int priority) {
  if (AudioSource* s = audioSource.get()) s->priority = priority;
}

void SoundBank::ResetPriority() { SetPriority(defaultPriority); }

void SoundBank::SetVolume(float v) {
  // Scales the base volume, not the current one, so repeated calls do not compound.
  if (AudioSource* s = audioSource.get()) s->volume = baseVolume * v;
}

void SoundBank::MoveVolume(float target, float ratePerSecond) {
  if (AudioSource* s = audioSource.get())
    s->volume = Mathf::MoveTowards(s->volume, baseVolume * target, ratePerSecond * Time::deltaTime());
}

bool SoundBank::IsPlaying() const {
  const AudioSource* s = audioSource.get();
  return s && s->isPlaying();
}

}  // namespace fp
