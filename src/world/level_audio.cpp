/*
 * Drives audio sources by stored option, by timer and by speed. The timed components register a
 * "Play" callback in Awake, and Start or OnEnable then schedules it by that name. SpeedSound
 * instead adjusts its source every frame.
 */
#include "world/level_audio.h"

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {

void PlayOwnSource(Component& c) {
  if (AudioSource* s = c.GetComponent<AudioSource>()) s->Play();
}

}  // namespace

float AudioVolume::StoredFactor(OptionSlider::Id id) {
  return Mathf::Clamp01(PlayerPrefs::GetFloat(OptionSlider::KeyFor(id), 1.0f));
}

void AudioVolume::Awake() {
  RegisterInvokable("Play", [this] { PlayNow(); });
}

void AudioVolume::Start() {
  // Multiplies the volume already set on the source, so 0.8 with a stored 0.5 becomes 0.4; this
  // comes before any delayed play.
  if (AudioSource* s = GetComponent<AudioSource>()) s->volume *= StoredFactor(optionId);
  if (autoPlay) Invoke("Play", autoPlayDelay);
}

// The engine has no video player, so the object's audio source is what plays.
void AudioVolume::PlayNow() { PlayOwnSource(*this); }

void RepeatAudio::Awake() {
  RegisterInvokable("Play", [this] {
    if (AudioSource* s = audioSource.get()) s->Play();
  });
}

void RepeatAudio::Start() {
  // A source assigned in the reflected data wins over the object's own.
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  InvokeRepeating("Play", startTime, repeatTime);
}

void PlayAudioAfterDelay::Awake() {
  RegisterInvokable("Play", [this] { PlayOwnSource(*this); });
}

void PlayAudioAfterDelay::OnEnable() { Invoke("Play", delay); }

void PlayAudioAfterDelay::OnDisable() { CancelInvoke("Play"); }

void SpeedSound::Awake() {
  if (!rigidbody) rigidbody = GetComponentInParent<Rigidbody>(true);
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (AudioSource* s = audioSource.get()) {
    // The authored volume must be saved before it is zeroed, because Update scales its target by
    // it.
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
  // With limits 5 and 10, a speed of 7.5 gives 0.5, and a full volume of 0.8 makes the target 0.4.
  const float target = Mathf::Clamp01((speed - minSpeed) / (maxSpeed - minSpeed)) * fullVolume;
  s->volume = Mathf::MoveTowards(s->volume, target, Time::deltaTime());
  // MoveTowards lands exactly on its target, so the comparison with 0 holds once a fade-out ends
  // and the silent source is stopped.
  if (!s->isPlaying() && s->volume > 0.0f) s->Play();
  else if (s->isPlaying() && s->volume == 0.0f) s->Stop();
}

}  // namespace fp
