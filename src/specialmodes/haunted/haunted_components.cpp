/*
 * Ties the haunted mode's component classes to the string names they are registered under.
 */
#include "specialmodes/haunted/haunted_components.h"

#include "engine/object/component_registry.h"
#include "specialmodes/haunted/ghost.h"
#include "specialmodes/haunted/halloween_scripture.h"
#include "specialmodes/haunted/scripture_ui.h"
#include "specialmodes/haunted/skeleton_altar.h"
#include "specialmodes/haunted/spirit_track.h"
#include "specialmodes/haunted/spook_ops_mode.h"

namespace fp {

void RegisterHauntedComponents() {
  ComponentRegistry::Register<SpookOpsMode>("SpookOpsMode");
  ComponentRegistry::Register<SkeletonAltar>("SkeletonAltar");
  ComponentRegistry::Register<Ghost>("Ghost");
  ComponentRegistry::Register<SpiritTrack>("SpiritTrack");
  ComponentRegistry::Register<HalloweenScripture>("HalloweenScripture");
  // The registered name ends in a capital "UI" while the class ends in "Ui", so the string can't
  // be derived from the class name and must keep its own spelling.
  ComponentRegistry::Register<ScriptureUi>("ScriptureUI");
}

}  // namespace fp
