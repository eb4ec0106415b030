#pragma once
// A coloured full-screen tint that flashes when the player is hurt and fades out. The remaining
// time and the tint colour are shared by every instance.
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"

namespace fp {

class TakeDamageEffect : public MonoBehaviour {
 public:
  static constexpr Color RED{0.7f, 0.0f, 0.0f, 1.0f};
  static constexpr Color BLUE{0.0f, 0.0f, 0.7f, 1.0f};

  template <class V>
  void Reflect(V& v) {
    v("m_fMaxTime", m_fMaxTime);
    v("image", image);
  }

  // Flashes the tint, red or blue, for 1 s.
  static void Play(bool red) {
    tint = red ? RED : BLUE;
    remaining = 1.0f;
  }

  void Start() override;
  void Update() override;

  float m_fMaxTime = 1.0f;
  Ref<Image> image;

  static inline float remaining = 0.0f;
  static inline Color tint = BLUE;
};

}  // namespace fp
