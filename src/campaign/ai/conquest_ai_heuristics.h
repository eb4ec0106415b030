#pragma once
// The campaign AI's scoring functions and tables: each takes an action and the world state and
// gives a score with the fewest and most soldiers the action should use.
#include <array>

#include "campaign/ai/conquest_action.h"
#include "campaign/conquest_team_resources.h"
#include "campaign/resource_type.h"

namespace fp {

class LevelClickable;
class WorldState;

class ConquestAiHeuristics {
 public:
  static constexpr int TABLE_OFFSET = 3;
  static constexpr float RECRUIT_BASE_SCORE = 1000.0f;
  static const std::array<float, ConquestTeamResources::RESOURCES_MAX_COUNT> resourceWeight;
  // Indexed by a soldier balance plus TABLE_OFFSET.
  static constexpr std::array<float, 7> BASE_ATTACK_SCORE{0, 0, 30, 80, 100, 100, 100};
  static constexpr std::array<float, 7> BASE_DEFENSE_SCORE{0, 30, 70, 80, 80, 80, 80};

  static ConquestActionDecisionData GetAttackHQActionScore(const ConquestAction& action, const WorldState& world);
  static ConquestActionDecisionData GetControlResourceActionScore(const ConquestAction& action, const WorldState& world);
  static ConquestActionDecisionData GetRecruitActionScore(const ConquestAction& action, const WorldState& world);
  static ConquestActionDecisionData BaseAttackDecisionData(const ConquestAction& action, const WorldState& world);
  static ConquestActionDecisionData BaseDefendDecisionData(const ConquestAction& action, const WorldState& world);
  static ConquestActionDecisionData BaseMovementDecisionData(const ConquestAction& action, const WorldState& world);
  static float CalculateProductionScore(const LevelClickable* level);
  static float GetResourceWeight(ResourceType type, int amount);
  static float BaseResourceWeight(ResourceType type);
};

}  // namespace fp
