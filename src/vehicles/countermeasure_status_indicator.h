#pragma once
// Small vehicle components: the countermeasure readiness display, the arcade car's gear lever and a
// list of wheel colliders. (The base of the instruments that follow the driver's input is
// VehicleControl, in vehicle_control.h.)
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "vehicles/vehicle.h"

namespace fp {

class CountermeasureStatusIndicator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("vehicle", vehicle);
    v("textIndicator", textIndicator);
    v("readyText", readyText);
    v("notReadyText", notReadyText);
    v("tintTargets", tintTargets);
    v("readyColor", readyColor);
    v("notReadyColor", notReadyColor);
    v("readyObject", readyObject);
    v("notReadyObject", notReadyObject);
  }
  void Update() override;

  Ref<Vehicle> vehicle;
  Ref<Text> textIndicator;
  std::string readyText, notReadyText;
  std::vector<Ref<Graphic>> tintTargets;
  Color readyColor = Color::white(), notReadyColor = Color::white();
  Ref<GameObject> readyObject, notReadyObject;
};

}  // namespace fp
