#pragma once
// Small followers of the options screen: labels that show a slider's value, and objects or
// graphics shown only for one dropdown entry or one toggle state.
#include <string>

#include "core/option_slider.h"
#include "core/option_toggle.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Dropdown;
class GameObject;
class Graphic;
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

// Its own object is active only while the dropdown among its parents shows `item`.
class DropdownExplanation : public MonoBehaviour {
 public:
  int item = 0;
  Ref<Dropdown> dropdown;

  template <class V>
  void Reflect(V& v) {
    // dropdown is the nearest one above, found at creation.
    v("item", item);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
  int listener_ = -1;
};

// Every frame: its graphic is enabled only while `dropdown` shows `value`.
class VisibleOnDropdownValue : public MonoBehaviour {
 public:
  Ref<Dropdown> dropdown;
  int value = 0;
  Ref<Graphic> graphic;

  template <class V>
  void Reflect(V& v) {
    // graphic is the object's own, found at creation.
    v("dropdown", dropdown);
    v("value", value);
  }

  void Awake() override;
  void Update() override;
};

// At creation: trueObject active = the toggle's value, falseObject active = its negation.
class ObjectOptionsToggler : public MonoBehaviour {
 public:
  OptionToggle::Id option = OptionToggle::Id::Hitmarkers;
  Ref<GameObject> trueObject;
  Ref<GameObject> falseObject;

  template <class V>
  void Reflect(V& v) {
    v("option", option);
    v("trueObject", trueObject);
    v("falseObject", falseObject);
  }

  void Awake() override;
};

}  // namespace fp
