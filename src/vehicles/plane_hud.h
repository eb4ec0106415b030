#pragma once
// The plane's HUD panel: gear, airbrake and countermeasure lamps, the forward speed (never below
// 0) and the altitude, both as the nearest whole number (halves to even).
#include <functional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class Plane;
class Text;

class PlaneHud : public MonoBehaviour {
 public:
  using DelGetIndicatorValue = std::function<bool()>;

  // A lamp: `ready` is shown while its value is true, `waiting` (when set) while it is false.
  struct Indicator {
    template <class V>
    void Reflect(V& v) {
      v("ready", ready);
      v("waiting", waiting);
    }
    void Update() const;

    Ref<GameObject> ready;
    Ref<GameObject> waiting;
    DelGetIndicatorValue getValueDelegate;
  };

  template <class V>
  void Reflect(V& v) {
    v("plane", plane);
    v("gearIndicator", gearIndicator);
    v("airbrakeIndicator", airbrakeIndicator);
    v("countermeasureIndicator", countermeasureIndicator);
    v("speedLabel", speedLabel);
    v("altitudeLabel", altitudeLabel);
  }

  void Awake() override;
  void Update() override;

  // A value as the nearest whole number, halves going to the even one.
  static std::string RoundedText(float value);

  Ref<Plane> plane;
  Indicator gearIndicator, airbrakeIndicator, countermeasureIndicator;
  Ref<Text> speedLabel, altitudeLabel;
};

}  // namespace fp
