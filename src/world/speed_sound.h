#pragma once
// The small audio components placed in levels: a source scaled by a stored volume option, one
// replayed at a fixed period, one played a while after its object is enabled, and one whose
// volume follows the speed of a rigid body.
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
