// Every game component type, registered by name with its reflected fields, so documents,
// templates and copies can make them and re-point their references. Each folder registers its own
// types from its own file (so no one file includes every component header); the core's are here.
#include "core/game_content.h"
#include "weapons/weapon_icons.h"

#include "actors/actor_components.h"
#include "ads/ads_components.h"
#include "ai/ai_components.h"
#include "campaign/campaign_components.h"
#include "missions/mission_components.h"
#include "core/detail_object_quality.h"
#include "core/aa.h"
#include "core/base_dummy_obj.h"
#include "core/dev_config.h"
#include "core/dialog_manager.h"
#include "core/env_map_animator.h"
#include "core/level_tester.h"
#include "core/load_light_map.h"
#include "core/menu_actor.h"
#include "core/minimap_cam.h"
#include "core/position_light.h"
#include "core/rocky.h"
#include "core/static_friction_test.h"
#include "core/take_screenshot.h"
#include "core/test_animation.h"
#include "core/test_cinematic_actor.h"
#include "core/test_override_spawn_ui.h"
#include "core/test_post_processing.h"
#include "core/test_s_math.h"
#include "core/test_should_eject.h"
#include "core/dynamic_resolution.h"
#include "core/framerate_limiter.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "core/goto_menu.h"
#include "core/hide_mouse_at_start.h"
#include "core/level_gravity.h"
#include "core/no_gameplay_scene.h"
#include "core/option_dropdown.h"
#include "core/option_resolution.h"
#include "core/option_slider.h"
#include "core/option_toggle.h"
#include "core/options.h"
#include "core/dropdown_explanation.h"
#include "core/mouse_sensitivity_label.h"
#include "core/object_options_toggler.h"
#include "core/slider_label.h"
#include "core/visible_on_dropdown_value.h"
#include "core/quality_switcher.h"
#include "core/refresh_rate_text.h"
#include "core/restart_level.h"
#include "core/scene_splash.h"
#include "core/splash.h"
#include "editor/editor_components.h"
#include "editor/ui/editor_ui_components.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component_registry.h"
#include "engine/object/transform.h"
#include "engine/startup/engine_startup.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/frontend_components.h"
#include "frontend/hud_components.h"
#include "modes/mode_components.h"
#include "modes/screen_components.h"
#include "mods/mod_components.h"
#include "player/keel_input.h"
#include "player/player_components.h"
#include "player/player_input_components.h"
#include "scripting/scripting_components.h"
#include "services/services_components.h"
#include "vehicles/air_water_components.h"
#include "vehicles/ground_vehicle_components.h"
#include "vehicles/vehicle_components.h"
#include "weapons/toggleable_item.h"
#include "weapons/weapon_components.h"
#include "world/world_components.h"

namespace fp {

// Fills the component registry in one go: the engine's libraries, then folder functions, then the
// core's types one by one, then the remaining folders. A document can only make a type by name
// once it is registered, so this has to run before documents or templates that use these types are
// loaded.
void GameContent::RegisterComponents() {
  // The game's documents hold engine components too (audio sources, canvases ...).
  StartEngineLibraries();
  // Each of these calls covers a whole folder's types, so a component added to one of those
  // folders is registered in that folder's own function and needs no line here.
  RegisterActorComponents();
  RegisterWorldComponents();
  RegisterWeaponComponents();
  RegisterFrontendComponents();
  RegisterCampaignComponents();
  RegisterMissionComponents();
  RegisterGroundVehicleComponents();
  RegisterAiComponents();
  RegisterAdsComponents();
  RegisterServicesComponents();
  // From here on the core's types are listed singly. The template argument selects the class and
  // the string is the name documents use for it. The compiler does not compare the two, so a
  // renamed class should keep its old string as long as documents carry it. A new core component
  // needs both its include above and a line here. This type's two reflected fields are overwritten
  // in Awake when it is the current instance and has a terrain.
  ComponentRegistry::Register<DetailObjectQuality>("DetailObjectQuality");
  ComponentRegistry::Register<LevelTester>("LevelTester");
  ComponentRegistry::Register<TakeScreenshot>("TakeScreenshot");
  ComponentRegistry::Register<TestOverrideSpawnUI>("TestOverrideSpawnUI");
  ComponentRegistry::Register<TestAnimation>("TestAnimation");
  // Its end and probe references are reflected, so a copy can have them re-pointed; closest is
  // left out because Update works it out again.
  ComponentRegistry::Register<TestSMath>("TestSMath");
  ComponentRegistry::Register<BaseDummyObj>("BaseDummyObj");
  // Has no behaviour of its own, so its registration serves only to carry the reflected values.
  ComponentRegistry::Register<Rocky>("Rocky");
  ComponentRegistry::Register<TestPostProcessing>("TestPostProcessing");
  // Has no Reflect of its own, since its members are static: a document can name the component but
  // sets none of these values through it.
  ComponentRegistry::Register<DevConfig>("DevConfig");
  ComponentRegistry::Register<TestShouldEject>("TestShouldEject");
  // The string repeats the class name letter for letter, lower case included, as it does for
  // minimapCam below.
  ComponentRegistry::Register<aa>("aa");
  ComponentRegistry::Register<DialogManager>("DialogManager");
  ComponentRegistry::Register<MenuActor>("MenuActor");
  ComponentRegistry::Register<minimapCam>("minimapCam");
  ComponentRegistry::Register<StaticFrictionTest>("StaticFrictionTest");
  ComponentRegistry::Register<LoadLightMap>("LoadLightMap");
  ComponentRegistry::Register<TestCinematicActor>("TestCinematicActor");
  ComponentRegistry::Register<PositionLight>("PositionLight");
  ComponentRegistry::Register<EnvMapAnimator>("EnvMapAnimator");
  // Only showTime and frameRateThreshold are reflected. The samples and step widths are running
  // state, so a new instance starts without them and computes its steps from the screen it finds.
  ComponentRegistry::Register<DynamicResolution>("DynamicResolution");
  // Nothing to reflect here: the limits are compile-time constants, so a document cannot change
  // them for one scene.
  ComponentRegistry::Register<FramerateLimiter>("FramerateLimiter");
  ComponentRegistry::Register<GameEffects>("GameEffects");
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<GotoMenu>("GotoMenu");
  ComponentRegistry::Register<HideMouseAtStart>("HideMouseAtStart");
  ComponentRegistry::Register<LevelGravity>("LevelGravity");
  ComponentRegistry::Register<NoGameplayScene>("NoGameplayScene");
  ComponentRegistry::Register<OptionDropdown>("OptionDropdown");
  ComponentRegistry::Register<OptionResolution>("OptionResolution");
  ComponentRegistry::Register<OptionSlider>("OptionSlider");
  ComponentRegistry::Register<OptionToggle>("OptionToggle");
  ComponentRegistry::Register<Options>("Options");
  // Reflects item alone. The dropdown is searched for in Awake, so a copy placed under another
  // dropdown follows that one and not the one its source used.
  ComponentRegistry::Register<DropdownExplanation>("DropdownExplanation");
  ComponentRegistry::Register<MouseSensitivityLabel>("MouseSensitivityLabel");
  ComponentRegistry::Register<ObjectOptionsToggler>("ObjectOptionsToggler");
  ComponentRegistry::Register<SliderLabel>("SliderLabel");
  ComponentRegistry::Register<VisibleOnDropdownValue>("VisibleOnDropdownValue");
  ComponentRegistry::Register<QualitySwitcher>("QualitySwitcher");
  ComponentRegistry::Register<RefreshRateText>("RefreshRateText");
  ComponentRegistry::Register<RestartLevel>("RestartLevel");
  ComponentRegistry::Register<SceneSplash>("SceneSplash");
  ComponentRegistry::Register<Splash>("Splash");
  // Back to whole folders. If one of these calls were dropped, the program would still build, but
  // documents could no longer make the types that only that folder registers.
  RegisterEditorComponents();
  RegisterEditorUIComponents();
  RegisterHudComponents();
  RegisterModeComponents();
  RegisterScriptingComponents();
  RegisterModComponents();
  RegisterPlayerInputComponents();
  RegisterVehicleComponents();
  RegisterAirAndWaterVehicleComponents();
  RegisterPlayerComponents();
  RegisterScreenComponents();
}

// Kept apart from RegisterComponents because it works on finished template objects, which can only
// exist once their component types are registered. The list itself is read-only here, but the
// objects it points to are not.
void GameContent::LoadPictures(const std::vector<GameObject*>& templates) {
  // The weapons' icons live beside the templates that name them.
  WeaponIcons::LoadInto(templates);
}

}  // namespace fp
