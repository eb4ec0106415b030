#pragma once
// The global script events raised by the soldiers, weapons, projectiles, explosions and the game
// manager. Each is raised synchronously by the code that owns it; only the match end's and the
// squad order request's consumed flags are read by their raisers.
#include "engine/math/vector3.h"
#include <vector>

#include "core/script_event.h"

namespace fp {

class Actor;
class CapturePoint;
class Order;
class Projectile;
class Squad;
class TurretSpawner;
class Vehicle;
class VehicleSpawner;
// The loadout and the AI's loadout strategy are handed through as opaque pointers until the
// weapon catalogue and the AI define them.
struct LoadoutSetRef;
struct LoadoutPickStrategyRef;

struct VornscriptEvents {
  // Every event of the set, in declaration order of the script documentation.
  std::vector<ScriptEventBase*> All() {
    return {&onActorDied, &onActorSpawn, &onActorCreated, &onActorSelectedLoadout, &onCapturePointNeutralized,
            &onCapturePointCaptured, &onSquadCreated, &onSquadRequestNewOrder, &onSquadAssignedNewOrder,
            &onProjectileSpawned, &onMatchEnd, &onExplosion, &onVehicleSpawn, &onTurretActivated};
  }
  // The cleaning pass: drops listeners whose behaviour is gone.
  void CollectGarbage() {
    for (ScriptEventBase* e : All()) e->RemoveInvalidListeners();
  }

  ScriptEvent<Actor*> onActorCreated{"onActorCreated"};
  ScriptEvent<Actor*, const LoadoutSetRef*, const LoadoutPickStrategyRef*> onActorSelectedLoadout{
      "onActorSelectedLoadout"};
  ScriptEvent<Actor*> onActorSpawn{"onActorSpawn"};
  // victim, killer (or none), silent
  ScriptEvent<Actor*, Actor*, bool> onActorDied{"onActorDied"};
  ScriptEvent<Projectile*> onProjectileSpawned{"onProjectileSpawned"};
  // point, damage range, source actor
  ScriptEvent<Vector3, float, Actor*> onExplosion{"onExplosion"};
  // winning team
  ScriptEvent<int> onMatchEnd{"onMatchEnd"};
  // point, previous owner (also raised when the game mode lays out the owners)
  ScriptEvent<CapturePoint*, int> onCapturePointNeutralized{"onCapturePointNeutralized"};
  // point, new owner (also raised when the game mode lays out the owners)
  ScriptEvent<CapturePoint*, int> onCapturePointCaptured{"onCapturePointCaptured"};
  ScriptEvent<Vehicle*, VehicleSpawner*> onVehicleSpawn{"onVehicleSpawn"};
  ScriptEvent<Vehicle*, TurretSpawner*> onTurretActivated{"onTurretActivated"};
  ScriptEvent<Squad*> onSquadCreated{"onSquadCreated"};
  // squad, its new order (or none)
  ScriptEvent<Squad*, Order*> onSquadAssignedNewOrder{"onSquadAssignedNewOrder"};
  // consumed: the squad does not pick an order of its own
  ScriptEvent<Squad*> onSquadRequestNewOrder{"onSquadRequestNewOrder"};
};

}  // namespace fp
