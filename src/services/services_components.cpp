#include "services/services_components.h"

#include "engine/object/component_registry.h"
#include "services/scene_game_login.h"

namespace fp {

void RegisterServicesComponents() {
  ComponentRegistry::Register<SceneGameLogin>("SceneGameLogin");
  ComponentRegistry::Register<Tip>("Tip");
  ComponentRegistry::Register<Tips>("Tips");
}

}  // namespace fp
