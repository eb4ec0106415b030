#pragma once
// The actor registry of a match. This holds what the game core relies on so far: the match start,
// the name set, registration, the spawn points and the default vehicle and turret templates.
// The static entries forward to the scene's registry and do nothing without one.
#include <array>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class Actor;
class Ladder;
class SpawnPoint;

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
