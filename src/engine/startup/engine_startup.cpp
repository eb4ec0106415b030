/*
 * Fills the component registry one library after another, core components first; a new engine
 * library joins by adding its header and its register call to the function here.
 */
#include "engine/startup/engine_startup.h"

#include "engine/anim/anim_components.h"
#include "engine/audio/audio_components.h"
#include "engine/nav/nav_components.h"
#include "engine/object/component_registry.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"

namespace fp {

void StartEngineLibraries() {
  ComponentRegistry::RegisterCoreComponents();
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterAudioComponents();
  RegisterAnimComponents();
  RegisterNavComponents();
}

}  // namespace fp
