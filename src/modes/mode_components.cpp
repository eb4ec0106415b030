/*
 * Enters the component classes of the game modes in ComponentRegistry, each under a text name
 * equal to its class name. All the work is one flat list of calls in a single function, which
 * keeps no state of its own. The registry is a template over the class, so each registered type
 * needs its header included above. The list covers the modes themselves, their panels, the spawn
 * points and spawners, the scripted paths and triggers, and the UFO event.
 */
#include "modes/mode_components.h"

#include "engine/object/component_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modes/actor_spawner.h"
#include "modes/airdrop_animation.h"
#include "modes/anti_ufo_projectile.h"
#include "modes/battle_flag_panel.h"
#include "modes/battle_infantry_panel.h"
#include "modes/battle_mode.h"
#include "modes/capture_point.h"
#include "modes/domination_flag_entry.h"
#include "modes/domination_mode.h"
#include "modes/game_mode_base.h"
#include "modes/game_mode_info.h"
#include "modes/game_mode_level_layout.h"
#include "modes/game_mode_tester.h"
#include "modes/hq_transmission.h"
#include "modes/landing_zone.h"
#include "modes/point_match.h"
#include "modes/scripted_mode.h"
#include "modes/scripted_path.h"
#include "modes/scripted_path_driver.h"
#include "modes/scripted_path_group.h"
#include "modes/skirmish_mode.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_connection.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/spawner.h"
#include "modes/stranded_ufo.h"
#include "modes/test_capture_point_is_frontline.h"
#include "modes/test_mode.h"
#include "modes/test_objective.h"
#include "modes/trigger_volume.h"
#include "modes/trigger_volume_binding.h"
#include "modes/triggered_component.h"
#include "modes/turret_spawner.h"
#include "modes/ufo.h"
#include "modes/ufo_hq_message_switcher.h"
#include "modes/vehicle_spawner.h"
#include "modes/victory_ui.h"
#include "modes/vs_game_mode.h"

namespace fp {

// Has to run before anything asks the registry for one of these names. A new component needs both
// its include and a line here; with the include alone it compiles but stays unknown to the
// registry. The string is separate from the C++ name, so renaming a class does not change the name
// it is registered under.
void RegisterModeComponents() {
  ComponentRegistry::Register<CapturePoint>("CapturePoint");
  ComponentRegistry::Register<BattleMode>("BattleMode");
  ComponentRegistry::Register<BattleInfantryPanel>("BattleInfantryPanel");
  ComponentRegistry::Register<BattleFlagPanel>("BattleFlagPanel");
  ComponentRegistry::Register<DominationMode>("DominationMode");
  ComponentRegistry::Register<DominationFlagEntry>("DominationFlagEntry");
  ComponentRegistry::Register<SkirmishMode>("SkirmishMode");
  ComponentRegistry::Register<AirdropAnimation>("AirdropAnimation");
  // The base can be registered like the concrete modes because its virtuals all have bodies, so it
  // is not an abstract class.
  ComponentRegistry::Register<GameModeBase>("GameModeBase");
  ComponentRegistry::Register<GameModeInfo>("GameModeInfo");
  // FindLevelLayout searches the scene for these, so one level can hold a layout for each mode
  // kind.
  ComponentRegistry::Register<GameModeLevelLayout>("GameModeLevelLayout");
  ComponentRegistry::Register<PointMatch>("PointMatch");
  // GameModeTester looks for this component to find the mode object it should run.
  ComponentRegistry::Register<VsGameMode>("VsGameMode");
  ComponentRegistry::Register<VictoryUi>("VictoryUi");
  // Works together with SpawnPoint: at its start a landing zone adds itself to its target point.
  ComponentRegistry::Register<LandingZone>("LandingZone");
  ComponentRegistry::Register<SpawnPoint>("SpawnPoint");
  ComponentRegistry::Register<SpawnPointConnection>("SpawnPointConnection");
  ComponentRegistry::Register<SpawnPointNeighborManager>("SpawnPointNeighborManager");
  ComponentRegistry::Register<TriggerVolume>("TriggerVolume");
  ComponentRegistry::Register<TriggerVolumeBinding>("TriggerVolumeBinding");
  ComponentRegistry::Register<ScriptedPath>("ScriptedPath");
  ComponentRegistry::Register<ScriptedPathGroup>("ScriptedPathGroup");
  ComponentRegistry::Register<ScriptedPathDriver>("ScriptedPathDriver");
  ComponentRegistry::Register<Ufo>("Ufo");
  ComponentRegistry::Register<StrandedUfo>("StrandedUfo");
  ComponentRegistry::Register<UfoHqMessageSwitcher>("UfoHqMessageSwitcher");
  ComponentRegistry::Register<AntiUfoProjectile>("AntiUfoProjectile");
  ComponentRegistry::Register<HqTransmission>("HqTransmission");
  ComponentRegistry::Register<TestMode>("TestMode");
  ComponentRegistry::Register<ScriptedMode>("ScriptedMode");
  // Does nothing when a GameManager already exists, so it only takes effect in a scene played on
  // its own.
  ComponentRegistry::Register<GameModeTester>("GameModeTester");
  ComponentRegistry::Register<Spawner>("Spawner");
  ComponentRegistry::Register<TestCapturePointIsFrontline>("TestCapturePointIsFrontline");
  ComponentRegistry::Register<TestObjective>("TestObjective");
  ComponentRegistry::Register<TriggeredComponent>("TriggeredComponent");
  ComponentRegistry::Register<ActorSpawner>("ActorSpawner");
  ComponentRegistry::Register<TurretSpawner>("TurretSpawner");
  ComponentRegistry::Register<VehicleSpawner>("VehicleSpawner");
}

}  // namespace fp
