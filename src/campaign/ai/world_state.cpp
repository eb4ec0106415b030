/*
 * Builds the board snapshot from the constructor: teams and resources first, then the reachable
 * territories, then one LevelState per territory, and last the distances. The distance searches
 * write through the level states, so these must exist before ComputeDistances runs. All searches
 * share the members closedLevels, openLevels, distances and parents, which RunDjikstra clears at
 * its start, so one search cannot be started inside another.
 */
#include "campaign/ai/world_state.h"

#include <algorithm>
#include <stdexcept>

#include "campaign/ai/conquest_ai.h"
#include "campaign/ai/conquest_ai_heuristics.h"
#include "campaign/campaign_base.h"
#include "campaign/conquest_campaign.h"
#include "campaign/level_clickable.h"
#include "campaign/soldier_miniature.h"
#include "engine/object/game_object.h"

namespace fp {

namespace {
int Untapped(const LevelClickable* level) { return level->UntappedSoldierCount(); }
int Soldiers(const LevelClickable* level) { return static_cast<int>(level->soldiers.size()); }
}  // namespace

LevelState::LevelState(const ConquestCampaign& campaign, LevelClickable* l, int myTeam) : level(l) {
  const int theirTeam = 1 - myTeam;
  isEnemy = l->owner == theirTeam;
  isNeutral = l->owner == -1;
  // Any owner that is neither the other team nor -1 counts as mine, so exactly one of the three
  // flags is set.
  isMine = !isEnemy && !isNeutral;
  soldierCount = Soldiers(l);
  recruitAvailable = isMine && l->CanRecruit() && campaign.CanAffordTransaction(myTeam, l->recruitCostType, l->recruitCost);
  if (isMine) {
    friendlySoldierCount = soldierCount;
    untappedSoldiers = Untapped(l);
  }
  // Only direct neighbours count, and untapped soldiers only on the own side. Neutral neighbours
  // add to neither sum.
  for (const LevelClickable* n : l->GetConnectedLevels()) {
    if (!n) continue;
    if (n->owner == theirTeam) {
      adjacentEnemyCount += Soldiers(n);
    } else if (n->owner == myTeam) {
      adjacentFriendlyCount += Soldiers(n);
      adjacentUntappedFriendlyCount += Untapped(n);
    }
  }
}

float LevelState::AttackScore() const {
  // An enemy next door weighs half as much as a defender. With 3 untapped friends next door, 2
  // enemies next door and 1 soldier on the territory the score is 3 - (2 * 0.5 + 1) = 1.
  return static_cast<float>(adjacentUntappedFriendlyCount) - (static_cast<float>(adjacentEnemyCount) * 0.5f + static_cast<float>(soldierCount));
}

int LevelState::DistanceTo(const LevelClickable* other) const {
  auto it = distanceTable.find(other);
  if (it == distanceTable.end())
    throw std::runtime_error("LevelState exception: " + level->gameObject()->name() + " is not connected to " +
                             (other ? other->gameObject()->name() : std::string("null")));
  return it->second;
}

WorldState::WorldState(ConquestCampaign& campaign, int team) : conquest(&campaign) {
  myTeam = team < 0 ? campaign.aiTeam : team;
  theirTeam = myTeam == campaign.aiTeam ? campaign.playerTeam : campaign.aiTeam;
  // The resources are copied, so purchases made later do not change the snapshot; without a live
  // campaign state the defaults stay.
  if (const ConquestTeamResources* r = CampaignBase::ResourcesOf(myTeam)) myResources = *r;
  if (const ConquestTeamResources* r = CampaignBase::ResourcesOf(theirTeam)) theirResources = *r;
  for (size_t i = 0; i < resourceGainAdvantage.size(); ++i) {
    const int mine = i < myResources.resourceGain.size() ? myResources.resourceGain[i] : 0;
    const int theirs = i < theirResources.resourceGain.size() ? theirResources.resourceGain[i] : 0;
    resourceGainAdvantage[i] = mine - theirs;
  }
  FindReachableLevels();
  for (const Ref<LevelClickable>& ref : campaign.levels) {
    LevelClickable* l = ref.get();
    if (!l) continue;
    auto state = std::make_unique<LevelState>(campaign, l, myTeam);
    LevelState* s = state.get();
    // The map and the lists below hold plain pointers to objects owned by allLevelStates. Moving
    // the unique_ptr into the vector does not move the object, so s stays valid.
    levelStates[l] = s;
    allLevelStates.push_back(std::move(state));
    if (s->HasUntappedSoldiers()) availableUntappedLevels.push_back(s);
    if (l->isHq && l->owner == myTeam) myHqState = s;
  }
  ComputeDistances();
}

LevelState* WorldState::GetLevelState(const LevelClickable* level) const {
  auto it = levelStates.find(level);
  return it == levelStates.end() ? nullptr : it->second;
}

void WorldState::FindReachableLevels() {
  std::vector<LevelClickable*> start;
  for (const Ref<LevelClickable>& ref : conquest->levels)
    if (LevelClickable* l = ref.get(); l && l->owner == myTeam && l->HasAnyUntappedSoldiers()) start.push_back(l);
  reachableLevels = ConquestAi::GetReachableLevelsFrom(start);
}

void WorldState::ComputeDistances() {
  // An HQ root is chosen by defaultOwner, not by the current owner, so a captured HQ is still the
  // origin of its first team's distances.
  const auto isHqOf = [](int team) {
    return [team](LevelClickable* l) { return l->isHq && static_cast<int>(l->defaultOwner) == team; };
  };
  const auto armyOf = [](int team) {
    return [team](LevelClickable* l) { return l->owner == team && l->HasAnySoldiers(); };
  };
  const auto write = [this](int LevelState::*field) {
    return [this, field](LevelClickable* l, LevelClickable*, int d) {
      if (LevelState* s = GetLevelState(l)) s->*field = d;
    };
  };
  RunDjikstra(isHqOf(myTeam), write(&LevelState::myHqDistance), myTeam);
  RunDjikstra(isHqOf(theirTeam), write(&LevelState::enemyHqDistance), myTeam);
  RunDjikstra(armyOf(myTeam), write(&LevelState::myArmyDistance), myTeam);
  RunDjikstra(armyOf(theirTeam), write(&LevelState::enemyArmyDistance), theirTeam);
  // A team without any territory keeps NO_DISTANCE here.
  closestEnemyHQDistance = NO_DISTANCE;
  for (const std::unique_ptr<LevelState>& s : allLevelStates)
    if (s->isMine) closestEnemyHQDistance = std::min(closestEnemyHQDistance, s->enemyHqDistance);
}

int WorldState::PassCost(const LevelClickable* level, int team) const {
  if (level->owner != team) return 1;
  if (team == myTeam) return level->moveAgain() ? 0 : 1;
  if (team == theirTeam) return level->isMoveAgainTile ? 0 : 1;
  return 1;
}

void WorldState::Relax(LevelClickable* level, LevelClickable* parent, int distance) {
  // A closed territory already has its final distance, because costs are never negative and the
  // nearest open one is expanded first.
  if (std::find(closedLevels.begin(), closedLevels.end(), level) != closedLevels.end()) return;
  auto it = distances.find(level);
  if (it == distances.end()) {
    distances[level] = distance;
    parents[level] = parent;
    openLevels.push_back(level);
  } else if (distance < it->second) {
    it->second = distance;
    parents[level] = parent;
  }
}

void WorldState::ExpandNext(int team) {
  // Sorted again on every step, since Relax appends new entries at the end and can lower the
  // distance of entries already open.
  std::sort(openLevels.begin(), openLevels.end(), [this](const LevelClickable* a, const LevelClickable* b) {
    return distances[a] < distances[b];
  });
  LevelClickable* t = openLevels.front();
  const int d = distances[t];
  const int c = PassCost(t, team);
  openLevels.erase(openLevels.begin());
  closedLevels.push_back(t);
  // The step cost belongs to the territory being left. From a root with cost 0 a neighbour gets 0;
  // if that neighbour costs 1 to leave, the one behind it gets 1.
  for (LevelClickable* n : t->GetConnectedLevels())
    if (n) Relax(n, t, d + c);
}

void WorldState::RunDjikstra(const DjikstraIsRootDel& isRoot, const DjikstraWriteBackDel& writeBack, int team) {
  closedLevels.clear();
  openLevels.clear();
  distances.clear();
  parents.clear();
  // Several roots can start at 0, so each distance is to the nearest of them. With no root the
  // search loop is skipped and every territory gets -1.
  for (const std::unique_ptr<LevelState>& s : allLevelStates)
    if (isRoot(s->level)) Relax(s->level, nullptr, 0);
  while (!openLevels.empty()) ExpandNext(team);
  for (const std::unique_ptr<LevelState>& s : allLevelStates) {
    auto it = distances.find(s->level);
    if (it != distances.end()) writeBack(s->level, parents[s->level], it->second);
    else writeBack(s->level, nullptr, -1);
  }
}

bool WorldState::HasOverallResourceAdvantage() const {
  float sum = 0.0f;
  for (ResourceType type : {ResourceType::Gold, ResourceType::Research})
    sum += ConquestAiHeuristics::BaseResourceWeight(type) * static_cast<float>(resourceGainAdvantage[static_cast<size_t>(type)]);
  return sum > 0.0f;
}

}  // namespace fp
