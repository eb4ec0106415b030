#pragma once
// Full-screen fades. The static entries act on the scene's effect layer and do nothing without one;
// today the layer draws nothing, so fades and clearing change nothing.
#include "engine/math/color.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class EffectUi : public SingletonComponent<EffectUi, SingletonRule::LastWins> {
 public:
  enum class FadeType { FullScreen = 0, Eye = 1, EyeAndFullScreen = 2 };


  // Removes every running fade.
  static void Clear() {
    if (EffectUi* e = instance.get()) e->ClearFades();
  }
  // Fades to the colour over the duration (0: at once).
  static void FadeOut(FadeType type, float duration, const Color& color) {
    if (EffectUi* e = instance.get()) e->StartFade(type, duration, color, true);
  }
  // Fades from the colour over the duration (0: at once).
  static void FadeIn(FadeType type, float duration, const Color& color) {
    if (EffectUi* e = instance.get()) e->StartFade(type, duration, color, false);
  }

 protected:
  virtual void ClearFades() {}
  virtual void StartFade(FadeType type, float duration, const Color& color, bool toColor) {
    (void)type;
    (void)duration;
    (void)color;
    (void)toColor;
  }
};

}  // namespace fp
