#pragma once
// A place soldiers spawn at, owned by a team (-1 neutral), linked to its neighbours.
#include <vector>

#include "engine/object/component.h"
#include "modes/landing_zone.h"

namespace fp {

class TurretSpawner;

class SpawnPoint : public MonoBehaviour {
 public:
  // True for a plain spawn point; a capture point is safe once its recent-threat timer is over.
  virtual bool IsSafe() const { return true; }
  // True when any live neighbour is owned by another team.
  virtual bool IsFrontLine() const;
  // Collects the vehicle spawners and turrets near the spawn point; called for every spawn point
  // before the player is spawned.
  virtual void FindNearbyStuff() {}

  int owner = -1;
  std::vector<Ref<LandingZone>> landingZones;
  std::vector<Ref<SpawnPoint>> neighbors;
  std::vector<Ref<TurretSpawner>> turretSpawners;
};

}  // namespace fp
