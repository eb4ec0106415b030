/*
 * Ties the component types used by the match screens to text names in the component registry, so
 * that a type can be referred to by a string. It holds no state and does nothing beyond these
 * registrations.
 */
#include "modes/screen_components.h"

#include "ai/battle_plan_ui.h"
#include "ai/squad_leader_kit.h"
#include "ai/squad_point_ui.h"
#include "ai/strategy_panel.h"
#include "ai/strategy_ui.h"
#include "ai/tactics_order_indicator.h"
#include "ai/tactics_point.h"
#include "engine/object/component_registry.h"
#include "modes/config_flags_ui.h"
#include "modes/flag_arrow.h"
#include "modes/objective_entry.h"
#include "modes/objective_ui.h"
#include "modes/scoreboard_actor_entry.h"
#include "modes/scoreboard_ui.h"
#include "player/observer_camera.h"

namespace fp {

// The registrations happen when this function is called, unlike the reset entries of ScoreboardUi
// and ScriptedMode, which add themselves through static initialisers.
void RegisterScreenComponents() {
  // The name is a separate string, not derived from the type: renaming a class leaves its
  // registered name as it is, and changing the string changes the name the type is registered
  // under.
  ComponentRegistry::Register<ScoreboardUi>("ScoreboardUi");
  ComponentRegistry::Register<ScoreboardActorEntry>("ScoreboardActorEntry");
  ComponentRegistry::Register<ConfigFlagsUi>("ConfigFlagsUi");
  ComponentRegistry::Register<ObjectiveUi>("ObjectiveUi");
  ComponentRegistry::Register<ObjectiveEntry>("ObjectiveEntry");
  ComponentRegistry::Register<FlagArrow>("FlagArrow");
  ComponentRegistry::Register<SpectatorObject>("SpectatorObject");
  ComponentRegistry::Register<StrategyUi>("StrategyUi");
  ComponentRegistry::Register<StrategyPanel>("StrategyPanel");
  ComponentRegistry::Register<SquadPointUi>("SquadPointUi");
  ComponentRegistry::Register<SquadLeaderKit>("SquadLeaderKit");
  ComponentRegistry::Register<BattlePlanUi>("BattlePlanUi");
  ComponentRegistry::Register<TacticsPoint>("TacticsPoint");
  ComponentRegistry::Register<TacticsOrderIndicator>("TacticsOrderIndicator");
}

}  // namespace fp
