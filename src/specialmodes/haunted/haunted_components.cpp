#include "specialmodes/haunted/haunted_components.h"

#include "engine/object/component_registry.h"
#include "specialmodes/haunted/skeleton_altar.h"
#include "specialmodes/haunted/spook_ops_mode.h"

namespace fp {

void RegisterHauntedComponents() {
  ComponentRegistry::Register<SpookOpsMode>("SpookOpsMode");
  ComponentRegistry::Register<SkeletonAltar>("SkeletonAltar");
}

}  // namespace fp
