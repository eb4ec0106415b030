#pragma once
// The intro's overlay: black for the first second, fading in during the second, clear until two
// seconds before the intro ends, fading to black in the next second and black for the last one.
#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/ui/image.h"

namespace fp {

class Splash : public MonoBehaviour {
 public:
  Ref<Image> overlay;
  TimedAction fadeInTimer{2.0f};
  TimedAction fadeOutTimer{20.0f};

  void Start() override;
  void Update() override;
  // The overlay's alpha for the timers' current state.
  float OverlayAlpha() const;

  template <class V>
  void Reflect(V& v) {
    v("overlay", overlay);
  }
};

}  // namespace fp
