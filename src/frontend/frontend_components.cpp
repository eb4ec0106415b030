/*
 * Ties name strings to the component classes of the menus, the in-game UI, the localisation and
 * the dialog portraits, in one run of registration calls. Each call takes the class as a template
 * argument and the name as a separate literal, so the compiler checks that the class exists but
 * not that the string matches it. No call uses the result of another. The long include list stays
 * in this source file, so a caller needs only the small header with the one declaration.
 */
#include "frontend/frontend_components.h"

#include "engine/object/component_registry.h"
#include "frontend/actor_info.h"
#include "frontend/jiantou.h"
#include "frontend/dialog/animator_dialog_actor.h"
#include "frontend/dialog/dialog_animation_event_listener.h"
#include "frontend/dialog/dialog_canvas.h"
#include "frontend/dialog/eyes.h"
#include "frontend/dialog/ingame_dialog.h"
#include "frontend/dialog/mouth.h"
#include "frontend/dialog/sprite_dialog_actor.h"
#include "frontend/dialog/test_dialog_actor.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "frontend/ingame_menu_ui.h"
#include "frontend/ingame_ui.h"
#include "frontend/instant_action_maps.h"
#include "frontend/kill_ifo_ui.h"
#include "frontend/kill_ifo.h"
#include "frontend/kill_indicator.h"
#include "frontend/localisation/change_lang_buttons.h"
#include "frontend/localisation/multi_lang_handler.h"
#include "frontend/localisation/multi_lang_image_handler.h"
#include "frontend/localisation/notice_panel.h"
#include "frontend/menus/campaign_menu.h"
#include "frontend/menus/campaign_actor.h"
#include "frontend/menus/custom_maps_browser.h"
#include "frontend/menus/custom_map_entry.h"
#include "frontend/menus/game_preview.h"
#include "frontend/menus/menu_music.h"
#include "frontend/menus/sound_mgr.h"
#include "frontend/menus/back_ground_music.h"
#include "frontend/menus/music_switch.h"
#include "frontend/menus/roadmap_map_text.h"
#include "frontend/menus/runtime_portrait_generator.h"
#include "frontend/menus/dialog.h"
#include "frontend/menus/ui_manager.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/menu_action.h"
#include "frontend/menus/map_preview.h"
#include "frontend/menus/play_panel.h"
#include "frontend/menus/vehicle_switch.h"
#include "frontend/menus/vehicle_switch_dropdown.h"
#include "frontend/menus/weapon_switch.h"
#include "frontend/menus/weapon_switch_group.h"
#include "frontend/overlay_ui.h"
#include "frontend/save_configuration_page.h"
#include "world/sound_bank.h"

namespace fp {

// A new component needs its header included above and a call here. Renaming a class does not
// change its literal, so the registered name stays stable; changing the literal changes the name
// itself, and whatever refers to the component by the old string has to change with it.
void RegisterFrontendComponents() {
  ComponentRegistry::Register<CampaignMenu>("CampaignMenu");
  ComponentRegistry::Register<CampaignActor>("CampaignActor");
  ComponentRegistry::Register<IngameUi>("IngameUi");
  ComponentRegistry::Register<IngameMenuUi>("IngameMenuUi");
  ComponentRegistry::Register<KillIndicator>("KillIndicator");
  ComponentRegistry::Register<KillIfo>("KillIfo");
  ComponentRegistry::Register<KillIfoUi>("KillIfoUi");
  ComponentRegistry::Register<IngameMenuUi>("IngameMenuUi");
  ComponentRegistry::Register<OverlayUi>("OverlayUi");
  ComponentRegistry::Register<ActorInfo>("ActorInfo");
  ComponentRegistry::Register<Jiantou>("Jiantou");
  ComponentRegistry::Register<ChangeLangButtons>("ChangeLangButtons");
  // The literal repeats the class name letter for letter, here with a lower-case first letter.
  // Strings differ by case, so MultiLangHandler would be another name.
  ComponentRegistry::Register<multiLangHandler>("multiLangHandler");
  ComponentRegistry::Register<multiLangImageHandler>("multiLangImageHandler");
  ComponentRegistry::Register<NoticePanel>("NoticePanel");
  ComponentRegistry::Register<InstantActionMaps>("InstantActionMaps");
  ComponentRegistry::Register<MainMenu>("MainMenu");
  ComponentRegistry::Register<GamePreview>("GamePreview");
  ComponentRegistry::Register<RuntimePortraitGenerator>("RuntimePortraitGenerator");
  ComponentRegistry::Register<MenuMusic>("MenuMusic");
  ComponentRegistry::Register<BackGroundMusic>("BackGroundMusic");
  ComponentRegistry::Register<SoundMgr>("SoundMgr");
  ComponentRegistry::Register<MusicSwitch>("MusicSwitch");
  ComponentRegistry::Register<RoadmapMapText>("RoadmapMapText");
  ComponentRegistry::Register<UIManager>("UIManager");
  ComponentRegistry::Register<UIBase>("UIBase");
  // The only entry whose string differs from the type as written: the namespace is dropped and
  // title::Dialog is registered as plain Dialog. The qualifier in the template argument is needed
  // to name the class from here.
  ComponentRegistry::Register<title::Dialog>("Dialog");
  ComponentRegistry::Register<PlayPanel>("PlayPanel");
  ComponentRegistry::Register<MapPreview>("MapPreview");
  ComponentRegistry::Register<MenuAction>("MenuAction");
  ComponentRegistry::Register<WeaponSwitch>("WeaponSwitch");
  ComponentRegistry::Register<WeaponSwitchGroup>("WeaponSwitchGroup");
  ComponentRegistry::Register<VehicleSwitch>("VehicleSwitch");
  // The vehicle and the turret dropdown are two classes and take a call each, as a call names
  // exactly one class.
  ComponentRegistry::Register<VehicleSwitchVehicleDropdown>("VehicleSwitchVehicleDropdown");
  ComponentRegistry::Register<VehicleSwitchTurretDropdown>("VehicleSwitchTurretDropdown");
  ComponentRegistry::Register<CustomMapsBrowser>("CustomMapsBrowser");
  ComponentRegistry::Register<CustomMapEntry>("CustomMapEntry");
  ComponentRegistry::Register<SaveConfigurationPage>("SaveConfigurationPage");
  ComponentRegistry::Register<IngameDialog>("IngameDialog");
  // This class reflects no fields of its own: its overlay images are made in Awake and its
  // databases arrive through SetActiveDatabases, so both are set at run time.
  ComponentRegistry::Register<SpriteDialogActor>("SpriteDialogActor");
  ComponentRegistry::Register<AnimatorDialogActor>("AnimatorDialogActor");
  ComponentRegistry::Register<Eyes>("Eyes");
  ComponentRegistry::Register<Mouth>("Mouth");
  // Reflects a single field, the target portrait, which its two routines look up whenever they
  // act.
  ComponentRegistry::Register<TestDialogActor>("TestDialogActor");
  ComponentRegistry::Register<DialogCanvas>("DialogCanvas");
  ComponentRegistry::Register<DialogAnimationEventListener>("DialogAnimationEventListener");
}

}  // namespace fp
