#pragma once
// The tunables of one weapon, set on the weapon's object template and read by the weapon, the AI,
// the player's controller, the HUD and scripts. A weapon copied from a template gets its own copy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace fp {

// How well a weapon serves against one kind of target; the AI ranks its weapons by it.
enum class WeaponEffectiveness : int32_t { No = 0, Yes = 1, Preferred = 2 };
FP_REFLECT_ENUM(WeaponEffectiveness, No, Yes, Preferred)

// Whether an AI soldier stops moving to fire the weapon. Auto is resolved when the template is
// prepared; every value above Never makes a soldier halt to fire.
enum class WeaponHaltStrategy : int32_t {
  Auto = 0,
  Never = 1,
  PreferredLongRange = 2,
  PreferredAnyRange = 3,
  AlwaysLongRange = 4,
  Always = 5
};
FP_REFLECT_ENUM(WeaponHaltStrategy, Auto, Never, PreferredLongRange, PreferredAnyRange, AlwaysLongRange, Always)

// One selectable sight of a weapon.
struct WeaponSightMode {
  static constexpr const char* TYPE_NAME = "SightMode";
  bool overrideFov = false;
  // Degrees; used only with overrideFov.
  float fov = 50.0f;
  // Shown by the HUD while the mode is active.
  std::string name;

  template <class V>
  void Reflect(V& v) {
    v("overrideFov", overrideFov);
    v("fov", fov);
    v("name", name);
  }
};

// A material slot of a renderer (the heat glow is written into it).
struct MaterialSlot {
  Ref<Renderer> renderer;
  int materialIndex = 0;

  template <class V>
  void Reflect(V& v) {
    v("renderer", renderer);
    v("materialIndex", materialIndex);
  }
};

struct WeaponConfiguration {
  static constexpr const char* TYPE_NAME = "Configuration";

  bool autoFire = false;  // "auto": held trigger fires again whenever the cooldown allows
  // Magazine size; -1: no magazine, never uses ammunition.
  int ammo = 10;
  // Spare rounds at creation and the resupply cap; -2 unlimited, any other negative none.
  int spareAmmo = 50;
  int resupplyNumber = 10;
  float reloadTime = 2.0f;
  float cooldown = 0.2f;
  float unholsterTime = 1.2f;
  bool unholsterIsReload = false;
  float changeFireModeTime = 0.3f;
  bool changeFireModeIsReload = false;
  float aimFov = 50.0f;
  bool alwaysUseFineAim = false;
  bool forceSniperAimSensitivity = false;
  float aimSensitivityMultiplier = 1.0f;
  float autoReloadDelay = 0.0f;
  bool canBeAimedWhileReloading = false;
  bool forceAutoReload = false;
  bool loud = true;
  bool forceWorldAudioOutput = false;
  std::vector<Ref<Transform>> muzzles;
  std::vector<Ref<Transform>> optionalThirdPersonMuzzles;
  std::vector<Ref<ParticleSystem>> casingParticles;
  bool fireFromAllMuzzles = false;
  int projectilesPerShot = 1;
  Ref<GameObject> projectilePrefab;
  Ref<GameObject> scopeAimObject;
  float kickback = 2.0f;
  float randomKick = 0.2f;
  float spread = 0.0f;
  float followupSpreadGain = 0.0f;
  float followupMaxSpreadHip = 0.0f;
  float followupMaxSpreadAim = 0.0f;
  float followupSpreadStayTime = 0.0f;
  float followupSpreadDissipateTime = 1.0f;
  float snapMagnitude = 0.3f;
  float snapDuration = 0.4f;
  float snapFrequency = 4.0f;
  float kickbackProneMultiplier = 0.6f;
  float spreadProneMultiplier = 1.0f;
  float followupSpreadProneMultiplier = 0.5f;
  float snapProneMultiplier = 0.5f;
  float aiAllowedAimSpread = 1.0f;
  float aiAimSwing = 0.0f;
  WeaponEffectiveness effInfantry = WeaponEffectiveness::Yes;
  WeaponEffectiveness effInfantryGroup = WeaponEffectiveness::No;
  WeaponEffectiveness effUnarmored = WeaponEffectiveness::Yes;
  WeaponEffectiveness effArmored = WeaponEffectiveness::No;
  WeaponEffectiveness effAir = WeaponEffectiveness::No;
  WeaponEffectiveness effAirFastMover = WeaponEffectiveness::No;
  float effectiveRange = 600.0f;
  WeaponHaltStrategy haltStrategy = WeaponHaltStrategy::Auto;
  int pose = 0;
  bool applyHeat = false;
  MaterialSlot heatMaterial;
  float heatGainPerShot = 0.0f;
  float heatDrainRate = 0.25f;
  Color heatColor{0, 0, 0, 0};
  AnimationCurve heatColorGain;
  Ref<ParticleSystem> overheatParticles;
  Ref<AudioSource> overheatSound;
  bool useChargeTime = false;
  float chargeTime = 0.5f;
  Ref<AudioSource> chargeSound;
  bool dropAmmoWhenReloading = false;
  int maxRemainingAmmoAfterDrop = 0;
  bool useMaxAmmoPerReload = false;
  int maxAmmoPerReload = 30;
  bool advancedReload = false;
  std::vector<int> allowedReloads;
  std::vector<WeaponSightMode> sightModes;
  bool autoFireSuport = true;

  template <class V>
  void Reflect(V& v) {
    v("auto", autoFire);
    v("ammo", ammo);
    v("spareAmmo", spareAmmo);
    v("resupplyNumber", resupplyNumber);
    v("reloadTime", reloadTime);
    v("cooldown", cooldown);
    v("unholsterTime", unholsterTime);
    v("unholsterIsReload", unholsterIsReload);
    v("changeFireModeTime", changeFireModeTime);
    v("changeFireModeIsReload", changeFireModeIsReload);
    v("aimFov", aimFov);
    v("alwaysUseFineAim", alwaysUseFineAim);
    v("forceSniperAimSensitivity", forceSniperAimSensitivity);
    v("aimSensitivityMultiplier", aimSensitivityMultiplier);
    v("autoReloadDelay", autoReloadDelay);
    v("canBeAimedWhileReloading", canBeAimedWhileReloading);
    v("forceAutoReload", forceAutoReload);
    v("loud", loud);
    v("forceWorldAudioOutput", forceWorldAudioOutput);
    v("muzzles", muzzles);
    v("optionalThirdPersonMuzzles", optionalThirdPersonMuzzles);
    v("casingParticles", casingParticles);
    v("fireFromAllMuzzles", fireFromAllMuzzles);
    v("projectilesPerShot", projectilesPerShot);
    v("projectilePrefab", projectilePrefab);
    v("scopeAimObject", scopeAimObject);
    v("kickback", kickback);
    v("randomKick", randomKick);
    v("spread", spread);
    v("followupSpreadGain", followupSpreadGain);
    v("followupMaxSpreadHip", followupMaxSpreadHip);
    v("followupMaxSpreadAim", followupMaxSpreadAim);
    v("followupSpreadStayTime", followupSpreadStayTime);
    v("followupSpreadDissipateTime", followupSpreadDissipateTime);
    v("snapMagnitude", snapMagnitude);
    v("snapDuration", snapDuration);
    v("snapFrequency", snapFrequency);
    v("kickbackProneMultiplier", kickbackProneMultiplier);
    v("spreadProneMultiplier", spreadProneMultiplier);
    v("followupSpreadProneMultiplier", followupSpreadProneMultiplier);
    v("snapProneMultiplier", snapProneMultiplier);
    v("aiAllowedAimSpread", aiAllowedAimSpread);
    v("aiAimSwing", aiAimSwing);
    v("effInfantry", effInfantry);
    v("effInfantryGroup", effInfantryGroup);
    v("effUnarmored", effUnarmored);
    v("effArmored", effArmored);
    v("effAir", effAir);
    v("effAirFastMover", effAirFastMover);
    v("effectiveRange", effectiveRange);
    v("haltStrategy", haltStrategy);
    v("pose", pose);
    v("applyHeat", applyHeat);
    v("heatMaterial", heatMaterial);
    v("heatGainPerShot", heatGainPerShot);
    v("heatDrainRate", heatDrainRate);
    v("heatColor", heatColor);
    v("heatColorGain", heatColorGain);
    v("overheatParticles", overheatParticles);
    v("overheatSound", overheatSound);
    v("useChargeTime", useChargeTime);
    v("chargeTime", chargeTime);
    v("chargeSound", chargeSound);
    v("dropAmmoWhenReloading", dropAmmoWhenReloading);
    v("maxRemainingAmmoAfterDrop", maxRemainingAmmoAfterDrop);
    v("useMaxAmmoPerReload", useMaxAmmoPerReload);
    v("maxAmmoPerReload", maxAmmoPerReload);
    v("advancedReload", advancedReload);
    v("allowedReloads", allowedReloads);
    v("sightModes", sightModes);
    v("autoFireSuport", autoFireSuport);
  }
};

}  // namespace fp
