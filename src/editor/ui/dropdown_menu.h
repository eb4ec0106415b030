#pragma once
// A button that opens a menu panel, which closes again when the pointer leaves the component.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace fp {

class DropdownMenu : public MonoBehaviour, public IPointerExitHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    v("dropdownContainer", dropdownContainer);
  }
  Ref<GameObject> dropdownContainer;
  Ref<Button> button;

  void Start() override;
  void OnPointerExit(PointerEventData&) override;
};

}  // namespace fp
