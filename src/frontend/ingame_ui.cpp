/*
 * Turns values pushed in by gameplay into texts, bars and fading images. One-off effects start a
 * TimedAction or a routine; Update and LateUpdate then derive positions, colours and visibility
 * from the elapsed ratios. Kill points run from AddKillNumber through killNumber to the level
 * texts, the actor registry and the saved preferences. Advert rewards come back through callbacks
 * that look the HUD up again. Awake has to run first, as it records the crosshair's base size,
 * finds the canvas and registers the named routines.
 */
#include "frontend/ingame_ui.h"

#include <algorithm>
#include <cmath>

#include "actors/actor.h"
#include "engine/mobile/date_time.h"
#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "player/fps_actor_controller.h"
#include "player/player_operation.h"
#include "services/daily_task_manager.h"
#include "services/run_forever.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "world/sound_bank.h"

namespace fp {
namespace {

void SetTextOf(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->SetText(s);
}

template <class G>
void EnableGraphic(const Ref<G>& g, bool on) {
  if (G* graphic = g.get()) graphic->SetEnabled(on);
}

Actor* PlayerActor() {
  FpsActorController* p = FpsActorController::instance.get();
  return p ? p->actor.get() : nullptr;
}

// The spare-ammunition text: "/n", "/∞" for -2, "" for -1; false (leave it) for other negatives.
bool SpareText(int spare, std::string& out) {
  // 90 gives "/90"; -3 returns false, and the caller then keeps the text already shown.
  if (spare >= 0) out.assign("/").append(std::to_string(spare));
  else if (spare == -2) out = "/\u221e";
  else if (spare == -1) out.clear();
  else return false;
  return true;
}

}  // namespace

void IngameUi::Awake() {
  if (GameObject* tip = recoverHealthTip.get()) tip->SetActive(false);
  // The template's size is the unit for the spread: SetAmmoText adds 30% of it per shot and
  // UpdateCrosshair clamps between 1 and 2.1 times it. It must be read before either resizes the
  // crosshair.
  if (RectTransform* sight = sightTexture.get()) {
    sightBaseWidth = sight->sizeDelta().x;
    sightBaseHeight = sight->sizeDelta().y;
  }
  SingletonComponent::Awake();
  // Fetched before the Hide call below, which skips a null canvas.
  canvas = GetComponent<Canvas>();
  if (RawImage* marker = hitmarker.get()) hitSound = marker->GetComponent<AudioSource>();
  if (RawImage* v = damageVignette.get()) v->SetColor(Color(1, 1, 1, 0));
  HideVehicleBar(true);
  IngameUi::Hide();
  if (GameObject* panel = addBulletPanel.get()) panel->SetActive(false);
  const int team = GameManager::PlayerTeam();
  // A team outside the list, negative included, keeps the template's portrait.
  if (Image* head = playerHeadImage.get(); head && team >= 0 && team < static_cast<int>(teamHeads.size()))
    head->sprite = teamHeads[static_cast<size_t>(team)];

  // Progress is taken over from the registry before WriteLevelBlock shows it; without a registry
  // the defaults of 60 per level and 0 points stand.
  if (ActorManager* registry = ActorManager::instance.get()) {
    levelExp = registry->levelExp;
    killNumber = registry->killNumber;
  }
  WriteLevelBlock(true);

  EnableGraphic(killImage, false);
  StartRoutine(MatchClock());
  UpdateRankBadge();

  // AddKillNumber and UpdateContinuousKill start and stop these by string, so the names must match
  // exactly.
  RegisterRoutine("CloseKillImage", [this] { return CloseKillImage(); });
  RegisterRoutine("ClearCKNumber", [this] { return ClearCKNumber(); });
  RegisterRoutine("HideKillIcons", [this] { return HideKillIcons(); });
}

// A level of at least one point, so a template without the registry's value cannot divide by 0.
void IngameUi::WriteLevelBlock(bool withLevelExpText) {
  const int per = std::max(1, levelExp);
  // With 130 points at 60 per level: level 130 / 60 = 2, remainder 10 shown tenfold as "100" out
  // of "/ 600", and the bar at 10 / 60, about 0.17.
  SetTextOf(playerLevel, "Lv." + std::to_string(killNumber / per));
  SetTextOf(expNumber, std::to_string((killNumber % per) * 10));
  if (withLevelExpText) SetTextOf(levelExpText, "/ " + std::to_string(per * 10));
  if (Image* bar = expImage.get()) bar->SetFillAmount(static_cast<float>(killNumber % per) / static_cast<float>(per));
}

void IngameUi::UpdateRankBadge() {
  ActorManager* registry = ActorManager::instance.get();
  Image* badge = playerLevelImage.get();
  if (!registry || !badge || registry->playerLevel < 1) return;
  const int titles = static_cast<int>(registry->militaryRank.size());
  // Level 1 maps to sprite 0, and levels beyond the last title stay on it: with 10 titles, level
  // 25 gives index 9. An empty title list gives -1, which the next test rejects.
  const int index = std::min(registry->playerLevel, titles) - 1;
  if (index >= 0 && index < static_cast<int>(registry->militaryRankSprites.size()))
    badge->sprite = registry->militaryRankSprites[static_cast<size_t>(index)];
}

std::string IngameUi::ClockText(int seconds) {
  // 125 seconds read "2 : 5".
  return std::to_string(seconds / 60) + " : " + std::to_string(seconds % 60);
}

Routine IngameUi::MatchClock() {
  int n = 0;
  for (;;) {
    co_await Wait::Seconds(1.0f);
    // The clock counts finished one-second waits instead of reading a time, and starts to write at
    // 1.
    ++n;
    SetTextOf(gameTimeText, ClockText(n));
  }
}

void IngameUi::Update() {
  Actor* player = PlayerActor();
  Weapon* active = player ? player->activeWeapon.get() : nullptr;
  if (active) {
    const bool reloading = active->reloading;
    const float reloadTime = active->configuration.reloadTime;
    // The gauge follows the countdown: 1.5 of a 3 second reload fills half. A reload time of 0
    // gives an empty gauge instead of a division by zero.
    if (Image* fill = reloadFillImage.get())
      fill->SetFillAmount(reloading && reloadTime > 0.0f ? active->CountDownReloadTime / reloadTime : 0.0f);
    EnableGraphic(reloadingText, reloading);
  }

  UpdateResupplyMarker(resupplyHealthIndicator.get(), healIndicatorAction);
  UpdateResupplyMarker(resupplyAmmoIndicator.get(), resupplyIndicatorAction);

  if (!GameManager::gameOver && Input::GetKeyDown(KeyCode::End)) ToggleVisibility();

  // While the player is seated the bar follows the vehicle's health every frame; this sets the
  // length only, and ShowVehicleBar makes it visible.
  if (player && player->seat)
    if (Vehicle* v = player->seat->vehicle.get()) SetVehicleBarAmount(v->GetHealthRatio());

  UpdateSquadLine();
  UpdateCrosshair();
}

void IngameUi::UpdateResupplyMarker(RawImage* marker, const TimedAction& action) {
  if (!marker) return;
  marker->SetEnabled(!action.TrueDone());
  const float ratio = action.Ratio();
  // The marker rises 30 units over its lifetime. Its alpha, 2 - 2 * ratio clamped, stays full for
  // the first half, is 0.5 at ratio 0.75 and reaches 0 at the end.
  marker->rectTransform()->SetAnchoredPosition(Vector2(0.0f, 30.0f * ratio));
  marker->SetColor(Color(1, 1, 1, Mathf::Clamp01(2.0f - 2.0f * ratio)));
}

std::string IngameUi::SquadLine(int members, bool following, bool noAiMemberHasPath) {
  // The count includes the player, so one member means nobody follows: 4 members while following
  // read "SQUAD (3): FOLLOWING".
  if (members <= 1) return "NO SQUAD";
  const std::string head = "SQUAD (" + std::to_string(members - 1) + "): ";
  if (following) return head + "FOLLOWING";
  return head + (noAiMemberHasPath ? "HOLDING" : "MOVING");
}

void IngameUi::UpdateSquadLine() {
  FpsActorController* p = FpsActorController::instance.get();
  Squad* squad = p ? p->playerSquad.get() : nullptr;
  if (squad)
    SetTextOf(squadText, SquadLine(static_cast<int>(squad->members.size()), squad->shouldFollow, squad->NoAiMemberHasPath()));
  // Without a squad the text is switched off and its old content left in place.
  EnableGraphic(squadText, squad != nullptr);
}

void IngameUi::UpdateCrosshair() {
  RectTransform* sight = sightTexture.get();
  if (!sight) return;
  sight->gameObject()->SetActive(!PlayerOperation::IsFireStarePressed());
  Vector2 size = sight->sizeDelta();
  // The width alone decides the clamp, and height is set along with it. Clamping comes before
  // shrinking, so the resting size lies just under the base: at 100 wide and a 0.02 s frame it is
  // raised to 100, then shrunk to 98, every frame.
  if (size.x < sightBaseWidth) size = Vector2(sightBaseWidth, sightBaseHeight);
  else if (size.x > 2.1f * sightBaseWidth) size = Vector2(2.1f * sightBaseWidth, 2.1f * sightBaseHeight);
  size = size * (1.0f - Time::deltaTime());
  sight->SetSizeDelta(size);
}

void IngameUi::LateUpdate() {
  EnableGraphic(hitmarker, !hitmarkerAction.Done());

  if (RawImage* v = damageVignette.get()) {
    if (!vignetteAction.Done()) {
      const float r = vignetteAction.Ratio();
      // The tint fades over the first tenth of the effect: green and blue are 0.5 at ratio 0, 0.75
      // at 0.05 and 1 from 0.1 on, so the flash turns from red to white while alpha follows the
      // curve.
      const float t = Mathf::Lerp(0.5f, 0.0f, Mathf::Clamp01(10.0f * r));
      const float alpha = Mathf::Lerp(0.0f, vignetteIntensity, vignetteIntensityCurve.Evaluate(r));
      v->SetColor(Color(1, 1 - t, 1 - t, alpha));
    } else {
      v->SetColor(Color(1, 1, 1, 0));
    }
  }

  if (RawImage* d = damageIndicator.get()) {
    Color c = damageIndicatorColor;
    // Fully opaque up to two thirds of the lifetime, then fading: ratio 5/6 gives 0.5 and ratio 1
    // gives 0.
    c.a = Mathf::Clamp01(3.0f - 3.0f * damageIndicatorAction.Ratio());
    d->SetColor(c);
  }
}

void IngameUi::Show() {
  // A HUD hidden through SetVisibility stays hidden here until SetVisibility(true) clears
  // forceHide.
  if (Canvas* c = canvas.get(); c && !forceHide) c->SetEnabled(true);
}

void IngameUi::Hide() {
  if (Canvas* c = canvas.get()) c->SetEnabled(false);
}

void IngameUi::ToggleVisibility() {
  // forceHide is the inverse of visible, so passing it unchanged flips the state.
  if (IngameUi* ui = instance.get()) SetVisibility(ui->forceHide);
}

void IngameUi::SetVisibility(bool visible) {
  IngameUi* ui = instance.get();
  if (!ui) return;
  ui->forceHide = !visible;
  if (Canvas* c = ui->canvas.get()) c->SetEnabled(visible);
}

void IngameUi::ShowHitMarker() {
  // A hit that lands while the marker still shows neither restarts it nor plays the sound again.
  if (!Options::GetToggle(OptionToggle::Id::Hitmarkers) || !hitmarkerAction.Done()) return;
  hitmarkerAction.Start();
  if (AudioSource* s = hitSound.get()) s->Play();
}

void IngameUi::SetBagAmmoText(int loaded, int spare, Text* loadedText, Text* spareText) {
  if (loadedText) loadedText->SetText(loaded == -1 ? std::string() : std::to_string(loaded));
  std::string s;
  if (spareText && SpareText(spare, s)) spareText->SetText(s);
}

void IngameUi::SetAmmoText(int loaded, int spare) {
  // The refill offer appears when a primary weapon has neither loaded nor spare rounds; other
  // slots run dry without it.
  if (loaded == 0 && spare == 0)
    if (Actor* player = PlayerActor())
      if (Weapon* w = player->activeWeapon.get(); w && w->weaponEntry && w->weaponEntry->slot == WeaponSlot::Primary)
        OpenAddBulletAD();
  // A drop of exactly one round counts as a shot: 30 to 29 widens a base of 100 by 30, while a
  // reload from 5 to 30 changes nothing. The -1 start value keeps the first update from counting.
  if (RectTransform* sight = sightTexture.get(); sight && lastLoadedAmmo != -1 && lastLoadedAmmo - loaded == 1)
    sight->SetSizeDelta(sight->sizeDelta() + Vector2(0.3f * sightBaseWidth, 0.3f * sightBaseHeight));
  lastLoadedAmmo = loaded;
  SetBagAmmoText(loaded, spare, currentAmmo.get(), spareAmmo.get());
}

void IngameUi::OpenAddBulletAD() {
  // The flag drops at once and rises again in RearmAmmoRefill, so repeated empty updates cannot
  // stack pauses and panels.
  if (!ammoRefillOfferAvailable) return;
  ammoRefillOfferAvailable = false;
  StartRoutine(RearmAmmoRefill());
  GameManager::PauseGame();
  if (GameObject* panel = addBulletPanel.get()) panel->SetActive(true);
}

Routine IngameUi::RearmAmmoRefill() {
  // Real time is needed because the offer pauses the game (time scale 0) right after starting this
  // wait.
  co_await Wait::Realtime(AMMO_REFILL_REARM_SECONDS);
  ammoRefillOfferAvailable = true;
}

void IngameUi::AddBulletADButton() {
  Ref<IngameUi> self(this);
  // The game stays paused while the advert runs; the reward callback closes the panel and
  // unpauses. It resolves the HUD through the Ref because it may run after the HUD is gone.
  RunForever::ShowAdWithReward([self] {
    IngameUi* ui = self.get();
    if (!ui) return;
    if (GameObject* panel = ui->addBulletPanel.get()) panel->SetActive(false);
    GameManager::UnpauseGame();
    if (Actor* player = PlayerActor())
      if (Weapon* w = player->activeWeapon.get()) {
        w->spareAmmo += AMMO_REFILL_ROUNDS;
        // Reported after the rounds are added, so the actor passes on the new count.
        player->AmmoChanged();
      }
  });
}

void IngameUi::CloseAddBulletAD() {
  GameManager::UnpauseGame();
  if (GameObject* panel = addBulletPanel.get()) panel->SetActive(false);
}

void IngameUi::WeaponAdButton(int index) {
  if (index < 0 || index >= static_cast<int>(ADWeapons.size()) || !ADWeapons[static_cast<size_t>(index)]) return;
  // A weapon already earned hides the button without another advert.
  if (RunForever::GetHasWatchAD(ADWeapons[static_cast<size_t>(index)]->name)) {
    if (GameObject* b = ADWeaponImage.get()) b->SetActive(false);
    return;
  }
  // Kept in a member because the reward callback carries no index; GiveEntryToPlayer checks the
  // range again when it reads it.
  adWeaponIndex = index;
  Ref<IngameUi> self(this);
  RunForever::ShowAdWithReward([self] {
    if (IngameUi* ui = self.get()) ui->OnAdCompleteADweapon();
  });
}

void IngameUi::OnAdCompleteADweapon() {
  GiveEntryToPlayer(adWeaponIndex);
  RunForever::WriteDate("lastADWpDay", DateTime::Now());
}

void IngameUi::GiveEntryToPlayer(int index) {
  if (index < 0 || index >= static_cast<int>(ADWeapons.size())) return;
  const std::shared_ptr<WeaponEntry>& entry = ADWeapons[static_cast<size_t>(index)];
  if (!entry) return;
  Actor* player = PlayerActor();
  if (Weapon* w = player ? player->EquipNewWeaponEntry(entry, 0, true) : nullptr) {
    // Limited supplies alone are rounded; zero and the negative marker values stay as equipped.
    if (w->configuration.spareAmmo > 0 && w->configuration.ammo > 0) {
      w->spareAmmo = WholeMagazines(w->configuration.spareAmmo, w->configuration.ammo);
      player->UpdateAmmoUi();
    }
  }
  RunForever::SetHasWatchAD(entry->name);
  if (GameObject* b = ADWeaponImage.get()) b->SetActive(false);
}

int IngameUi::WholeMagazines(int spare, int magazine) {
  if (spare <= 0 || magazine <= 0) return spare;
  // 100 spare rounds with a magazine of 30 are 3.33 magazines, so 90 rounds. 75 are exactly 2.5,
  // which goes to the even 2 and gives 60.
  return static_cast<int>(std::nearbyint(static_cast<double>(spare) / magazine)) * magazine;
}

void IngameUi::SetWeapon(Weapon* w) {
  if (!w) return;
  if (Image* img = weapon.get()) img->sprite = w->uiSprite;
  // The weapon object's name serves as the key for the displayed text.
  SetTextOf(weaponName, multiLangConst::GetValue(w->gameObject()->name()));
}

void IngameUi::SetHealth(float h) {
  // Rounding up makes 0.2 health read 1, so 0 appears only when no health is left.
  SetTextOf(health, std::to_string(static_cast<int>(std::ceil(h))));
  Actor* player = PlayerActor();
  if (Image* bar = healthImage.get(); bar && player && player->maxHealth > 0.0f) bar->SetFillAmount(h / player->maxHealth);
}

void IngameUi::SetSightText(const std::string& s) { SetTextOf(sightText, s); }

void IngameUi::ShowVehicleBar(float amount, bool stopFlash) {
  // Cancelling a running flash keeps its delayed hide from removing a bar that should stay. The
  // flash routine itself passes false, since it must not stop itself.
  if (stopFlash && vehicleBarFlashRoutine) {
    StopRoutine(vehicleBarFlashRoutine);
    vehicleBarFlashRoutine = {};
  }
  EnableGraphic(vehicleHealthBackground, true);
  EnableGraphic(vehicleHealth, true);
  SetVehicleBarAmount(amount);
}

void IngameUi::HideVehicleBar(bool stopFlash) {
  if (stopFlash && vehicleBarFlashRoutine) {
    StopRoutine(vehicleBarFlashRoutine);
    vehicleBarFlashRoutine = {};
  }
  EnableGraphic(vehicleHealthBackground, false);
  EnableGraphic(vehicleHealth, false);
}

void IngameUi::SetVehicleBarAmount(float a) {
  RawImage* bar = vehicleHealth.get();
  if (!bar) return;
  // The right anchor sets the length, and the texture window shrinks with it so the pattern is cut
  // off rather than squeezed: 0.5 shows 4.5 of the 9 repeats.
  bar->rectTransform()->SetAnchorMax(Vector2(a, 1.0f));
  bar->uvRect = Rect(0, 0, 9.0f * a, 1);
}

void IngameUi::ShowVehicleBarFlash(float amount) {
  // A new flash replaces the running one, so the bar stays for a full 2 seconds after the latest
  // hit.
  if (vehicleBarFlashRoutine) StopRoutine(vehicleBarFlashRoutine);
  vehicleBarFlashRoutine = StartRoutine(FlashVehicleBarRoutine(amount));
}

Routine IngameUi::FlashVehicleBarRoutine(float amount) {
  ShowVehicleBar(amount, false);
  co_await Wait::Seconds(2.0f);
  // The handle is cleared as the routine ends, so later calls do not try to stop a finished one.
  vehicleBarFlashRoutine = {};
  HideVehicleBar(false);
}

void IngameUi::ShowVignette(float intensity, float duration) {
  vignetteIntensity = intensity;
  // The duration is set per call, so a new hit restarts the effect with its own length and
  // strength.
  vignetteAction.StartLifetime(duration);
}

void IngameUi::ShowDamageIndicator(float angleDegrees, bool yellow) {
  damageIndicatorAction.Start();
  if (RawImage* d = damageIndicator.get()) d->transform()->SetLocalEulerAngles(Vector3(0, 0, angleDegrees));
  // Stored without touching the image; LateUpdate applies it with the fading alpha.
  damageIndicatorColor = yellow ? Color::yellow() : Color::red();
}

void IngameUi::Heal() {
  if (SoundBank* b = healSounds.get()) b->PlayRandom();
  healIndicatorAction.Start();
}

void IngameUi::Resupply() {
  if (SoundBank* b = resupplySounds.get()) b->PlayRandom();
  resupplyIndicatorAction.Start();
}

void IngameUi::ShowFlagIndicator() {
  if (RawImage* f = flagIndicatorParent.get()) f->gameObject()->SetActive(true);
}

void IngameUi::HideFlagIndicator() {
  if (RawImage* f = flagIndicatorParent.get()) f->gameObject()->SetActive(false);
}

void IngameUi::SetFlagIndicator(float control, int owner, int pendingOwner) {
  RawImage* parent = flagIndicatorParent.get();
  // Values arriving while the indicator or one of its parents is inactive are dropped, so
  // ShowFlagIndicator has to come first.
  if (!parent || !parent->gameObject()->activeInHierarchy()) return;
  if (RawImage* bg = flagIndicatorBackground.get()) {
    // Height and texture window follow control together, which reveals the flag picture from one
    // edge without stretching it. The background takes the pending owner's colour, the flag the
    // current owner's.
    bg->rectTransform()->SetAnchorMax(Vector2(1.0f, control));
    bg->uvRect = Rect(0, 0, 1, control);
    bg->SetColor(ColorScheme::TeamColor(pendingOwner));
  }
  if (RawImage* flag = flagIndicator.get()) flag->SetColor(ColorScheme::TeamColor(owner));
}

void IngameUi::AddKillNumber(int points) {
  // The kill image appears for about half of the calls, at random.
  if (Random::value() > 0.5f) {
    EnableGraphic(killImage, true);
    StartRoutine("CloseKillImage");
  }
  // This counter rises by one per call, while killNumber grows by the points given and drives the
  // level.
  ++tempKillNumber;
  SetTextOf(killText, std::to_string(tempKillNumber));
  killNumber += points;
  WriteLevelBlock(false);
  const int level = killNumber / std::max(1, levelExp);
  // The registry must have the new level before UpdateRankBadge below, which reads it from there.
  if (ActorManager* registry = ActorManager::instance.get()) {
    registry->playerLevel = level;
    registry->killNumber = killNumber;
  }
  PlayerPrefs::SetInt("playerLevel", level);
  PlayerPrefs::SetInt("killNumber", killNumber);
  PlayerPrefs::Save();
  UpdateRankBadge();
}

Routine IngameUi::CloseKillImage() {
  co_await Wait::Seconds(2.0f);
  EnableGraphic(killImage, false);
}

void IngameUi::UpdateContinuousKill(bool explosive) {
  DailyTaskManager::AddTaskProgress(DailyTaskManager::TaskType::DefeatEnemy, 1);
  // A new kill cancels the pending reset, so the streak is not cleared by the timer of an earlier
  // kill.
  StopRoutine("ClearCKNumber");
  if (explosive) {
    if (CanvasGroup* g = killCanvaGroup.get()) g->alpha = 1.0f;
    ShowKillIcon(BombIcon);
    RunForever::SetBombKillCount(1);
  }
  // The count is still the one before this kill. Counts 0, 1, 3 and 5 pick icons 0, 1, 2 and 3, so
  // the 1st, 2nd, 4th and 6th kill show one; beyond the end of the list the last icon repeats.
  if (killStreakCount < 1 || killStreakCount % 2 == 1) {
    if (CanvasGroup* g = killCanvaGroup.get()) g->alpha = 1.0f;
    const int icons = static_cast<int>(continuousKillIcons.size());
    if (icons > 0) ShowKillIcon(continuousKillIcons[static_cast<size_t>(std::min((killStreakCount + 1) / 2, icons - 1))]);
    StartRoutine("ClearCKNumber");
    StartRoutine("HideKillIcons");
  }
  ++killStreakCount;
}

// The object is switched off and on so its appearance animation starts again.
void IngameUi::ShowKillIcon(const std::shared_ptr<Sprite>& sprite) {
  Image* icon = FixedKillImage.get();
  if (!icon) return;
  // ClearCKNumber disables the image component, so it has to be enabled again for a new streak.
  icon->SetEnabled(true);
  icon->sprite = sprite;
  icon->gameObject()->SetActive(false);
  icon->gameObject()->SetActive(true);
}

Routine IngameUi::ClearCKNumber() {
  co_await Wait::Seconds(10.0f);
  // Ten seconds after its start this ends the streak, and the next kill begins again at icon 0.
  killStreakCount = 0;
  EnableGraphic(FixedKillImage, false);
}

Routine IngameUi::HideKillIcons() {
  co_await Wait::Seconds(1.75f);
  // Hides the icons through the group's alpha alone, well before the streak ends; the count stays,
  // and UpdateContinuousKill sets alpha back to 1 for the next icon.
  if (CanvasGroup* g = killCanvaGroup.get()) g->alpha = 0.0f;
}

}  // namespace fp
