/*
 * Reads one toggle through Options::GetToggle in Awake alone, so changing the option later leaves
 * both objects as they are.
 */
#include "core/object_options_toggler.h"

#include "core/options.h"
#include "engine/object/game_object.h"

namespace fp {

void ObjectOptionsToggler::Awake() {
  const bool on = Options::GetToggle(option);
  if (GameObject* t = trueObject.get()) t->SetActive(on);
  if (GameObject* f = falseObject.get()) f->SetActive(!on);
}

}  // namespace fp
