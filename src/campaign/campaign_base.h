#pragma once
// The board of the command room: the two campaign teams, the territories and their connections,
// both teams' resources and transactions, technology purchases, the hand-over of a territory to a
// real match, and the live campaign state that survives the scene changes to a match and back.
//
// Random numbers: the campaign draws every number from the game's shared stream (Random) with the
// engine's one rule: an integer range excludes its upper bound, a float range includes both ends.
// A draw "from a to b" is Random::Range(a, b), so b never comes up (the battle roll "from 0 to
// 1000" gives 0..999, and "above 499" is even odds); an index over n items is Range(0, n).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "campaign/campaign_state.h"
#include "campaign/campaign_team_prefabs.h"
#include "campaign/level_clickable.h"
#include "campaign/conquest_team_resources.h"
#include "campaign/resource_type.h"
#include "campaign/tech_tree.h"
#include "core/team_info.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "core/game_mode_parameters.h"

namespace fp {

class BattalionLabel;
class GameObject;
class ResourceLabel;
class TechTreeUi;
class Transform;

class CampaignBase : public SingletonComponent<CampaignBase, SingletonRule::LastWins> {
 public:
  static constexpr int RESOURCE_SLOTS = ConquestTeamResources::RESOURCES_MAX_COUNT;
  // Height of a connection or move arrow over the board.
  static constexpr float ARROW_HEIGHT = 0.02f;

  // The live campaign; none until a campaign starts on a board or the campaign menu loads one.
  static inline std::shared_ptr<CampaignState> cachedState;

  int playerTeam = 0;
  int aiTeam = 1;
  std::vector<Ref<LevelClickable>> levels;
  std::vector<std::shared_ptr<LevelClickableConnection>> levelConnections;
  Ref<GameObject> levelHighlightPanelPrefab;
  Ref<GameObject> levelConnectionPrefab;
  std::shared_ptr<CampaignTeamPrefabs> playerTeamPrefabs;
  std::shared_ptr<CampaignTeamPrefabs> aiTeamPrefabs;
  std::vector<std::shared_ptr<TechTree>> aiTeamTechTrees;
  std::vector<std::string> aiTeamAvailableTech;
  std::vector<LevelClickableConnection*> activeConnections;
  // The scene's labels and tech tree windows, found at creation.
  std::vector<Ref<ResourceLabel>> resourceLabels;
  std::vector<Ref<BattalionLabel>> battalionLabels;
  std::vector<Ref<TechTreeUi>> techTreeUis;
  std::vector<ResourceAmount> playerTeamStartingResources{{ResourceType::Gold, 100}, {ResourceType::Research, 5}};
  std::vector<ResourceAmount> aiTeamStartingResources{{ResourceType::Gold, 100}, {ResourceType::Research, 5}};

  template <class V>
  void Reflect(V& v) {
    v("playerTeam", playerTeam);
    v("aiTeam", aiTeam);
    v("levelConnectionPrefab", levelConnectionPrefab);
    v("levelHighlightPanelPrefab", levelHighlightPanelPrefab);
    v("aiTeamAvailableTech", aiTeamAvailableTech);
    v("playerTeamStartingResources", playerTeamStartingResources);
    v("aiTeamStartingResources", aiTeamStartingResources);
  }

  // Creation step: the single board, the teams, the campaign flag, the territories and their
  // connections with their arrows, the scene's labels and tech tree windows.
  void Awake() override;
  // Start step: applies the live state, or starts a new campaign.
  void Start() override;

  virtual void ApplyCampaignState(CampaignState& state) { (void)state; }
  virtual void StartNewCampaign();
  virtual bool TryUnlockTechTreeEntry(int team, const TechTreeEntry& entry);
  // Every resource label, then every battalion label.
  virtual void UpdateResourceLabels();
  virtual void OnLevelClicked(LevelClickable* level) { (void)level; }
  virtual void OnLevelRightClicked(LevelClickable* level) { (void)level; }
  virtual void OnLevelStartHover(LevelClickable* level) { (void)level; }
  virtual void OnLevelEndHover(LevelClickable* level) { (void)level; }
  virtual void OnLevelHoverStay(LevelClickable* level) { (void)level; }
  virtual void OnNothingClicked() {}
  virtual bool OnNothingRightClicked() { return false; }
  virtual void SetGameParameters(GameModeParameters& parameters) { (void)parameters; }
  virtual TeamInfo GetTeamInfo(int team);

  void CacheState(bool inBattle);
  // Caches the state and writes it to the autosave.
  void AutoSave(bool inBattle);

  // A team's resources in the live state (none without one or for a team out of 0..1).
  static ConquestTeamResources* ResourcesOf(int team);
  bool CanAffordTransaction(int team, ResourceType type, int amount) const;
  bool TryTransaction(int team, ResourceType type, int amount);
  bool CanAffordMultiTransaction(int team, const int* amounts, size_t count) const;
  bool TryMultiTransaction(int team, const int* amounts, size_t count);
  template <size_t N>
  bool TryMultiTransaction(int team, const std::array<int, N>& amounts) {
    return TryMultiTransaction(team, amounts.data(), N);
  }
  template <size_t N>
  bool CanAffordMultiTransaction(int team, const std::array<int, N>& amounts) const {
    return CanAffordMultiTransaction(team, amounts.data(), N);
  }
  // Both teams' stock cleared and set (not added) to their starting resources.
  void ResetResources();

  void UpdateTechTreeUis();
  void UpdateLevelConnections();
  // The AI buys the technology it aims at, choosing a new target when it has none; works on the
  // board's instance.
  static bool TryBuyNextAiTech();

  // The hand-over of a territory's battle to a match through the game manager.
  void StartLevelClickable(LevelClickable* level);

  // Arrow geometry.
  static Vector3 GetLevelRadiusOffsetPoint(const LevelClickable* level, const Vector3& direction);
  static void SetArrowTransform(Transform* t, const LevelClickable* from, const LevelClickable* to);
  static void SetArrowTransform(Transform* t, const LevelClickable* from, const Vector3& point);
  static void SetArrowTransformPosition(Transform* t, const Vector3& start, const Vector3& end);

 private:
  void BuildLevelConnections();
  void FindBoardLabels();
};

}  // namespace fp
