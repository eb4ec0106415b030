#pragma once
// A vehicle. This holds what the game core relies on so far: vehicles placed in a level are
// found and removed at match start, and the cabin sound is routed to the player-vehicle-interior
// mixer group when the vehicle is created.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class AudioSource;

class Vehicle : public MonoBehaviour {
 public:
  // The cabin sound heard only by the player inside, and its volume taken at creation.
  Ref<AudioSource> interiorAudioSource;
  float interiorBaseVolume = 1.0f;

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    v("interiorAudioSource", interiorAudioSource);
    v("interiorBaseVolume", interiorBaseVolume);
  }
};

}  // namespace fp
