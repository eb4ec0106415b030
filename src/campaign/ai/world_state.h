#pragma once
// The campaign AI's snapshot of the conquest board: one LevelState per territory (owner, soldier
// and neighbour counts, recruitment, four graph distances), the territories the AI's soldiers can
// reach this turn and the difference in resource gains. Rebuilt from scratch before every AI step.
//
// Distances come from a shortest-path search over the territory graph in which leaving a territory
// costs 1, or 0 for a territory of the searching team that lets its soldiers move on (the AI: an
// active move-again flag; the player: any move-again territory).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/conquest_team_resources.h"
#include "campaign/resource_type.h"

namespace fp {

class ConquestCampaign;
class LevelClickable;

// The AI's view of one territory.
class LevelState {
 public:
  LevelState(const ConquestCampaign& campaign, LevelClickable* level, int myTeam);

  LevelClickable* level = nullptr;
  bool isEnemy = false;
  bool isNeutral = false;
  bool isMine = false;
  int adjacentEnemyCount = 0;
  int adjacentFriendlyCount = 0;
  int adjacentUntappedFriendlyCount = 0;
  int soldierCount = 0;
  int untappedSoldiers = 0;
  int friendlySoldierCount = 0;
  int myArmyDistance = -1;
  int enemyArmyDistance = -1;
  int myHqDistance = -1;
  int enemyHqDistance = -1;
  bool recruitAvailable = false;
  // Distances to other territories; nothing on the board fills it today.
  std::map<const LevelClickable*, int> distanceTable;

  bool HasUntappedSoldiers() const { return untappedSoldiers > 0; }
  bool CanReachBeforeEnemy() const { return enemyArmyDistance >= myArmyDistance; }
  float AttackScore() const;
  // Throws std::runtime_error naming both territories when there is no entry.
  int DistanceTo(const LevelClickable* other) const;
};

class WorldState {
 public:
  using DjikstraIsRootDel = std::function<bool(LevelClickable*)>;
  using DjikstraWriteBackDel = std::function<void(LevelClickable* level, LevelClickable* parent, int distance)>;
  static constexpr int NO_DISTANCE = 2147483647;

  // The snapshot for `myTeam` (the campaign's AI team when -1) against the other team.
  explicit WorldState(ConquestCampaign& campaign, int myTeam = -1);

  LevelState* GetLevelState(const LevelClickable* level) const;
  void RunDjikstra(const DjikstraIsRootDel& isRoot, const DjikstraWriteBackDel& writeBack, int team);
  bool HasOverallResourceAdvantage() const;
  int PassCost(const LevelClickable* level, int team) const;

  std::map<const LevelClickable*, LevelState*> levelStates;
  std::vector<std::unique_ptr<LevelState>> allLevelStates;
  std::vector<LevelState*> availableUntappedLevels;
  std::vector<LevelClickable*> reachableLevels;
  std::array<int, ConquestTeamResources::RESOURCES_MAX_COUNT> resourceGainAdvantage{};
  ConquestTeamResources myResources;
  ConquestTeamResources theirResources;
  int myTeam = 1;
  int theirTeam = 0;
  LevelState* myHqState = nullptr;
  int closestEnemyHQDistance = NO_DISTANCE;
  ConquestCampaign* conquest = nullptr;

 private:
  void FindReachableLevels();
  void ComputeDistances();
  void ExpandNext(int team);
  void Relax(LevelClickable* level, LevelClickable* parent, int distance);

  std::vector<LevelClickable*> closedLevels;
  std::vector<LevelClickable*> openLevels;
  std::map<const LevelClickable*, int> distances;
  std::map<const LevelClickable*, LevelClickable*> parents;
};

}  // namespace fp
