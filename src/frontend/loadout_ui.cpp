/*
 * Runs the screen where the player picks weapons, looks at tactics and deploys. A click on a tile
 * opens a picker, WeaponSelected remembers the choice in inspectedEntry, and FinalizeSelection
 * writes it into the loadout, redraws the tiles and saves to the preferences. openSelectorIndex
 * ties these steps together: it holds the tile being edited, or -1 when none is. Weapons locked
 * behind an advert leave this path until their reward callback has recorded the unlock. Start must
 * run before the buttons respond, since it binds them.
 */
#include "frontend/loadout_ui.h"

#include <algorithm>
#include <functional>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/battle_plan_ui.h"
#include "ai/strategy_ui.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "frontend/kill_camera.h"
#include "core/multi_lang_const.h"
#include "frontend/minimap_ui.h"
#include "frontend/weapon_selection_ui.h"
#include "player/fps_actor_controller.h"
#include "services/config_dyncmic_client.h"
#include "services/run_forever.h"

namespace fp {
namespace {

// Preference keys indexed by slot number, so their order must match the slot constants.
const char* const SLOT_KEYS[] = {"primary", "secondary", "gear1", "gear2", "gear3"};

void SetActive(RectTransform* r, bool active) {
  if (r && r->gameObject()) r->gameObject()->SetActive(active);
}

void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

Actor* PlayerActor() {
  FpsActorController* c = FpsActorController::instance.get();
  return c ? c->actor.get() : nullptr;
}

// Reparents without keeping the world placement, then stretches the object over the whole parent
// with zero offsets. An object without a RectTransform is left as it was.
void FillOverride(GameObject* override, RectTransform* parent) {
  auto* r = dynamic_cast<RectTransform*>(override->transform());
  if (!r) return;
  r->SetParent(parent, false);
  r->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
  r->SetAnchoredPosition(Vector2());
  r->SetOffsetMin(Vector2());
  r->SetOffsetMax(Vector2());
}

}  // namespace

// A primary weapon carried as gear counts as large too, and a large item in gear2 leaves no room
// for gear3. An empty slot gives false.
bool LoadoutUi::TakesLargeSlot(const WeaponEntry* entry) {
  return entry && (entry->slot == WeaponSlot::LargeGear || entry->slot == WeaponSlot::Primary);
}

// Whatever state the screen was left in is reset first: pickers closed, both panels visible and no
// tile being edited.
void LoadoutUi::Show(bool tacticsTab) {
  LoadoutUi* ui = instance.get();
  if (!ui) return;
  ui->HideSelectors();
  if (StrategyUi::IsOpen()) StrategyUi::Hide();
  ui->SetLoadoutVisible(true);
  ui->SetMinimapVisible(true);
  ui->openSelectorIndex = -1;
  ui->OpenCanvas();
  if (tacticsTab) ui->ShowTacticsTab();
  else ui->ShowDeploymentTab();
}

void LoadoutUi::Hide() {
  LoadoutUi* ui = instance.get();
  if (!ui) return;
  ui->HideSelectors();
  ui->openSelectorIndex = -1;
  ui->CloseCanvas();
}

bool LoadoutUi::IsOpen() {
  LoadoutUi* ui = instance.get();
  Canvas* c = ui ? ui->canvas.get() : nullptr;
  return c && c->enabled();
}

bool LoadoutUi::HasBeenOpen() {
  LoadoutUi* ui = instance.get();
  return ui && ui->hasBeenOpened;
}

bool LoadoutUi::HasBeenClosed() { return !IsOpen() && HasBeenOpen(); }

void LoadoutUi::Awake() {
  SingletonComponent::Awake();
  // ShowNetError schedules the call by this name, so the two strings must stay the same.
  RegisterInvokable("HideNetError", [this] { HideNetError(); });
}

void LoadoutUi::Start() {
  SetActive(arsenalInspectorContainer.get(), false);
  SetActive(neterror.get(), false);
  // The tabs fade their graphics themselves, so the buttons tint none of them.
  tacticsGraphics.clear();
  deployGraphics.clear();
  for (auto [button, graphics] : {std::pair{tacticsButton.get(), &tacticsGraphics}, std::pair{deployButton.get(), &deployGraphics}}) {
    if (!button) continue;
    // These lists are what FadeTabs works on; a missing button leaves its list empty.
    for (Graphic* g : button->GetComponentsInChildren<Graphic>(true)) graphics->push_back(Ref<Graphic>(g));
    button->targetGraphic.reset();
  }
  BindButtons();
  // The screen is opened and closed once so that its contents are set up before first use.
  // OpenCanvas may raise the advert panel and pause the game here, and Hide undoes both through
  // CloseADPanel.
  Show(true);
  LoadLoadout();
  UpdateWeaponTiles();
  BattlePlanUi::Setup();
  Hide();
  // The opening above was only preparation, so HasBeenOpen and HasBeenClosed must not count it.
  hasBeenOpened = false;
}

void LoadoutUi::Update() {
  // The label is refreshed while the screen is open because the player can die or respawn
  // meanwhile, and OnDeployClick acts differently in the two cases.
  if (!IsOpen() || !deployText) return;
  const Actor* player = PlayerActor();
  deployText->SetText(multiLangConst::GetValue(player && player->dead ? "进入战斗" : "复活"));
}

// The listeners hold a Ref and resolve it at the moment of the click, so a click does nothing once
// the reference yields null.
void LoadoutUi::BindButtons() {
  Ref<LoadoutUi> self(this);
  auto bind = [&self](Button* b, std::function<void(LoadoutUi*)> action) {
    if (!b) return;
    b->onClick.AddListener([self, action] {
      if (LoadoutUi* ui = self.get()) action(ui);
    });
  };
  RectTransform* tiles[] = {primaryButton.get(), secondaryButton.get(), gear1Button.get(),
                            gear2Button.get(), gear3Button.get(), largeGear2Button.get()};
  for (int i = 0; i < 6; ++i) {
    // The large tile stands for gear2.
    const int tile = i == 5 ? GEAR2 : i;
    // The tile number is captured by value; it becomes openSelectorIndex and decides which slot
    // FinalizeSelection changes.
    bind(tiles[i] ? tiles[i]->GetComponent<Button>() : nullptr, [tile](LoadoutUi* ui) { ui->OpenWeaponSelector(tile); });
  }
  bind(confirmButton.get(), [](LoadoutUi* ui) { ui->FinalizeSelection(); });
  bind(deployButton.get(), [](LoadoutUi* ui) { ui->OnDeployClick(); });
  bind(tacticsButton.get(), [](LoadoutUi* ui) { ui->ShowTacticsTab(); });
}

// The flag is set even when the canvas is already open. The early return then keeps a repeated
// Show from pinning the minimap again or rolling for another advert panel.
void LoadoutUi::OpenCanvas() {
  hasBeenOpened = true;
  Canvas* c = canvas.get();
  if (c && c->enabled()) return;
  MinimapUi::PinToLoadoutScreen();
  if (c) c->SetEnabled(true);
  KillCamera::Hide();
  if (ActorManager* am = ActorManager::instance.get(); am && am->playerLevel > 0 && !am->militaryRank.empty()) {
    // Ranks start at level 1 and stop at the last name: with 10 ranks, level 3 gives index 2 and
    // level 12 gives index 9.
    const size_t i = static_cast<size_t>(std::min<int>(am->playerLevel, static_cast<int>(am->militaryRank.size())) - 1);
    if (Text* t = playerRank.get()) t->SetText(am->militaryRank[i]);
    if (Image* img = playerRankImage.get(); img && i < am->militaryRankSprites.size()) img->sprite = am->militaryRankSprites[i];
    if (Text* t = playerLevelText.get()) t->SetText("Lv " + std::to_string(am->playerLevel));
  }
  // About half of the openings offer a weapon, until one has been taken or while recommendations
  // are not switched off.
  if (Random::value() > 0.5f && !recommendationOff && !recommendedTaken) OpenADPanel();
}

// CloseADPanel unpauses the game whether or not the panel was showing, so closing this screen does
// so too.
void LoadoutUi::CloseCanvas() {
  MinimapUi::PinToIngameScreen();
  if (Canvas* c = canvas.get()) c->SetEnabled(false);
  CloseADPanel();
}

void LoadoutUi::HideSelectors() {
  for (WeaponSelectionUi* s : {primaryWeaponSelection.get(), secondaryWeaponSelection.get(), gearWeaponSelection.get()})
    if (s) s->Hide();
}

// While an override is set it is switched in place of the built-in container, which is then left
// untouched.
void LoadoutUi::SetLoadoutVisible(bool visible) {
  if (GameObject* o = overrideLoadout.get()) o->SetActive(visible);
  else SetActive(loadoutContainer.get(), visible);
}

// The built-in minimap is hidden by scaling it to zero, so its object stays active; an override is
// deactivated instead.
void LoadoutUi::SetMinimapVisible(bool visible) {
  if (GameObject* o = overrideMinimap.get()) o->SetActive(visible);
  else if (RectTransform* r = minimapContainer.get()) r->SetLocalScale(visible ? Vector3::one() : Vector3::zero());
}

// The previous override is switched off, not destroyed. Passing null clears the override, and
// later SetLoadoutVisible calls act on the built-in container again.
void LoadoutUi::SetLoadoutOverride(GameObject* override) {
  if (GameObject* old = overrideLoadout.get()) old->SetActive(false);
  overrideLoadout = Ref<GameObject>(override);
  if (override) FillOverride(override, loadoutParent.get());
}

void LoadoutUi::SetMinimapOverride(GameObject* override) {
  if (GameObject* old = overrideMinimap.get()) old->SetActive(false);
  overrideMinimap = Ref<GameObject>(override);
  if (override) FillOverride(override, minimapParent.get());
}

// Callers may ask before Start has run, so the stored loadout is read on first use.
const WeaponManager::LoadoutSet& LoadoutUi::CurrentLoadout() {
  if (!loadoutLoaded) LoadLoadout();
  return loadout;
}

void LoadoutUi::LoadLoadout() {
  loadoutLoaded = true;
  loadout = WeaponManager::LoadStoredPlayerLoadout();
  if (WeaponSelectionUi* s = primaryWeaponSelection.get()) s->SetEntry(loadout.primary);
}

void LoadoutUi::UpdateWeaponTile(RectTransform* tile, const WeaponEntry* entry, const std::shared_ptr<Sprite>& nothing) {
  if (!tile) return;
  if (Transform* child = tile->Find("Image"))
    if (Image* img = child->GetComponent<Image>()) img->sprite = entry ? WeaponInfo::SpriteOf(entry) : nothing;
  if (Text* text = tile->GetComponentInChildren<Text>(true))
    text->SetText(multiLangConst::GetValue(entry ? entry->name : std::string("空")));
  if (WeaponInfo* info = tile->GetComponent<WeaponInfo>()) info->Show(entry);
}

void LoadoutUi::UpdateWeaponTiles() {
  UpdateWeaponTile(primaryButton.get(), loadout.primary.get(), nothingSprite);
  UpdateWeaponTile(secondaryButton.get(), loadout.secondary.get(), nothingSprite);
  UpdateWeaponTile(gear1Button.get(), loadout.gear1.get(), nothingSprite);
  // An empty gear2 also shows the large tile, and then both small tiles are hidden. A click on the
  // large tile still edits gear2.
  const bool large = !loadout.gear2 || TakesLargeSlot(loadout.gear2.get());
  SetActive(largeGear2Button.get(), large);
  SetActive(gear2Button.get(), !large);
  SetActive(gear3Button.get(), !large);
  if (large) {
    UpdateWeaponTile(largeGear2Button.get(), loadout.gear2.get(), nothingSprite);
  } else {
    UpdateWeaponTile(gear2Button.get(), loadout.gear2.get(), nothingSprite);
    UpdateWeaponTile(gear3Button.get(), loadout.gear3.get(), nothingSprite);
  }
}

// Writes one slot straight to the preferences and leaves the loadout in memory alone. An index
// outside 0 to 4 is clamped, so 9 writes "gear3". An empty slot is stored as -1.
void LoadoutUi::SaveDefaultSlotEntry(int slotIndex, const WeaponEntry* entry) {
  const char* key = SLOT_KEYS[std::clamp(slotIndex, 0, 4)];
  PlayerPrefs::SetInt(key, entry ? entry->nameHash : -1);
  // Keeps the stored pair consistent: a large item in gear2 takes the room of gear3.
  if (slotIndex == GEAR2 && TakesLargeSlot(entry)) PlayerPrefs::SetInt("gear3", -1);
  PlayerPrefs::Save();
}

void LoadoutUi::SetInspector(const WeaponEntry* entry) {
  if (Image* img = inspectorImage.get()) img->sprite = entry ? WeaponInfo::SpriteOf(entry) : nothingSprite;
  if (Text* t = inspectorText.get()) t->SetText(entry ? entry->name : std::string());
}

// Tiles 2, 3 and 4 share the gear picker, so openSelectorIndex is what later tells them apart.
void LoadoutUi::OpenWeaponSelector(int tile) {
  WeaponSelectionUi* picker = tile == 0 ? primaryWeaponSelection.get()
                              : tile == 1 ? secondaryWeaponSelection.get()
                                          : gearWeaponSelection.get();
  const WeaponManager::EntryPtr& current = tile == 0   ? loadout.primary
                                           : tile == 1 ? loadout.secondary
                                           : tile == 2 ? loadout.gear1
                                           : tile == 3 ? loadout.gear2
                                                       : loadout.gear3;
  if (picker) picker->Show(current);
  SetActive(selectedFrame.get(), false);
  openSelectorIndex = tile;
  SetLoadoutVisible(false);
  SetMinimapVisible(false);
  SetActive(arsenalInspectorContainer.get(), true);
  // The choice from an earlier picker must not carry over. Confirming without a new pick therefore
  // empties the slot.
  inspectedEntry.reset();
  SetInspector(nullptr);
}

// Leaves the loadout and the preferences as they were; the index of -1 makes a later
// FinalizeSelection return before changing a slot.
void LoadoutUi::CancelWeaponSelection() {
  SetActive(arsenalInspectorContainer.get(), false);
  HideSelectors();
  SetLoadoutVisible(true);
  SetMinimapVisible(true);
  openSelectorIndex = -1;
}

// A weapon still locked behind an advert returns before inspectedEntry is set, so the previous
// choice stands and the player has to pick the weapon again after the advert. With rewards
// disabled in the configuration, the lock is not consulted.
void LoadoutUi::WeaponSelected(const WeaponManager::EntryPtr& entry, GameObject* button) {
  RunForever::CheckNetCondition();
  if (entry && ConfigDyncmicClient::ins().EnableADReward && ConfigDyncmicClient::WillWatchAD(entry->name)) {
    Log::Info("AD:" + entry->name + " would watch ad");
    if (!RunForever::IsWeaponUnLock(entry.get())) {
      Log::Info("AD:" + entry->name + " start play ad");
      adWeaponButton = Ref<GameObject>(button);
      if (entry->unlockType == WeaponUnlockType::AD) {
        Ref<LoadoutUi> self(this);
        RunForever::ShowAdWithReward([self] {
          if (LoadoutUi* ui = self.get()) ui->OnAdComplete();
        });
      } else if (entry->unlockType == WeaponUnlockType::AdTimeLimit) {
        OpenLimitWeaponPanel(entry);
      }
      return;
    }
    Log::Info("AD:" + entry->name + " has been watch ad");
  }
  SetInspector(entry.get());
  SetActive(selectedFrame.get(), false);
  selectedFrame.reset();
  // A single frame is lit at a time: the old one was switched off above, and a button without a
  // "Frame" child leaves none lit.
  if (Transform* frame = button ? button->transform()->Find("Frame") : nullptr) {
    selectedFrame = Ref<GameObject>(frame->gameObject());
    frame->gameObject()->SetActive(true);
  }
  inspectedEntry = entry;
}

void LoadoutUi::FinalizeSelection() {
  HideSelectors();
  SetLoadoutVisible(true);
  SetMinimapVisible(true);
  SetActive(arsenalInspectorContainer.get(), false);
  // Copied to a local pointer, since the slots below share ownership of the entry.
  const WeaponManager::EntryPtr e = inspectedEntry;
  const bool large = TakesLargeSlot(e.get());
  auto small = [](const WeaponManager::EntryPtr& x) { return x && !TakesLargeSlot(x.get()); };
  switch (openSelectorIndex) {
    case -1: return;
    case PRIMARY: loadout.primary = e; break;
    case SECONDARY: loadout.secondary = e; break;
    case GEAR1:
      if (large) {
        // A large item cannot sit in gear1, so it goes to gear2 and a displaced small item moves
        // up. With small B in gear2 and small C in gear3, picking large L gives B, L and empty; C
        // is dropped. gear1 has to be filled before gear2 is overwritten.
        loadout.gear1 = small(loadout.gear2) ? loadout.gear2 : small(loadout.gear3) ? loadout.gear3 : nullptr;
        loadout.gear2 = e;
        loadout.gear3.reset();
      } else {
        loadout.gear1 = e;
      }
      break;
    case GEAR2:
      if (large) loadout.gear3.reset();
      loadout.gear2 = e;
      break;
    default:
      // A large item picked for gear3 lands in gear2 instead, replacing what was there.
      if (large) {
        loadout.gear3.reset();
        loadout.gear2 = e;
      } else {
        loadout.gear3 = e;
      }
      break;
  }
  UpdateWeaponTiles();
  SaveLoadout();
}

// Writes all five slots, with -1 for an empty one, so a slot cleared by a large item is cleared in
// the preferences too.
void LoadoutUi::SaveLoadout() const {
  for (int slot = PRIMARY; slot <= GEAR3; ++slot)
    PlayerPrefs::SetInt(SLOT_KEYS[slot], loadout.ForSlot(slot) ? loadout.ForSlot(slot)->nameHash : -1);
  PlayerPrefs::Save();
}

void LoadoutUi::OnDeployClick() {
  Actor* player = PlayerActor();
  // With a dead or absent player the button closes the screen, through the controller when there
  // is one. A living player is damaged instead and the screen stays open on the deployment tab.
  if (!player || player->dead) {
    if (FpsActorController* c = FpsActorController::instance.get()) c->CloseLoadout();
    else Hide();
    RunForever::ShowFullAdIfAllow();
    return;
  }
  player->Damage(nullptr, DEPLOY_SELF_DAMAGE, 0.0f, false, true, false, player->CenterPosition(),
                 player->transform()->forward(), Vector3(), false);
  ShowDeploymentTab();
}

// The tabs are dimmed by alpha alone, so both buttons remain clickable.
void LoadoutUi::FadeTabs(float tacticsAlpha, float deployAlpha) {
  for (const Ref<Graphic>& g : tacticsGraphics)
    if (g) g->CrossFadeAlpha(tacticsAlpha, TAB_FADE_TIME, true);
  for (const Ref<Graphic>& g : deployGraphics)
    if (g) g->CrossFadeAlpha(deployAlpha, TAB_FADE_TIME, true);
}

void LoadoutUi::ShowDeploymentTab() {
  BattlePlanUi::SetTacticsPanelVisible(false);
  FadeTabs(TAB_DIM_ALPHA, 1.0f);
}

void LoadoutUi::ShowTacticsTab() {
  BattlePlanUi::SetTacticsPanelVisible(true);
  FadeTabs(1.0f, TAB_DIM_ALPHA);
}

void LoadoutUi::ShowNetError() {
  SetActive(neterror.get(), true);
  Invoke("HideNetError", NET_ERROR_TIME);
}

void LoadoutUi::HideNetError() { SetActive(neterror.get(), false); }

void LoadoutUi::OnAdComplete() {
  Log::Info("AD: OnComplete  start play ad");
  // The advert is recorded under the button object's name, whereas the other reward paths use the
  // entry's name, so renaming these objects changes the key. Clearing the reference keeps a later
  // callback from recording it again.
  if (GameObject* b = adWeaponButton.get()) RunForever::SetHasWatchAD(b->name());
  adWeaponButton.reset();
}

void LoadoutUi::OpenADPanel() {
  // Weapons already unlocked are not offered. If none remain, the panel stays shut and the game is
  // not paused.
  std::vector<WeaponManager::EntryPtr> left;
  for (const WeaponManager::EntryPtr& e : timeLimitWeapon)
    if (e && !RunForever::IsWeaponUnLock(e.get())) left.push_back(e);
  if (left.empty()) return;
  recommandWeapon = left[static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())))];
  SetActive(recomandWP.get(), true);
  GameManager::PauseGame();
}

void LoadoutUi::PlayAd() {
  Ref<LoadoutUi> self(this);
  RunForever::ShowAdWithReward([self] {
    if (LoadoutUi* ui = self.get()) ui->OnAdCompleteRecomandWp();
  });
  // The pause is lifted by OnAdCompleteRecomandWp when the reward arrives, or by CloseADPanel.
  GameManager::PauseGame();
}

// The reward puts the weapon straight into the primary slot and saves it, without a confirm.
// Setting recommendedTaken stops OpenCanvas from offering another while this object lives.
void LoadoutUi::OnAdCompleteRecomandWp() {
  if (const WeaponManager::EntryPtr e = recommandWeapon) {
    RunForever::SetHasWatchAD(e->name);
    RunForever::SetRemainTime(e->name, RENTAL_MINUTES);
    loadout.primary = e;
    UpdateWeaponTiles();
    SaveLoadout();
  }
  CloseADPanel();
  recommendedTaken = true;
  GameManager::UnpauseGame();
}

void LoadoutUi::CloseADPanel() {
  SetActive(recomandWP.get(), false);
  GameManager::UnpauseGame();
}

void LoadoutUi::OpenLimitWeaponPanel(const WeaponManager::EntryPtr& entry) {
  SetActive(limitWeaponPanel.get(), true);
  Button* b = limitWeaponButton.get();
  if (!b || !entry) return;
  // The button is shared by all time-limited weapons; without this, one click would also start
  // adverts for weapons looked at earlier.
  b->onClick.RemoveAllListeners();
  // The listener can run long after this call, so it keeps its own copy of the name.
  const std::string name = entry->name;
  Ref<LoadoutUi> self(this);
  b->onClick.AddListener([self, name] {
    RunForever::ShowAdWithReward([self, name] {
      // One watched advert for the weapon, then its rental of 120 minutes.
      LoadoutUi* ui = self.get();
      // If the screen or the clicked button is gone by the time the advert ends, the reward is
      // still recorded under the weapon's name.
      if (ui && ui->adWeaponButton) ui->OnAdComplete();
      else RunForever::SetHasWatchAD(name);
      RunForever::SetRemainTime(name, RENTAL_MINUTES);
      if (ui) SetActive(ui->limitWeaponPanel.get(), false);
    });
  });
}

}  // namespace fp
