/*
 * Classifies a candidate action from the state of the board, tells whether it can be carried out
 * and merges the scores it is given. ConquestAi sets the type first, then joins the scores, checks
 * validity and finally clamps the soldier bounds.
 */
#include "campaign/ai/conquest_action.h"

#include <algorithm>
#include <sstream>

#include "campaign/ai/world_state.h"
#include "campaign/level_clickable.h"

namespace fp {

namespace {
// Streams the float because std::to_string would pad it: 0.5 gives "0.5", not "0.500000".
std::string Number(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}
}  // namespace

ConquestActionDecisionData ConquestActionDecisionData::Join(const ConquestActionDecisionData& a, const ConquestActionDecisionData& b) {
  const ConquestActionDecisionData& bounds = a.score > b.score ? a : b;
  return ConquestActionDecisionData(a.score + b.score, bounds.min, bounds.max);
}

// The minimum is clamped first, since it is the lower limit for the maximum and must not exceed 3
// there. Bounds of -1 and 3 become 1 and 3.
void ConquestActionDecisionData::ClampMinMax() {
  min = std::clamp(min, 1, 3);
  max = std::clamp(max, min, 3);
}

std::string ConquestActionDecisionData::ToString() const {
  return "score=" + Number(score) + ", min=" + std::to_string(min) + ", max=" + std::to_string(max);
}

const char* ConquestAction::TypeName(Type type) {
  switch (type) {
    case Type::Attack: return "Attack";
    case Type::Defend: return "Defend";
    case Type::CaptureNeutral: return "CaptureNeutral";
    case Type::Idle: return "Idle";
    case Type::Recruit: return "Recruit";
  }
  return "Unknown";
}

// The order of the tests decides: an own territory that can recruit becomes Recruit even with an
// enemy army at distance 1, which would otherwise make it Defend.
void ConquestAction::GenerateType(const WorldState& world) {
  const LevelState* s = world.GetLevelState(destination);
  if (destination->owner == world.theirTeam) type = Type::Attack;
  else if (destination->owner == -1) type = Type::CaptureNeutral;
  else if (s && s->recruitAvailable) type = Type::Recruit;
  else if (s && s->enemyArmyDistance < 2) type = Type::Defend;
  else type = Type::Idle;
}

// Recruiting moves no soldiers, so it needs none available.
bool ConquestAction::IsValid() const {
  if (type == Type::Recruit) return true;
  return decision.max >= 1 && allAvailableSoldiersCount >= decision.min;
}

std::string ConquestAction::ToString() const {
  return std::string("ConquestAction: type=") + TypeName(type) + ", destination=" + (destination ? destination->displayName : "") +
         ", sources=" + std::to_string(possibleSources.size()) + ", decision=" + decision.ToString();
}

}  // namespace fp
