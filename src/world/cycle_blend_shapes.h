#pragma once
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/render/renderer.h"

namespace fp {

// Blends through the first nBlendShapes shapes of the skinned mesh, `frequency` shapes a second.
class CycleBlendShapes : public MonoBehaviour {
 public:
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
  int nBlendShapes = 10;
  float frequency = 1.0f;
  template <class V>
  void Reflect(V& v) {
    v("skinnedMeshRenderer", skinnedMeshRenderer);
    v("nBlendShapes", nBlendShapes);
    v("frequency", frequency);
  }
  void Awake() override;
  void Update() override;
  // The weights at a time, for shape index `shape`.
  static float WeightAt(float time, float frequency, int nBlendShapes, int shape);
};

}  // namespace fp
