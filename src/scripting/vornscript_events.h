#pragma once
// The global script events raised by the soldiers, weapons, projectiles, explosions and the game
// manager. Each is raised synchronously by the code that owns it; only the match end's consumed
// flag is read by its raiser.
#include "engine/math/vector3.h"
#include "scripting/script_event.h"

namespace fp {

class Actor;
class CapturePoint;
class Projectile;
class TurretSpawner;
class Vehicle;
class VehicleSpawner;
// The loadout and the AI's loadout strategy are handed through as opaque pointers until the
// weapon catalogue and the AI define them.
struct LoadoutSetRef;
struct LoadoutPickStrategyRef;

struct VornscriptEvents {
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
};

}  // namespace fp
