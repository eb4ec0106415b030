/*
 * Keeps the scene's lists of actors, vehicles, ladders, zones and triggers, and runs the shared
 * per-frame work over them. StartGame empties the match lists and gathers the spawn points,
 * objects then register, and FrameStep runs the services in a fixed order while the game is in
 * play. An actor's index ties together actors, aiActorControllers, actorData and filedTeam_, which
 * is why registration appends to all four. Capture points and smoke requests are handled a piece
 * at a time through cursors, so their results can be some frames old. Static queries go through
 * the scene's instance and answer empty, null or false without one.
 */
#include "actors/actor_manager.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "frontend/minimap_ui.h"
#include "modes/capture_point.h"
#include "modes/landing_zone.h"
#include "modes/spawn_point.h"
#include "vehicles/vehicle.h"
#include "world/speed_limit_zone.h"
#include "scripting/vornscript_manager.h"
#include "weapons/damage_zone.h"

namespace fp {
namespace {

// The team queries return a reference, so the empty answer needs storage that outlives the call.
// One static list serves them all.
const std::vector<Ref<Actor>>& NoActors() {
  static const std::vector<Ref<Actor>> none;
  return none;
}

// Guards every use of a team as an index into the two-entry arrays. An actor of no team carries
// -1, which the cast to size_t would turn into a huge index.
bool IsTeam(int team) { return team == 0 || team == 1; }

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, const T* item) {
  // Erases the first match, keeps the order of the rest and does nothing when the item is absent,
  // so removing something twice is harmless.
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.get() == item; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- ActorData

void ActorData::SetCurrentPoint(CapturePoint* point) {
  // UpdateCapturePoints visits one point per frame, so an actor standing still is confirmed only
  // now and then. The one-second lifetime bridges those gaps: five active capture points come
  // round every six frames, about 0.1 s at 60 frames a second.
  currentPoint = point;
  currentPointValidAction.StartLifetime(1.0f);
}

CapturePoint* ActorData::GetCurrentCapturePoint() const {
  // Nothing clears currentPoint when an actor walks away. The timer running out is what ends its
  // stay, so read the point through here and not from the field.
  return currentPointValidAction.TrueDone() ? nullptr : currentPoint.get();
}

bool ActorManager::SmokeTarget::IsExpired() const { return Time::time() > expireTime; }

// ---- lifecycle

void ActorManager::Awake() {
  SingletonComponent::Awake();
  // An instance that did not become the registry stops here, before it loads preferences or
  // listens for scene loads.
  if (instance.get() != this) return;
  AiActorController::SetupParameters();
  capturingActorIndices.reserve(64);
  playerLevel = PlayerPrefs::GetInt("playerLevel", 1);
  killNumber = PlayerPrefs::GetInt("killNumber", levelExp);
  // The bot templates of the stored soldier model set (the document's own when it has no such set).
  const int modelSet = GetAiIndex();
  // A stored index outside the list, or one whose slot is empty, leaves the configured template in
  // place. Each team is checked separately because the two lists may differ in length.
  if (modelSet >= 0 && modelSet < static_cast<int>(blueAiPrefabs.size()) && blueAiPrefabs[static_cast<size_t>(modelSet)])
    actorPrefabBlue = blueAiPrefabs[static_cast<size_t>(modelSet)];
  if (modelSet >= 0 && modelSet < static_cast<int>(redAiPrefabs.size()) && redAiPrefabs[static_cast<size_t>(modelSet)])
    actorPrefabRed = redAiPrefabs[static_cast<size_t>(modelSet)];
  // StartGame starts this by name through Invoke, so the name must be registered first and the two
  // strings must match.
  RegisterInvokable("InitializeLookupTables", [this] { InitializeLookupTables(); });
  Ref<ActorManager> self(this);
  // The listener holds a Ref instead of a bare this, so a scene load that arrives after the
  // registry is destroyed finds null and does nothing.
  sceneLoadedListener_ = SceneManager::sceneLoaded().AddListener([self](Scene*, LoadSceneMode) {
    if (ActorManager* m = self.get()) m->OnSceneLoaded();
  });
}

void ActorManager::OnDestroy() {
  // The index stays -1 when Awake returned early, and then there is no listener to remove.
  if (sceneLoadedListener_ >= 0) SceneManager::sceneLoaded().RemoveListener(sceneLoadedListener_);
  sceneLoadedListener_ = -1;
  SingletonComponent::OnDestroy();
}

// Forgets the previous scene's actors and pair tables. lookupTablesReady goes false along with the
// emptied tables so that FrameStep does not walk them, and CancelInvoke stops a table build still
// pending from StartGame. Stopping the routines also drops delayed fire warnings and ammunition
// drops aimed at the old scene.
void ActorManager::OnSceneLoaded() {
  nextActorIndex = 0;
  teamActorCount = {0, 0};
  actors.clear();
  aiActorControllers.clear();
  filedTeam_.clear();
  actorData.clear();
  for (auto& list : teamActors) list.clear();
  tableRows = tableColumns = 0;
  canSeeTable.clear();
  distanceTable.clear();
  lookupTablesReady = false;
  vehicles.clear();
  CancelInvoke();
  StopAllRoutines();
}

// Starts a match from empty lists. Actors, vehicles, ladders, damage zones, triggers and squads
// registered before this call are forgotten, so they have to register afterwards; speed limit
// zones are kept. Indices restart at 0 together with the lists they point into.
void ActorManager::StartGame() {
  Log::Info("ActorManager Start");
  lookupTablesReady = false;
  spawnPoints.clear();
  for (SpawnPoint* sp : FindObjectsOfType<SpawnPoint>()) spawnPoints.emplace_back(sp);
  actors.clear();
  aiActorControllers.clear();
  filedTeam_.clear();
  vehicles.clear();
  for (auto& list : squads) list.clear();
  squadClusterCursor = {0, 0};
  ladders.clear();
  damageZones.clear();
  freeVehiclesBySpawnPoint.clear();
  for (auto& list : aliveActors) list.clear();
  for (auto& list : teamActors) list.clear();
  teamActorCount = {0, 0};
  nextActorIndex = 0;
  team0BotCount = team1BotCount = 0;
  capturePointCursor = 0;
  aiTickCursor = 0;
  playerActorIndex = -1;
  player.reset();
  activeTriggers.clear();
  activeTriggers.reserve(16);
  triggerStates.clear();
  triggerStates.reserve(16);
  actorData.clear();
  // The reserved sizes save early reallocations and are no limits; the lists grow past them.
  actorData.reserve(64);
  for (auto& list : smokeTargets) list.clear();
  // RegisterVehicle files a vehicle only under a spawn point that already has an entry here, so
  // the entries are made before any vehicle can register.
  for (const Ref<SpawnPoint>& sp : spawnPoints) freeVehiclesBySpawnPoint.push_back({sp, {}});
  // The short delay lets the first actors register before the tables are sized. Until then
  // lookupTablesReady is false and RegisterActor does not grow them; later arrivals do.
  Invoke("InitializeLookupTables", 0.1f);
}

void ActorManager::Update() {
  if (!GameManager::IsIngame()) return;
  FrameStep();
}

void ActorManager::FrameStep() {
  // The controllers tick before the pair tables are refreshed further down, so a tick works with
  // sight and distance results from earlier frames.
  if (!aiActorControllers.empty()) TickAiControllers();
  if (!spawnPoints.empty()) UpdateCapturePoints();
  if (!activeTriggers.empty()) UpdateTriggerVolumes();
  if (!vehicles.empty()) UpdateVehiclePlayerDistances();
  if (lookupTablesReady) UpdateEnemyPairTables();
  if (!GameManager::IsSpectating()) UpdateFootstepAudibility();
  UpdateSmokeTargets();
  if (!damageZones.empty()) ApplyDamageZones();
  UpdateSquadClusters();
}

// ---- registration

void ActorManager::RegisterActor(Actor* actor) {
  if (!actor) return;
  // 1, 2
  actors.emplace_back(actor);
  MinimapUi::AddActorBlip(actor);
  ActorController* c = actor->controller.get();
  auto* ai = dynamic_cast<AiActorController*>(c);
  // The entry is added even when it is null, for the player or for a controller of a derived type,
  // so that position i here and in actors means the same soldier. The test of ai comes first
  // because typeid on a null pointer's target throws.
  aiActorControllers.emplace_back(ai && typeid(*c) == typeid(AiActorController) ? ai : nullptr);
  // 3
  actor->actorIndex = nextActorIndex++;
  actorData.emplace_back();
  // 4
  if (!actor->aiControlled) {
    player = actor;
    playerActorIndex = actor->actorIndex;
  }
  // 5
  filedTeam_.push_back(-1);
  if (IsTeam(actor->team)) {
    const auto t = static_cast<size_t>(actor->team);
    teamActors[t].emplace_back(actor);
    actor->teamActorIndex = teamActorCount[t]++;
    filedTeam_.back() = actor->team;
  }
  // 6
  if (lookupTablesReady) GrowLookupTables();
  // 7
  VornscriptManager::events().onActorCreated.Invoke(actor);
}

void ActorManager::Drop(Actor* actor) {
  if (ActorManager* m = instance.get()) RemoveFrom(m->actors, actor);
}

void ActorManager::OnActorAlive(Actor* actor) {
  if (!actor || !IsTeam(actor->team)) return;
  auto& list = aliveActors[static_cast<size_t>(actor->team)];
  // May be called again for a living actor. The check keeps it listed once, since a double entry
  // would survive its death: OnActorDead removes one entry per list.
  if (std::none_of(list.begin(), list.end(), [&](const Ref<Actor>& a) { return a.get() == actor; }))
    list.emplace_back(actor);
}

void ActorManager::OnActorDead(Actor* actor) {
  if (!actor) return;
  // Searches both teams instead of trusting the actor's current team, which may have changed since
  // it was listed.
  for (auto& list : aliveActors) RemoveFrom(list, actor);
}

// An actor that changes team while registered moves to the new team's lists: its old team entry
// becomes a hole (team indices are never reused) and it takes the next index of the new team,
// so the pair tables, team queries and capture counting see it on the side it fights for.
void ActorManager::OnActorSetTeam(Actor* actor) {
  // Beyond the range check, the slot must still hold this very actor. An unregistered actor, or
  // one with an index from an earlier match, is ignored and cannot disturb another's entry.
  if (!actor || actor->actorIndex < 0 || actor->actorIndex >= ActorCount() ||
      actors[static_cast<size_t>(actor->actorIndex)].get() != actor)
    return;
  // By now actor->team already holds the new team, so the filed value is the only record of the
  // list the actor has to leave. When both agree there is nothing to move.
  int& filed = filedTeam_[static_cast<size_t>(actor->actorIndex)];
  if (filed == actor->team) return;
  const bool alive = !actor->dead;
  if (IsTeam(filed)) {
    auto& old = teamActors[static_cast<size_t>(filed)];
    // The slot is emptied, not erased, because erasing would shift every later teammate away from
    // its stored teamActorIndex. The alive list has no stored positions, so the entry there is
    // simply removed.
    if (actor->teamActorIndex >= 0 && actor->teamActorIndex < static_cast<int>(old.size())) old[static_cast<size_t>(actor->teamActorIndex)].reset();
    RemoveFrom(aliveActors[static_cast<size_t>(filed)], actor);
  }
  filed = -1;
  actor->teamActorIndex = -1;
  if (IsTeam(actor->team)) {
    const auto t = static_cast<size_t>(actor->team);
    teamActors[t].emplace_back(actor);
    actor->teamActorIndex = teamActorCount[t]++;
    filed = actor->team;
    if (alive) OnActorAlive(actor);
  }
  // The actor's new team index can lie beyond the current table size. With 64 places for a team,
  // an actor that becomes its 65th entry gets index 64 and needs a larger table.
  if (lookupTablesReady) GrowLookupTables();
}

void ActorManager::RegisterSpeedLimitZone(SpeedLimitZone* zone) {
  if (ActorManager* m = instance.get(); m && zone) m->speedLimitZones.emplace_back(zone);
}

void ActorManager::AddLadder(Ladder* ladder) {
  if (ladder) ladders.emplace_back(ladder);
}

int ActorManager::RegisterTrigger(TriggerVolume* volume) {
  ActorManager* m = instance.get();
  if (!m || !volume) return -1;
  // The volume's data is copied, so later changes reach the registry only through UpdateTrigger.
  // The data and its occupancy state are added as a pair and share the returned index, which stays
  // good until StartGame clears both.
  m->activeTriggers.push_back(volume->data);
  m->triggerStates.emplace_back();
  return static_cast<int>(m->activeTriggers.size()) - 1;
}

void ActorManager::UpdateTrigger(int index, const TriggerVolume::RuntimeData& data) {
  ActorManager* m = instance.get();
  if (m && index >= 0 && index < static_cast<int>(m->activeTriggers.size())) m->activeTriggers[static_cast<size_t>(index)] = data;
}

const TriggerVolumeActorState* ActorManager::TriggerState(int index) {
  ActorManager* m = instance.get();
  if (!m || index < 0 || index >= static_cast<int>(m->triggerStates.size())) return nullptr;
  // Points into a vector that grows with each registered trigger, so fetch it again instead of
  // storing it.
  return &m->triggerStates[static_cast<size_t>(index)];
}

void ActorManager::RegisterDamageZone(DamageZone* zone) {
  if (ActorManager* m = instance.get()) m->damageZones.emplace_back(zone);
}

void ActorManager::DropDamageZone(DamageZone* zone) {
  if (ActorManager* m = instance.get()) RemoveFrom(m->damageZones, zone);
}

void ActorManager::RegisterVehicle(Vehicle* vehicle) {
  ActorManager* m = instance.get();
  if (!m || !vehicle) return;
  // A vehicle registers itself on its first frame; a second registration (by hand before that,
  // say) must not list it twice, or every blast would damage it twice.
  if (std::find(m->vehicles.begin(), m->vehicles.end(), Ref<Vehicle>(vehicle)) != m->vehicles.end()) return;
  m->vehicles.emplace_back(vehicle);
  MinimapUi::AddVehicleBlip(vehicle);
  SpawnPoint* closest = nullptr;
  float best = 1e9f;
  const Vector3 at = vehicle->transform()->position();
  for (const Ref<SpawnPoint>& sp : m->spawnPoints) {
    if (!sp) continue;
    float d = Vector3::Distance(sp->transform()->position(), at);
    if (d < best) {
      best = d;
      closest = sp.get();
    }
  }
  // The vehicle is already listed and on the minimap at this point. Without a spawn point it just
  // never appears in a free list, and SetVehicleTaken does nothing for it.
  if (!closest) {
    Log::Error("Vehicle closest spawn point is null");
    return;
  }
  for (auto& [point, list] : m->freeVehiclesBySpawnPoint)
    if (point.get() == closest) list.emplace_back(vehicle);
  vehicle->closestSpawnPoint = closest;
}

// Takes the vehicle out of its spawn point's free list and leaves it in vehicles. A second call
// finds no entry and changes nothing.
void ActorManager::SetVehicleTaken(Vehicle* vehicle) {
  ActorManager* m = instance.get();
  if (!m || !vehicle || !vehicle->closestSpawnPoint) return;
  for (auto& [point, list] : m->freeVehiclesBySpawnPoint)
    if (point == vehicle->closestSpawnPoint) RemoveFrom(list, vehicle);
}

void ActorManager::DropVehicle(Vehicle* vehicle) {
  ActorManager* m = instance.get();
  if (!m || !vehicle) return;
  RemoveFrom(m->vehicles, vehicle);
  SetVehicleTaken(vehicle);
}

// ---- team lists

const std::vector<Ref<Actor>>& ActorManager::ActorsOnTeam(int team) {
  ActorManager* m = instance.get();
  return m && IsTeam(team) ? m->teamActors[static_cast<size_t>(team)] : NoActors();
}

const std::vector<Ref<Actor>>& ActorManager::AliveActorsOnTeam(int team) {
  ActorManager* m = instance.get();
  return m && IsTeam(team) ? m->aliveActors[static_cast<size_t>(team)] : NoActors();
}

// Builds a fresh list from the dead flag across all teams, so it includes actors of no team, which
// the per-team alive lists leave out.
std::vector<Actor*> ActorManager::AliveActors() {
  std::vector<Actor*> out;
  if (ActorManager* m = instance.get())
    for (const Ref<Actor>& a : m->actors)
      if (a && !a->dead) out.push_back(a.get());
  return out;
}

ActorData* ActorManager::DataOf(const Actor* actor) {
  ActorManager* m = instance.get();
  if (!m || !actor || actor->actorIndex < 0 || actor->actorIndex >= static_cast<int>(m->actorData.size())) return nullptr;
  // The pointer is good only until the next actor registers, because actorData may then move in
  // memory.
  return &m->actorData[static_cast<size_t>(actor->actorIndex)];
}

// ---- world queries

namespace {

// Starting at a random position and going round once, the first spawn point that passes.
template <class Pred>
SpawnPoint* ScanFromRandom(const std::vector<Ref<SpawnPoint>>& points, Pred pass) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return nullptr;
  // The random start varies the result while the modulo visits each point once. With 5 points and
  // a start of 3 the order is 3, 4, 0, 1, 2. Null means no point passed.
  const int start = Random::Range(0, n);
  for (int i = 0; i < n; ++i) {
    SpawnPoint* sp = points[static_cast<size_t>((start + i) % n)].get();
    if (sp && pass(*sp)) return sp;
  }
  return nullptr;
}

template <class Pred>
SpawnPoint* Closest(const std::vector<Ref<SpawnPoint>>& points, const Vector3& position, Pred pass) {
  SpawnPoint* best = nullptr;
  float bestDistance = 9999999.0f;
  for (const Ref<SpawnPoint>& sp : points) {
    if (!sp || !pass(*sp)) continue;
    float d = Vector3::Distance(sp->transform()->position(), position);
    if (d < bestDistance) {
      bestDistance = d;
      best = sp.get();
    }
  }
  return best;
}

const std::vector<Ref<SpawnPoint>>& Points() {
  static const std::vector<Ref<SpawnPoint>> none;
  ActorManager* m = ActorManager::instance.get();
  return m ? m->spawnPoints : none;
}

}  // namespace

SpawnPoint* ActorManager::RandomSpawnPoint() {
  const auto& points = Points();
  if (points.empty()) return nullptr;
  return points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))].get();
}

SpawnPoint* ActorManager::RandomSpawnPointForTeam(int team) {
  return ScanFromRandom(Points(), [team](const SpawnPoint& sp) { return sp.owner == team; });
}

// Among owned points, takes one that is not safe or is on the front line. When none qualifies, any
// owned point will do, so null means the team has no point left.
SpawnPoint* ActorManager::RandomFrontlineSpawnPointForTeam(int team) {
  if (SpawnPoint* sp = ScanFromRandom(Points(), [team](const SpawnPoint& p) {
        return p.owner == team && (!p.IsSafe() || p.IsFrontLine());
      }))
    return sp;
  return RandomSpawnPointForTeam(team);
}

// Points without an owner also count, since their owner differs from the team's.
SpawnPoint* ActorManager::RandomEnemySpawnPoint(int team) {
  return ScanFromRandom(Points(), [team](const SpawnPoint& sp) { return sp.owner != team; });
}

bool ActorManager::TeamHasAnySpawnPoint(int team) {
  const auto& points = Points();
  return std::any_of(points.begin(), points.end(), [team](const Ref<SpawnPoint>& sp) { return sp && sp->owner == team; });
}

SpawnPoint* ActorManager::ClosestSpawnPoint(const Vector3& position) {
  return Closest(Points(), position, [](const SpawnPoint&) { return true; });
}

SpawnPoint* ActorManager::ClosestSpawnPointOwnedBy(const Vector3& position, int team) {
  return Closest(Points(), position, [team](const SpawnPoint& sp) { return sp.owner == team; });
}

LandingZone* ActorManager::ClosestLandingZone(const Vector3& position) {
  LandingZone* best = nullptr;
  float bestDistance = 9999999.0f;
  for (const Ref<SpawnPoint>& sp : Points()) {
    if (!sp) continue;
    for (const Ref<LandingZone>& lz : sp->landingZones) {
      if (!lz) continue;
      float d = Vector3::Distance(lz->transform()->position(), position);
      if (d < bestDistance) {
        bestDistance = d;
        best = lz.get();
      }
    }
  }
  return best;
}

// Dead actors are included and the range itself is excluded; AliveActorsInRange filters this
// result.
std::vector<Actor*> ActorManager::ActorsInRange(const Vector3& point, float range) {
  std::vector<Actor*> out;
  if (ActorManager* m = instance.get())
    for (const Ref<Actor>& a : m->actors)
      if (a && Vector3::Distance(a->Position(), point) < range) out.push_back(a.get());
  return out;
}

std::vector<Actor*> ActorManager::AliveActorsInRange(const Vector3& point, float range) {
  std::vector<Actor*> out = ActorsInRange(point, range);
  out.erase(std::remove_if(out.begin(), out.end(), [](Actor* a) { return a->dead; }), out.end());
  return out;
}

Ladder* ActorManager::GetLadderWithNode(NavNodeRef node) {
  if (ActorManager* m = instance.get())
    for (const Ref<Ladder>& l : m->ladders)
      if (l && (l->bottomNode == node || l->topNode == node)) return l.get();
  return nullptr;
}

bool ActorManager::RegisterSmokeTarget(const Vector3& position, int team, float duration) {
  ActorManager* m = instance.get();
  if (!m || !IsTeam(team)) return false;
  auto& list = m->smokeTargets[static_cast<size_t>(team)];
  // A request too close to a live one of the same team is refused. Deployed requests still count
  // until they expire, so a screen already laid blocks a second one within 25 units.
  for (const SmokeTarget& t : list)
    if (!t.IsExpired() && Vector3::Distance(t.position, position) < SMOKE_TARGET_SPACING) return false;
  list.push_back({position, Time::time() + duration, team, false});
  return true;
}

bool ActorManager::GetSmokeTargetInRange(int team, const Vector3& point, float range, int& index, Vector3& position) {
  ActorManager* m = instance.get();
  position = Vector3();
  index = 0;
  if (!m || !IsTeam(team)) return false;
  const auto& list = m->smokeTargets[static_cast<size_t>(team)];
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].deployed) continue;
    position = list[i].position;
    if (Vector3::Distance(position, point) < range) {
      index = static_cast<int>(i);
      return true;
    }
  }
  // On failure the index is one past the end, which CompleteSmokeTarget rejects while the list
  // keeps its size. The position may hold the last request looked at, so use it only when the
  // result is true.
  index = static_cast<int>(list.size());
  return false;
}

ActorManager::SmokeTarget* ActorManager::CompleteSmokeTarget(int team, int index) {
  ActorManager* m = instance.get();
  if (!m || !IsTeam(team)) return nullptr;
  auto& list = m->smokeTargets[static_cast<size_t>(team)];
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  list[static_cast<size_t>(index)].deployed = true;
  return &list[static_cast<size_t>(index)];
}

void ActorManager::RegisterProjectile(const ProjectileLaunch& p, Projectile* projectile) {
  VornscriptManager::events().onProjectileSpawned.Invoke(projectile);
  ActorManager* m = instance.get();
  if (!m || !p.source || p.speed <= 0.0f) return;
  const Vector3 origin = p.position;
  const Vector3 dir = p.velocity.normalized();
  // Team 0 warns team 1 and the reverse; a shot from an actor of no team warns team 0.
  const int warned = p.source->team == -1 ? 0 : 1 - p.source->team;
  // How far the shot flies before the level stops it bounds who hears it. Most shots pass
  // close to nobody, so the ray is cast only for the first enemy the shot's path comes near;
  // both tests are pure, so their order changes no result.
  float reach = -1.0f;
  const Vector3 gravity = Physics::gravity();  // once per shot, not per enemy
  for (const Ref<Actor>& ref : AliveActorsOnTeam(warned)) {
    Actor* a = ref.get();
    if (!a || !a->aiControlled) continue;
    const Vector3 P = a->Position(), V = a->Velocity();
    Vector3 d = origin - P;
    // Shifts the offset by how far the soldier moves during the shot's flight, estimated from the
    // present distance. For a standing soldier 100 units straight ahead and a speed of 500, along
    // is -100 and t is 0.2 s.
    d = d - V * (d.magnitude() / p.speed);
    const float along = Vector3::Dot(dir, d);
    const float t = -along / p.speed;
    // Both are placed at time t, the shot with its gravity drop and the soldier with its own
    // motion. The direction and speed come from the launch, so drag is not considered.
    const Vector3 shot = origin + dir * (p.speed * t) + gravity * (t * t * 0.5f);
    const Vector3 target = P + V * t;
    if (Vector3::Distance(shot, target) >= PROJECTILE_WARNING_MARGIN) continue;
    if (reach < 0.0f) {
      reach = PROJECTILE_WARNING_RAY;
      RaycastHit hit;
      if (Physics::Raycast(origin, dir, hit, PROJECTILE_WARNING_RAY, 1)) reach = hit.distance;
    }
    // A wall 40 units out gives a reach of 40, so a bot 100 units along the path hears nothing,
    // while one at 43 still does thanks to the margin of 5.
    if (Mathf::Abs(along) > reach + PROJECTILE_WARNING_MARGIN) continue;
    Ref<AiActorController> bot(dynamic_cast<AiActorController*>(a->controller.get()));
    // The bot is told the direction back towards the shooter, and only after the flight time plus
    // its reaction time.
    if (bot) m->StartRoutine(m->WarnAfter(bot, -dir, t + AiActorController::PARAMETERS.TAKING_FIRE_REACTION_TIME));
  }
}

void ActorManager::SpawnAmmoReserveOnActor(Actor* actor) {
  ActorManager* m = instance.get();
  if (!m || !actor) return;
  actor->hasSpawnedAmmoReserve = true;
  // The centre is taken now, so the reserve appears where the corpse was at the call even if it
  // moves during the delay.
  m->StartRoutine(m->PlaceAfter(m->ammoReservePrefab, actor->CenterPosition(), 0.4f));
}

Routine ActorManager::PlaceAfter(Ref<GameObject> prefab, Vector3 at, float delay) {
  co_await Wait::Seconds(delay);
  if (GameObject* p = prefab.get()) Instantiate(p, at, Quaternion::identity());
}

// The parameters are taken by value because the routine resumes after its caller has returned. The
// bot may be destroyed during the wait, so the Ref is read only afterwards.
Routine ActorManager::WarnAfter(Ref<AiActorController> bot, Vector3 from, float delay) {
  co_await Wait::Seconds(delay);
  if (AiActorController* c = bot.get()) c->MarkTakingFireFrom(from);
}

// ---- per-frame world services

void ActorManager::UpdateCapturePoints() {
  const int n = static_cast<int>(spawnPoints.size());
  CapturePoint* point = nullptr;
  // Handles one capture point per frame. Plain spawn points and inactive ones are skipped within
  // the same frame, and the frame that runs off the end only rewinds the cursor.
  while (capturePointCursor < n) {
    SpawnPoint* sp = spawnPoints[static_cast<size_t>(capturePointCursor++)].get();
    auto* cp = dynamic_cast<CapturePoint*>(sp);
    if (cp && cp->gameObject()->activeInHierarchy()) {
      point = cp;
      break;
    }
  }
  if (!point) {
    capturePointCursor = 0;
    return;
  }
  capturingActorIndices.clear();
  const int owner = point->owner, pending = point->pendingOwner;
  const Vector3 centre = point->transform()->position();
  const TriggerVolume* volume = point->captureVolume.get();
  int team0 = 0, team1 = 0;
  for (size_t i = 0; i < actorData.size(); ++i) {
    ActorData& d = actorData[i];
    if (!d.canCaptureFlag) continue;
    bool inside;
    if (volume) {
      inside = volume->data.PointIsInVolume(d.position);
    } else {
      // Without a volume the area is an upright cylinder, compared in squares to avoid a root.
      // With a range of 10, an actor offset by 6 and 7 gives 36 + 49 = 85, below 100, and is
      // inside if its height also fits.
      const float dx = d.position.x - centre.x, dz = d.position.z - centre.z;
      inside = dx * dx + dz * dz < point->captureRange * point->captureRange &&
               d.position.y >= centre.y - point->captureFloor && d.position.y <= centre.y + point->captureCeiling;
    }
    if (!inside) continue;
    d.SetCurrentPoint(point);
    if (d.team == 0) ++team0;
    else ++team1;
    // The counts cover everyone inside, but this list holds only those working to change the
    // owner: the pending team's actors at an unowned point, or the owner's opponents at an owned
    // one. The values are positions in actorData, the same as actorIndex.
    if ((owner < 0 && d.team == pending) || (owner >= 0 && d.team != owner)) capturingActorIndices.push_back(static_cast<int>(i));
  }
  point->UpdateOwner(capturingActorIndices, team0, team1);
}

// Every registered actor is tracked: the occupancy set grows with the actor count.
void ActorManager::UpdateTriggerVolumes() {
  // Occupancy stays as it was while the game is paused.
  if (Time::timeScale() == 0.0f) return;
  const int n = ActorCount();
  for (size_t i = 0; i < activeTriggers.size(); ++i) {
    const TriggerVolume::RuntimeData& data = activeTriggers[i];
    if (!data.actorQueryActive) continue;
    TriggerVolumeActorState state = triggerStates[i];
    state.ClearTeamCounters();
    for (int j = 0; j < n; ++j) {
      Actor* a = actors[static_cast<size_t>(j)].get();
      if (!a) continue;
      // A dead actor counts as outside, so dying in a volume is recorded as leaving it.
      const bool inside = !a->dead && data.PointIsInVolume(a->Position());
      if (state.UpdateActorFlag(j, inside, a->team == 0) && !a->aiControlled)
        Log::Info(inside ? "Player entered volume" : "Player exited volume");
    }
    triggerStates[i] = std::move(state);
  }
}

void ActorManager::UpdateSmokeTargets() {
  for (size_t team = 0; team < 2; ++team) {
    auto& list = smokeTargets[team];
    if (list.empty()) continue;
    int& cursor = smokeTargetCursor[team];
    // Checks one request per team per frame. The modulo also brings the cursor back into range
    // after the list has shrunk or been cleared.
    cursor = (cursor + 1) % static_cast<int>(list.size());
    if (list[static_cast<size_t>(cursor)].IsExpired()) {
      list.erase(list.begin() + cursor);
      // Stepping back keeps the next request from being skipped. With three requests and the
      // cursor at 1, erasing leaves the old third at 1; the cursor drops to 0 and reaches 1 next
      // frame.
      --cursor;
    }
  }
}

void ActorManager::ApplyDamageZones() {
  const float dt = Time::deltaTime();
  for (size_t z = 0; z < damageZones.size(); ++z) {
    DamageZone* zone = damageZones[z].get();
    if (!zone) continue;
    const Matrix4x4 toLocal = zone->transform()->worldToLocalMatrix();
    // Indexed loops stay valid if the damage call leads to an actor being added, where an iterator
    // into the grown vector would not.
    for (size_t i = 0; i < actors.size(); ++i) {
      Actor* a = actors[i].get();
      if (!a || a->dead) continue;
      const Vector3 centre = a->CenterPosition();
      const Vector3 p = toLocal.MultiplyPoint3x4(centre);
      // In the zone's own space the zone is a unit cube around its origin, so its position,
      // rotation and scale define the area. A scale of 10 along x reaches 5 units to each side.
      if (Mathf::Abs(p.x) < 0.5f && Mathf::Abs(p.y) < 0.5f && Mathf::Abs(p.z) < 0.5f)
        a->Damage(nullptr, zone->damagePerSecond * dt, zone->balanceDamagePerSecond * dt, false, true, false, centre,
                  Vector3::up(), Vector3(), false);
    }
  }
}

}  // namespace fp
