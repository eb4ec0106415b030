#pragma once
// The whole state of a conquest campaign: whose turn it is, the turn number, every territory's
// owner and battalions, a battle handed to a match, both teams' resources and technologies and the
// AI's technology target. One live copy is CampaignBase::cachedState; the same record is the
// autosave "Saves/autosave.xml" of the data folder, one element per field in field order.
//
// Writing goes to a temporary file that is flushed and renamed over the save, after the previous
// save was copied to "autosave.xml.bak"; so a write cut short leaves the last good save in place.
// Reading is a plain element reader (no document type, no entities) that checks the values:
// owners -1..1, at most 3 battalions per territory, at most 16 resource slots and two teams.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "campaign/conquest_team_resources.h"
#include "campaign/resource_type.h"
#include "campaign/tech_status.h"

namespace fp {

class CampaignBase;
class LevelClickable;
class SoldierMiniature;
class TechTree;
class TechTreeEntry;

// A save that cannot be read: the message names the file and the fault.
class CampaignSaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AiState {
 public:
  static constexpr const char* TYPE_NAME = "AiState";

  struct TechTreeTarget {
    static constexpr const char* TYPE_NAME = "TechTreeTarget";
    TechTreeTarget() = default;
    TechTreeTarget(int tree, int entry) : techTreeIndex(tree), entryIndex(entry) {}
    int techTreeIndex = -1;
    int entryIndex = -1;
    template <class V>
    void Reflect(V& v) {
      v("techTreeIndex", techTreeIndex);
      v("entryIndex", entryIndex);
    }
  };

  // The entry at the target's indices of the board's AI trees; null without a target or when
  // either index is out of range.
  const TechTreeEntry* GetTargetTech() const;
  const TechTreeEntry* GetTargetTech(const std::vector<std::shared_ptr<TechTree>>& trees) const;
  bool HasTargetTech() const { return GetTargetTech() != nullptr; }
  // Null clears the target; otherwise the entry's tree index among the board's AI trees and its
  // index in that tree.
  void SetTargetTech(const TechTreeEntry* entry);
  void SetTargetTech(const TechTreeEntry* entry, const std::vector<std::shared_ptr<TechTree>>& trees);

  std::optional<TechTreeTarget> techTarget;

  template <class V>
  void Reflect(V& v) {
    v("techTarget", techTarget);
  }
};

class CampaignState {
 public:
  static constexpr const char* TYPE_NAME = "CampaignState";
  static constexpr const char* AUTO_SAVE_FILE_NAME = "autosave.xml";
  static constexpr const char* BACKUP_SUFFIX = ".bak";
  static constexpr int MAX_BATTALIONS_PER_LEVEL = 3;

  struct LevelState {
    static constexpr const char* TYPE_NAME = "LevelState";
    LevelState() = default;
    // The territory's object name, owner and miniature count, and how many are tapped.
    explicit LevelState(const LevelClickable& level);
    std::string objectName;
    int owner = -1;
    int battalions = 0;
    int tappedBattalions = 0;
    template <class V>
    void Reflect(V& v) {
      v("objectName", objectName);
      v("owner", owner);
      v("battalions", battalions);
      v("tappedBattalions", tappedBattalions);
    }
  };

  CampaignState();

  // levels = a record per territory of the board, in order; isInBattle = inBattle.
  void CacheState(const CampaignBase& board, bool inBattle);
  void SaveStartLevelClickable(const LevelClickable& level);
  // One name per miniature (a territory repeats for several attackers from it), in list order.
  void SaveConquestAttackSource(const std::vector<SoldierMiniature*>& soldiers);

  // Writes the record to `path`; a failure is logged and changes nothing else. True when written.
  bool Serialize(const std::string& path) const;
  bool SerializeAutoSave() const { return Serialize(GetAutoSavePath()); }
  // Reads a record; throws CampaignSaveError (missing file, malformed XML, a document type,
  // values out of range).
  static std::shared_ptr<CampaignState> Deserialize(const std::string& path);
  static std::shared_ptr<CampaignState> DeserializeAutoSave() { return Deserialize(GetAutoSavePath()); }
  // The record from its text; `source` names it in errors.
  static std::shared_ptr<CampaignState> FromText(const std::string& bytes, const std::string& source);
  std::string ToText() const;

  // The data folder's "/Saves/", created when missing.
  static std::string GetSavePath();
  static std::string GetAutoSavePath();
  static std::string GetBackupPath() { return GetAutoSavePath() + BACKUP_SUFFIX; }
  static bool AutoSaveFileExists();

  // For tests of an interrupted write: when 0 or more, the next writes put only that many bytes
  // into the temporary file and stop there, as a process killed in the middle would.
  static inline long long interruptWriteAfterBytes = -1;

  bool isPlayerTurn = false;
  int turnNumber = -1;
  std::vector<LevelState> levels;
  bool isInBattle = false;
  std::string battleDestinationLevelClickable;
  std::vector<std::string> conquestBattleSourceLevelClickables;
  std::vector<ConquestTeamResources> resources;
  std::vector<TechStatus> teamTechStatus;
  AiState ai;

  template <class V>
  void Reflect(V& v) {
    v("isPlayerTurn", isPlayerTurn);
    v("turnNumber", turnNumber);
    v("levels", levels);
    v("isInBattle", isInBattle);
    v("battleDestinationLevelClickable", battleDestinationLevelClickable);
    v("conquestBattleSourceLevelClickables", conquestBattleSourceLevelClickables);
    v("resources", resources);
    v("teamTechStatus", teamTechStatus);
    v("ai", ai);
  }

 private:
  // Checks the values read and fills the lists up to their fixed sizes; throws on a bad value.
  void Validate(const std::string& source);
};

}  // namespace fp
