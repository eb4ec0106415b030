#pragma once
// A labelled dropdown that reports the chosen index and text. Choosing the option already chosen
// raises nothing; selecting from code raises both events whenever the index changes.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

namespace fp {

class DropdownWithText : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("description", description);
    v("dropdown", dropdown);
  }

  Ref<Text> description;
  Ref<Dropdown> dropdown;
  Event<int> onSelectedIndexChanged;
  Event<const std::string&> onSelectedValueChanged;

  void SetDescription(const std::string& text);
  void SetOptions(const std::vector<std::string>& texts);
  int GetSelectedIndex() const;
  void SetSelectedIndex(int index);
  std::string GetSelectedValue() const;
  // The first option with exactly this text; a text that is no option selects the first option.
  void SetSelectedValue(const std::string& text);

  void Awake() override { Hook(); }

 private:
  void Hook();
  bool hooked_ = false;
};

}  // namespace fp
