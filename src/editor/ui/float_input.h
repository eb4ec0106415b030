#pragma once
// A labelled number field. It reads what was typed leniently when an edit ends and shows the
// number it read; an edit that leaves the text as it was raises nothing.
#include <string>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace fp {

class FloatInput : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("description", description);
    v("input", input);
  }

  Ref<Text> description;
  Ref<InputField> input;
  std::string lastText;
  Event<float> onValueChanged;

  void SetDescription(const std::string& text);
  void SetValue(float v);
  float GetValue() const;
  bool isFocuesed() const { return input && input->isFocused(); }
  // Runs what the end of an edit does (the input field calls it).
  void OnEndEdit(const std::string& text);

  void Awake() override { Hook(); }

 private:
  void Hook();
  bool hooked_ = false;
};

}  // namespace fp
