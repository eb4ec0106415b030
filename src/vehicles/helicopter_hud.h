#pragma once
// The helicopter's HUD panel: the auto-hover and countermeasure lamps, the horizontal speed, the
// vertical speed (negative when sinking) and the altitude, each as the nearest whole number
// (halves to even).
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "vehicles/plane_hud.h"

namespace fp {

class Helicopter;
class Text;

class HelicopterHud : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("helicopter", helicopter);
    v("autoHover", autoHover);
    v("countermeasureIndicator", countermeasureIndicator);
    v("horizontalSpeedText", horizontalSpeedText);
    v("verticalSpeedText", verticalSpeedText);
    v("altitudeText", altitudeText);
  }

  void Awake() override;
  void Update() override;

  Ref<Helicopter> helicopter;
  PlaneHud::Indicator autoHover, countermeasureIndicator;
  Ref<Text> horizontalSpeedText, verticalSpeedText, altitudeText;
};

}  // namespace fp
