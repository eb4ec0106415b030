#pragma once
// A vehicle. This holds what the game core and the actor registry rely on so far: vehicles placed
// in a level are found and removed at match start; the registry files each under its nearest
// spawn point and measures its distance to the player.
#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace fp {

class SpawnPoint;

class Vehicle : public MonoBehaviour {
 public:
  // The armour class of a projectile or explosion, and the lowest class that damages a target.
  enum class ArmorRating { SmallArms = 0, HeavyArms = 1, AntiTank = 2 };

  // The point targets lock on to (the vehicle's own position when none is set).
  Vector3 TargetLockPoint() const { return targetLockPoint ? targetLockPoint->position() : transform()->position(); }

  ArmorRating armorDamagedBy = ArmorRating::SmallArms;
  Ref<Transform> targetLockPoint;
  // The spawn point the registry filed the vehicle under, or none.
  Ref<SpawnPoint> closestSpawnPoint;
  float playerDistance = 0.0f;
  bool canSeePlayer = false;
};

}  // namespace fp
