/*
 * Polls the dropdown each frame; while either reference is null, the graphic keeps the state it
 * last had.
 */
#include "core/visible_on_dropdown_value.h"

#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"

namespace fp {

void VisibleOnDropdownValue::Awake() { graphic = GetComponent<Graphic>(); }

void VisibleOnDropdownValue::Update() {
  Graphic* g = graphic.get();
  Dropdown* d = dropdown.get();
  if (g && d) g->SetEnabled(d->value() == value);
}

}  // namespace fp
