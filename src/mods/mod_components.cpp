#include "mods/mod_components.h"

#include "engine/object/component_registry.h"
#include "mods/content_bundle_components.h"
#include "mods/data_container.h"
#include "mods/mod_manager.h"

namespace fp {

void RegisterModComponents() {
  ComponentRegistry::Register<ModManager>("ModManager");
  ComponentRegistry::Register<WeaponContentMod>("WeaponContentMod");
  ComponentRegistry::Register<VehicleContentModComponent>("VehicleContentMod");
  ComponentRegistry::Register<ActorSkinContentMod>("ActorSkinContentMod");
  ComponentRegistry::Register<MutatorContentMod>("MutatorContentMod");
  ComponentRegistry::Register<RequireGameVersion>("RequireGameVersion");
  ComponentRegistry::Register<DataContainer>("DataContainer");
}

}  // namespace fp
