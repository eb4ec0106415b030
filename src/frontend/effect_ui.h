#pragma once
// Full-screen fades and eye-lids. A fade-out covers the screen with a colour (full-screen types)
// and/or closes the eye-lids (eye types) over its duration; a fade-in uncovers it. The
// full-screen image's alpha follows the type of the previous fade, so a full-screen fade that
// follows an eye fade changes no alpha. The static entries act on the scene's effect layer and
// do nothing without one.
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace fp {

class EffectUi : public SingletonComponent<EffectUi, SingletonRule::LastWins> {
 public:
  enum class FadeType { FullScreen = 0, Eye = 1, EyeAndFullScreen = 2 };

  template <class V>
  void Reflect(V& v) {
    v("fadeGraphics", fadeGraphics);
    v("fadeImage", fadeImage);
    v("eyeLidParent", eyeLidParent);
    v("eyeLidTop", eyeLidTop);
    v("eyeLidBottom", eyeLidBottom);
  }

  static bool CoversFullScreen(FadeType t) { return t == FadeType::FullScreen || t == FadeType::EyeAndFullScreen; }
  static bool UsesEyeLids(FadeType t) { return t == FadeType::Eye || t == FadeType::EyeAndFullScreen; }

  // Uncovers the screen at once (a full-screen fade-in from black over 0 s).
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
  // Every fade graphic cross-fades its red, green and blue to the colour's; alpha is the fades'.
  static void ChangeFadeColor(const Color& color, float duration);

  void LateUpdate() override;

  std::vector<Ref<Graphic>> fadeGraphics;
  Ref<RawImage> fadeImage;
  Ref<RectTransform> eyeLidParent, eyeLidTop, eyeLidBottom;
  FadeType fadeType = FadeType::FullScreen;
  TimedAction fadeAction{1.0f};
  bool fadingOut = false;

 protected:
  virtual void ClearFades();
  virtual void StartFade(FadeType type, float duration, const Color& color, bool toColor);
};

}  // namespace fp
