#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Slider;
class Text;

// A number in its shortest form ("0.5", "75", "1.25").
std::string FormatOptionNumber(float value);

// Every frame: its text = prefix + the slider's value rounded to 1/decimalMultiplier (halves to
// the even neighbour).
class SliderLabel : public MonoBehaviour {
 public:
  Ref<Slider> slider;
  std::string prefix;
  float decimalMultiplier = 1.0f;
  Ref<Text> text;

  template <class V>
  void Reflect(V& v) {
    // text is the object's own, found at creation.
    v("slider", slider);
    v("prefix", prefix);
    v("decimalMultiplier", decimalMultiplier);
  }

  void Awake() override;
  void Update() override;
};

}  // namespace fp
