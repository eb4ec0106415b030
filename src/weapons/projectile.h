#pragma once
// One shot in flight: the component on every projectile template. A weapon takes a copy from the
// projectile pool, sets its source and launches it (StartTravelling); it flies until it hits,
// expires or misses and then ends in exactly one Cleanup, which hands it back to its pool.
// A hitscan shot (ballistSimulation off) is settled by one ray on its first frame; a ballistic shot
// is stepped every frame under gravity and sweeps a ray over each step. Every hit is resolved by
// HandleHit in a fixed order: piercing, destructibles, hit zones of soldiers, vehicles, loose
// rigid bodies, the
// AI's close-range exemption, the fly-by sound, the end of the flight.
#include <array>

#include "engine/math/animation_curve.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/physics_types.h"
#include "actors/armor_rating.h"

namespace fp {

class Actor;
class Destructible;
class Weapon;

class Projectile : public MonoBehaviour {
 public:
  enum class HitResult { None = 0, Stop = 1, StopNoDecal = 2, Stutter = 3 };
  // What a hit on a destructible did: shattered it (the shot flies on), counts for the hit
  // marker, or neither.
  enum class DestructibleHitResult { Stutter = 0, HitIndicator = 1, Default = 2 };

  // The template's record; each copy carries its own, restored from the template at every hand-out.
  struct Configuration {
    static constexpr const char* TYPE_NAME = "ProjectileConfiguration";
    float speed = 300.0f;
    // Impulse given to a hit rigid body; also handed to hit zones.
    float impactForce = 200.0f;
    // Seconds after launch at which a ballistic flight ends.
    float lifetime = 2.0f;
    float damage = 70.0f;
    float balanceDamage = 60.0f;
    float impactDecalSize = 0.2f;
    // The flight ignores the projectile-penetrable layer.
    bool passThroughPenetrateLayer = true;
    // A hit on a collider tagged "Piercable" is taken on what lies up to 5 m behind it.
    bool piercing = false;
    bool makesFlybySound = false;
    float flybyPitch = 1.0f;
    // Travelled metres at which the drop-off curve is read at 1.
    float dropoffEnd = 300.0f;
    // Drop-off factor over travelled distance / dropoffEnd; a curve without keys means no drop-off.
    AnimationCurve damageDropOff;
    float gravityMultiplier = 1.0f;
    // The shooter's velocity is added at launch.
    bool inheritVelocity = false;

    template <class V>
    void Reflect(V& v) {
      v("speed", speed);
      v("impactForce", impactForce);
      v("lifetime", lifetime);
      v("damage", damage);
      v("balanceDamage", balanceDamage);
      v("impactDecalSize", impactDecalSize);
      v("passThroughPenetrateLayer", passThroughPenetrateLayer);
      v("piercing", piercing);
      v("makesFlybySound", makesFlybySound);
      v("flybyPitch", flybyPitch);
      v("dropoffEnd", dropoffEnd);
      v("damageDropOff", damageDropOff);
      v("gravityMultiplier", gravityMultiplier);
      v("inheritVelocity", inheritVelocity);
    }
  };

  static constexpr int PROJECTILE_PENETRATE_LAYER = 21;
  static constexpr float AI_IGNORE_GEOMETRY_DISTANCE = 1.5f;
  static constexpr int RAYCAST_RESULT_CAPACITY = 1024;
  static constexpr float PASS_PLAYER_MAX_SOUND_DISTANCE = 15.0f;
  static constexpr float MIN_AI_FRIENDLY_FIRE_DISTANCE = 100.0f;
  static constexpr int LEVEL_LAYER = 0;
  static constexpr int RAGDOLL_LAYER = 10;
  static constexpr int IGNORE_RAYCAST_LAYER = 2;
  static constexpr int NO_ACTOR_COLLISION_LAYER = 15;
  static constexpr int SEAT_LAYER = 11;
  static constexpr int VEHICLE_LAYER = 12;
  // Every layer but 2, 9, 11, 15, 22 and 23.
  static constexpr int HIT_MASK = -12618245;
  static constexpr int HIT_MASK_PENETRATING = -14715397;
  static constexpr int HIT_MASK_NO_FIRST_PERSON_MODEL_COLLISION = -12880389;
  static constexpr int HIT_MASK_PENETRATING_NO_FIRST_PERSON_MODEL_COLLISION = -14977541;
  static constexpr float PIERCING_RANGE = 5.0f;
  static constexpr float VEHICLE_IMPACT_FORCE_THRESHOLD = 300.0f;
  static constexpr float MANNED_VEHICLE_IMPACT_FORCE_MULTIPLIER = 0.2f;
  static constexpr float HITSCAN_RANGE = 1000.0f;
  // Hits a step may pass through (own team, hero armour) before what lies behind them.
  static constexpr int MAX_PASS_THROUGH_HITS = 16;
  // Metres a stuttering shot is put beyond the point it hit.
  static constexpr float STUTTER_OFFSET = 0.01f;

  template <class V>
  void Reflect(V& v) {
    v("configuration", configuration);
    v("autoAssignArmorDamage", autoAssignArmorDamage);
    v("armorDamage", armorDamage);
    v("ballistSimulation", ballistSimulation);
  }

  // Creation (once per object), first frame, per-frame step.
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Virtual operations ----
  // Sets the armour class to the kind's default.
  virtual void AutoAssignArmorDamage();
  // The kind's default armour class (small arms here).
  virtual ArmorRating DefaultArmorRating() const { return ArmorRating::SmallArms; }
  // Called by the pool manager before the copy goes back on its stack.
  virtual void OnReturnedToPool() {}
  virtual void OnCreated();
  // Clears the muzzle travel and the distance flown and restores the template's values (the pool
  // calls it on every copy it hands out, so nothing a flight changed carries into the next).
  virtual void ResetFields();
  virtual void StartTravelling();
  virtual void FrameStep();
  virtual void TravelStep();
  // True while the flight goes on.
  virtual bool MoveAndCollide(const Vector3& delta);
  virtual HitResult HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit);
  virtual bool CanDealImpactDamage() const { return true; }
  virtual DestructibleHitResult HitDestructible(Destructible& destructible);
  // Ends the flight; `hit` is true when it ended on a hit.
  virtual void Cleanup(bool hit);
  virtual void AddImpactDecal(const RaycastHit& hit);
  virtual float Damage() const;
  virtual float BalanceDamage() const;

  // ---- Non-virtual operations ----
  // The nearest acceptable hit within range: not the source's own hit zones, nor the vehicle it
  // sits in unless that vehicle allows it.
  bool ProjectileRaycast(const Ray& ray, RaycastHit& hit, float range, int mask);
  float DropOffFactor() const;
  // Whether the copy is flying (launched and not yet cleaned up).
  bool InFlight() const { return inFlight_; }

  // ---- Fields ----
  Configuration configuration;
  bool autoAssignArmorDamage = true;
  ArmorRating armorDamage = ArmorRating::SmallArms;
  Vector3 velocity;
  float expireTime = 0.0f;
  bool ballistSimulation = false;
  Ref<Actor> source;
  Ref<Weapon> sourceWeapon;
  bool travellingTowardsPlayer = false;
  bool performInfantryInitialMuzzleTravel = false;
  float initialMuzzleTravelDistance = 0.0f;
  float travelDistance = 0.0f;
  int prefabInstanceId = 0;
  int hitMask = HIT_MASK;
  bool firedByAI = false;
  bool firedByPlayer = false;
  // The counts-as-hit flag of a hitscan hit; never read.
  bool useless = false;
  // Set while the copy sits on its pool's stack (a second return is ignored).
  bool isPooled = false;

 protected:
  // The hit buffer shared by every projectile's rays.
  static std::array<RaycastHit, RAYCAST_RESULT_CAPACITY>& RaycastResults();
  // The one ray of a hitscan shot and its outcome.
  void HitscanFrame();
  // On the first step of a soldier's shot, the sweep from the weapon parent to the muzzle (so a
  // muzzle poking through a wall still hits the wall); false when that sweep ended the flight.
  bool InitialMuzzleTravel();
  // Plays the fly-by at the point when the player is within range.
  void PlayFlyby(const Vector3& point, float pitch);
  HitResult ResolveHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit);
  // A kind with a launch of its own marks itself launched, so its first frame does not launch it
  // again.
  void MarkLaunched() { launchedOnce_ = true; }
  // The flight is over (the copy may still linger, as an exploding one does after its blast).
  void EndFlight() {
    inFlight_ = false;
    hitscanPending_ = false;
  }

 private:
  bool inFlight_ = false;
  bool launchedOnce_ = false;
  bool hitscanPending_ = false;
  Configuration templateConfiguration_;
  ArmorRating templateArmorDamage_ = ArmorRating::SmallArms;
};

FP_REFLECT_ENUM(Projectile::HitResult, None, Stop, StopNoDecal, Stutter)

}  // namespace fp
