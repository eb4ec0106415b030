#pragma once
#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/graphic.h"

namespace fp {

// Beats its graphic's opacity with |sin(time x pulseSpeed)|, swelling in over the start-up time.
class PulsingGraphic : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("pulseSpeed", pulseSpeed);
    v("startupTime", startupTime);
  }
  void Awake() override;
  void Update() override;

  Ref<Graphic> graphic;
  Color color;
  float pulseSpeed = 1.0f;
  float startupTime = 1.0f;
  TimedAction startupAction;
};

}  // namespace fp
