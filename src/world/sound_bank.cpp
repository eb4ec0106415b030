#include "world/sound_bank.h"

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/runtime/time.h"

namespace fp {

void SoundBank::Start() { ReadBase(); }

void SoundBank::ReadBase() {
  if (!audioSource) return;
  baseVolume = audioSource->volume();
  basePriority = audioSource->priority();
}

void SoundBank::PlayRandom() {
  if (!audioSource) return;
  int n = audioSource->ClipCount();
  if (n <= 0) return;
  int index = 0;
  if (n > 1) {
    if (lastPlayed >= 0 && lastPlayed < n) {
      // Pick among the others: a value in [0, n - 1) shifted past the previous clip.
      index = Random::Range(0, n - 1);
      if (index >= lastPlayed) ++index;
    } else {
      index = Random::Range(0, n);
    }
  }
  lastPlayed = index;
  audioSource->PlayClip(index);
}

void SoundBank::SetVolume(float v) {
  if (audioSource) audioSource->SetVolume(baseVolume * v);
}

void SoundBank::MoveVolume(float target, float rate) {
  if (!audioSource) return;
  audioSource->SetVolume(Mathf::MoveTowards(audioSource->volume(), baseVolume * target, rate * Time::deltaTime()));
}

bool SoundBank::IsPlaying() const { return audioSource && audioSource->IsPlaying(); }

void SoundBank::SetPriority(int p) {
  if (audioSource) audioSource->SetPriority(p);
}

void SoundBank::ResetPriority() {
  if (audioSource) audioSource->SetPriority(basePriority);
}

}  // namespace fp
