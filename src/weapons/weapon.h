#pragma once
// A weapon: the component on every weapon template (rifles, launchers, thrown and melee weapons,
// tools, toggled items and, through MountedWeapon, vehicle weapons). An actor instantiates it,
// equips it, draws it (Unholster), fires and reloads it, puts it away (Holster) and drops it.
// Alternative fire modes are sub-weapons: Weapon children that name this one as their parent.
// Life: holstered (object inactive) -> drawing (unholstered false, "UnholsterDone" pending) ->
// ready (unholstered true). Holster, Drop and putting a sub-weapon away cancel every delayed call
// of the weapon ("UnholsterDone", "AutoReload", "ReloadDone", "Resupply").
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/timed_action.h"
#include "core/weapon_reflection_sound.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "core/script_event.h"
#include "actors/actor_stance.h"
#include "actors/armor_rating.h"
#include "weapons/target_tracker.h"
#include "weapons/weapon_configuration.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Actor;
class Camera;
class Projectile;
struct Sprite;

class Weapon : public MonoBehaviour {
 public:
  using Configuration = WeaponConfiguration;
  using SightMode = WeaponSightMode;
  using Effectiveness = WeaponEffectiveness;
  using HaltStrategy = WeaponHaltStrategy;
  using ReflectionSound = WeaponReflectionSound;

  static constexpr int LAYER_THIRD_PERSON = 15;
  static constexpr int LAYER_FIRST_PERSON = 18;
  static constexpr int HIGHEST_AUDIO_PRIORITY = 0;
  // Metres ahead of the shooter where a shot's echo plays.
  static constexpr float REFLECTION_SOUND_DISTANCE = 30.0f;
  // Aim-blend units per second of the scope view.
  static constexpr float SCOPE_AIM_SPEED = 6.0f;

  static const int RANDOM_PARAMETER_HASH;
  static const int CHARGING_PARAMETER_HASH;
  static const int OVERHEAT_PARAMETER_HASH;
  static const int SIGHT_MODE_PARAMETER_HASH;
  static const int SMOOTH_SIGHT_MODE_PARAMETER_HASH;
  static const int FIRE_PARAMETER_HASH;
  static const int AIM_PARAMETER_HASH;
  static const int RELOAD_PARAMETER_HASH;
  static const int RELOADING_PARAMETER_HASH;
  static const int RELOAD_MOTION_PARAMETER_HASH;
  static const int NO_AMMO_PARAMETER_HASH;
  static const int NO_AMMO_BLEND_PARAMETER_HASH;
  static const int LOADED_AMMO_PARAMETER_HASH;
  static const int UNHOLSTER_PARAMETER_HASH;
  static const int TUCK_PARAMETER_HASH;
  static const int MUZZLE_PARAMETER_HASH;
  static const int ALT_WEAPON_PARAMETER_HASH;


  // The template fields.
  template <class V>
  void Reflect(V& v) {
    v("thirdPersonTransform", thirdPersonTransform);
    v("thirdPersonOffset", thirdPersonOffset);
    v("thirdPersonRotation", thirdPersonRotation);
    v("thirdPersonScale", thirdPersonScale);
    v("cullInThirdPerson", cullInThirdPerson);
    v("configuration", configuration);
    v("reverbAudio", reverbAudio);
    v("reloadAudio", reloadAudio);
    v("changeFireModeAudio", changeFireModeAudio);
    v("unholsterAudio", unholsterAudio);
    v("reflectionSound", reflectionSound);
    v("reflectionVolume", reflectionVolume);
    v("hasAnyAttachedColliders", hasAnyAttachedColliders);
    v("walkBobMultiplier", walkBobMultiplier);
    v("sprintBobMultiplier", sprintBobMultiplier);
    v("proneBobMultiplier", proneBobMultiplier);
    v("targetTracker", targetTracker);
    v("arms", arms);
    v("allowArmMeshReplacement", allowArmMeshReplacement);
    v("parentWeapon", parentWeapon);
    v("useParentWeaponSightModes", useParentWeaponSightModes);
  }

  // Creation step, start step, per-frame step.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Virtual operations (firing, ammunition and reload are completed with the firing rules) ----
  virtual void FindRenderers(bool thirdPerson);
  virtual void SetAiming(bool aim);
  virtual int TakeSpareAmmo(int count);
  // Empty hook after each muzzle's shot.
  virtual void OnWeaponFire(const Vector3& origin, const Vector3& direction) { (void)origin, (void)direction; }
  virtual bool AllowsEyeMuzzle() const { return true; }
  virtual void Hide();
  virtual void Show();
  bool IsHidden() const { return isHidden; }
  // Strips the first-person parts; run on the third-person copy.
  virtual void CullFpsObjects();
  virtual void Equip(Actor* actor);
  virtual void Drop();
  virtual void UnholsterSubWeapon(bool changeFireMode);
  virtual void Unholster();
  virtual void HolsterSubWeapon();
  virtual void Holster();
  virtual bool IsToggleable() const { return false; }
  virtual bool IsMeleeWeapon() const { return false; }
  virtual bool IsMountedWeapon() const { return false; }
  virtual bool CanBeAimed();
  virtual bool CanRepair() const { return false; }
  virtual bool CanAimAt(const Vector3& point) const { (void)point; return true; }
  virtual Weapon* GetActiveSubWeapon();
  virtual bool NextSightMode();
  virtual bool PreviousSightMode();

  // ---- Firing (the trigger is held every frame Fire is called and released by StopFire) ----
  virtual void Fire(const Vector3& direction, bool useMuzzleDirection);
  virtual bool CanFire();
  // One shot; false when a script consumed the fire event (then nothing is spent).
  virtual bool Shoot(const Vector3& direction, bool useMuzzleDirection);
  // The muzzle of the next shot (the weapon's own transform when it has none).
  virtual Transform* CurrentMuzzle();
  virtual Projectile* SpawnProjectile(const Vector3& direction, const Vector3& origin);
  virtual bool Resupply();
  virtual void Reload(bool overrideHolstered);
  // The danger radius for teammates of the projectile kind (-1: none).
  virtual void SetupTeammateDangerRange(Projectile* projectile);
  virtual void AutoAssignWeaponReflectionSound();

  void StopFire();
  // One shot now: unless forced only when CanFire. The player shoots along the current muzzle,
  // a bot along its facing direction.
  void Shoot(bool force);
  // Loaded rounds modulo the number of muzzles; a negative remainder selects muzzle 0.
  int CurrentMuzzleIndex() const;
  void FireFromMuzzle(int index, Vector3 direction, bool useMuzzleDirection);
  void ApplyKickback();
  float GetCurrentSpreadMagnitude() const { return configuration.spread + followupSpread; }
  float GetCurrentSpreadMaxAngleRadians() const;
  void SetAutoFire();
  void SetSingleFire();
  bool CoolingDown() const;
  bool AllowsResupply() const { return configuration.spareAmmo >= 0; }
  void AutoReload() { Reload(false); }
  void InstantlyReload() { ReloadDone(); }
  // End of one advanced-reload motion: loads its rounds and picks the next motion.
  void MotionDone();

  // ---- Aiming support for the AI ----
  // The per-weapon sway: sin(phase + k * rate * time) for k = 7.9, 8.3, 8.9.
  Vector3 AimNoise(float rate) const;
  // The offset to add to the target position so the shot meets the target, with the aim sway.
  Vector3 GetLead(const Vector3& origin, const Vector3& targetPosition, const Vector3& targetVelocity) const;
  // Seconds a bomb released now falls from the muzzle to the target's height.
  float DropBombTravelTime(const Vector3& targetPosition);
  bool ShouldDropBombs(const Vector3& targetPosition, const Vector3& targetVelocity);
  Effectiveness EffectivenessAgainst(ActorTargetType targetType) const;

  // ---- Non-virtual operations ----
  Actor* user() const;
  // Also sets the user of every sub-weapon.
  void SetUser(Actor* actor);
  bool UserIsPlayer() const;
  bool UserIsAI() const;
  bool HasParentWeapon() const { return parentWeapon.get() != nullptr; }
  bool ShouldUseFineAim() const { return aiming || configuration.alwaysUseFineAim; }
  void LockWeapon() { isLocked = true; }
  void UnlockWeapon() { isLocked = false; }
  int AddSubWeapon(Weapon* weapon);
  void RemoveSubWeapon(int index);
  void RemoveSubWeapon(Weapon* weapon);
  void EquipSubWeapon(int index);
  void NextSubWeapon();
  void SwitchFireMode();
  // -1 is the weapon itself; any other index out of range throws std::out_of_range.
  Weapon* GetSubWeapon(int index);
  float GetAimFov();
  void UnholsterDone();
  void OnWeaponAnimatorActivated();
  // A third-person copy of the whole weapon object (none without thirdPersonTransform).
  GameObject* CreateTpImposter(Transform*& tpTransform);
  void SetupFirstPerson();
  void AssignFpAudioMix();
  bool IsMuzzle(const Transform* transform) const;

  // Ammunition and reload state kept by the weapon.
  void UpdateHasAnyAmmo();
  void OnAmmoChanged();
  void OnProjectilePrefabChanged();
  bool HasLoadedAmmo() const { return ammo > 0 || configuration.ammo == -1; }
  bool HasInfiniteSpareAmmo() const { return configuration.spareAmmo == -2; }
  bool HasSpareAmmo() const { return HasInfiniteSpareAmmo() || spareAmmo > 0; }
  bool HasAnyAmmo() const { return hasAnyAmmo; }
  bool HasMagazine() const { return configuration.ammo != -1; }
  bool IsEmpty() const { return ammo == 0; }
  bool AmmoFull() const { return ammo >= configuration.ammo; }
  // Completes the reload of the active sub-weapon: loads from spare, refreshes the ammo state.
  void ReloadDone();
  void CancelReload();

  // ---- Fields ----
  Ref<Transform> thirdPersonTransform;
  Vector3 thirdPersonOffset;
  Vector3 thirdPersonRotation{0, 0, -90};
  float thirdPersonScale = 1.0f;
  std::vector<Ref<GameObject>> cullInThirdPerson;
  Configuration configuration;
  Ref<AudioSource> reverbAudio;
  Ref<AudioSource> reloadAudio;
  Ref<AudioSource> changeFireModeAudio;
  Ref<AudioSource> unholsterAudio;
  ReflectionSound reflectionSound = ReflectionSound::Auto;
  float reflectionVolume = 0.35f;
  bool hasAnyAttachedColliders = false;
  float walkBobMultiplier = 1.0f, sprintBobMultiplier = 1.0f, proneBobMultiplier = 1.0f;
  std::shared_ptr<Sprite> uiSprite;
  int ammo = 0;
  bool reloading = false;
  float CountDownReloadTime = 2.0f;
  float lastFireTime = 0.0f;
  bool holdingFire = false;
  bool unholstered = false;
  bool changingFireMode = false;
  Ref<AudioSource> audioSource;
  float baseVolume = 1.0f;
  TimedAction fireLoopFadeAction{0.12f};
  float projectileSpeed = 0.0f;
  Vector3 projectileGravity;
  ArmorRating projectileArmorRating = ArmorRating::SmallArms;
  Ref<Animator> animator;
  int slot = -1;
  bool aiming = false;
  Ref<TargetTracker> targetTracker;
  std::shared_ptr<WeaponManager::WeaponEntry> weaponEntry;
  float teammateDangerRange = -1.0f;
  Ref<Camera> renderTextureCamera;
  bool fireLoopPlaying = false;
  Ref<SkinnedMeshRenderer> arms;
  bool allowArmMeshReplacement = true;
  bool isLocked = false;
  Ref<Weapon> parentWeapon;
  bool useParentWeaponSightModes = false;
  std::vector<Ref<Renderer>> renderers;
  std::vector<Ref<Renderer>> nonScopeRenderers;
  bool isWireGuided = false;
  bool isBomb = false;
  bool isHidden = false;
  TimedAction followupSpreadStayAction{0.2f};
  float followupSpread = 0.0f;
  float followupSpreadDissipateRate = 1.0f;
  float aimNoisePhase = 0.0f;
  float scopeAimBlend = 0.0f;
  bool isFullyAimed = false;
  bool isOverheating = false;
  float heat = 0.0f;
  TimedAction tracerAction{0.05f};
  TimedAction heatDrainDelayAction;
  TimedAction chargeAction;
  int reloadMotionCount = 0;
  bool hasLoadedAmmoParameter = false, hasNoAmmoBlendParameter = false, hasRandomParameter = false,
       hasChargingParameter = false, hasSmoothSightModeParameter = false;
  float smoothSightMode = 0.0f;
  bool hasSightModes = false;
  // Muzzle -> the emitter played there per shot.
  std::vector<std::pair<Ref<Transform>, Ref<ParticleSystem>>> muzzleParticles;
  std::vector<Ref<Weapon>> alternativeWeapons;
  Ref<GameObject> thirdPersonImposter;
  bool hasAnyAmmo = true;
  bool singleFireLatch = false;
  int activeSubWeaponIndex = -1;
  int activeSightModeIndex = 0;
  int spareAmmo = 0;
  RoutineHandle reloadRoutine;
  Event<> onFire;
  ScriptEvent<>* onFireScriptable = nullptr;
  Event<const std::vector<Projectile*>&> onSpawnProjectiles;
  bool allowProne = true;
  Ref<LineRenderer> tracerLine;
  bool drawsTracers = false;

 protected:
  // The weapon whose sight modes this one uses (itself, or up the parent chain).
  Weapon* SightModeOwner();
  // Whether the animator is there, active and enabled.
  bool AnimatorLive() const;
  void WriteSightModeParameters(float dt);
  // Follow-up spread decay, heat drain and the heat look, every frame.
  void FiringFrame(float dt);
  // The follow-up spread cap for the user's aim and stance.
  float FollowupSpreadCap() const;
  bool UserIsProne() const;
  void StartAdvancedReload();
  void ChooseNextReloadMotion();
  void UpdateScopeAim(float dt);
  void FadeOutFireLoop();

 private:
  Ref<Actor> user_;
  bool previousFullyAimed_ = false;
};


}  // namespace fp
