/*
 * Places soldiers, patrols and landings around a base, tracks its ownership, and hands out its
 * vehicles, turrets and cover points. Awake settles the spawn markers on the ground. At match
 * start FindNearbyStuff claims the spawners in range and FindCoverPoints ranks the cover, which
 * needs the neighbour lists to be filled already. The query methods then walk those stored lists
 * in order and return the first entry that fits. Many answers compare owners at the time of the
 * call, so they change as soon as SetOwner stores a new team.
 */
#include "modes/spawn_point.h"

#include <algorithm>

#include "actors/actor_manager.h"
#include "ai/battle_plan_ui.h"
#include "ai/cover_manager.h"
#include "ai/cover_point.h"
#include "ai/order_manager.h"
#include "ai/squad_order_point.h"
#include "core/game_manager.h"
#include "frontend/minimap_ui.h"
#include "engine/anim/animation.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/find_objects.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "vehicles/vehicle.h"
#include "core/extensions.h"

namespace fp {

// The ray starts 0.5 above the marker and is 3 long, so it finds ground down to 2.5 below the
// marker. A marker at height 10 over ground at 8 ends at 8.5. Without a hit the marker keeps its
// place, but it is hidden either way.
void SpawnPoint::DropMarkersToGround(Transform* container) {
  if (!container) return;
  for (Renderer* r : container->GetComponentsInChildren<Renderer>(true)) {
    r->SetEnabled(false);
    Transform* t = r->transform();
    RaycastHit hit;
    if (Physics::Raycast(t->position() + Vector3::up() * MARKER_DROP_RAISE, Vector3::down(), hit,
                         MARKER_DROP_LENGTH, MARKER_DROP_MASK))
      t->SetPosition(hit.point + Vector3::up() * MARKER_DROP_RAISE);
  }
}

// Starting above the spot also catches ground that rises over it: for a spot at height 10 with
// ground at 12, the ray starts at 13 and hits at 12.
Vector3 SpawnPoint::GroundBelow(const Vector3& spot) {
  RaycastHit hit;
  if (Physics::Raycast(spot + Vector3::up() * 3.0f, Vector3::down(), hit)) return hit.point;
  return spot;
}

void SpawnPoint::Awake() {
  DropMarkersToGround(spawnpointContainer.get());
  // Counts the container's children once, after the drop; RandomPatrolPosition relies on this
  // stored number, while RandomSpawnPointPosition asks the container again.
  spawnPositionCount = spawnpointContainer ? spawnpointContainer->childCount() : 0;
}

// ---- positions

Vector3 SpawnPoint::GetSpawnPosition() {
  return spawnpointContainer ? RandomSpawnPointPosition() : GenerateRandomSpawnPosition();
}

Vector3 SpawnPoint::RandomPatrolPosition() {
  // With 10 markers or fewer the patrol goes to a random spot in the capture zone; from 11 on it
  // goes to one of the markers.
  return spawnPositionCount < PATROL_AMONG_MARKERS_COUNT ? RandomPositionInCaptureZone() : RandomSpawnPointPosition();
}

Vector3 SpawnPoint::GenerateRandomSpawnPosition() {
  Vector3 s = Random::insideUnitSphere();
  // Only x and z of the random vector are used, so the spot lies within 3 m of the point
  // horizontally and its height comes from the ground below.
  return GroundBelow(transform()->position() + Vector3(s.x * SPAWN_SCATTER, 0.0f, s.z * SPAWN_SCATTER));
}

Vector3 SpawnPoint::RandomSpawnPointPosition() {
  Transform* c = spawnpointContainer.get();
  // An empty container has no child to pick, so it is handled like a missing one, by scattering
  // around the point.
  if (!c || c->childCount() == 0) return GenerateRandomSpawnPosition();
  return c->GetChild(Random::Range(0, c->childCount()))->position();
}

// GotoRadius is virtual, so a derived point changes the size of this disc without overriding the
// method; a plain base uses 20 m.
Vector3 SpawnPoint::RandomPositionInCaptureZone() {
  const Vector2 c = Random::insideUnitCircle() * GotoRadius();
  return GroundBelow(transform()->position() + Vector3(c.x, 0.0f, c.y));
}

// Level-made zones come first, then the generated one, then a random spot in the capture zone, so
// the caller gets a position in every case.
Vector3 SpawnPoint::GetLandingZone() {
  // Unset references are filtered out before the draw, so the random index cannot land on one. If
  // none remain, the fallbacks below apply.
  std::vector<Transform*> zones;
  for (const Ref<Transform>& t : helicopterLandingZones)
    if (t) zones.push_back(t.get());
  if (!zones.empty()) return zones[static_cast<size_t>(Random::Range(0, static_cast<int>(zones.size())))]->position();
  if (hasGeneratedLandingZone) return generatedLandingZone;
  return RandomPositionInCaptureZone();
}

// ---- ownership

void SpawnPoint::SetGhost(bool ghost) {
  isGhostSpawn = ghost;
  MinimapUi::UpdateSpawnPointButton(this);
}

// The owner is stored before anything is notified, because the order manager and the battle plan
// receive only the point and have to read the new team from it.
void SpawnPoint::SetOwner(int team, bool initial) {
  // 1, 2
  owner = team;
  if (!initial) OrderManager::NewOwnerOfSpawn(this);
  // 4
  BattlePlanUi::UpdateTacticsPointColor(this);
  // Any owner other than the player's team turns the order into an attack, and that includes
  // neutral (-1).
  if (SquadOrderPoint* op = orderPoint.get())
    op->type = team == GameManager::PlayerTeam() ? SquadOrderPoint::Type::Defend : SquadOrderPoint::Type::Attack;
  // 5
  if (hasCaptureAnimation) {
    // A team value outside -1, 0 and 1 selects no clip, so nothing is played for it.
    const std::string* clip = team == -1  ? &captureAnimation.neutralCapturedAnimation
                              : team == 0 ? &captureAnimation.blueCapturedAnimation
                              : team == 1 ? &captureAnimation.redCapturedAnimation
                                          : nullptr;
    if (clip && !clip->empty())
      for (const Ref<Animation>& a : captureAnimation.animators)
        if (a) a->Play(*clip);
  }
  // 6: a point that turns neutral keeps its turrets as they are.
  if ((team == 0 || team == 1) && refreshTurretsOnCaptured)
    for (const Ref<TurretSpawner>& ts : turretSpawners)
      if (ts) ts->ActivateTurret(team);
}

// A neutral neighbour counts as different too: a point of team 0 next to one with owner -1 is on
// the front line. A point without neighbours is not.
bool SpawnPoint::IsFrontLine() const {
  for (const Ref<SpawnPoint>& n : allNeighbors)
    if (n && n->owner != owner) return true;
  return false;
}

// ---- vehicles and turrets

Vehicle* SpawnPoint::GetAvailableVehicle(int seats) {
  uint8_t priority = 0;
  return GetAvailableVehicle(seats, priority);
}

Vehicle* SpawnPoint::GetAvailableVehicle(int seats, uint8_t& priority) {
  return GetAvailableVehicle(VehicleFilter::any, seats, priority);
}

Vehicle* SpawnPoint::GetAvailableVehicle(const VehicleFilter& filter, int seats) {
  uint8_t priority = 0;
  return GetAvailableVehicle(filter, seats, priority);
}

Vehicle* SpawnPoint::GetAvailableVehicle(const VehicleFilter& filter, int seats, uint8_t& priority) {
  // Reset first, so a caller that gets no vehicle does not keep a priority from an earlier search.
  priority = 0;
  for (const Ref<VehicleSpawner>& r : vehicleSpawners) {
    VehicleSpawner* s = r.get();
    if (!s || !s->HasAvailableVehicle()) continue;
    Vehicle* v = s->lastSpawnedVehicle.get();
    if (!filter.VehiclePassesFilter(v)) continue;
    // For seats 3, a vehicle with 4 empty seats and a minimum crew of 2 passes; one with 2 empty
    // seats is too small, and one with a minimum crew of 4 could not be manned.
    if (seats != -1 && (v->EmptySeats() < seats || seats < v->minCrewCount)) continue;
    priority = s->priority;
    return v;
  }
  return nullptr;
}

Vehicle* SpawnPoint::GetAvailableRoamingVehicle() {
  for (const Ref<VehicleSpawner>& s : vehicleSpawners)
    if (s && s->HasAvailableRoamingVehicle()) return s->lastSpawnedVehicle.get();
  return nullptr;
}

bool SpawnPoint::IsValidDefenseTurret(const Vehicle* vehicle) const {
  if (!vehicle) return false;
  for (const Ref<TurretSpawner>& ts : turretSpawners)
    if (ts)
      for (const Ref<Vehicle>& t : ts->spawnedTurret)
        if (t.get() == vehicle) return true;
  return false;
}

namespace {

// Shared by both turret queries below, so they agree on what usable means; returns null when the
// spawner has no active turret.
Vehicle* UsableTurret(const TurretSpawner& ts) {
  Vehicle* t = ts.GetActiveTurret();
  return t && !t->dead && !t->IsFull() && !t->AllSeatsReserved() ? t : nullptr;
}

}  // namespace

// Ignores the facing and anti-air conditions of GetAvailableTurret, so this can be true while that
// one returns null.
bool SpawnPoint::HasAnyAvailableTurrets() const {
  return std::any_of(turretSpawners.begin(), turretSpawners.end(),
                     [](const Ref<TurretSpawner>& ts) { return ts && UsableTurret(*ts); });
}

Vehicle* SpawnPoint::GetAvailableTurret() const {
  for (const Ref<TurretSpawner>& r : turretSpawners) {
    const TurretSpawner* ts = r.get();
    if (!ts) continue;
    const bool qualifies = defenseStrategy == DefenseStrategy::AlwaysManTurrets ||
                           ts->typeToSpawn == TurretSpawner::TurretSpawnType::AntiAir ||
                           TransformFacesEnemySpawn(*ts->transform());
    if (!qualifies) continue;
    if (Vehicle* t = UsableTurret(*ts)) return t;
  }
  return nullptr;
}

// Height is ignored here, whereas FindNearbyStuff and FindCoverPoints measure the full 3D distance
// against the same range.
bool SpawnPoint::IsInsideProtectRange(const Vector3& p) const {
  return Extensions::HorizontalDistance(p, transform()->position()) < protectRange;
}

bool SpawnPoint::IsNeighborTo(const SpawnPoint* other) const {
  return other && std::any_of(allNeighbors.begin(), allNeighbors.end(),
                              [other](const Ref<SpawnPoint>& n) { return n.get() == other; });
}

uint32_t SpawnPoint::GetClosestNavmeshArea(MoveType type) const {
  switch (type) {
    case MoveType::Car: return closestCarNavmeshArea;
    case MoveType::Boat: return closestBoatNavmeshArea;
    default: return closestInfantryNavmeshArea;
  }
}

bool SpawnPoint::TransformFacesEnemySpawn(const Transform& t) const {
  ActorManager* am = ActorManager::instance.get();
  if (!am) return false;
  // In the local space of t, positive z means in front, at whatever distance or side angle. This
  // point itself drops out because its owner equals its own.
  for (const Ref<SpawnPoint>& sp : am->spawnPoints)
    if (sp && sp->owner != owner && t.InverseTransformPoint(sp->transform()->position()).z > 0.0f) return true;
  return false;
}

// ---- match start

void SpawnPoint::FindNearbyStuff() {
  const Vector3 here = transform()->position();
  for (VehicleSpawner* vs : FindObjectsOfType<VehicleSpawner>()) {
    // A spawner belongs to one point only: where ranges overlap, the point that runs first keeps
    // it. The same mark keeps a second run from adding it twice.
    if (!vs->enabled() || vs->spawnPoint) continue;
    if ((vs->transform()->position() - here).magnitude() >= protectRange) continue;
    vs->spawnPoint = this;
    vehicleSpawners.emplace_back(vs);
    if (vs->VehiclePrefabIsAircraft()) hasAircraft = true;
    if (vs->VehiclePrefabIsWatercraft()) hasWatercraft = true;
  }
  // Highest priority first, which lets GetAvailableVehicle stop at its first match. Equal
  // priorities keep the order in which they were found.
  std::stable_sort(vehicleSpawners.begin(), vehicleSpawners.end(), [](const Ref<VehicleSpawner>& a, const Ref<VehicleSpawner>& b) {
    return a->priority > b->priority;
  });
  for (TurretSpawner* ts : FindObjectsOfType<TurretSpawner>()) {
    if (!ts->enabled() || ts->hasAssignedSpawn) continue;
    if ((ts->transform()->position() - here).magnitude() >= protectRange) continue;
    turretSpawners.emplace_back(ts);
    ts->hasAssignedSpawn = true;
  }
}

void SpawnPoint::FindCoverPoints() {
  CoverManager* cm = CoverManager::instance.get();
  if (!cm) return;
  const Vector3 here = transform()->position();
  // Both containers are rebuilt from scratch, so calling this again does not double the entries.
  sortedCoverPoints.clear();
  coverThreats.clear();
  for (const Ref<CoverPoint>& cp : cm->coverPoints) {
    if (!cp || (cp->transform()->position() - here).magnitude() >= protectRange) continue;
    sortedCoverPoints.push_back(cp);
    std::vector<Ref<SpawnPoint>>& threats = coverThreats[cp.get()];
    // Cover that guards against the base's own position keeps an empty threat list, so it can only
    // be handed out as the fallback.
    if (cp->CoversPoint(here)) continue;
    for (const Ref<SpawnPoint>& n : allNeighbors)
      if (n && cp->CoversPoint(n->transform()->position())) threats.push_back(n);
  }
  // Best coverage first, so the search in GetAvailableCoverPoint meets the strongest cover before
  // the weaker ones.
  std::stable_sort(sortedCoverPoints.begin(), sortedCoverPoints.end(),
                   [](const Ref<CoverPoint>& a, const Ref<CoverPoint>& b) { return a->coverage > b->coverage; });
}

CoverPoint* SpawnPoint::GetAvailableCoverPoint() {
  CoverPoint* fallback = nullptr;
  for (const Ref<CoverPoint>& r : sortedCoverPoints) {
    CoverPoint* cp = r.get();
    if (!cp || cp->taken) continue;
    auto it = coverThreats.find(cp);
    if (it != coverThreats.end() && !it->second.empty()) {
      const std::vector<Ref<SpawnPoint>>& threats = it->second;
      const int n = static_cast<int>(threats.size());
      const int start = Random::Range(0, n);
      for (int i = 0; i < n; ++i) {
        // The index wraps round so that each threat is checked once: with 3 threats and start 2
        // the order is 2, 0, 1. One threat held by another owner, neutral included, is enough.
        const SpawnPoint* t = threats[static_cast<size_t>((start + i) % n)].get();
        if (t && t->owner != owner) return cp;
      }
    }
    // Overwritten on each pass, so the fallback ends up as the free point with the lowest
    // coverage.
    fallback = cp;
  }
  return fallback;
}

}  // namespace fp
