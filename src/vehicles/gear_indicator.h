#pragma once
// A car's gear read-out in the text beside it: `neutral` while the car changes gears, else
// `reverse` in reverse gear, else `forward`.
#include <string>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class ArcadeCar;
class Text;

class GearIndicator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("car", car);
    v("neutral", neutral);
    v("forward", forward);
    v("reverse", reverse);
  }

  void Awake() override;
  void Update() override;

  // The text for the car's gear now.
  const std::string& GearText() const;

  Ref<ArcadeCar> car;
  std::string neutral = "-";
  std::string forward = "FWD";
  std::string reverse = "REV";
  Ref<Text> text;
};

}  // namespace fp
