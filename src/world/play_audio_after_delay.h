#pragma once
#include "core/option_slider.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Plays the object's source `delay` seconds after each enable; a disable cancels the pending play.
class PlayAudioAfterDelay : public MonoBehaviour {
 public:
  float delay = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("delay", delay);
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fp
