#pragma once
// Three number fields for a three-component vector; a change of any one reports the whole vector.
#include <string>

#include "editor/ui/float_input.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

namespace fp {

class Vector3Editor : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("xInput", xInput);
    v("yInput", yInput);
    v("zInput", zInput);
    v("description", description);
  }

  Ref<FloatInput> xInput, yInput, zInput;
  Ref<Text> description;
  Event<Vector3> onValueChanged;

  void SetDescription(const std::string& text);
  void SetValue(float x, float y, float z);
  Vector3 GetValue() const;
  bool isFocused() const;

  void Awake() override { Hook(); }

 private:
  void Hook();
  bool hooked_ = false;
};

}  // namespace fp
