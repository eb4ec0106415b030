#pragma once
// The match HUD: health, ammunition, the active weapon, the reload gauge, the crosshair that
// spreads with each shot, the hit marker, the damage vignette and direction indicator, the vehicle
// bar, the capture-flag indicator, the squad line, the match clock, level and experience, the kill
// counter and the kill-streak icons. The player's actor, controller, weapons and vehicles push
// values in; each frame it animates its timers. One per match, reached through `instance`.
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/runtime/routine.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

class SoundBank;
class WeaponEntry;
class Weapon;
struct Sprite;

class IngameUi : public SingletonComponent<IngameUi, SingletonRule::LastWins> {
 public:
  Ref<Text> ResupplyHPText, ResupplyAmmoText;
  Ref<Text> gameTimeText;
  Ref<Image> killImage;
  Ref<Text> weaponName;
  Ref<GameObject> recoverHealthTip;
  std::vector<std::shared_ptr<Sprite>> teamHeads;
  Ref<Image> playerHeadImage;
  Ref<GameObject> ADWeaponImage;
  // The HUD's advert weapons: one rewarded advert equips one in the primary slot.
  std::vector<std::shared_ptr<WeaponEntry>> ADWeapons;
  Ref<Text> killText;
  Ref<Text> playerLevel;
  Ref<Image> playerLevelImage;
  Ref<Text> expNumber, levelExpText;
  Ref<Image> expImage;
  Ref<RectTransform> sightTexture;
  float sightBaseWidth = 0.0f, sightBaseHeight = 0.0f;
  int lastLoadedAmmo = -1;
  Ref<Image> reloadFillImage;
  Ref<Text> reloadingText;
  Ref<Canvas> canvas;
  Ref<Text> currentAmmo, spareAmmo;
  Ref<GameObject> addBulletPanel;
  Ref<Text> PcurrentAmmo, ScurrentAmmo, PspareAmmo, SspareAmmo;
  Ref<Text> health;
  Ref<Image> healthImage;
  Ref<Text> sightText;
  Ref<Image> weapon;
  Ref<RawImage> hitmarker;
  Ref<AudioSource> hitSound;
  Ref<RawImage> damageVignette, damageIndicator;
  AnimationCurve vignetteIntensityCurve = AnimationCurve::Linear(0, 1, 1, 0);
  Ref<SoundBank> healSounds, resupplySounds;
  Ref<RawImage> resupplyHealthIndicator, resupplyAmmoIndicator;
  Ref<RawImage> vehicleHealthBackground, vehicleHealth;
  Ref<RawImage> flagIndicatorParent, flagIndicatorBackground, flagIndicator;
  Ref<Text> squadText;
  TimedAction hitmarkerAction{0.15f}, damageIndicatorAction{1.5f}, healIndicatorAction{1.5f},
      resupplyIndicatorAction{1.5f};
  Color damageIndicatorColor = Color::red();
  TimedAction vignetteAction{1.0f};
  float vignetteIntensity = 0.0f;
  bool forceHide = false;
  RoutineHandle vehicleBarFlashRoutine;
  bool ammoRefillOfferAvailable = true;
  int adWeaponIndex = 0;
  int levelExp = 60;
  int killNumber = 0;
  int tempKillNumber = 0;
  Ref<Image> FixedKillImage;
  int killStreakCount = 0;
  Ref<CanvasGroup> killCanvaGroup;
  std::vector<std::shared_ptr<Sprite>> continuousKillIcons;
  std::shared_ptr<Sprite> BombIcon;
  int testIndex = 0;

  template <class V>
  void Reflect(V& v) {
    v("ResupplyHPText", ResupplyHPText);
    v("ResupplyAmmoText", ResupplyAmmoText);
    v("gameTimeText", gameTimeText);
    v("killImage", killImage);
    v("weaponName", weaponName);
    v("recoverHealthTip", recoverHealthTip);
    v("playerHeadImage", playerHeadImage);
    v("ADWeaponImage", ADWeaponImage);
    v("killText", killText);
    v("playerLevel", playerLevel);
    v("playerLevelImage", playerLevelImage);
    v("expNumber", expNumber);
    v("levelExpText", levelExpText);
    v("expImage", expImage);
    v("sightTexture", sightTexture);
    v("reloadFillImage", reloadFillImage);
    v("reloadingText", reloadingText);
    v("currentAmmo", currentAmmo);
    v("spareAmmo", spareAmmo);
    v("addBulletPanel", addBulletPanel);
    v("PcurrentAmmo", PcurrentAmmo);
    v("ScurrentAmmo", ScurrentAmmo);
    v("PspareAmmo", PspareAmmo);
    v("SspareAmmo", SspareAmmo);
    v("health", health);
    v("healthImage", healthImage);
    v("sightText", sightText);
    v("weapon", weapon);
    v("hitmarker", hitmarker);
    v("damageVignette", damageVignette);
    v("damageIndicator", damageIndicator);
    v("vignetteIntensityCurve", vignetteIntensityCurve);
    v("healSounds", healSounds);
    v("resupplySounds", resupplySounds);
    v("resupplyHealthIndicator", resupplyHealthIndicator);
    v("resupplyAmmoIndicator", resupplyAmmoIndicator);
    v("vehicleHealthBackground", vehicleHealthBackground);
    v("vehicleHealth", vehicleHealth);
    v("flagIndicatorParent", flagIndicatorParent);
    v("flagIndicatorBackground", flagIndicatorBackground);
    v("flagIndicator", flagIndicator);
    v("squadText", squadText);
    v("damageIndicatorColor", damageIndicatorColor);
    v("FixedKillImage", FixedKillImage);
    v("killCanvaGroup", killCanvaGroup);
  }

  // ---- Engine hooks ----
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  // ---- Static entries (nothing without a HUD) ----
  // Damage dealt by the player landed: the hit marker, when the option is on and none shows.
  static void Hit() {
    if (IngameUi* ui = instance.get()) ui->ShowHitMarker();
  }
  // Shows the vehicle bar at the ratio for 2 s (a repair tool's hit).
  static void FlashVehicleBar(float ratio) {
    if (IngameUi* ui = instance.get()) ui->ShowVehicleBarFlash(ratio);
  }
  static void ToggleVisibility();
  static void SetVisibility(bool visible);

  // ---- Operations ----
  virtual void ShowHitMarker();
  virtual void ShowVehicleBarFlash(float ratio);
  virtual void Show();
  virtual void Hide();
  // Health shown as the next whole number; the bar as h / the player's maximum health.
  virtual void SetHealth(float h);
  virtual void ShowVignette(float intensity, float duration);
  virtual void UpdateContinuousKill(bool explosive);
  virtual void AddKillNumber(int points);
  // Loaded -1 shows nothing; spare "/n", "/∞" for -2, nothing for -1, other negatives unchanged.
  void SetAmmoText(int loaded, int spare);
  static void SetBagAmmoText(int loaded, int spare, Text* loadedText, Text* spareText);
  void SetWeapon(Weapon* w);
  void SetSightText(const std::string& s);
  virtual void ShowVehicleBar(float amount, bool stopFlash);
  virtual void HideVehicleBar(bool stopFlash);
  void SetVehicleBarAmount(float a);
  virtual void ShowDamageIndicator(float angleDegrees, bool yellow);
  void Heal();
  void Resupply();
  void ShowFlagIndicator();
  void HideFlagIndicator();
  void SetFlagIndicator(float control, int owner, int pendingOwner);
  // Pauses and shows the ammunition-refill offer; it opens again 60 s of real time later.
  void OpenAddBulletAD();
  // The refill panel's watch button: a rewarded advert whose reward adds 666 spare rounds to the
  // player's active weapon; and its close button.
  void AddBulletADButton();
  void CloseAddBulletAD();
  static constexpr float AMMO_REFILL_REARM_SECONDS = 60.0f;
  static constexpr int AMMO_REFILL_ROUNDS = 666;
  // Spare rounds taken to the nearest whole number of magazines (halves to the even one); an
  // unlimited or absent supply (negative) or no magazine keeps the spare rounds.
  static int WholeMagazines(int spare, int magazine);
  // The advert-weapon button: a weapon already watched since the title only hides the button;
  // otherwise a rewarded advert equips it (OnAdCompleteADweapon).
  void WeaponAdButton(int index);
  void OnAdCompleteADweapon();
  void GiveEntryToPlayer(int index);

  // The squad line for a squad of `members` (the player included).
  static std::string SquadLine(int members, bool following, bool noAiMemberHasPath);
  // The match clock after n seconds: "m : s", neither zero-filled.
  static std::string ClockText(int seconds);

 private:
  void WriteLevelBlock(bool withLevelExpText);
  void UpdateRankBadge();
  void ShowKillIcon(const std::shared_ptr<Sprite>& sprite);
  void UpdateSquadLine();
  void UpdateCrosshair();
  void UpdateResupplyMarker(RawImage* marker, const TimedAction& action);
  Routine MatchClock();
  Routine FlashVehicleBarRoutine(float amount);
  Routine CloseKillImage();
  Routine ClearCKNumber();
  Routine HideKillIcons();
  Routine RearmAmmoRefill();
};

}  // namespace fp
