/*
 * Drives a looping volume from a rigidbody's speed: Awake silences the source, and Update fades it
 * and starts or stops playback.
 */
#include "world/speed_sound.h"

#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"

namespace fp {

void SpeedSound::Awake() {
  if (!rigidbody) rigidbody = GetComponentInParent<Rigidbody>(true);
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (AudioSource* s = audioSource.get()) {
    // Read before the volume is zeroed, or every later target would be 0.
    fullVolume = s->volume;
    s->volume = 0.0f;
    s->Stop();
  }
}

void SpeedSound::Update() {
  AudioSource* s = audioSource.get();
  Rigidbody* body = rigidbody.get();
  if (!s || !body) return;
  const float speed = body->velocity().magnitude();
  // With the defaults, speed 7.5 gives (7.5 - 5) / 5 = half of fullVolume.
  const float target = Mathf::Clamp01((speed - minSpeed) / (maxSpeed - minSpeed)) * fullVolume;
  s->volume = Mathf::MoveTowards(s->volume, target, Time::deltaTime());
  if (!s->isPlaying() && s->volume > 0.0f) s->Play();
  else if (s->isPlaying() && s->volume == 0.0f) s->Stop();
}

}  // namespace fp
