#pragma once
// The mouth of an animated dialog character: one texture strip of eight mouth shapes stacked
// vertically, shape 7 the resting mouth.
#include <memory>

#include "engine/math/vector2.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"

namespace fp {

class Mouth : public MonoBehaviour {
 public:
  static constexpr int FRAME_COUNT = 8;
  static constexpr int IDLE_FRAME = 7;
  static constexpr float FRAME_HEIGHT = 0.125f;

  template <class V>
  void Reflect(V& v) {
    v("mouthMaterialIndex", mouthMaterialIndex);
    v("uvOffset", uvOffset);
  }

  void Awake() override;
  // A shape other than the one drawn last.
  void RandomPhoneme();
  void Idle() { ShowFrame(IDLE_FRAME); }
  void ShowFrame(int frame);

  int currentFrame = 0;
  int mouthMaterialIndex = 0;
  Vector2 uvOffset;
  std::shared_ptr<Material> material;
};

}  // namespace fp
