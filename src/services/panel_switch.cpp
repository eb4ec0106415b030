/*
 * Makes the button on the same object set the target panel's visibility to `show` each time it is
 * clicked.
 */
#include "services/panel_switch.h"

#include "engine/object/game_object.h"
#include "engine/ui/selectable.h"

namespace fp {

void PanelSwitch::Awake() {
  Ref<PanelSwitch> self(this);
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([self] {
      if (PanelSwitch* s = self.get())
        if (GameObject* t = s->target.get()) t->SetActive(s->show);
    });
}

}  // namespace fp
