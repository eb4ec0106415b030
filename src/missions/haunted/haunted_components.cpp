/*
 * Binds each haunted and halloween component type to the name under which the component registry
 * knows it.
 */
#include "missions/haunted/haunted_components.h"

#include "engine/object/component_registry.h"
#include "missions/haunted/ghost.h"
#include "missions/haunted/halloween_scripture.h"
#include "missions/haunted/scripture_ui.h"
#include "missions/haunted/skeleton_altar.h"
#include "missions/haunted/spirit_track.h"
#include "missions/haunted/spook_ops_mode.h"

namespace fp {

void RegisterHauntedComponents() {
  ComponentRegistry::Register<SpookOpsMode>("SpookOpsMode");
  ComponentRegistry::Register<SkeletonAltar>("SkeletonAltar");
  ComponentRegistry::Register<Ghost>("Ghost");
  ComponentRegistry::Register<SpiritTrack>("SpiritTrack");
  ComponentRegistry::Register<HalloweenScripture>("HalloweenScripture");
  // This name is spelled differently from the class, ending in UI; a document that uses the
  // class's spelling would not match it.
  ComponentRegistry::Register<ScriptureUi>("ScriptureUI");
}

}  // namespace fp
