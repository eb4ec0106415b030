#pragma once
// A team base placed in the level: soldiers of its owner spawn at it, squads take orders from it
// and to it, and it holds the vehicle spawners, turret spawners, cover points and helicopter
// landing zones around it. A capture point derives from it and overrides its virtual operations.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "modes/landing_zone.h"
#include "vehicles/vehicle_filter.h"

namespace fp {

class CoverPoint;
class SquadOrderPoint;
class TurretSpawner;
class Vehicle;
class VehicleSpawner;

class SpawnPoint : public MonoBehaviour {
 public:
  enum class Team { Neutral = -1, Blue = 0, Red = 1 };
  enum class DefenseStrategy { Default = 0, NeverAutoDefend = 1, AlwaysAutoDefend = 2, AlwaysManTurrets = 3 };
  // The movement types of the navigation graphs (as the path-finding boxes number them).
  enum class MoveType { Infantry = 0, Car = 1, Boat = 2 };

  // Clips played on a capture, one per new owner; an empty name plays nothing.
  struct CaptureAnimation {
    std::vector<Ref<Animation>> animators;
    std::string neutralCapturedAnimation;
    std::string blueCapturedAnimation;
    std::string redCapturedAnimation;
    template <class V>
    void Reflect(V& v) {
      v("animators", animators);
      v("neutralCapturedAnimation", neutralCapturedAnimation);
      v("blueCapturedAnimation", blueCapturedAnimation);
      v("redCapturedAnimation", redCapturedAnimation);
    }
  };

  static constexpr float BASE_GOTO_RADIUS = 20.0f;
  // A point with at least this many spawn markers patrols among them.
  static constexpr int PATROL_AMONG_MARKERS_COUNT = 11;
  static constexpr float SPAWN_SCATTER = 3.0f;
  static constexpr float MARKER_DROP_RAISE = 0.5f;
  static constexpr float MARKER_DROP_LENGTH = 3.0f;
  static constexpr int MARKER_DROP_MASK = 1;

  // Creation: drops the spawn markers to the ground and hides them, counts them.
  void Awake() override;

  // ---- virtual operations (a capture point overrides all but IsFrontLine)
  virtual Vector3 GetSpawnPosition();
  virtual Vector3 RandomPatrolPosition();
  // True for a plain spawn point; a capture point is safe once its recent-threat timer is over.
  virtual bool IsSafe() const { return true; }
  virtual float GotoRadius() const { return BASE_GOTO_RADIUS; }
  // Sets the owner; `initial` for the game mode's layout at match start (no order update).
  virtual void SetOwner(int team, bool initial);
  // True when any neighbour has an owner different from this point's owner.
  virtual bool IsFrontLine() const;
  virtual bool IsInsideCaptureRange(const Vector3& p) const {
    (void)p;
    return false;
  }
  virtual float GetCaptureRange() const { return 0.0f; }
  virtual bool IsInsideTransportDropRange(const Vector3& p) const { return IsInsideProtectRange(p); }

  // ---- match start
  // Claims the free vehicle spawners, then the free turret spawners within the protect range.
  virtual void FindNearbyStuff();
  // Chooses this point's cover points from the cover manager's (called by it at match start,
  // after the neighbours exist) and which neighbours each of them guards against.
  virtual void FindCoverPoints();

  // ---- queries
  // A free cover point guarding against an enemy-held neighbour, else the last free one, else none.
  CoverPoint* GetAvailableCoverPoint();
  // The first available vehicle of the spawners (priority order) with at least `seats` empty
  // seats and a crew minimum of no more than `seats`; any available one for seats -1. The second
  // form also reports the chosen spawner's priority (0 when none).
  Vehicle* GetAvailableVehicle(int seats);
  Vehicle* GetAvailableVehicle(int seats, uint8_t& priority);
  // The same among the vehicles that pass `filter`.
  Vehicle* GetAvailableVehicle(const VehicleFilter& filter, int seats);
  Vehicle* GetAvailableVehicle(const VehicleFilter& filter, int seats, uint8_t& priority);
  Vehicle* GetAvailableRoamingVehicle();
  // Either team's turret of one of this point's turret spawners.
  bool IsValidDefenseTurret(const Vehicle* vehicle) const;
  // Some spawner's active turret is alive, not full and not fully reserved.
  bool HasAnyAvailableTurrets() const;
  // The first such turret among the spawners that qualify: all with AlwaysManTurrets, else the
  // anti-air ones and those facing an enemy spawn point.
  Vehicle* GetAvailableTurret() const;
  bool IsInsideProtectRange(const Vector3& p) const;
  bool IsNeighborTo(const SpawnPoint* other) const;
  uint32_t GetClosestNavmeshArea(MoveType type) const;
  // The other spawn points of the scene: one with a different owner lies in front of `t`.
  bool TransformFacesEnemySpawn(const Transform& t) const;
  // Also redraws the point's minimap button.
  void SetGhost(bool ghost);

  // ---- landing zones
  bool HasAnyLandingZone() const { return hasGeneratedLandingZone || !helicopterLandingZones.empty(); }
  bool HasCustomLandingZone() const { return !helicopterLandingZones.empty(); }
  void SetGeneratedHelicopterLandingZone(const Vector3& position) {
    generatedLandingZone = position;
    hasGeneratedLandingZone = true;
  }
  Vector3 GetLandingZone();
  void AddLandingZone(LandingZone* zone) { landingZones.emplace_back(zone); }

  // ---- positions
  Vector3 RandomPositionInCaptureZone();
  Vector3 RandomSpawnPointPosition();
  Vector3 GenerateRandomSpawnPosition();

  Team defaultOwner = Team::Neutral;
  int owner = -1;
  std::vector<Ref<SpawnPoint>> allNeighbors;
  std::vector<Ref<SpawnPoint>> outgoingNeighbors;
  std::vector<Ref<SpawnPoint>> incomingNeighbors;
  Ref<Transform> spawnpointContainer;
  float protectRange = 60.0f;
  DefenseStrategy defenseStrategy = DefenseStrategy::Default;
  // The vehicles squads may take from this base (and that orders to it may use).
  VehicleFilter vehicleFilter;
  std::string shortName = "SPAWN";
  // The scan of a custom level keeps the navigation area at this point.
  bool isRelevantPathfindingPoint = true;
  bool hasCaptureAnimation = false;
  CaptureAnimation captureAnimation;
  // Custom helicopter landing positions set in the level.
  std::vector<Ref<Transform>> helicopterLandingZones;
  int spawnPositionCount = 0;
  std::map<const CoverPoint*, std::vector<Ref<SpawnPoint>>> coverThreats;
  std::vector<Ref<CoverPoint>> sortedCoverPoints;
  std::vector<Ref<TurretSpawner>> turretSpawners;
  std::vector<Ref<VehicleSpawner>> vehicleSpawners;
  std::vector<Ref<LandingZone>> landingZones;
  // Navigation areas nearest to the point per movement type (all bits set: unknown).
  uint32_t closestInfantryNavmeshArea = 0xFFFFFFFFu;
  uint32_t closestCarNavmeshArea = 0xFFFFFFFFu;
  uint32_t closestBoatNavmeshArea = 0xFFFFFFFFu;
  bool hasWatercraft = false;
  bool hasAircraft = false;
  bool refreshTurretsOnCaptured = true;
  int nAirConnections = 0;
  int nLandConnections = 0;
  int nWaterConnections = 0;
  Ref<SquadOrderPoint> orderPoint;
  // A landing position found by the path-finding manager for points without custom zones.
  bool hasGeneratedLandingZone = false;
  Vector3 generatedLandingZone;
  bool isGhostSpawn = false;

  template <class V>
  void Reflect(V& v) {
    v("defaultOwner", defaultOwner);
    v("owner", owner);
    v("spawnpointContainer", spawnpointContainer);
    v("protectRange", protectRange);
    v("defenseStrategy", defenseStrategy);
    v("vehicleFilter", vehicleFilter);
    v("shortName", shortName);
    v("isRelevantPathfindingPoint", isRelevantPathfindingPoint);
    v("hasCaptureAnimation", hasCaptureAnimation);
    v("captureAnimation", captureAnimation);
    v("helicopterLandingZones", helicopterLandingZones);
    v("refreshTurretsOnCaptured", refreshTurretsOnCaptured);
  }

 protected:
  // Drops every renderer below `container` to the ground under it and hides it.
  static void DropMarkersToGround(Transform* container);
  // A ray from 3 m above `spot` straight down: the hit point, or the spot itself without a hit.
  static Vector3 GroundBelow(const Vector3& spot);
};

// The base's vehicle filter is set in the level.
template <class V>
void FpReflect(V& v, VehicleFilter& f) {
  v("landcraft", f.landcraft);
  v("amphibious", f.amphibious);
  v("watercraft", f.watercraft);
  v("air", f.air);
  v("airFastmover", f.airFastmover);
  v("allowOnlyFromFrontlineSpawnUsage", f.allowOnlyFromFrontlineSpawnUsage);
}

FP_REFLECT_ENUM(SpawnPoint::Team, Neutral, Blue, Red)
FP_REFLECT_ENUM(SpawnPoint::DefenseStrategy, Default, NeverAutoDefend, AlwaysAutoDefend, AlwaysManTurrets)

}  // namespace fp
