#pragma once
// The conquest board of the command room: battalion miniatures on the territories, the player's
// move built with the pointer (sources picked up, a connected destination, arrows, the "MOVE"
// button or Space to commit), plain moves and the battles they open in the battle start panel,
// the automatic battle and its result on the board, recruiting and the resource gain, and the turn
// cycle: the player's turn, then the campaign AI's, with the caption of the turn and its phase.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_base.h"
#include "campaign/resource_type.h"
#include "engine/math/color.h"
#include "engine/object/object.h"
#include "modes/battle_result.h"

namespace fp {

class Button;
class ConquestAi;
class ConquestMove;
class Canvas;
class GameObject;
class LevelClickable;
class Material;
class SoldierMiniature;
class Text;

// One phase of a campaign day; battles in a night phase are night matches.
struct ConquestTurnPhase {
  std::string name;
  bool nightTime = false;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("nightTime", nightTime);
  }
};

class ConquestCampaign : public CampaignBase {
 public:
  static constexpr int MAX_SOLDIERS_PER_MOVE = 3;
  static constexpr int MAX_SOLDIERS_PER_LEVEL = 3;
  static constexpr int MAX_RESOURCE_INDEX = 16;
  static constexpr int ATTACKER_BATTALION_HEALTH = 16;
  static constexpr int DEFENDER_BATTALION_HEALTH = 20;
  static constexpr int AI_HEALTH_BONUS = 3;
  // Hover arrow colours: a possible destination, an impossible one, and the arrow off a territory.
  static constexpr Color HOVER_VALID{1, 1, 1, 1};
  static constexpr Color HOVER_INVALID{1, 0.5f, 0.5f, 0.5f};
  static constexpr Color HOVER_IDLE{1, 1, 1, 0.5f};

  Ref<GameObject> soldierMiniaturePrefab;
  Ref<GameObject> hoverArrow;
  std::vector<std::shared_ptr<Material>> hoverArrowMaterials;
  Ref<GameObject> arrowPrefab;
  Ref<Canvas> worldMapCanvas;
  int maxBattalions = 15;
  bool hoveringSelectedLevel = false;
  bool hoverArrowOnLevel = false;
  std::map<const LevelClickable*, Ref<GameObject>> moveArrows;
  std::map<const LevelClickable*, Ref<Text>> moveButtonTexts;
  std::map<const LevelClickable*, Ref<Button>> moveButtons;
  std::vector<Ref<LevelClickable>> selectedLevels;
  std::vector<Ref<SoldierMiniature>> pickedUpSoldiers;
  Ref<LevelClickable> destinationLevel;
  std::vector<Ref<SoldierMiniature>> attackingSoldiers;
  Ref<LevelClickable> attackDestination;
  int attackerBattalionCount = 0;
  int defenderBattalionCount = 0;
  Ref<Button> endTurnButton;
  std::vector<int> endTurnButtonClickableGroups;
  Ref<Text> phaseText;
  std::string phaseCycleName = "DAY";
  std::vector<ConquestTurnPhase> turnPhases;
  // Made at the start step; a copy of the board makes its own.
  std::shared_ptr<ConquestAi> ai;

  template <class V>
  void Reflect(V& v) {
    CampaignBase::Reflect(v);
    v("soldierMiniaturePrefab", soldierMiniaturePrefab);
    v("arrowPrefab", arrowPrefab);
    v("worldMapCanvas", worldMapCanvas);
    v("maxBattalions", maxBattalions);
    v("endTurnButton", endTurnButton);
    v("endTurnButtonClickableGroups", endTurnButtonClickableGroups);
    v("phaseText", phaseText);
    v("phaseCycleName", phaseCycleName);
    v("turnPhases", turnPhases);
  }

  // The board as a conquest board, or none.
  static ConquestCampaign* instance() { return dynamic_cast<ConquestCampaign*>(CampaignBase::instance.get()); }

  // Creation: the base, then every territory's panel under the world-map canvas and the hidden
  // hover arrow.
  void Awake() override;
  // Start: the base (new campaign or the live state), then a "MOVE" button on every panel and the
  // territories' information texts.
  void Start() override;
  // The hover arrow, the end-turn button, Space and Escape.
  void Update() override;

  void StartNewCampaign() override;
  void ApplyCampaignState(CampaignState& state) override;

  bool IsPlayerTurn() const;
  int GetCurrentTeamIndex() const { return IsPlayerTurn() ? playerTeam : aiTeam; }
  int GetBattalionCountOfTeam(int team) const;
  SoldierMiniature* InstantiateSoldierMiniature(LevelClickable* level, int team, bool drop);
  bool TryRecruit(LevelClickable* level);
  void UpdateResourceGain();
  std::string GetLevelInfoText(const LevelClickable* level) const;
  static std::string GetResourceSpriteTag(ResourceType type);
  static std::string GetResourceName(ResourceType type, int amount = 0);

  // The turn cycle.
  void StartTeamTurn(int team);
  void CollectIncome(int team);
  void StartPlayerTurn();
  void BeginPlayerTurn();
  void EndPlayerTurn();
  void BeginAiTurn();
  void EndAiTurn();
  void EndTurnCleanup();
  void AdvanceTurnNumber();
  void UpdatePhaseText();
  // The caption as UpdatePhaseText shows it.
  std::string PhaseCaption() const;
  const ConquestTurnPhase* GetCurrentPhase() const;
  int TurnNumber() const;

  // Moves and battles.
  void CarryOutAiMove(const ConquestMove& move);
  void SetGameParameters(GameModeParameters& parameters) override;
  void OnBattleResolved();
  void OnLevelWasCaptured(LevelClickable* level);
  void MoveSoldiers(const std::vector<SoldierMiniature*>& soldiers, LevelClickable* destination);
  void StartBattle(LevelClickable* level);
  BattleResult AutoBattle();
  void ResolveBattleResult(BattleResult result);
  bool PauseAiExecution() const;

  // The player's pointer.
  void OnLevelClicked(LevelClickable* level) override;
  void OnLevelRightClicked(LevelClickable* level) override;
  void OnLevelStartHover(LevelClickable* level) override;
  void OnLevelEndHover(LevelClickable* level) override;
  void OnLevelHoverStay(LevelClickable* level) override;
  bool OnNothingRightClicked() override;

  void SelectLevel(LevelClickable* level);
  void DeselectLevel(LevelClickable* level);
  void SetDestinationLevel(LevelClickable* level);
  void CancelMove();
  void CommitPlayerMove();
  void AddArrowForLevel(LevelClickable* level);
  bool SetDownSoldierForLevel(LevelClickable* level);
  bool SetDownSoldierOnOtherLevel(LevelClickable* level);

  bool HasSelectedAnyLevel() const { return !selectedLevels.empty(); }
  bool LevelIsSelected(const LevelClickable* level) const;
  bool ReadyToSelectFirstSource() const { return selectedLevels.empty(); }
  bool ReadyToSetAdditionalSources() const { return !selectedLevels.empty() && destinationLevel; }
  bool CanSetAdditionalSource(const LevelClickable* level) const;
  bool ReadyToSetDestination() const { return selectedLevels.size() == 1 && !destinationLevel; }
  bool CanSetDestination(const LevelClickable* level) const;
  // Miniatures one move may carry now: with an own destination what it still holds room for.
  int CarryLimit(int team) const;
  // The destination's "MOVE" button text for the player: attack, capture or move (looked up).
  std::string MoveButtonLabel(const LevelClickable* level) const;

 private:
  void PlaceStartingBattalions();
  void RestoreBoard(CampaignState& state);
  void SetHoverArrowColor(const Color& c);
  LevelClickable* FirstSource() const { return selectedLevels.empty() ? nullptr : selectedLevels.front().get(); }
};

}  // namespace fp
