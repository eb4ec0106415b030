// Every game component type, registered by name with its reflected fields, so documents,
// templates and copies can make them and re-point their references.
#include "core/game_content.h"
#include "weapons/weapon_icons.h"

#include "actors/actor_components.h"
#include "ai/ai_name.h"
#include "ai/detection_ui.h"
#include "ai/avoidance_box.h"
#include "ai/cover_manager.h"
#include "ai/cover_placer.h"
#include "ai/cover_point.h"
#include "ai/ai_actor_controller.h"
#include "actors/active_raggy.h"
#include "ai/forced_ai_target.h"
#include "campaign/campaign_components.h"
#include "specialmodes/specialmodes_components.h"
#include "core/options.h"
#include "ai/custom_graph_cache.h"
#include "ai/order_manager.h"
#include "ai/pathfinding_box.h"
#include "ai/pathfinding_link.h"
#include "ai/pathfinding_manager.h"
#include "ai/pathfinding_relevant_point.h"
#include "ai/squad_order_point.h"
#include "core/detail_object_quality.h"
#include "core/developer_components.h"
#include "core/dynamic_resolution.h"
#include "core/framerate_limiter.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "core/goto_menu.h"
#include "core/hide_mouse_at_start.h"
#include "modes/screen_components.h"
#include "core/level_gravity.h"
#include "core/no_gameplay_scene.h"
#include "core/option_dropdown.h"
#include "core/option_resolution.h"
#include "core/option_slider.h"
#include "core/option_toggle.h"
#include "core/options.h"
#include "core/options_labels.h"
#include "core/quality_switcher.h"
#include "core/refresh_rate_text.h"
#include "core/restart_level.h"
#include "core/scene_splash.h"
#include "core/splash.h"
#include "editor/map_editor.h"
#include "editor/scene_constructor.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component_registry.h"
#include "engine/startup/engine_startup.h"
#include "engine/object/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/effect_ui.h"
#include "frontend/frontend_components.h"
#include "frontend/kill_camera.h"
#include "frontend/kill_indicator_ui.h"
#include "frontend/loading_screen.h"
#include "frontend/actor_blip.h"
#include "frontend/in_game_weapon_bag_ui.h"
#include "frontend/loadout_ui.h"
#include "frontend/weapon_selection_ui.h"
#include "frontend/weapon_status_indicator.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "frontend/overlay_ui.h"
#include "frontend/spawn_countdown_ui.h"
#include "frontend/take_damage_effect.h"
#include "frontend/ui_widgets.h"
#include "modes/capture_point.h"
#include "modes/airdrop_animation.h"
#include "modes/battle_flag_panel.h"
#include "modes/battle_infantry_panel.h"
#include "modes/battle_mode.h"
#include "modes/domination_flag_entry.h"
#include "modes/domination_mode.h"
#include "modes/skirmish_mode.h"
#include "modes/game_mode_base.h"
#include "modes/landing_zone.h"
#include "modes/point_match.h"
#include "modes/victory_ui.h"
#include "modes/scoreboard_ui.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_connection.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/actor_spawner.h"
#include "modes/anti_ufo_projectile.h"
#include "modes/game_mode_tester.h"
#include "modes/hq_transmission.h"
#include "modes/scripted_mode.h"
#include "modes/scripted_path.h"
#include "modes/scripted_path_group.h"
#include "modes/stranded_ufo.h"
#include "modes/test_mode.h"
#include "modes/triggered_component.h"
#include "modes/trigger_volume.h"
#include "modes/ufo.h"
#include "scripting/scripted_game_mode.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "mods/mod_manager.h"
#include "player/fire_joy_stick.h"
#include "player/fps_actor_controller.h"
#include "player/input_aimer_aixs.h"
#include "player/input_cancas_root.h"
#include "player/input_joy_stick.h"
#include "player/keel_input.h"
#include "player/keel_input_binder.h"
#include "player/player_components.h"
#include "player/player_operation.h"
#include "player/scenery_camera.h"
#include "player/super_key.h"
#include "player/touch_buttons.h"
#include "scripting/ingame_debug_gizmos.h"
#include "scripting/script_console.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/vornscript_manager.h"
#include "ai/squad.h"
#include "vehicles/air_water_components.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/decal_manager.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/weapon.h"
#include "vehicles/ground_vehicle_components.h"
#include "weapons/weapon_components.h"
#include "world/world_components.h"
#include "weapons/weapon_manager.h"
#include "weapons/toggleable_item.h"
#include "weapons/weapon_photo_shoot.h"
#include "world/auto_destroy.h"
#include "world/floating_rigidbody.h"
#include "world/reflection_prober.h"
#include "world/rigidbody_failsafe.h"
#include "world/sound_bank.h"
#include "world/time_of_day.h"
#include "world/water_level.h"

namespace fp {

void GameContent::RegisterComponents() {
  // The game's documents hold engine components too (audio sources, canvases ...).
  StartEngineLibraries();
  RegisterActorComponents();
  RegisterWorldComponents();
  RegisterWeaponComponents();
  RegisterFrontendComponents();
  RegisterCampaignComponents();
  RegisterSpecialModeComponents();
  RegisterGroundVehicleComponents();
  ComponentRegistry::Register<AvoidanceBox>("AvoidanceBox");
  ComponentRegistry::Register<CoverManager>("CoverManager");
  ComponentRegistry::Register<CoverPlacer>("CoverPlacer");
  ComponentRegistry::Register<CoverPoint>("CoverPoint");
  ComponentRegistry::Register<ForcedAiTarget>("ForcedAiTarget");
  ComponentRegistry::Register<DetectionUi>("DetectionUi");
  ComponentRegistry::Register<DetectionBlip>("DetectionBlip");
  ComponentRegistry::Register<DetectionIndicator>("DetectionIndicator");
  ComponentRegistry::Register<AIName>("AIName");
  Options::loadAiDifficultyHook = &AiActorController::LoadParameters;
  ComponentRegistry::Register<CustomGraphCache>("CustomGraphCache");
  ComponentRegistry::Register<PathfindingLink>("PathfindingLink");
  ComponentRegistry::Register<OrderManager>("OrderManager");
  ComponentRegistry::Register<PathfindingBox>("PathfindingBox");
  ComponentRegistry::Register<PathfindingManager>("PathfindingManager");
  ComponentRegistry::Register<PathfindingRelevantPoint>("PathfindingRelevantPoint");
  ComponentRegistry::Register<SquadOrderPoint>("SquadOrderPoint");
  ComponentRegistry::Register<DetailObjectQuality>("DetailObjectQuality");
  ComponentRegistry::Register<LevelTester>("LevelTester");
  ComponentRegistry::Register<TakeScreenshot>("TakeScreenshot");
  ComponentRegistry::Register<TestOverrideSpawnUI>("TestOverrideSpawnUI");
  ComponentRegistry::Register<TestAnimation>("TestAnimation");
  ComponentRegistry::Register<TestSMath>("TestSMath");
  ComponentRegistry::Register<BaseDummyObj>("BaseDummyObj");
  ComponentRegistry::Register<Rocky>("Rocky");
  ComponentRegistry::Register<TestPostProcessing>("TestPostProcessing");
  ComponentRegistry::Register<DevConfig>("DevConfig");
  ComponentRegistry::Register<TestShouldEject>("TestShouldEject");
  ComponentRegistry::Register<aa>("aa");
  ComponentRegistry::Register<DialogManager>("DialogManager");
  ComponentRegistry::Register<MenuActor>("MenuActor");
  ComponentRegistry::Register<minimapCam>("minimapCam");
  ComponentRegistry::Register<StaticFrictionTest>("StaticFrictionTest");
  ComponentRegistry::Register<LoadLightMap>("LoadLightMap");
  ComponentRegistry::Register<TestCinematicActor>("TestCinematicActor");
  ComponentRegistry::Register<PositionLight>("PositionLight");
  ComponentRegistry::Register<EnvMapAnimator>("EnvMapAnimator");
  ComponentRegistry::Register<DynamicResolution>("DynamicResolution");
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
  ComponentRegistry::Register<MapEditor>("MapEditor");
  ComponentRegistry::Register<SceneConstructor>("SceneConstructor");
  ComponentRegistry::Register<EffectUi>("EffectUi");
  ComponentRegistry::Register<KillCamera>("KillCamera");
  ComponentRegistry::Register<KillIndicatorUi>("KillIndicatorUi");
  ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
  ComponentRegistry::Register<MinimapCamera>("MinimapCamera");
  ComponentRegistry::Register<MinimapUi>("MinimapUi");
  ComponentRegistry::Register<ActorBlip>("ActorBlip");
  ComponentRegistry::Register<LoadoutUi>("LoadoutUi");
  ComponentRegistry::Register<WeaponSelectionUi>("WeaponSelectionUi");
  ComponentRegistry::Register<ButtonHoverTransition>("ButtonHoverTransition");
  ComponentRegistry::Register<MoveOnHover>("MoveOnHover");
  ComponentRegistry::Register<UiAnimator>("UiAnimator");
  ComponentRegistry::Register<UiAnimatorExtended>("UiAnimatorExtended");
  ComponentRegistry::Register<PulsingGraphic>("PulsingGraphic");
  ComponentRegistry::Register<UiElementTracker>("UiElementTracker");
  ComponentRegistry::Register<ActivateWhenLocked>("ActivateWhenLocked");
  ComponentRegistry::Register<ActivateChildren>("ActivateChildren");
  ComponentRegistry::Register<ActivateAndSetUIScale>("ActivateAndSetUIScale");
  ComponentRegistry::Register<DeactivateIngame>("DeactivateIngame");
  ComponentRegistry::Register<GetMemoryClass>("GetMemoryClass");
  ComponentRegistry::Register<GotoMe>("GotoMe");
  ComponentRegistry::Register<HardCrocMeme>("HardCrocMeme");
  ComponentRegistry::Register<ChatController>("ChatController");
  ComponentRegistry::Register<InGameWeaponBagUI>("InGameWeaponBagUI");
  ComponentRegistry::Register<InGameWeaponUIItem>("InGameWeaponUIItem");
  ComponentRegistry::Register<AmmoCountUiText>("AmmoCountUiText");
  ComponentRegistry::Register<WeaponStatusIndicator>("WeaponStatusIndicator");
  ComponentRegistry::Register<OverlayUi>("OverlayUi");
  ComponentRegistry::Register<SpawnCountdownUi>("SpawnCountdownUi");
  ComponentRegistry::Register<TakeDamageEffect>("TakeDamageEffect");
  ComponentRegistry::Register<CapturePoint>("CapturePoint");
  ComponentRegistry::Register<BattleMode>("BattleMode");
  ComponentRegistry::Register<BattleInfantryPanel>("BattleInfantryPanel");
  ComponentRegistry::Register<BattleFlagPanel>("BattleFlagPanel");
  ComponentRegistry::Register<DominationMode>("DominationMode");
  ComponentRegistry::Register<DominationFlagEntry>("DominationFlagEntry");
  ComponentRegistry::Register<SkirmishMode>("SkirmishMode");
  ComponentRegistry::Register<AirdropAnimation>("AirdropAnimation");
  ComponentRegistry::Register<GameModeBase>("GameModeBase");
  ComponentRegistry::Register<GameModeInfo>("GameModeInfo");
  ComponentRegistry::Register<GameModeLevelLayout>("GameModeLevelLayout");
  ComponentRegistry::Register<PointMatch>("PointMatch");
  ComponentRegistry::Register<VsGameMode>("VsGameMode");
  ComponentRegistry::Register<VictoryUi>("VictoryUi");
  ComponentRegistry::Register<LandingZone>("LandingZone");
  ComponentRegistry::Register<SpawnPoint>("SpawnPoint");
  ComponentRegistry::Register<SpawnPointConnection>("SpawnPointConnection");
  ComponentRegistry::Register<SpawnPointNeighborManager>("SpawnPointNeighborManager");
  ComponentRegistry::Register<TriggerVolume>("TriggerVolume");
  ComponentRegistry::Register<ScriptedPath>("ScriptedPath");
  ComponentRegistry::Register<ScriptedPathGroup>("ScriptedPathGroup");
  ComponentRegistry::Register<Ufo>("Ufo");
  ComponentRegistry::Register<StrandedUfo>("StrandedUfo");
  ComponentRegistry::Register<UfoHqMessageSwitcher>("UfoHqMessageSwitcher");
  ComponentRegistry::Register<AntiUfoProjectile>("AntiUfoProjectile");
  ComponentRegistry::Register<HqTransmission>("HqTransmission");
  ComponentRegistry::Register<TestMode>("TestMode");
  ComponentRegistry::Register<ScriptedMode>("ScriptedMode");
  ComponentRegistry::Register<GameModeTester>("GameModeTester");
  ComponentRegistry::Register<TriggeredComponent>("TriggeredComponent");
  ComponentRegistry::Register<ActorSpawner>("ActorSpawner");
  ComponentRegistry::Register<ScriptedGameMode>("ScriptedGameMode");
  ComponentRegistry::Register<TurretSpawner>("TurretSpawner");
  ComponentRegistry::Register<VehicleSpawner>("VehicleSpawner");
  ComponentRegistry::Register<ModManager>("ModManager");
  ComponentRegistry::Register<FireJoyStick>("FireJoyStick");
  ComponentRegistry::Register<InputAimerAixs>("InputAimerAixs");
  ComponentRegistry::Register<InputCancasRoot>("InputCancasRoot");
  ComponentRegistry::Register<InputJoyStick>("InputJoyStick");
  ComponentRegistry::Register<KeelInputBinder>("KeelInputBinder");
  ComponentRegistry::Register<PlayerOperation>("PlayerOperation");
  ComponentRegistry::Register<InputJump>("InputJump");
  ComponentRegistry::Register<InputKick>("InputKick");
  ComponentRegistry::Register<InputTps>("InputTps");
  ComponentRegistry::Register<InputUse>("InputUse");
  ComponentRegistry::Register<InputReload>("InputReload");
  ComponentRegistry::Register<InputNextWeapon>("InputNextWeapon");
  ComponentRegistry::Register<InputOpenLoadout>("InputOpenLoadout");
  ComponentRegistry::Register<InputSlowmotion>("InputSlowmotion");
  ComponentRegistry::Register<InputCall>("InputCall");
  ComponentRegistry::Register<InputRun>("InputRun");
  ComponentRegistry::Register<InputSquat>("InputSquat");
  ComponentRegistry::Register<InputCreep>("InputCreep");
  ComponentRegistry::Register<InputProne>("InputProne");
  ComponentRegistry::Register<InputFireStare>("InputFireStare");
  ComponentRegistry::Register<InputFire>("InputFire");
  ComponentRegistry::Register<InputSwitchWeapon>("InputSwitchWeapon");
  ComponentRegistry::Register<KeelInputPreset>("KeelInputPreset");
  ComponentRegistry::Register<SceneryCamera>("SceneryCamera");
  ComponentRegistry::Register<SuperKey>("SuperKey");
  ComponentRegistry::Register<IngameDebugGizmos>("IngameDebugGizmos");
  ComponentRegistry::Register<ScriptConsole>("ScriptConsole");
  ComponentRegistry::Register<ScriptedBehaviour>("ScriptedBehaviour");
  ComponentRegistry::Register<VornscriptManager>("VornscriptManager");
  ComponentRegistry::Register<Vehicle>("Vehicle");
  ComponentRegistry::Register<Seat>("Seat");
  RegisterAirAndWaterVehicleComponents();
  ComponentRegistry::Register<Squad>("Squad");
  ComponentRegistry::Register<DecalManager>("DecalManager");
  ComponentRegistry::Register<ProjectilePoolManager>("ProjectilePoolManager");
  ComponentRegistry::Register<Weapon>("Weapon");
  ComponentRegistry::Register<WeaponManager>("WeaponManager");
  ComponentRegistry::Register<WeaponPhotoShoot>("WeaponPhotoShoot");
  ComponentRegistry::Register<AutoDestroy>("AutoDestroy");
  ComponentRegistry::Register<FloatingRigidbody>("FloatingRigidbody");
  ComponentRegistry::Register<ReflectionProber>("ReflectionProber");
  ComponentRegistry::Register<RigidbodyFailsafe>("RigidbodyFailsafe");
  ComponentRegistry::Register<SoundBank>("SoundBank");
  ComponentRegistry::Register<TimeOfDay>("TimeOfDay");
  ComponentRegistry::Register<WaterLevel>("WaterLevel");
  RegisterPlayerComponents();
  RegisterScreenComponents();
}

void GameContent::LoadPictures(const std::vector<GameObject*>& templates) {
  // The weapons' icons live beside the templates that name them.
  WeaponIcons::LoadInto(templates);
}

}  // namespace fp
