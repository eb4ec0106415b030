/*
 * Shows or hides its own object by comparing the dropdown's value with item, once at creation and
 * again at each change.
 */
#include "core/dropdown_explanation.h"

#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/ui/dropdown.h"

namespace fp {

void DropdownExplanation::Awake() {
  dropdown = GetComponentInParent<Dropdown>(true);
  if (Dropdown* d = dropdown.get()) {
    // The listener holds a Ref rather than a raw pointer, so a call that comes after this
    // component is gone does nothing. It is held by the dropdown, which lets it switch an inactive
    // object back on.
    Ref<DropdownExplanation> self(this);
    listener_ = d->onValueChanged.AddListener([self](int) {
      if (DropdownExplanation* me = self.get()) me->Refresh();
    });
  }
  Refresh();
}

void DropdownExplanation::OnDestroy() {
  // An index of -1 means no listener was added.
  if (Dropdown* d = dropdown.get(); d && listener_ >= 0) d->onValueChanged.RemoveListener(listener_);
  listener_ = -1;
}

void DropdownExplanation::Refresh() {
  if (Dropdown* d = dropdown.get()) gameObject()->SetActive(d->value() == item);
}

}  // namespace fp
