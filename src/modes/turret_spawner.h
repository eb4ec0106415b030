#pragma once
// A spawn point's turret place: it holds one turret per team, made inactive at match start, and
// shows the one of the team that owns its spawn point.
#include <array>
#include <cstdint>

#include "core/turret_spawn_type.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class Vehicle;

class TurretSpawner : public MonoBehaviour {
 public:
  using TurretSpawnType = fp::TurretSpawnType;
  static constexpr int TURRET_SPAWN_TYPE_COUNT = fp::TURRET_SPAWN_TYPE_COUNT;

  // Creation hides the spawner's own marker.
  void Awake() override;
  // Makes both teams' turrets (inactive) under the spawner's parent.
  virtual void SpawnTurrets();
  // Activates the given team's turret and hides the other team's (nothing for team -1 or before
  // the turrets exist).
  virtual void ActivateTurret(int team);
  // The active turret (team 0's first), or none; none in the haunted mode.
  Vehicle* GetActiveTurret() const;
  GameObject* GetPrefab(int team) const;
  static GameObject* GetPrefab(int team, TurretSpawnType type);

  TurretSpawnType typeToSpawn = TurretSpawnType::MachineGun;
  Ref<GameObject> prefab;
  std::array<Ref<Vehicle>, 2> spawnedTurret;
  uint8_t priority = 0;
  bool turretsSpawned = false;
  bool hasAssignedSpawn = false;

  template <class V>
  void Reflect(V& v) {
    v("typeToSpawn", typeToSpawn);
    v("prefab", prefab);
    v("priority", priority);
  }
};


}  // namespace fp
