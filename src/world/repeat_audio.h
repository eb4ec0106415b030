#pragma once
// The small audio components placed in levels: a source scaled by a stored volume option, one
// replayed at a fixed period, one played a while after its object is enabled, and one whose
// volume follows the speed of a rigid body.
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"

namespace fp {

// Plays the source after startTime seconds, then every repeatTime seconds.
class RepeatAudio : public MonoBehaviour {
 public:
  float startTime = 1.0f;
  float repeatTime = 30.0f;
  Ref<AudioSource> audioSource;

  template <class V>
  void Reflect(V& v) {
    v("startTime", startTime);
    v("repeatTime", repeatTime);
    v("audioSource", audioSource);
  }
  void Awake() override;
  void Start() override;
};

}  // namespace fp
