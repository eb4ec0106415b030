#pragma once
#include "core/option_slider.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// The object's source volume x the stored option (clamped to 0..1), then plays after a delay.
class AudioVolume : public MonoBehaviour {
 public:
  OptionSlider::Id optionId = OptionSlider::Id::SfxVolume;
  bool autoPlay = true;
  float autoPlayDelay = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("optionId", optionId);
    v("autoPlay", autoPlay);
    v("autoPlayDelay", autoPlayDelay);
  }
  void Awake() override;
  void Start() override;
  // The stored factor of the option: "s_" + the option's name, default 1, clamped to 0..1.
  static float StoredFactor(OptionSlider::Id id);

 private:
  void PlayNow();
};

}  // namespace fp
