#include "frontend/frontend_components.h"

#include "engine/object/component_registry.h"
#include "frontend/actor_info.h"
#include "frontend/ingame_ui.h"
#include "frontend/overlay_ui.h"

namespace fp {

void RegisterFrontendComponents() {
  ComponentRegistry::Register<IngameUi>("IngameUi");
  ComponentRegistry::Register<OverlayUi>("OverlayUi");
  ComponentRegistry::Register<ActorInfo>("ActorInfo");
}

}  // namespace fp
