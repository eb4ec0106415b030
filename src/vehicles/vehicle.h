#pragma once
// A vehicle. This holds what the game core and the actor registry rely on so far: vehicles placed
// in a level are found and removed at match start, the cabin sound is routed to the
// player-vehicle-interior mixer group when the vehicle is created, the registry files each
// vehicle under its nearest spawn point and measures its distance to the player, and a hit
// damages the vehicle only when its armour class reaches armorDamagedBy; its health falls with
// damage and rises with repairs.
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "actors/actor_stance.h"

namespace fp {

class Actor;
class AudioSource;
class SpawnPoint;

class Vehicle : public MonoBehaviour {
 public:
  // The armour class of a projectile or explosion, and the lowest class that damages a target.
  enum class ArmorRating { SmallArms = 0, HeavyArms = 1, AntiTank = 2 };

  // The cabin sound heard only by the player inside, and its volume taken at creation.
  Ref<AudioSource> interiorAudioSource;
  float interiorBaseVolume = 1.0f;

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    v("interiorAudioSource", interiorAudioSource);
    v("interiorBaseVolume", interiorBaseVolume);
    v("armorDamagedBy", armorDamagedBy);
    v("canFireAtOwnVehicle", canFireAtOwnVehicle);
    v("targetLockPoint", targetLockPoint);
    v("maxHealth", maxHealth);
    v("targetType", targetType);
  }

  // A hit of this class damages the vehicle.
  bool IsDamagedByRating(ArmorRating rating) const {
    return static_cast<int>(rating) >= static_cast<int>(armorDamagedBy);
  }
  // The vehicle's damage entry: health falls by the amount, never below 0.
  virtual void Damage(Actor* source, float damage);
  // Health rises by the amount up to maxHealth (a dead vehicle is not repaired); true when the
  // vehicle was below full health before.
  bool Repair(float amount);
  float GetHealthRatio() const { return maxHealth > 0.0f ? health / maxHealth : 0.0f; }
  // Seat 0 holds an occupant (until seats carry occupants: any seat taken).
  bool HasDriver() const { return AnySeatsTaken(); }
  // The factor on a projectile's damage of this class.
  virtual float GetDamageMultiplier(ArmorRating rating) const { (void)rating; return 1.0f; }
  // Whether any seat is taken, and whether one of its seats holds the actor.
  virtual bool AnySeatsTaken() const { return false; }
  virtual bool SeatsActor(const Actor* actor) const { (void)actor; return false; }

  // The point targets lock on to (the vehicle's own position when none is set).
  Vector3 TargetLockPoint() const { return targetLockPoint ? targetLockPoint->position() : transform()->position(); }

  // What kind of target the vehicle is (proximity fuzes choose by it).
  ActorTargetType targetType = ActorTargetType::Unarmored;
  // The lowest class that damages this vehicle.
  ArmorRating armorDamagedBy = ArmorRating::HeavyArms;
  Ref<Transform> targetLockPoint;
  // The spawn point the registry filed the vehicle under, or none.
  Ref<SpawnPoint> closestSpawnPoint;
  float playerDistance = 0.0f;
  bool canSeePlayer = false;
  // Shots of its occupants may hit the vehicle itself.
  bool canFireAtOwnVehicle = false;
  bool dead = false;
  // The team of the latest occupant; -1 while no one has owned it.
  int ownerTeam = -1;
  float health = 1000.0f;
  float maxHealth = 1000.0f;
};

FP_REFLECT_ENUM(Vehicle::ArmorRating, SmallArms, HeavyArms, AntiTank)

}  // namespace fp
