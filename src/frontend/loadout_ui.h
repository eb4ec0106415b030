#pragma once
// The deploy screen of a match: five weapon tiles (primary, secondary and three gear slots, a
// large gear item filling gear2 and gear3 together), a weapon picker per tile kind, the minimap
// beside them for the spawn choice, the tactics and deploy tabs and the deploy button. The
// loadout starts from the per-slot preferences; the player's soldier spawns with `loadout`.
// The static entries act on the scene's screen and answer false (or do nothing) without one.
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "weapons/weapon_manager.h"

namespace fp {

class WeaponSelectionUi;

class LoadoutUi : public SingletonComponent<LoadoutUi, SingletonRule::LastWins> {
 public:
  static constexpr int PRIMARY = 0, SECONDARY = 1, GEAR1 = 2, GEAR2 = 3, GEAR3 = 4;
  // The tabs fade their graphics to these alphas over TAB_FADE_TIME (unscaled clock).
  static constexpr float TAB_DIM_ALPHA = 0.3f;
  static constexpr float TAB_FADE_TIME = 0.2f;
  // Deploying while alive: the player's own soldier takes this much piercing damage and respawns.
  static constexpr float DEPLOY_SELF_DAMAGE = 200.0f;
  static constexpr float NET_ERROR_TIME = 3.0f;

  template <class V>
  void Reflect(V& v) {
    v("canvas", canvas);
    v("limitWeaponPanel", limitWeaponPanel);
    v("arsenalInspectorContainer", arsenalInspectorContainer);
    v("minimapParent", minimapParent);
    v("loadoutParent", loadoutParent);
    v("minimapContainer", minimapContainer);
    v("loadoutContainer", loadoutContainer);
    v("primaryButton", primaryButton);
    v("secondaryButton", secondaryButton);
    v("gear1Button", gear1Button);
    v("gear2Button", gear2Button);
    v("gear3Button", gear3Button);
    v("largeGear2Button", largeGear2Button);
    v("deployText", deployText);
    v("tacticsButton", tacticsButton);
    v("deployButton", deployButton);
    v("inspectorImage", inspectorImage);
    v("inspectorText", inspectorText);
    v("primaryWeaponSelection", primaryWeaponSelection);
    v("secondaryWeaponSelection", secondaryWeaponSelection);
    v("gearWeaponSelection", gearWeaponSelection);
    v("neterror", neterror);
    v("playerRank", playerRank);
    v("playerRankImage", playerRankImage);
    v("playerLevelText", playerLevelText);
    v("recommendationOff", recommendationOff);
    v("confirmButton", confirmButton);
  }

  // ---- Static operations (the player controller, game modes, the minimap, scripts) ----
  // Opens the screen on the tactics tab or the deployment tab, every selector closed.
  static void Show(bool tacticsTab);
  static void Hide();
  static bool IsOpen();
  static bool HasBeenOpen();
  static bool HasBeenClosed();

  // ---- Instance operations ----
  void SetLoadoutVisible(bool visible);
  // Hidden, the built-in minimap stays active (scaled to zero) so its buttons keep their state.
  void SetMinimapVisible(bool visible);
  void SetLoadoutOverride(GameObject* override);
  void SetMinimapOverride(GameObject* override);
  // Opens the picker of a tile (0 primary, 1 secondary, 2 gear1, 3 gear2, other gear3).
  void OpenWeaponSelector(int tile);
  void CancelWeaponSelection();
  // Puts the entry last chosen in the open picker into the loadout (large gear moves as needed)
  // and stores the five slots, so the choice is there again at the next match.
  void FinalizeSelection();
  // Writes the five slot preferences from the current loadout.
  void SaveLoadout() const;
  // A picker's weapon button was tapped (entry none: the empty entry).
  void WeaponSelected(const WeaponManager::EntryPtr& entry, GameObject* button);
  // Writes a slot's preference ("primary" .. "gear3"): the entry's name hash, -1 for none.
  static void SaveDefaultSlotEntry(int slotIndex, const WeaponEntry* entry);
  void OnDeployClick();
  void ShowDeploymentTab();
  void ShowTacticsTab();
  void ShowNetError();
  // After a rewarded advert: one watched advert for the weapon of the remembered button.
  void OnAdComplete();
  // The recommended-weapon offer: a time-limited advert weapon not unlocked yet; pauses the game.
  void OpenADPanel();
  void CloseADPanel();
  // The recommended panel's watch button: a rewarded advert that rents the weapon into the
  // primary slot for 120 minutes (OnAdCompleteRecomandWp).
  void PlayAd();
  void OnAdCompleteRecomandWp();
  // The weapon recommended in this match was taken.
  bool recommendedTaken = false;
  void OpenLimitWeaponPanel(const WeaponManager::EntryPtr& entry);

  // Reads the five slots from the preferences (see WeaponManager::LoadStoredPlayerLoadout).
  void LoadLoadout();
  // The current loadout, read from the preferences first when the screen has not started yet
  // (the player's soldier spawns in the same frame as the screen is made).
  const WeaponManager::LoadoutSet& CurrentLoadout();
  // Shows each tile's entry; a large or empty gear2 takes the large tile in place of gear2 and 3.
  void UpdateWeaponTiles();
  static void UpdateWeaponTile(RectTransform* tile, const WeaponEntry* entry, const std::shared_ptr<Sprite>& nothing);

  // Whether an entry fills gear2 and gear3 together.
  static bool TakesLargeSlot(const WeaponEntry* entry);

  void Awake() override;
  void Start() override;
  void Update() override;

  Ref<Canvas> canvas;
  Ref<GameObject> limitWeaponPanel;
  // The rental of a time-limited weapon after its advert.
  static constexpr double RENTAL_MINUTES = 120.0;
  Ref<Button> limitWeaponButton;
  Ref<RectTransform> arsenalInspectorContainer;
  Ref<RectTransform> minimapParent, loadoutParent, minimapContainer, loadoutContainer;
  Ref<RectTransform> primaryButton, secondaryButton, gear1Button, gear2Button, gear3Button, largeGear2Button;
  Ref<Text> deployText;
  Ref<Button> tacticsButton, deployButton;
  Ref<Image> inspectorImage;
  Ref<Text> inspectorText;
  Ref<WeaponSelectionUi> primaryWeaponSelection, secondaryWeaponSelection, gearWeaponSelection;
  Ref<GameObject> neterror;
  Ref<Text> playerRank;
  Ref<Image> playerRankImage;
  Ref<Text> playerLevelText;
  bool recommendationOff = false;
  // The inspector's button that puts the inspected entry into the loadout.
  Ref<Button> confirmButton;

  std::vector<WeaponManager::EntryPtr> timeLimitWeapon;
  std::shared_ptr<Sprite> nothingSprite;
  std::vector<Ref<Graphic>> tacticsGraphics, deployGraphics;
  bool hasBeenOpened = false;
  WeaponManager::EntryPtr inspectedEntry;
  Ref<GameObject> overrideLoadout, overrideMinimap;
  WeaponManager::LoadoutSet loadout;
  WeaponManager::EntryPtr recommandWeapon;
  int openSelectorIndex = -1;
  bool loadoutLoaded = false;
  Ref<GameObject> selectedFrame;
  Ref<GameObject> adWeaponButton;
  Ref<GameObject> recomandWP;

 private:
  // The tiles open their pickers, the inspector's button confirms, the tabs and deploy act.
  void BindButtons();
  void OpenCanvas();
  void CloseCanvas();
  void HideSelectors();
  void SetInspector(const WeaponEntry* entry);
  void FadeTabs(float tacticsAlpha, float deployAlpha);
  void HideNetError();
};

}  // namespace fp
