#pragma once
// A labelled text field that passes on its changes and the ends of its edits.
#include <string>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace fp {

class InputWithText : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("description", description);
    v("input", input);
  }

  Ref<Text> description;
  Ref<InputField> input;
  Event<const std::string&> onTextChanged;
  Event<const std::string&> onEndEdit;

  void SetDescription(const std::string& text);
  void SetText(const std::string& text);
  std::string GetText() const;
  bool isFocused() const { return input && input->isFocused(); }

  void Awake() override { Hook(); }

 private:
  void Hook();
  bool hooked_ = false;
};

}  // namespace fp
