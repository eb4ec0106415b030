#include "frontend/frontend_components.h"

#include "engine/object/component_registry.h"
#include "frontend/actor_info.h"
#include "frontend/ingame_menu_ui.h"
#include "frontend/ingame_ui.h"

namespace fp {

void RegisterFrontendComponents() {
  ComponentRegistry::Register<IngameUi>("IngameUi");
  ComponentRegistry::Register<IngameMenuUi>("IngameMenuUi");
  ComponentRegistry::Register<ActorInfo>("ActorInfo");
}

}  // namespace fp
