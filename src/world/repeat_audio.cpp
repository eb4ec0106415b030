/*
 * Plays a source on a repeating timer; an audioSource already set wins over the object's own.
 */
#include "world/repeat_audio.h"

namespace fp {

void RepeatAudio::Awake() {
  RegisterInvokable("Play", [this] {
    if (AudioSource* s = audioSource.get()) s->Play();
  });
}

void RepeatAudio::Start() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  InvokeRepeating("Play", startTime, repeatTime);
}

}  // namespace fp
