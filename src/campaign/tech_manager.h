#pragma once
// The campaign teams' technologies, kept in the live campaign state (CampaignBase::cachedState):
// unlocking, queries, tree completion and the team equipment a battle gets from them. Without a
// live state nothing is unlocked (but empty ids) and unlocking does nothing.
#include <string>

#include "campaign/campaign_team_prefabs.h"
#include "core/team_info.h"

namespace fp {

class TechTree;
class TechTreeEntry;

class TechManager {
 public:
  static void UnlockTechId(int team, const std::string& id);
  static void UnlockEntry(int team, const TechTreeEntry& entry);
  static bool IsTechIdUnlocked(int team, const std::string& id);
  static bool IsEntryUnlocked(int team, const TechTreeEntry& entry);
  static bool IsTechTreeCompleted(int team, const TechTree& tree);
  // The equipment of every group whose technology the team owns: catalogue weapons by name; per
  // vehicle or turret slot the entry of the highest priority (the first listed among equals),
  // the scene's default template for an empty name.
  static TeamInfo GenerateTeamInfo(int team, const CampaignTeamPrefabs& prefabs);
};

}  // namespace fp
