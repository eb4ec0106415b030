#pragma once
#include "engine/object/reflect.h"
#include "engine/ui/selectable.h"

namespace fp {

// A button that tells whether it is held down.
class ExtendedButton : public Button {
 public:
  template <class V>
  void Reflect(V& v) {
    Button::Reflect(v);
  }
  bool IsPressed() const { return IsInteractable() && isPointerDown(); }
};

}  // namespace fp
