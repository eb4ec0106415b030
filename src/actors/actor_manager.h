#pragma once
// The actor registry of a match. This holds what the game core relies on so far: the match start,
// the name set, registration, the spawn points and the default vehicle and turret templates.
// The static entries forward to the scene's registry and do nothing without one. Today the match
// start, the name set and registration are empty hooks: they change nothing.
#include <array>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class Actor;
class SpawnPoint;

class ActorManager : public SingletonComponent<ActorManager, SingletonRule::LastWins> {
 public:
  static constexpr int VEHICLE_TYPE_COUNT = 15;
  static constexpr int TURRET_TYPE_COUNT = 3;


  // Reads the bot name set of the current language.
  static void LoadActorNameSet() {
    if (ActorManager* m = instance.get()) m->LoadNameSet();
  }
  // Registers an actor (the player's actor at match start).
  static void Register(Actor* actor) {
    if (ActorManager* m = instance.get()) m->RegisterActor(actor);
  }

  // Match start; empty today.
  virtual void StartGame() {}

  // The level's spawn points, in order.
  std::vector<Ref<SpawnPoint>> spawnPoints;
  // Default vehicle template per vehicle spawn type, and turret template per turret spawn type.
  // One entry per vehicle type and per turret type.
  std::vector<Ref<GameObject>> defaultVehiclePrefabs = std::vector<Ref<GameObject>>(VEHICLE_TYPE_COUNT);
  std::vector<Ref<GameObject>> defaultTurretPrefabs = std::vector<Ref<GameObject>>(TURRET_TYPE_COUNT);

  template <class V>
  void Reflect(V& v) {
    v("spawnPoints", spawnPoints);
    v("defaultVehiclePrefabs", defaultVehiclePrefabs);
    v("defaultTurretPrefabs", defaultTurretPrefabs);
  }

 protected:
  virtual void LoadNameSet() {}
  virtual void RegisterActor(Actor* actor) { (void)actor; }
};

}  // namespace fp
