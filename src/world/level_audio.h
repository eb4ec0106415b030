#pragma once
// The small audio components placed in levels: a source scaled by a stored volume option, one
// replayed at a fixed period, one played a while after its object is enabled, and one whose
// volume follows the speed of a rigid body.
#include "core/option_slider.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Rigidbody;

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

// Silent below minSpeed, at its full volume from maxSpeed, fading toward the target at 1 unit/s.
class SpeedSound : public MonoBehaviour {
 public:
  float minSpeed = 5.0f;
  float maxSpeed = 10.0f;
  float fullVolume = 1.0f;
  Ref<Rigidbody> rigidbody;
  Ref<AudioSource> audioSource;

  template <class V>
  void Reflect(V& v) {
    v("minSpeed", minSpeed);
    v("maxSpeed", maxSpeed);
  }
  void Awake() override;
  void Update() override;
};

}  // namespace fp
