#pragma once
// A place soldiers spawn at, owned by a team (-1 neutral), linked to its neighbours.
#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "modes/landing_zone.h"

namespace fp {

class TurretSpawner;

class SpawnPoint : public MonoBehaviour {
 public:
  // True for a plain spawn point; a capture point is safe once its recent-threat timer is over.
  virtual bool IsSafe() const { return true; }
  // True when any live neighbour is owned by another team.
  virtual bool IsFrontLine() const;
  // Called for every spawn point before the player is spawned; empty today (nothing is
  // collected).
  virtual void FindNearbyStuff() {}
  // Chooses the spot's own cover points from the level's cover; called by the cover manager at
  // match start.
  virtual void FindCoverPoints() {}

  // The scan of a custom level keeps the navigation area at this point.
  bool isRelevantPathfindingPoint = true;

  int owner = -1;
  std::vector<Ref<LandingZone>> landingZones;
  std::vector<Ref<SpawnPoint>> neighbors;
  std::vector<Ref<TurretSpawner>> turretSpawners;

  // Custom helicopter landing positions set in the level.
  std::vector<Ref<Transform>> helicopterLandingZones;
  // A landing position found by the path-finding manager for points without custom zones.
  bool hasGeneratedLandingZone = false;
  Vector3 generatedLandingZone;
  bool HasCustomLandingZone() const { return !helicopterLandingZones.empty(); }
  void SetGeneratedHelicopterLandingZone(const Vector3& position) {
    generatedLandingZone = position;
    hasGeneratedLandingZone = true;
  }
  // Navigation areas nearest to the point per movement type (all bits set: unknown).
  uint32_t closestInfantryNavmeshArea = 0xFFFFFFFFu;
  uint32_t closestCarNavmeshArea = 0xFFFFFFFFu;
  uint32_t closestBoatNavmeshArea = 0xFFFFFFFFu;

  template <class V>
  void Reflect(V& v) {
    v("owner", owner);
    v("landingZones", landingZones);
    v("neighbors", neighbors);
    v("turretSpawners", turretSpawners);
    v("helicopterLandingZones", helicopterLandingZones);
    v("isRelevantPathfindingPoint", isRelevantPathfindingPoint);
  }
};

}  // namespace fp
