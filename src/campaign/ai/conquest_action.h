#pragma once
// One candidate action of the campaign AI: a destination territory, the AI territories whose
// untapped soldiers can reach it this turn, its type and its score with the soldier bounds.
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace fp {

class ConquestMove;
class LevelClickable;
class WorldState;

// A score and the fewest and most soldiers the action needs and sends.
struct ConquestActionDecisionData {
  ConquestActionDecisionData() = default;
  explicit ConquestActionDecisionData(float s) : score(s) {}
  ConquestActionDecisionData(float s, int mn, int mx) : score(s), min(mn), max(mx) {}

  float score = 0.0f;
  int min = 1;
  int max = 3;

  static ConquestActionDecisionData DontCare() { return ConquestActionDecisionData(0.0f, 1, 3); }
  // Scores add; the bounds are those of the higher score (b's on a tie).
  static ConquestActionDecisionData Join(const ConquestActionDecisionData& a, const ConquestActionDecisionData& b);
  bool IsValid() const { return max > 0; }
  void ClampMinMax();
  std::string ToString() const;
};

class ConquestAction {
 public:
  enum class Type { Attack = 0, Defend = 1, CaptureNeutral = 2, Idle = 3, Recruit = 4 };
  static const char* TypeName(Type type);

  explicit ConquestAction(LevelClickable* d) : destination(d) {}

  LevelClickable* destination = nullptr;
  std::vector<LevelClickable*> possibleSources;
  std::vector<std::shared_ptr<ConquestMove>> moves;
  int allAvailableSoldiersCount = 0;
  ConquestActionDecisionData decision;
  Type type = Type::Idle;
  int minSourceEnemyHQDistance = INT_MAX;

  void GenerateType(const WorldState& world);
  bool IsValid() const;
  bool IsMoveSequence() const { return type != Type::Recruit; }
  int GetMaxAvailableSoldiersCanReachDestination() const { return allAvailableSoldiersCount < 3 ? allAvailableSoldiersCount : 3; }
  std::string ToString() const;
};

}  // namespace fp
