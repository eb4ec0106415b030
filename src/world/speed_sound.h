#pragma once
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Rigidbody;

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
