/*
 * Holds a prefab reference and a set of numbers for other code to read, and hands each one to a
 * visitor under its member name. It has no behaviour of its own.
 */
#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

// Tunables only.
class Rocky : public MonoBehaviour {
 public:
  Ref<GameObject> rockPrefab;
  float depth = 0.0f;
  int depthOctaves = 0;
  float noiseAmplitude = 0.5f;
  float decimateDistance = 1.0f;
  int iterations = 0;

  template <class V>
  void Reflect(V& v) {
    v("rockPrefab", rockPrefab);
    v("depth", depth);
    v("depthOctaves", depthOctaves);
    v("noiseAmplitude", noiseAmplitude);
    v("decimateDistance", decimateDistance);
    v("iterations", iterations);
  }
};

}  // namespace fp
