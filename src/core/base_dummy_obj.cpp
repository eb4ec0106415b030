/*
 * Passes a new name on to the component's scene object, or does nothing when it has none.
 */
#include "core/base_dummy_obj.h"

#include <string>

#include "engine/object/game_object.h"

namespace fp {

void BaseDummyObj::SetName(const std::string& name) {
  if (GameObject* go = gameObject()) go->SetName(name);
}

}  // namespace fp
