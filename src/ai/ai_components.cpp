/*
 * Ties the AI's component classes to string names in the component registry and, in the same pass,
 * hands the options code the function that reloads the bots' parameters. No component is created
 * here: the single function fills the registry and sets one static hook. A lookup by one of these
 * names can succeed only after it has run, and the same goes for a difficulty change reaching the
 * bots through the hook.
 */
#include "ai/ai_components.h"

#include "ai/ai_actor_controller.h"
#include "ai/ai_name.h"
#include "ai/avoidance_box.h"
#include "ai/cover_manager.h"
#include "ai/cover_placer.h"
#include "ai/cover_point.h"
#include "ai/custom_graph_cache.h"
#include "ai/detection_ui.h"
#include "ai/detection_indicator.h"
#include "ai/detection_blip.h"
#include "ai/forced_ai_target.h"
#include "ai/order_manager.h"
#include "ai/pathfinding_box.h"
#include "actors/pathfinding_link.h"
#include "ai/pathfinding_manager.h"
#include "ai/pathfinding_relevant_point.h"
#include "ai/squad.h"
#include "ai/squad_order_point.h"
#include "core/options.h"
#include "engine/object/component_registry.h"
#include "frontend/actor_info.h"

namespace fp {

void RegisterAiComponents() {
  ComponentRegistry::Register<AvoidanceBox>("AvoidanceBox");
  ComponentRegistry::Register<CoverManager>("CoverManager");
  ComponentRegistry::Register<CoverPlacer>("CoverPlacer");
  ComponentRegistry::Register<CoverPoint>("CoverPoint");
  ComponentRegistry::Register<ForcedAiTarget>("ForcedAiTarget");
  ComponentRegistry::Register<DetectionUi>("DetectionUi");
  ComponentRegistry::Register<DetectionBlip>("DetectionBlip");
  ComponentRegistry::Register<DetectionIndicator>("DetectionIndicator");
  ComponentRegistry::Register<AIName>("AIName");
  // The options screen reloads the bots' tables when the difficulty changes.
  Options::loadAiDifficultyHook = &AiActorController::LoadParameters;
  // The hook set just above is a plain assignment, so it replaces any function stored there
  // earlier. AiActorController appears only as the source of that function and is not registered
  // in this list.
  ComponentRegistry::Register<CustomGraphCache>("CustomGraphCache");
  ComponentRegistry::Register<PathfindingLink>("PathfindingLink");
  ComponentRegistry::Register<OrderManager>("OrderManager");
  ComponentRegistry::Register<PathfindingBox>("PathfindingBox");
  ComponentRegistry::Register<PathfindingManager>("PathfindingManager");
  ComponentRegistry::Register<PathfindingRelevantPoint>("PathfindingRelevantPoint");
  ComponentRegistry::Register<SquadOrderPoint>("SquadOrderPoint");
  ComponentRegistry::Register<Squad>("Squad");
}

}  // namespace fp
