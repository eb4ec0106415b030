#pragma once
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
