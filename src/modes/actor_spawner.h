#pragma once
// The triggered component that brings actors into a scripted level: on its trigger it spawns the
// player and/or a group of bots at its own position, optionally with a vehicle they board at the
// end of the frame, and gives the bots a squad (the player's, or their own with an order).
#include <vector>

#include "ai/order.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"
#include "modes/scripted_path_driver.h"
#include "modes/triggered_component.h"
#include "modes/vehicle_spawner.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Actor;
class SpawnPoint;
class Vehicle;

class ActorSpawner : public TriggeredComponent {
 public:
  enum class Type { Bot = 0, Player = 1 };
  enum class Team { Team0 = 0, Team1 = 1 };
  struct ActorSpawnerOrder {
    Order::OrderType type = Order::OrderType::Attack;
    Ref<SpawnPoint> target;
    bool allowRequestNewOrders = false;
    template <class V>
    void Reflect(V& v) {
      v("type", type);
      v("target", target);
      v("allowRequestNewOrders", allowRequestNewOrders);
    }
  };

  // Spawns (the index is not used).
  void HandleTrigger(int index) override;
  // Any team value but 0 is team 1.
  int TeamNumber() const { return team == Team::Team0 ? 0 : 1; }
  // At the end of the frame every spawned actor, in order, is told to enter the vehicle.
  Routine BoardVehicle(std::vector<Ref<Actor>> actors, Ref<Vehicle> vehicle);

  Type spawnType = Type::Bot;
  Team team = Team::Team0;
  // Actors in all, the player included for a Player spawner.
  int count = 1;
  WeaponManager::LoadoutSet loadout;
  ActorSpawnerOrder order;
  bool spawnVehicle = false;
  VehicleSpawner::VehicleSpawnType vehicleSpawnType = VehicleSpawner::VehicleSpawnType::Jeep;
  // Filled from the team's vehicle table on first use when empty.
  Ref<GameObject> vehiclePrefab;
  // When set, the bots it spawns (without a vehicle) walk this driver's scripted paths first.
  Ref<ScriptedPathDriver> pathDriver;

  template <class V>
  void Reflect(V& v) {
    TriggeredComponent::Reflect(v);
    v("spawnType", spawnType);
    v("team", team);
    v("count", count);
    v("order", order);
    v("spawnVehicle", spawnVehicle);
    v("vehicleSpawnType", vehicleSpawnType);
    v("vehiclePrefab", vehiclePrefab);
    v("pathDriver", pathDriver);
  }
};

FP_REFLECT_ENUM(ActorSpawner::Type, Bot, Player)
FP_REFLECT_ENUM(ActorSpawner::Team, Team0, Team1)

}  // namespace fp
