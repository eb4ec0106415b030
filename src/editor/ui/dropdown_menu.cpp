/*
 * The menu panel starts hidden, is shown by a click on the button of the same object, and is
 * hidden again when the pointer leaves.
 */
#include "editor/ui/dropdown_menu.h"

#include "engine/object/game_object.h"

namespace fp {

void DropdownMenu::Start() {
  button = Ref<Button>(GetComponent<Button>());
  if (dropdownContainer) dropdownContainer->SetActive(false);
  if (button)
    button->onClick.AddListener([self = Ref<DropdownMenu>(this)] {
      if (self && self->dropdownContainer) self->dropdownContainer->SetActive(true);
    });
}

void DropdownMenu::OnPointerExit(PointerEventData&) {
  if (dropdownContainer) dropdownContainer->SetActive(false);
}

}  // namespace fp
