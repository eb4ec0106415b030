/*
 * Scores an action by soldier balance, production and distance to the enemy headquarters. The
 * three functions that ConquestAi puts in its list build on the base functions, which look up a
 * balance in a table and derive the fewest soldiers to use. They read the action's type, soldier
 * count and smallest source distance, so these must be filled in first, as
 * ConquestAi::GenerateAction does. Nothing is stored between calls.
 */
#include "campaign/ai/conquest_ai_heuristics.h"

#include <algorithm>

#include "campaign/ai/world_state.h"
#include "campaign/level_clickable.h"

namespace fp {

namespace {
std::array<float, ConquestTeamResources::RESOURCES_MAX_COUNT> MakeWeights() {
  std::array<float, ConquestTeamResources::RESOURCES_MAX_COUNT> w{};
  // One unit of research weighs as much as ten of gold; resources not set here keep a weight of
  // zero.
  w[static_cast<size_t>(ResourceType::Gold)] = 0.01f;
  w[static_cast<size_t>(ResourceType::Research)] = 0.1f;
  return w;
}
float Table(const std::array<float, 7>& table, int balance) {
  // Balances outside -3 to 3 take the end entries: -5 gives index 0 and 0 gives index 3.
  return table[static_cast<size_t>(std::clamp(balance + ConquestAiHeuristics::TABLE_OFFSET, 0, 6))];
}
}  // namespace

const std::array<float, ConquestTeamResources::RESOURCES_MAX_COUNT> ConquestAiHeuristics::resourceWeight = MakeWeights();

float ConquestAiHeuristics::BaseResourceWeight(ResourceType type) {
  const size_t i = static_cast<size_t>(type);
  // A type outside the table weighs nothing; a negative value turns into a huge index and is
  // caught too.
  return i < resourceWeight.size() ? resourceWeight[i] : 0.0f;
}

float ConquestAiHeuristics::GetResourceWeight(ResourceType type, int amount) {
  return BaseResourceWeight(type) * static_cast<float>(amount);
}

float ConquestAiHeuristics::CalculateProductionScore(const LevelClickable* level) {
  float score = 0.0f;
  for (const LevelClickable::ResourceProduction& p : level->production) score += GetResourceWeight(p.type, p.amount);
  return score;
}

ConquestActionDecisionData ConquestAiHeuristics::BaseAttackDecisionData(const ConquestAction& action, const WorldState& world) {
  if (action.destination->owner != world.theirTeam) return ConquestActionDecisionData(100.0f, 1, 3);
  const int d = static_cast<int>(action.destination->soldiers.size());
  // Three soldiers against three defenders give balance 0, so a score of 80 with at least 2
  // soldiers; one against two gives -1, so 30 with at least 1.
  return ConquestActionDecisionData(Table(BASE_ATTACK_SCORE, action.allAvailableSoldiersCount - d), d - 1, 3);
}

ConquestActionDecisionData ConquestAiHeuristics::BaseDefendDecisionData(const ConquestAction& action, const WorldState& world) {
  if (action.destination->owner != world.myTeam) return ConquestActionDecisionData::DontCare();
  const LevelState* s = world.GetLevelState(action.destination);
  const int e = std::min(s ? s->adjacentEnemyCount : 0, 3);
  const int a = std::min(action.allAvailableSoldiersCount, 3);
  // The balance is enemies minus own soldiers, the reverse of the attack table, so the score falls
  // as the defenders outnumber the threat: 2 enemies and 1 soldier give 80, 1 enemy and 3 soldiers
  // give 30.
  return ConquestActionDecisionData(Table(BASE_DEFENSE_SCORE, e - a), e - 1, 3);
}

ConquestActionDecisionData ConquestAiHeuristics::BaseMovementDecisionData(const ConquestAction& action, const WorldState& world) {
  return BaseDefendDecisionData(action, world);
}

ConquestActionDecisionData ConquestAiHeuristics::GetAttackHQActionScore(const ConquestAction& action, const WorldState& world) {
  const LevelState* s = world.GetLevelState(action.destination);
  // Counts only as an advance if the destination is nearer to the enemy headquarters than every
  // source: distance 1 from a nearest source at 2 passes, from one at 1 it does not.
  if (!s || s->enemyHqDistance >= action.minSourceEnemyHQDistance) return ConquestActionDecisionData::DontCare();
  if (s->isEnemy && s->soldierCount >= 1) return BaseAttackDecisionData(action, world);
  return ConquestActionDecisionData(50.0f, 1, 3);
}

ConquestActionDecisionData ConquestAiHeuristics::GetControlResourceActionScore(const ConquestAction& action, const WorldState& world) {
  const float p = CalculateProductionScore(action.destination);
  // The resource advantage shifts the weight: with it attacks count half and defence fully,
  // without it the other way round. Production of 10 gold (0.1) and an attack score of 80 give 4
  // with the advantage and 8 without.
  const bool r = world.HasOverallResourceAdvantage();
  ConquestActionDecisionData b;
  switch (action.type) {
    case ConquestAction::Type::Attack:
      b = BaseAttackDecisionData(action, world);
      return ConquestActionDecisionData(p * (r ? 0.5f : 1.0f) * b.score, b.min, b.max);
    case ConquestAction::Type::Defend:
      b = BaseDefendDecisionData(action, world);
      return ConquestActionDecisionData(p * (r ? 1.0f : 0.5f) * b.score, b.min, b.max);
    case ConquestAction::Type::CaptureNeutral:
      b = BaseMovementDecisionData(action, world);
      return ConquestActionDecisionData(p * b.score, b.min, b.max);
    default: return ConquestActionDecisionData::DontCare();
  }
}

ConquestActionDecisionData ConquestAiHeuristics::GetRecruitActionScore(const ConquestAction& action, const WorldState& world) {
  if (action.type != ConquestAction::Type::Recruit) return ConquestActionDecisionData::DontCare();
  const ConquestActionDecisionData b = BaseDefendDecisionData(action, world);
  // The base of 1000 lies far above the 100 at which the tables peak, so the cost matters little:
  // 100 gold takes off 1.
  return ConquestActionDecisionData(RECRUIT_BASE_SCORE - GetResourceWeight(action.destination->recruitCostType, action.destination->recruitCost) + b.score,
                                    b.min, b.max);
}

}  // namespace fp
