/*
 * Registers the mod components with the ComponentRegistry, pairing each class with a string name.
 */
#include "mods/mod_components.h"

#include "engine/object/component_registry.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "mods/actor_skin_content_mod.h"
#include "mods/data_container.h"
#include "mods/featured_mod_panel.h"
#include "mods/featured_mods_panel.h"
#include "mods/mod_manager.h"
#include "mods/mod_page.h"
#include "mods/mod_panel.h"
#include "mods/mutator_browser.h"
#include "mods/mutator_config_field.h"
#include "mods/mutator_configuration_menu.h"
#include "mods/mutator_content_mod.h"
#include "mods/mutator_entry_panel.h"
#include "mods/require_game_version.h"
#include "mods/scalable_model.h"
#include "mods/steam_not_connected_warning.h"
#include "mods/vehicle_content_mod_component.h"
#include "mods/weapon_content_mod.h"

namespace fp {

// The registry learns these names only when this runs, so it has to be called before they are
// needed. A new component needs both its include and a line here.
void RegisterModComponents() {
  ComponentRegistry::Register<ModManager>("ModManager");
  ComponentRegistry::Register<WeaponContentMod>("WeaponContentMod");
  // The name is separate from the class: VehicleContentModComponent is registered as
  // "VehicleContentMod". Renaming a class must therefore not change its string.
  ComponentRegistry::Register<VehicleContentModComponent>("VehicleContentMod");
  ComponentRegistry::Register<ActorSkinContentMod>("ActorSkinContentMod");
  ComponentRegistry::Register<MutatorContentMod>("MutatorContentMod");
  ComponentRegistry::Register<RequireGameVersion>("RequireGameVersion");
  // The container's entry types have no lines of their own, because they are plain values in its
  // vectors and not components.
  ComponentRegistry::Register<DataContainer>("DataContainer");
  ComponentRegistry::Register<ScalableModel>("ScalableModel");
  ComponentRegistry::Register<SteamNotConnectedWarning>("SteamNotConnectedWarning");
  ComponentRegistry::Register<MutatorBrowser>("MutatorBrowser");
  ComponentRegistry::Register<MutatorEntryPanel>("MutatorEntryPanel");
  ComponentRegistry::Register<MutatorConfigurationMenu>("MutatorConfigurationMenu");
  ComponentRegistry::Register<MutatorConfigField>("MutatorConfigField");
  ComponentRegistry::Register<ModPage>("ModPage");
  ComponentRegistry::Register<ModPanel>("ModPanel");
  // Page and tile are registered separately: the page creates tiles from a prefab and asks each
  // for its FeaturedModPanel, and adding an item gives null when the tile has none.
  ComponentRegistry::Register<FeaturedModsPanel>("FeaturedModsPanel");
  // This class's header only forward-declares Image, Text and Button; the engine/ui includes bring
  // in the widget headers for this registration.
  ComponentRegistry::Register<FeaturedModPanel>("FeaturedModPanel");
}

}  // namespace fp
