#pragma once
#include "core/option_slider.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Text;

// Every frame: its text = the scaled mouse sensitivity of the slider on its parent object, to two
// decimals (halves to the even neighbour).
class MouseSensitivityLabel : public MonoBehaviour {
 public:
  Ref<Text> text;
  OptionSlider::Id id = OptionSlider::Id::MouseSensitivity;

  template <class V>
  void Reflect(V& v) {
    // text is the object's own, found at creation.
    v("id", id);
  }

  void Awake() override;
  void Update() override;
};

}  // namespace fp
