#pragma once
// The actor registry of a match. This holds what the game core relies on so far: the match start,
// the name set, registration, the spawn points and the default vehicle and turret templates.
// The static entries forward to the scene's registry and do nothing without one.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "engine/object/event.h"
#include "scripting/w_damage_info.h"
#include "vehicles/vehicle.h"
#include "weapons/exploding_projectile.h"

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class Actor;
class Ladder;
class SpawnPoint;
struct RaycastHit;

class ActorManager : public MonoBehaviour {
 public:
  static constexpr int VEHICLE_TYPE_COUNT = 15;
  static constexpr int TURRET_TYPE_COUNT = 3;

  static inline Ref<ActorManager> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }

  // Reads the bot name set of the current language.
  static void LoadActorNameSet() {
    if (ActorManager* m = instance.get()) m->LoadNameSet();
  }
  // Registers an actor (the player's actor at match start).
  static void Register(Actor* actor) {
    if (ActorManager* m = instance.get()) m->RegisterActor(actor);
  }

  // A spawned or activated actor counts as alive, a deactivated one as dead.
  static void SetAlive(Actor* actor) {
    if (ActorManager* m = instance.get()) m->OnActorAlive(actor);
  }
  static void SetDead(Actor* actor) {
    if (ActorManager* m = instance.get()) m->OnActorDead(actor);
  }
  // An actor changed team.
  static void OnSetTeam(Actor* actor) {
    if (ActorManager* m = instance.get()) m->OnActorSetTeam(actor);
  }
  // A ladder joins the registry's ladder list.
  static void RegisterLadder(Ladder* ladder) {
    if (ActorManager* m = instance.get()) m->AddLadder(ladder);
  }

  // ---- Explosions ----
  using ExplosionConfiguration = ExplodingProjectile::ExplosionConfiguration;
  // (source, point, configuration, armour class), raised by every blast before anyone is hurt.
  using ExplosionEvent = Event<Actor*, const Vector3&, const ExplosionConfiguration&, Vehicle::ArmorRating>;
  // Bots this close to a blast become alert; also the least radius searched for actors.
  static constexpr float EXPLOSION_ALERT_RANGE = 50.0f;
  // The cover rays see default geometry (layer 0) only.
  static constexpr int EXPLOSION_BLOCKING_MASK = 1;
  static constexpr float MAX_BALANCE_DAMAGE_THROUGH_WALL = 20.0f;

  // Resolves one blast: announces it, splashes, flashes, alerts and hurts the soldiers around it
  // (fall-off, cover, friendly reduction), pushes corpses and damages vehicles its class defeats.
  // True when a living actor or a vehicle was hurt. Without a registry nothing happens.
  static bool Explode(Actor* source, const Vector3& point, const ExplosionConfiguration& configuration,
                      Vehicle::ArmorRating damageRating, bool reduceFriendlyDamage);
  // What the most recent blast deals at a point (all zero before the first one).
  static WDamageInfo EvaluateLastExplosionDamage(const Vector3& point, bool ignoreCover);
  // A landed blood particle of the blood-explosion option bursts 0.3 m off the surface it hit.
  static void CreateBloodExplosion(const RaycastHit& hit);
  // Bots in range run from a coming blast (with requireFacing only those looking towards it).
  static void MakeActorsFleeFrom(const Vector3& point, float range, float fleeTime, float diveRadius,
                                 bool requireFacing);

  // The most recent blast of the scene.
  Ref<Actor> lastExplosionSource;
  Vector3 lastExplosionPoint;
  std::optional<ExplosionConfiguration> lastExplosionConfiguration;
  Vehicle::ArmorRating lastExplosionDamageRating = Vehicle::ArmorRating::SmallArms;
  ExplosionEvent OnExplosion;
  // The look and the blast of a blood explosion.
  Ref<GameObject> genericExplosionPrefab;
  ExplosionConfiguration bloodExplosion;

  // ---- Deaths ----
  // A dying soldier's cry is one of the first three.
  std::vector<std::shared_ptr<AudioClip>> deadAudioClips;
  // Sometimes left where a soldier of the player's side died.
  Ref<GameObject> createAfterDeathPrefab;

  // Match start: the registry's lists and tables.
  virtual void StartGame() {}

  // The level's spawn points, in order.
  std::vector<Ref<SpawnPoint>> spawnPoints;
  // Default vehicle template per vehicle spawn type, and turret template per turret spawn type.
  std::array<Ref<GameObject>, VEHICLE_TYPE_COUNT> defaultVehiclePrefabs;
  std::array<Ref<GameObject>, TURRET_TYPE_COUNT> defaultTurretPrefabs;

 protected:
  virtual void LoadNameSet() {}
  virtual void RegisterActor(Actor* actor) { (void)actor; }
  virtual void OnActorAlive(Actor* actor) { (void)actor; }
  virtual void OnActorDead(Actor* actor) { (void)actor; }
  virtual void OnActorSetTeam(Actor* actor) { (void)actor; }
  virtual void AddLadder(Ladder* ladder) { (void)ladder; }
};

}  // namespace fp
