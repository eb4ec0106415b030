/*
 * Registers the navigation component types with the component registry under fixed text names.
 */
#include "engine/nav/nav_components.h"

#include "engine/object/component_registry.h"
#include "engine/nav/seeker.h"

namespace fp {

void RegisterNavComponents() {
  ComponentRegistry::Register<Pathfinder>("Pathfinder");
  ComponentRegistry::Register<Seeker>("Seeker");
}

}  // namespace fp
