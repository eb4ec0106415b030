/*
 * Walks the direct children by index and switches each one's object on.
 */
#include "frontend/activate_children.h"

namespace fp {

void ActivateChildren::Awake() {
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(true);
}

}  // namespace fp
