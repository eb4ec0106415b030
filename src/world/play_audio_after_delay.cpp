/*
 * Ties a delayed sound to the enabled state of its object: Awake registers the action under a
 * name, and OnEnable and OnDisable schedule and cancel it by that same name.
 */
#include "world/play_audio_after_delay.h"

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

void PlayAudioAfterDelay::Awake() {
  RegisterInvokable("Play", [this] { PlayOwnSource(*this); });
}

void PlayAudioAfterDelay::OnEnable() { Invoke("Play", delay); }

void PlayAudioAfterDelay::OnDisable() { CancelInvoke("Play"); }

}  // namespace fp
