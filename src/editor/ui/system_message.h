#pragma once
// One notice of the notice list: it stays for showDuration seconds of game time, then fades its
// background along fadeOut and destroys itself when the curve ends.
#include "engine/math/animation_curve.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"

namespace fp {


class SystemMessage : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("fadeOut", fadeOut);
    v("showDuration", showDuration);
  }

  AnimationCurve fadeOut = AnimationCurve::EaseInOut(0.0f, 1.0f, 0.5f, 0.0f);
  float showDuration = 3.0f;
  Ref<Image> image;
  float startTime = 0.0f;
  float fadeLength = 0.0f;

  void Awake() override;
  void Update() override;
};

}  // namespace fp
