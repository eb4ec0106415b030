/*
 * Ties name strings to a further set of component classes: the HUD, the minimap and its blips, the
 * kill camera, the loadout and small UI helpers. It works like the frontend registration, as a
 * flat list of calls that pair a class with a literal and pass nothing to each other. The names
 * are registered when the function is called, not at program start by static objects, so the call
 * has to come before the first use of a name that relies on it.
 */
#include "frontend/hud_components.h"

#include "engine/object/component_registry.h"
#include "engine/render/camera.h"
#include "frontend/actor_blip.h"
#include "frontend/effect_ui.h"
#include "frontend/in_game_weapon_bag_ui.h"
#include "frontend/in_game_weapon_ui_item.h"
#include "frontend/kill_camera.h"
#include "frontend/kill_indicator_ui.h"
#include "frontend/loading_screen.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_camera.h"
#include "frontend/vehicle_blip.h"
#include "frontend/minimap_ui.h"
#include "frontend/overlay_ui.h"
#include "frontend/spawn_countdown_ui.h"
#include "frontend/take_damage_effect.h"
#include "frontend/activate_and_set_ui_scale.h"
#include "frontend/activate_children.h"
#include "frontend/activate_when_locked.h"
#include "frontend/button_hover_transition.h"
#include "frontend/change_pic.h"
#include "frontend/chat_controller.h"
#include "frontend/deactivate_ingame.h"
#include "frontend/get_memory_class.h"
#include "frontend/goto_me.h"
#include "frontend/hard_croc_meme.h"
#include "frontend/move_on_hover.h"
#include "frontend/pulsing_graphic.h"
#include "frontend/ui_animator.h"
#include "frontend/ui_animator_extended.h"
#include "frontend/ui_element_tracker.h"
#include "frontend/weapon_selection_ui.h"
#include "frontend/weapon_status_indicator.h"
#include "frontend/ammo_count_ui_text.h"

namespace fp {

void RegisterHudComponents() {
  // The reflected fields are the fade graphics, the full-screen image and the three eye-lid
  // transforms. The fade type, timer and direction are not reflected and begin at their defaults:
  // full-screen, not fading out.
  ComponentRegistry::Register<EffectUi>("EffectUi");
  ComponentRegistry::Register<KillCamera>("KillCamera");
  ComponentRegistry::Register<KillIndicatorUi>("KillIndicatorUi");
  ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
  ComponentRegistry::Register<MinimapCamera>("MinimapCamera");
  ComponentRegistry::Register<MinimapUi>("MinimapUi");
  ComponentRegistry::Register<ActorBlip>("ActorBlip");
  ComponentRegistry::Register<VehicleBlip>("VehicleBlip");
  ComponentRegistry::Register<LoadoutUi>("LoadoutUi");
  ComponentRegistry::Register<WeaponSelectionUi>("WeaponSelectionUi");
  ComponentRegistry::Register<ButtonHoverTransition>("ButtonHoverTransition");
  ComponentRegistry::Register<MoveOnHover>("MoveOnHover");
  ComponentRegistry::Register<UiAnimator>("UiAnimator");
  // The extended animator is a class of its own with its own name, so neither of the two entries
  // stands in for the other.
  ComponentRegistry::Register<UiAnimatorExtended>("UiAnimatorExtended");
  ComponentRegistry::Register<PulsingGraphic>("PulsingGraphic");
  ComponentRegistry::Register<UiElementTracker>("UiElementTracker");
  ComponentRegistry::Register<ActivateWhenLocked>("ActivateWhenLocked");
  ComponentRegistry::Register<ActivateChildren>("ActivateChildren");
  // Spelled with UI in capitals, like the two in-game weapon entries further down, while
  // UiAnimator and others have Ui. The literal follows the class name exactly, so the two
  // spellings must not be evened out in the string alone.
  ComponentRegistry::Register<ActivateAndSetUIScale>("ActivateAndSetUIScale");
  ComponentRegistry::Register<DeactivateIngame>("DeactivateIngame");
  // This entry and the next are plain data holders: one reflects a 64-bit integer, the other an
  // int, and neither overrides a callback.
  ComponentRegistry::Register<GetMemoryClass>("GetMemoryClass");
  ComponentRegistry::Register<GotoMe>("GotoMe");
  ComponentRegistry::Register<HardCrocMeme>("HardCrocMeme");
  ComponentRegistry::Register<ChatController>("ChatController");
  ComponentRegistry::Register<ChangePic>("ChangePic");
  ComponentRegistry::Register<InGameWeaponBagUI>("InGameWeaponBagUI");
  ComponentRegistry::Register<InGameWeaponUIItem>("InGameWeaponUIItem");
  ComponentRegistry::Register<AmmoCountUiText>("AmmoCountUiText");
  ComponentRegistry::Register<WeaponStatusIndicator>("WeaponStatusIndicator");
  ComponentRegistry::Register<OverlayUi>("OverlayUi");
  ComponentRegistry::Register<SpawnCountdownUi>("SpawnCountdownUi");
  ComponentRegistry::Register<TakeDamageEffect>("TakeDamageEffect");
}

}  // namespace fp
