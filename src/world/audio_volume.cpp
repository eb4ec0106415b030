#include "world/audio_volume.h"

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
  if (AudioSource* s = GetComponent<AudioSource>()) s->volume *= StoredFactor(optionId);
  if (autoPlay) Invoke("Play", autoPlayDelay);
}

// The engine has no video player, so the object's audio source is what plays.
void AudioVolume::PlayNow() { PlayOwnSource(*this); }

}  // namespace fp
