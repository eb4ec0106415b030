/*
 * Registers the special-operations mode, then calls the haunted registration, so one call covers
 * both groups.
 */
#include "specialmodes/specialmodes_components.h"

#include "engine/object/component_registry.h"
#include "specialmodes/haunted/haunted_components.h"
#include "specialmodes/specops/spec_ops_mode.h"

namespace fp {

void RegisterSpecialModeComponents() {
  ComponentRegistry::Register<SpecOpsMode>("SpecOpsMode");
  RegisterHauntedComponents();
}

}  // namespace fp
