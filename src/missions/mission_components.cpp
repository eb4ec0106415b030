/*
 * Registers the raid mode directly and leaves the haunted components to their own registration
 * function.
 */
#include "missions/mission_components.h"

#include "engine/object/component_registry.h"
#include "missions/haunted/haunted_components.h"
#include "missions/raid/raid_mode.h"

namespace fp {

void RegisterMissionComponents() {
  ComponentRegistry::Register<SpecOpsMode>("SpecOpsMode");
  RegisterHauntedComponents();
}

}  // namespace fp
