#pragma once
// A territory of the campaign board: the map its battles are played on, its owner, up to three
// battalion miniatures on fixed places, recruitment and production, and its connections to the
// neighbouring territories. Its pointer events go to the board (CampaignBase::instance).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/resource_type.h"
#include "campaign/ui/command_room_clickable.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "core/game_mode_parameters.h"
#include "modes/spawn_point.h"

namespace fp {

class GameObject;
class LevelClickable;
class LevelHighlightPanel;
class SoldierMiniature;
class Transform;

// Two neighbouring territories; set on the board.
class LevelClickableConnection {
 public:
  static constexpr const char* TYPE_NAME = "LevelClickableConnection";
  LevelClickableConnection() = default;
  LevelClickableConnection(LevelClickable* a, LevelClickable* b);

  void SetIndicator(GameObject* indicator);
  // Shows the indicator exactly when enabled.
  void UpdateIndicator();

  Ref<LevelClickable> a, b;
  Ref<GameObject> indicator;
  bool isEnabled = true;

  template <class V>
  void Reflect(V& v) {
    v("a", a);
    v("b", b);
    v("indicator", indicator);
    v("isEnabled", isEnabled);
  }
};

class LevelClickable : public CommandRoomClickable {
 public:
  static constexpr float RADIUS = 0.08f;
  static constexpr int MAX_SOLDIERS = 3;
  // Render layer of the board's clickable objects.
  static constexpr int CLICKABLE_LAYER = CommandRoomClickable::LAYER;

  struct ResourceProduction {
    ResourceType type = ResourceType::Gold;
    int amount = 1;
    template <class V>
    void Reflect(V& v) {
      v("type", type);
      v("amount", amount);
    }
  };

  std::string displayImage;
  std::string displayName;
  std::string description;
  std::string sceneName;
  GameModeType defaultGameMode = GameModeType::Domination;
  std::vector<Ref<Transform>> soldierRootTransforms;
  Ref<GameObject> blueOwnerIndicator, redOwnerIndicator;
  bool showOwnerIndicator = true;
  SpawnPoint::Team defaultOwner = SpawnPoint::Team::Neutral;
  int startBattalionCount = 0;
  Ref<Transform> highlightHoverRoot;
  bool isMoveAgainTile = false;
  bool isHq = false;
  int recruitsPerTurn = 0;
  ResourceType recruitCostType = ResourceType::Gold;
  int recruitCost = 0;
  std::vector<ResourceProduction> production;
  Ref<GameObject> moveAgainIndicatorActive, moveAgainIndicatorInactive;
  int remainingRecruits = 0;
  Ref<LevelHighlightPanel> highlightPanel;
  std::vector<Ref<SoldierMiniature>> soldiers;
  int owner = -1;

  template <class V>
  void Reflect(V& v) {
    CommandRoomClickable::Reflect(v);
    v("displayImage", displayImage);
    v("displayName", displayName);
    v("description", description);
    v("sceneName", sceneName);
    v("defaultGameMode", defaultGameMode);
    v("soldierRootTransforms", soldierRootTransforms);
    v("blueOwnerIndicator", blueOwnerIndicator);
    v("redOwnerIndicator", redOwnerIndicator);
    v("showOwnerIndicator", showOwnerIndicator);
    v("defaultOwner", defaultOwner);
    v("startBattalionCount", startBattalionCount);
    v("highlightHoverRoot", highlightHoverRoot);
    v("isMoveAgainTile", isMoveAgainTile);
    v("isHq", isHq);
    v("recruitsPerTurn", recruitsPerTurn);
    v("recruitCostType", recruitCostType);
    v("recruitCost", recruitCost);
    v("production", production);
    v("moveAgainIndicatorActive", moveAgainIndicatorActive);
    v("moveAgainIndicatorInactive", moveAgainIndicatorInactive);
  }

  // Creation step: the clickable's, then the move-again flag off.
  void Awake() override;

  // Pointer events: the clickable's behaviour, then the board's operation of the same name.
  void OnStartHover() override;
  void OnEndHover() override;
  void OnHoverStay() override;
  void OnClick() override;
  void OnRightClick() override;

  // Its panel: made from the template under `parent`, bound to this territory and hidden.
  void CreateHighlightPanel(const GameObject* panelTemplate, Transform* parent);
  // The recruit line when it is the player's and has recruits left, else hidden.
  void ShowIdleInfo();
  void ShowFocusInfo();
  void HideInfo();
  // Recruits left, room for one more, and its owner below the board's battalion limit.
  bool CanRecruit() const;
  // One recruit used: a new miniature of the owner drops in.
  void Recruit();
  // The panel's recruit button: a territory of the player team recruits through the board.
  void OnPlayerWantsToRecruit();

  bool moveAgain() const { return moveAgain_; }

  void AddConnection(LevelClickable* other, LevelClickableConnection* connection);
  // Every territory at the other end of a connection, enabled or not.
  std::vector<LevelClickable*> GetConnectedLevels() const;
  LevelClickableConnection* GetConnectionTo(const LevelClickable* other) const;
  bool HasConnectionTo(const LevelClickable* other) const { return GetConnectionTo(other) != nullptr; }

  bool HasAnySoldiers() const { return !soldiers.empty(); }
  bool HasEmptySoldierSlot() const { return static_cast<int>(soldiers.size()) < MAX_SOLDIERS; }
  bool AddSoldier(SoldierMiniature* soldier);
  void RemoveSoldier(SoldierMiniature* soldier);
  SoldierMiniature* PopSoldier();
  bool HasAnyPickedUpSoldiers() const;
  // From the last placed backwards: the first neither picked up nor tapped is picked up.
  SoldierMiniature* PickUpSoldier();
  // From the last placed backwards: the first picked-up one is put down.
  SoldierMiniature* SetDownSoldier();
  int UntappedSoldierCount() const;
  bool HasAnyUntappedSoldiers() const { return UntappedSoldierCount() > 0; }
  // The first `count` untapped miniatures in placing order (fewer when there are not enough).
  std::vector<SoldierMiniature*> GetUntappedSoldiers(int count) const;
  // Every miniature moves back onto this territory without a hop, taking the place of its index.
  void ReorderSoldiers();
  // The place at the miniature's index modulo the number of places; the territory itself when it
  // has no places or the miniature is not on it.
  Transform* GetSoldierMiniatureRoot(const SoldierMiniature* soldier) const;

  // The owner and its indicator (blue for 0, red for 1, none otherwise), both on layer 29.
  void SetOwner(int team);
  // The team's miniatures here wake up; the owner's move-again flag comes on and its recruits
  // refill; another team's territory has no recruits.
  void OnNewTurn(int team);
  void SetMoveAgainEnabled(bool on);

  bool IsProducing(ResourceType type) const { return GetProductionAmount(type) != 0; }
  int GetProductionAmount(ResourceType type) const;
  bool HasAnyResourceProduction() const { return !production.empty(); }
  bool HasRecruitment() const { return recruitsPerTurn > 0; }

 private:
  bool moveAgain_ = false;
  std::vector<std::pair<LevelClickableConnection*, Ref<LevelClickable>>> connections_;
};

}  // namespace fp
