#include "mods/mod_components.h"

#include "engine/object/component_registry.h"
#include "mods/mod_manager.h"

namespace fp {

void RegisterModComponents() {
  ComponentRegistry::Register<ModManager>("ModManager");
}

}  // namespace fp
