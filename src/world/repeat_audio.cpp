#include "world/repeat_audio.h"

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/time.h"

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
