/*
 * Runs a match of seven waves fought around one spawn point, the anomaly. StartGame fills a pool
 * of skeletons and lets PrepareNextPhase choose the anomaly; SetupPhase then arms the phase, and
 * Update starts the wave once the living player steps inside the forcefield. WaveRoutine draws
 * skeletons from the pool through RaiseSkeleton, and ActorDied counts the kills and puts the dead
 * back, so the same actors rise again. The last kill leads to CompleteWave, which schedules the
 * explosion, the message and the next phase by name. The player's death or the seventh wave leads
 * to StartEndSequence, after which gameOver blocks new waves and further counting.
 */
#include "missions/haunted/spook_ops_mode.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/order.h"
#include "ai/pathfinding_manager.h"
#include "ai/squad.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/overlay_ui.h"
#include "missions/haunted/skeleton_altar.h"
#include "modes/battle_result.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "player/camera_sway.h"
#include "player/fps_actor_controller.h"
#include "player/player_fp_parent.h"
#include "player/scenery_camera.h"
#include "vehicles/vehicle.h"
#include "weapons/resupply_crate.h"
#include "weapons/weapon_pickup.h"

namespace fp {

namespace {

// Null while there is no player controller or it has no actor yet, so callers test the result.
Actor* PlayerActor() {
  FpsActorController* p = FpsActorController::instance.get();
  return p ? p->actor.get() : nullptr;
}

// An unset or destroyed object is skipped, so optional scene references need no check at the call.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// Drops dead references along with the item. A null item therefore just purges the dead ones,
// which RaiseRoutine relies on when its actor or coffin has gone in the meantime.
template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r.get() == item; }),
             list.end());
}

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
}

// Damage with no attacking actor. The dead are skipped here because the loops that call it run
// over lists taken beforehand, in which an actor may have died since.
void HurtScripted(Actor* a, float health, float balance, const Vector3& direction, const Vector3& force) {
  if (a && !a->dead) a->Damage(nullptr, health, balance, false, true, a->CenterPosition(), direction, force);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rules

float SpookOpsMode::DifficultyMultiplier(int d) { return d == 0 ? 0.5f : d == 1 ? 0.8f : 1.0f; }

// The step between special skeletons in the pool, so a smaller number means more of them: on
// difficulty 0 the pool indices 0, 10, 20 and so on, on difficulty 2 the indices 0, 7, 14.
int SpookOpsMode::SpecialInterval(int d) { return d == 0 ? 10 : d == 1 ? 8 : 7; }

int SpookOpsMode::StartFavors(int d) { return d == 0 ? 1 : 0; }

// Scales a wave's live and kill targets. With 0.5, a base of 5 gives 2.5 and so 2, while a base of
// 7 gives 3.5 and so 4.
int SpookOpsMode::ScaledTarget(int base, float multiplier) {
  const float product = static_cast<float>(base) * multiplier;
  // nearbyint rounds to nearest with halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(product));
}

// The phase counts from 0 and is shown from 1: phase 0 with 3 of 10 kills reads "WAVE 1: 3/10".
std::string SpookOpsMode::WaveCounterText(int phase, int kills, int needed) {
  return "WAVE " + std::to_string(phase + 1) + ": " + std::to_string(kills) + "/" + std::to_string(needed);
}

std::string SpookOpsMode::EndScreenTitle(bool won) {
  return won ? "<color=#ffffff>YOU WON</color>" : "<color=#ff0000>YOU DIED</color>";
}

// The zero-based phase doubles as the number of waves cleared: dying during the third wave, phase
// 2, prints 2/7. ShowEndScreen sets the phase to 7 after a win so that this reads 7/7.
std::string SpookOpsMode::EndScreenText(int d, int phase, int purged, int altarsUsed, int altarsSpawned) {
  const char* name = d == 0 ? "EASY" : d == 1 ? "NORMAL" : "HARD";
  return std::string("DIFFICULTY - ") + name + "\n\nWAVES CLEARED - " + std::to_string(phase) +
         "/7\n\nSKELETONS PURGED - " + std::to_string(purged) + "\n\nALTARS ACTIVATED - " +
         std::to_string(altarsUsed) + "/" + std::to_string(altarsSpawned) + "\n\n\n\nPRESS ENTER TO RESTART";
}

// The stretch of a path of n nodes where an altar may stand, upper end excluded by the caller's
// random pick. For n = 7 the bounds are floor(2.1) = 2 and ceil(4.2) = 5, so node 2, 3 or 4 is
// taken.
std::pair<int, int> SpookOpsMode::AltarNodeRange(int n) {
  const int low = static_cast<int>(std::floor(0.3 * n));
  const int high = static_cast<int>(std::ceil(0.6 * n));
  return {low, high};
}

// Groups each point with the points directly land-connected to it and keeps the largest group;
// links are not followed further. The median is taken over the distances of all groups, not just
// the winning one. A pair connected both ways enters its distance twice, which leaves the median
// where it was.
SpookOpsMode::LandConnectedSet SpookOpsMode::BuildLandConnectedSet(const std::vector<SpawnPoint*>& spawnPoints) {
  LandConnectedSet out;
  std::vector<float> distances;
  size_t best = 0;
  for (SpawnPoint* a : spawnPoints) {
    if (!a) continue;
    std::vector<SpawnPoint*> set{a};
    for (SpawnPoint* b : spawnPoints) {
      if (!b || b == a || !SpawnPointNeighborManager::HasLandConnection(a, b)) continue;
      set.push_back(b);
      distances.push_back(Vector3::Distance(a->transform()->position(), b->transform()->position()));
    }
    // Strictly greater, so the first of equally large groups wins. The size must be read before
    // the move empties the set.
    if (set.size() > best) {
      best = set.size();
      out.points = std::move(set);
    }
  }
  // No land-connected pair at all: the points stand alone, the median is 0 and nobody needs a
  // transport (the match still starts at one point).
  if (!distances.empty()) {
    std::sort(distances.begin(), distances.end());
    // With an even count this is the upper of the two middle values: 10, 20, 30, 40 gives index 2,
    // so 30.
    out.median = distances[distances.size() / 2];
  }
  out.needsTransport = out.median > TRANSPORT_DISTANCE;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Creation and start

void SpookOpsMode::Awake() {
  GameModeBase::Awake();
  allowDefaultRespawn = false;
  canContinuePlayingAfterGameEnd = false;
  // Invoke and InvokeRepeating find these methods by name, so a string changed here must change at
  // its calls too.
  RegisterInvokable("StartText", [this] { StartText(); });
  RegisterInvokable("SpawnPlayer", [this] { SpawnPlayer(); });
  RegisterInvokable("MapHint", [this] { MapHint(); });
  RegisterInvokable("AutoDamage", [this] { AutoDamage(); });
  RegisterInvokable("PrepareNextPhase", [this] { PrepareNextPhase(); });
  RegisterInvokable("Explode", [this] { Explode(); });
  RegisterInvokable("WaveCompleteMessage", [this] { WaveCompleteMessage(); });
  RegisterInvokable("CleanupWaveActorsList", [this] { CleanupWaveActorsList(); });
  RegisterInvokable("FadeOut", [this] { FadeOut(); });
  RegisterInvokable("ShowEndScreen", [this] { ShowEndScreen(); });
  RegisterInvokable("ShowEndText", [this] { ShowEndText(); });

  // 1
  SkeletonAltar::used = 0;
  // 2: the haunted match has no resupply crates.
  for (ResupplyCrate* crate : FindObjectsOfType<ResupplyCrate>(true))
    if (crate->gameObject()) Object::Destroy(crate->gameObject());
  // 3
  if (!waveCounterText) waveCounterText = GetComponentInChildren<Text>(true);
  seeker = GetComponent<Seeker>();
  if (!forcefieldRenderer && forcefieldTransform)
    if (GameObject* f = forcefieldTransform->gameObject()) forcefieldRenderer = f->GetComponentInChildren<Renderer>(true);
  // The tint is remembered because Update writes the collapse flash into this same material and
  // needs the starting colour to blend from and to restore.
  if (Renderer* r = forcefieldRenderer.get())
    if (std::shared_ptr<Material> m = r->sharedMaterial()) forcefieldTint = m->GetColor("_TintColor");
  // 4
  if (GameModeParameters* p = GameManager::GameParameters()) {
    // The rest of the mode relies on this team layout: team 0 is the player and the allies, team 1
    // the skeletons.
    p->noVehicles = true;
    p->noTurrets = true;
    p->playerTeam = 0;
    p->nightMode = true;
  }
  // 6
  SetShown(waveUi, false);
}

// Teams are 0 and 1, so 1 minus the player's team is the opponent.
void SpookOpsMode::OnSurrender() {
  BattleResult::SetWinner(1 - GameManager::PlayerTeam());
}

namespace {
// An empty name gives null silently, which leaves a slot empty on purpose; an unknown name gives
// null with a warning.
std::shared_ptr<WeaponEntry> Entry(const std::string& name) {
  if (name.empty()) return nullptr;
  std::shared_ptr<WeaponEntry> e = WeaponManager::GetWeaponEntryByName(name);
  if (!e) Log::Warning("Haunted mode: no weapon is named '" + name + "'");
  return e;
}
// The position in the list decides the slot: primary, secondary, then three gear slots. An empty
// name keeps its place so that later names stay in their slots; names past the fifth are ignored.
LoadoutSetRef Loadout(const std::vector<std::string>& names) {
  LoadoutSetRef l;
  std::shared_ptr<WeaponEntry>* slots[] = {&l.primary, &l.secondary, &l.gear1, &l.gear2, &l.gear3};
  for (size_t i = 0; i < names.size() && i < 5; ++i) *slots[i] = Entry(names[i]);
  return l;
}
// Names that do not resolve are left out, so a random pick from the result never yields a null
// entry.
std::vector<std::shared_ptr<WeaponEntry>> Entries(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<WeaponEntry>> out;
  for (const std::string& n : names)
    if (std::shared_ptr<WeaponEntry> e = Entry(n)) out.push_back(std::move(e));
  return out;
}
}  // namespace

// Has to run before actors are spawned, since GetLoadout hands out pointers to the loadouts filled
// here.
void SpookOpsMode::ResolveWeapons() {
  skeletonLoadout = Loadout(skeletonLoadoutNames);
  skeletonSpecialLoadout = Loadout(skeletonSpecialLoadoutNames);
  allyLoadout = Loadout(allyLoadoutNames);
  playerLoadout = Loadout(playerLoadoutNames);
  secondaryPickups = Entries(secondaryPickupNames);
  earlyPrimaryPickups = Entries(earlyPrimaryPickupNames);
  latePrimaryPickups = Entries(latePrimaryPickupNames);
}

void SpookOpsMode::StartGame() {
  ResolveWeapons();
  // 1
  difficulty = Options::GetDropdown(OptionDropdown::Id::Difficulty);
  difficultyMultiplier = DifficultyMultiplier(difficulty);
  favors += StartFavors(difficulty);
  // Set before the pool is built below, where it decides which skeletons become special.
  specialInterval = SpecialInterval(difficulty);
  // 2
  GameManager::SetTeamColors(ColorScheme::TeamColor(0), Color::grey());
  // 3
  if (Image* v = vignette.get()) v->gameObject()->SetActive(true);
  if (Image* b = blackout.get()) b->gameObject()->SetActive(true);
  ActorManager* registry = ActorManager::instance.get();
  std::vector<SpawnPoint*> points;
  if (registry)
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (sp) points.push_back(sp.get());
  // 5: the land-connected set is taken before the points are deactivated.
  LandConnectedSet set = BuildLandConnectedSet(points);
  // 4
  if (registry) {
    // The pool is made of the skeleton template: the registry's red template stands aside meanwhile.
    Ref<GameObject> red = registry->actorPrefabRed;
    if (skeletonTemplate) registry->actorPrefabRed = skeletonTemplate;
    std::map<int, std::vector<Actor*>> created = registry->InitializeAiActors(ALLY_COUNT, SKELETON_POOL_SIZE);
    // Put back straight after the pool is made, so later users of the registry see its own red
    // template again.
    registry->actorPrefabRed = red;
    int i = 0;
    for (Actor* a : created[1]) {
      skeletonPool.emplace_back(a);
      if (auto* ai = dynamic_cast<AiActorController*>(a->controller.get())) ai->modifier.alwaysChargeTarget = true;
      a->dropsAmmoOnKick = false;
      // Being special belongs to the actor for the whole match: GetLoadout looks it up in this
      // list whenever the skeleton rises again.
      if (i % specialInterval == 0) specialSkeletons.emplace_back(a);
      ++i;
    }
  }
  // Because the points are switched off here, PrepareNextPhase has to ask for neighbours with the
  // disabled ones included.
  for (SpawnPoint* sp : points) sp->gameObject()->SetActive(false);
  availablePoints.clear();
  for (SpawnPoint* p : set.points) availablePoints.emplace_back(p);
  medianTravelDistance = set.median;
  needsTransport = set.needsTransport;
  Log::Info("Median travel distance: " + std::to_string(set.median));
  // 6
  Log::Info("Available spawn points: ");
  for (const Ref<SpawnPoint>& p : availablePoints) Log::Info(p->shortName);
  Log::Info("---");
  // 9
  PrepareNextPhase();
  // 10
  allySpawnPoint = anomalyPoint;
  // The anomaly was chosen by the PrepareNextPhase call above, so this step cannot move ahead of
  // it. The allies start at a land-connected neighbour, or at the anomaly itself if there is none.
  if (SpawnPoint* anomaly = anomalyPoint.get()) {
    const std::vector<Ref<SpawnPoint>>& n = anomaly->allNeighbors;
    if (!n.empty()) {
      const int start = Random::Range(0, static_cast<int>(n.size()));
      for (size_t k = 0; k < n.size(); ++k) {
        // Starts at a random index and walks once round the list, so each neighbour is tried at
        // most once: with 4 neighbours and start 2 the order is 2, 3, 0, 1.
        SpawnPoint* c = n[(static_cast<size_t>(start) + k) % n.size()].get();
        if (c && SpawnPointNeighborManager::HasLandConnection(anomaly, c)) {
          allySpawnPoint = c;
          break;
        }
      }
    }
    if (needsTransport && transportTemplate) {
      // allySpawnPoint is at least the anomaly by now, so it can be used without a check.
      transport = Instantiate(transportTemplate.get(), allySpawnPoint->GetSpawnPosition(), Quaternion::identity());
      if (Vehicle* v = transport ? transport->GetComponentInChildren<Vehicle>(true) : nullptr) v->applyAutoDamage = false;
    }
  }
  // 11: the intro camera looks at the anomaly from 80 m back and sways gently.
  if (SceneryCamera* sc = SceneryCamera::instance.get(); sc && anomalyPoint) {
    Transform* t = sc->transform();
    // The rotation is kept and the camera steps back along its own forward axis, which leaves a
    // spot 10 m above the anomaly in the middle of the view.
    t->SetPosition(anomalyPoint->transform()->position() + Vector3(0.0f, 10.0f, 0.0f) - t->forward() * 80.0f);
    CameraSway* sway = sc->gameObject()->AddComponent<CameraSway>();
    sway->magnitude = 0.5f;
    sway->frequency = 0.02f;
  }
  // 12: the hum sits just in front of the player's first-person camera.
  if (AudioSource* hum = damageHum.get())
    if (FpsActorController* pc = FpsActorController::instance.get(); pc && pc->fpCamera) {
      hum->transform()->SetParent(pc->fpCamera->transform(), false);
      hum->transform()->SetRotation(Quaternion::identity());
      hum->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 2.0f));
    }
  // 13
  introFadeTimer.Start();
  Invoke("StartText", 4.0f);
  Invoke("SpawnPlayer", 10.0f);
  Invoke("MapHint", 14.0f);
  // Ticks for the rest of the match, starting when the player spawns; AutoDamage itself returns
  // early outside a wave.
  InvokeRepeating("AutoDamage", 10.0f, AUTO_DAMAGE_INTERVAL);
}

void SpookOpsMode::StartText() { OverlayUi::ShowOverlayText("INVESTIGATE THE ANOMALY", 3.5f); }

void SpookOpsMode::MapHint() { OverlayUi::ShowOverlayText("USE THE MAP TO FIND ANOMALIES", 5.0f); }

void SpookOpsMode::SpawnPlayer() {
  SpawnDeadActorsOfTeam(0, true);
  if (Image* v = vignette.get()) v->gameObject()->SetActive(false);
}

void SpookOpsMode::SpawnActorList(std::vector<Actor*> actors, int team) {
  // Skeletons are refused here because they enter through RaiseRoutine, which brings the coffin,
  // the squad and the reduced pool bookkeeping with it.
  if (team == 1) return;
  SpawnPoint* point = allySpawnPoint.get();
  if (!point) return;
  FpsActorController* player = FpsActorController::instance.get();
  for (Actor* a : actors) {
    if (!a) continue;
    a->SpawnAt(point->GetSpawnPosition(), Quaternion::identity(), GetLoadout(a));
    if (player && a->aiControlled && a->controller && player->playerSquad) a->controller->ChangeToSquad(player->playerSquad.get());
  }
}

// The player is tested before the team, so the player's loadout does not depend on the team
// number. The pointers stay owned by this mode.
const LoadoutSetRef* SpookOpsMode::GetLoadout(Actor* actor) {
  if (!actor) return nullptr;
  if (!actor->aiControlled) return &playerLoadout;
  if (actor->team == 1) return Contains(specialSkeletons, actor) ? &skeletonSpecialLoadout : &skeletonLoadout;
  return &allyLoadout;
}

// ---------------------------------------------------------------------------------------------
// Phases

void SpookOpsMode::PrepareNextPhase() {
  // The first call finds no anomaly and picks a random point from the land-connected set. Later
  // calls keep that anomaly and ask for a path to a neighbour, along which OnAltarPath places an
  // altar.
  ++phase;
  SpawnPoint* candidate = nullptr;
  if (SpawnPoint* anomaly = anomalyPoint.get()) {
    std::vector<SpawnPoint*> n = SpawnPointNeighborManager::GetNeighborsIncludeDisabled(anomaly);
    SpawnPoint* neighbour = nullptr;
    if (!n.empty()) {
      const int start = Random::Range(0, static_cast<int>(n.size()));
      for (size_t k = 0; k < n.size(); ++k) {
        SpawnPoint* c = n[(static_cast<size_t>(start) + k) % n.size()];
        // The same walk from a random start as in StartGame; the first neighbour reachable by land
        // is taken.
        if (c && SpawnPointNeighborManager::HasLandConnection(c, anomaly)) {
          neighbour = c;
          break;
        }
      }
    }
    if (!neighbour) {
      Log::Info("No connection found, cannot spawn altar");
      // Using the anomaly as its own neighbour makes the test below skip the path, so the phase
      // goes ahead without an altar.
      neighbour = anomaly;
    }
    // SetupPhase does not depend on the answer: a path that fails costs the phase its altar and
    // nothing else.
    if (neighbour != anomaly && seeker)
      seeker->StartPath(anomaly->transform()->position(), neighbour->transform()->position(),
                        [this](const NavPath& path) { OnAltarPath(path); }, PathfindingManager::infantryGraphMask);
    candidate = anomaly;
  } else if (!availablePoints.empty()) {
    candidate = availablePoints[static_cast<size_t>(Random::Range(0, static_cast<int>(availablePoints.size())))].get();
  }
  SetupPhase(candidate);
}

void SpookOpsMode::SetupPhase(SpawnPoint* point) {
  // Set once and kept, so the whole match is fought around the same point. The point may be null
  // when none was available; the wave then cannot start.
  if (!anomalyPoint) anomalyPoint = point;
  SpawnPoint* anomaly = anomalyPoint.get();
  // Keeps the table lookups in range whatever the phase is; the phase itself is left unchanged.
  const size_t i = static_cast<size_t>(std::clamp(phase, 0, WAVE_COUNT - 1));
  if (anomaly) {
    const Vector3 at = anomaly->transform()->position();
    if (GameObject* h = pointHighlighter.get()) h->transform()->SetPosition(at);
    if (Transform* f = forcefieldTransform.get()) {
      f->SetPosition(at);
      f->SetLocalScale(Vector3(FORCEFIELD_RADIUS, FORCEFIELD_RADIUS, FORCEFIELD_RADIUS));
    }
  }
  // Explode hid the orb at the end of the previous wave.
  SetShown(orbObject, true);
  liveTarget = ScaledTarget(WAVE_LIVE_TARGETS[i], difficultyMultiplier);
  killsNeeded = ScaledTarget(WAVE_KILL_TARGETS[i], difficultyMultiplier);
  waveKills = 0;
  // Clearing this lets Update restore the forcefield's full size and tint once the collapse timer
  // has run out.
  waveComplete = false;
  // Arms the distance check in Update, which starts the wave on the next frame the living player
  // is inside the field.
  awaitingPlayer = true;
  if (WAVE_PICKUPS[i] != PickupKind::None) SpawnWeaponPickup(WAVE_PICKUPS[i], WAVE_AMMO_MULTIPLIERS[i]);
}

// Casts from half the height above the position to half the height below it: a height of 20 covers
// 10 m up to 10 m down. The mask of 1 tests layer 0 alone. Without a hit the position comes back
// unchanged.
Vector3 SpookOpsMode::GroundSnap(const Vector3& position, float height) {
  RaycastHit hit;
  if (Physics::Raycast(position + Vector3(0.0f, height / 2.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, height, 1))
    return hit.point;
  return position;
}

void SpookOpsMode::SpawnWeaponPickup(PickupKind kind, float ammoMultiplier) {
  // The previous pickup is queued, not destroyed, so it can still be collected until StartWave
  // clears the queue. This comes before the template check so that old pickups are queued even if
  // no new one appears.
  for (const Ref<GameObject>& p : phasePickups) destroyAtNextWave.push_back(p);
  phasePickups.clear();
  SpawnPoint* anomaly = anomalyPoint.get();
  if (!weaponPickupTemplate || !anomaly) return;
  const std::vector<std::shared_ptr<WeaponEntry>>& list =
      kind == PickupKind::PrimaryEarly ? earlyPrimaryPickups : kind == PickupKind::Secondary ? secondaryPickups
                                                                                             : latePrimaryPickups;
  GameObject* go = Instantiate(weaponPickupTemplate.get(), GroundSnap(anomaly->GetSpawnPosition(), GROUND_SNAP_HEIGHT),
                               Quaternion::identity());
  if (!go) return;
  if (WeaponPickup* pickup = go->GetComponentInChildren<WeaponPickup>(true)) {
    // With an empty list the pickup keeps the entry its template came with.
    if (!list.empty()) pickup->entry = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    pickup->spareAmmoMultiplier = ammoMultiplier;
    pickup->affectSquadmates = kind == PickupKind::PrimaryEarly || kind == PickupKind::PrimaryLate;
    const WeaponEntry* e = pickup->entry.get();
    // Slot 0 for a primary, 1 for a secondary and 4 for anything else, including a pickup without
    // an entry.
    pickup->slot = !e ? 4 : e->slot == WeaponSlot::Primary ? 0 : e->slot == WeaponSlot::Secondary ? 1 : 4;
  }
  phasePickups.emplace_back(go);
}

void SpookOpsMode::OnAltarPath(const NavPath& path) {
  if (path.error || path.path.empty()) return;
  try {
    const int n = static_cast<int>(path.path.size());
    auto [low, high] = AltarNodeRange(n);
    // A path of 20 nodes gives the range 6 to 12, so an index from 6 to 11. The clamp keeps very
    // short paths within bounds.
    const int i = std::clamp(high > low ? Random::Range(low, high) : low, 0, n - 1);
    const NavPath::Node& node = path.path[static_cast<size_t>(i)];
    // Up to five nodes earlier on the path, to give a direction of travel; for index 3 this is
    // node 0.
    const NavPath::Node& back = path.path[static_cast<size_t>(std::max(0, i - 5))];
    NavNodeRef chosen = node.node;
    Vector3 position = node.position;
    Pathfinder* pf = Pathfinder::active();
    if (pf && chosen) {
      NavWorld& world = pf->world();
      std::vector<NavNodeRef> off;
      if (NavNode* nn = world.Node(chosen))
        for (const NavConnection& c : nn->connections()) {
          const bool onPath = std::any_of(path.path.begin(), path.path.end(),
                                          [&c](const NavPath::Node& p) { return p.node == c.target; });
          // Neighbours that are not on the path themselves put the altar beside the route and not
          // on it. If there are none, the path node is used.
          if (!onPath) off.push_back(c.target);
        }
      if (!off.empty()) chosen = off[static_cast<size_t>(Random::Range(0, static_cast<int>(off.size())))];
      if (NavNode* nn = world.Node(chosen))
        position = nn->isTriangle() ? nn->RandomPointOnSurface(Random::value(), Random::value()) : nn->position();
    }
    position = GroundSnap(position, GROUND_SNAP_HEIGHT);
    Vector3 look = node.position - back.position;
    // Flattened so that the altar stands upright. If the two nodes coincide or lie straight above
    // each other nothing is left to look along, hence the identity rotation below.
    look.y = 0.0f;
    const Quaternion rotation = look.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(look.normalized())
                                                            : Quaternion::identity();
    if (!altarTemplate) return;
    GameObject* altar = Instantiate(altarTemplate.get(), position, rotation);
    if (!altar) return;
    // StartWave destroys it, so an altar can be used between its appearance and the moment the
    // player enters the field.
    destroyAtNextWave.emplace_back(altar);
    ++altarsSpawned;
  } catch (const std::exception& e) {
    // A failure here is logged and the match carries on without this altar.
    Log::Error(std::string("Unable to spawn altar:") + e.what());
  }
}

// ---------------------------------------------------------------------------------------------
// Frames

void SpookOpsMode::Update() {
  // 1
  if (gameOver && gameEndPanel && gameEndPanel->activeSelf() && Input::GetKeyDown(KeyCode::Return)) {
    // Returning at once keeps the rest of the frame from working on a level that is being
    // restarted.
    GameManager::RestartLevel();
    return;
  }
  // 2
  if (Image* b = blackout.get()) {
    if (!introFadeTimer.TrueDone()) {
      const float r = introFadeTimer.Ratio();
      // A curve without keys falls back to a linear fade: at a ratio of 0.25 the screen is still
      // 0.75 black.
      b->SetColor(Color(0.0f, 0.0f, 0.0f, introFade.length() > 0 ? introFade.Evaluate(r) : 1.0f - r));
    } else if (!gameOver) {
      b->gameObject()->SetActive(false);
    } else if (!endFadeTimer.TrueDone()) {
      // The object was switched off after the intro fade, so it has to be activated again before
      // the end fade can show.
      b->gameObject()->SetActive(true);
      b->SetColor(Color(0.0f, 0.0f, 0.0f, 0.7f * endFadeTimer.Ratio()));
    } else {
      b->SetColor(Color(0.0f, 0.0f, 0.0f, 0.7f));
    }
  }
  // 3
  if (Transform* f = forcefieldTransform.get()) {
    Material* m = forcefieldRenderer ? forcefieldRenderer->sharedMaterial().get() : nullptr;
    if (!collapseTimer.TrueDone()) {
      const float r = collapseTimer.Ratio();
      // Without a curve the field shrinks linearly: at a ratio of 0.5 it has half its radius.
      const float s = FORCEFIELD_RADIUS * (explosionCurve.length() > 0 ? explosionCurve.Evaluate(r) : 1.0f - r);
      f->SetLocalScale(Vector3(s, s, s));
      // A flash towards white that peaks halfway. At a ratio of 0.1 the blend is 0.2 * 0.7 = 0.14;
      // at 0.5 it would be 0.7 and is capped at 0.5.
      if (m) m->SetColor("_TintColor", Color::Lerp(forcefieldTint, Color::white(),
                                                    Mathf::Clamp((1.0f - std::fabs(2.0f * r - 1.0f)) * 0.7f, 0.0f, 0.5f)));
    } else if (!waveComplete) {
      // Not reached while waveComplete is set, so the field stays collapsed between the end of one
      // wave and the set-up of the next.
      f->SetLocalScale(Vector3(FORCEFIELD_RADIUS, FORCEFIELD_RADIUS, FORCEFIELD_RADIUS));
      if (m) m->SetColor("_TintColor", forcefieldTint);
    }
  }
  // 4
  Actor* player = PlayerActor();
  SpawnPoint* anomaly = anomalyPoint.get();
  if (player && anomaly) {
    const float d = Vector3::Distance(anomaly->transform()->position(), player->Position());
    // StartWave clears awaitingPlayer, so walking in and out of the field does not start a second
    // wave.
    if (d < FORCEFIELD_RADIUS && awaitingPlayer && !gameOver && !player->dead) StartWave();
    if (AudioSource* hum = damageHum.get()) {
      // Play and Stop are called on a change only; calling Play each frame would keep restarting
      // the sound.
      const bool wanted = HumWanted(d) && !player->dead;
      if (wanted && !hum->isPlaying()) hum->Play();
      else if (!wanted && hum->isPlaying()) hum->Stop();
    }
  }
}

// Finds the two skeletons nearest to the camera in one pass and moves the looping and approach
// sounds to them. It runs after the frame's Update calls, so the sounds follow the positions
// reached in this frame.
void SpookOpsMode::LateUpdate() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vector3 eye = camera->transform()->position();
  Actor* nearest = nullptr;
  Actor* second = nullptr;
  // These are squared distances, so skeletons beyond about 316 m are ignored.
  float best = 99999.0f, next = 99999.0f;
  for (const Ref<Actor>& ref : ActorManager::AliveActorsOnTeam(1)) {
    Actor* a = ref.get();
    if (!a || a->dead) continue;
    const float d = Vector3::SqrDistance(a->CenterPosition(), eye);
    if (d < best) {
      // The former nearest moves down to second before it is overwritten. Squared distances 9, 4,
      // 6 in that order end with 4 as nearest and 6 as second.
      second = nearest;
      next = best;
      nearest = a;
      best = d;
    } else if (d < next) {
      second = a;
      next = d;
    }
  }
  auto follow = [](const Ref<AudioSource>& sound, Actor* a) {
    AudioSource* s = sound.get();
    if (!s) return;
    // With no skeleton to follow the sound is switched off and does not linger at its last place.
    s->SetEnabled(a != nullptr);
    if (a) s->transform()->SetPosition(a->CenterPosition());
  };
  if (!skeletonWalkSounds.empty()) follow(skeletonWalkSounds[0], nearest);
  if (skeletonWalkSounds.size() > 1) follow(skeletonWalkSounds[1], second);
  if (SoundBank* bank = skeletonApproachSoundBank.get(); bank && nearest) {
    bank->transform()->SetPosition(nearest->CenterPosition());
    // The distance is squared: 40 means about 6.3 m. The random cooldown keeps the sounds from
    // overlapping or falling into a rhythm.
    if (best < 40.0f && approachSoundCooldown.TrueDone()) {
      bank->PlayRandom();
      approachSoundCooldown.StartLifetime(Random::Range(1.5f, 2.5f));
    }
  }
}

void SpookOpsMode::OnDestroy() { StopRaising(); }

// ---------------------------------------------------------------------------------------------
// Waves

void SpookOpsMode::RefreshWaveCounter() {
  if (Text* t = waveCounterText.get()) t->SetText(WaveCounterText(phase, waveKills, killsNeeded));
}

void SpookOpsMode::StartWave() {
  // Clears the altar of the waiting time and the pickups of earlier phases. The current phase's
  // pickup is in phasePickups and survives.
  for (const Ref<GameObject>& o : destroyAtNextWave)
    if (o) Object::Destroy(o.get());
  destroyAtNextWave.clear();
  OverlayUi::ShowOverlayText("PREPARE FOR INCOMING WAVE", 5.0f);
  awaitingPlayer = false;
  waveKills = 0;
  RefreshWaveCounter();
  // AutoDamage spares those outside the field until this timer is done.
  graceTimer.Start();
  waveRoutine = StartRoutine(WaveRoutine());
}

std::vector<Vector3> SpookOpsMode::WaveSpawnPositions() const {
  SpawnPoint* anomaly = anomalyPoint.get();
  if (!anomaly) return {};
  if (auto* cp = dynamic_cast<CapturePoint*>(anomaly); cp && !cp->EnemiesSpawnpoints.empty()) return cp->EnemiesSpawnpoints;
  // Without enemy spawn positions the skeletons rise at the anomaly's own spawn positions.
  std::vector<Vector3> own;
  for (int k = 0; k < 8; ++k) own.push_back(anomaly->GetSpawnPosition());
  return own;
}

// Waits out the grace time and the announcement, then looks every 5 seconds whether the wave needs
// more skeletons. It ends when the wave stops running or when StopRaising cancels it.
Routine SpookOpsMode::WaveRoutine() {
  co_await Wait::Seconds(GRACE_TIME);
  OverlayUi::ShowOverlayText("WAVE " + std::to_string(phase + 1), 3.5f);
  co_await Wait::Seconds(4.0f);
  SetShown(waveUi, true);
  while (WaveRunning()) {
    waveSkeletons.erase(std::remove_if(waveSkeletons.begin(), waveSkeletons.end(), [](const Ref<Actor>& a) { return !a; }),
                        waveSkeletons.end());
    // Skeletons still rising are included, because they join the list as soon as RaiseSkeleton
    // returns them; otherwise they would be ordered twice.
    const int count = static_cast<int>(waveSkeletons.size());
    // Refills in batches: with a live target of 10, 10 / 3 is 3, so nothing happens until 2 or
    // fewer are left, and then the number goes back up to 10.
    if (count < liveTarget / 3) {
      const std::vector<Vector3> positions = WaveSpawnPositions();
      for (int k = 0; k < liveTarget - count && !positions.empty(); ++k) {
        Actor* a = RaiseSkeleton(positions[static_cast<size_t>(Random::Range(0, static_cast<int>(positions.size())))]);
        // The pool is empty. The next round tries again, by which time ActorDied may have returned
        // some of the dead.
        if (!a) break;
        waveSkeletons.emplace_back(a);
      }
    }
    co_await Wait::Seconds(5.0f);
  }
}

// Takes the skeleton that has waited longest in the pool and starts its rise. The returned actor
// is not spawned yet; null means the pool is empty.
Actor* SpookOpsMode::RaiseSkeleton(const Vector3& position) {
  skeletonPool.erase(std::remove_if(skeletonPool.begin(), skeletonPool.end(), [](const Ref<Actor>& a) { return !a; }),
                     skeletonPool.end());
  if (skeletonPool.empty()) return nullptr;
  Ref<Actor> actor = skeletonPool.front();
  skeletonPool.erase(skeletonPool.begin());
  // Out of the pool but not yet alive: this list lets StopRaising give the actor back if the rise
  // is cut short.
  raisingSkeletons.push_back(actor);
  StartRoutine(RaiseRoutine(actor, GroundSnap(position, GROUND_SNAP_HEIGHT)));
  return actor.get();
}

// The parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the first wait.
Routine SpookOpsMode::RaiseRoutine(Ref<Actor> actor, Vector3 position) {
  // Spreads a batch over a second so that the coffins do not appear all at once.
  co_await Wait::Seconds(Random::Range(0.0f, 1.0f));
  Ref<GameObject> coffin;
  if (spawnCoffinTemplate) {
    coffin = Instantiate(spawnCoffinTemplate.get(), position, Quaternion::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f));
    coffins.push_back(coffin);
  }
  co_await Wait::Seconds(COFFIN_RISE_TIME);
  // Read after the waits, since the actor or the anomaly may have gone while the coffin was
  // rising.
  SpawnPoint* anomaly = anomalyPoint.get();
  // From here the skeleton is a fighter and returns to the pool through ActorDied, so StopRaising
  // must no longer do it.
  Remove(raisingSkeletons, actor.get());
  if (Actor* a = actor.get(); a && anomaly) {
    OrderPtr order = std::make_shared<Order>(Order::OrderType::Attack, anomaly, anomaly, true);
    a->SpawnAt(position, Quaternion::identity(), GetLoadout(a));
    if (a->controller) Squad::Create({a->controller.get()}, anomaly, order, nullptr, 0.0f);
    a->SetHealth(SKELETON_HEALTH);
  }
  co_await Wait::Seconds(COFFIN_LINGER_TIME);
  if (coffin) Object::Destroy(coffin.get());
  Remove(coffins, coffin.get());
}

size_t SpookOpsMode::LiveCoffinCount() const {
  return static_cast<size_t>(std::count_if(coffins.begin(), coffins.end(), [](const Ref<GameObject>& c) {
    // A destroyed coffin can still be referenced until the engine removes it, so pending ones are
    // not counted.
    return c && !c->IsPendingDestroy();
  }));
}

void SpookOpsMode::StopRaising() {
  // The routines are stopped first, then the work they would have finished is done here: coffins
  // removed and half-risen skeletons returned to the pool.
  StopAllRoutines();
  waveRoutine = {};
  // The raise routines end here: their coffins go with them.
  for (const Ref<GameObject>& c : coffins)
    if (c) Object::Destroy(c.get());
  coffins.clear();
  for (const Ref<Actor>& a : raisingSkeletons)
    if (a) skeletonPool.push_back(a);
  raisingSkeletons.clear();
}

// Raises a group near the given position, outside the wave's own refills: these skeletons do not
// join waveSkeletons, yet ActorDied counts their deaths as wave kills while a wave runs.
void SpookOpsMode::SpawnAmbush(const Vector3& position) {
  std::vector<Vector3> positions;
  Pathfinder* pf = Pathfinder::active();
  NavNearest nearest;
  if (pf && PathfindingManager::infantryGraphMask != 0) {
    NavNearestConstraint c;
    c.graphMask = PathfindingManager::infantryGraphMask;
    c.maxDistance = 99999.0f;
    nearest = pf->world().GetNearest(position, c);
  }
  if (nearest) {
    NavWorld& world = pf->world();
    // The nearest node comes first, followed by its direct neighbours, so the list is never empty.
    std::vector<NavNodeRef> nodes{nearest.node};
    if (NavNode* n = world.Node(nearest.node))
      for (const NavConnection& c : n->connections()) nodes.push_back(c.target);
    for (int k = 0; k < AMBUSH_SIZE; ++k) {
      // Wraps round when there are fewer nodes than skeletons: with 3 nodes the order is 0, 1, 2,
      // 0 and so on.
      NavNode* n = world.Node(nodes[static_cast<size_t>(k) % nodes.size()]);
      if (!n) continue;
      positions.push_back(n->isTriangle() ? n->RandomPointOnSurface(Random::value(), Random::value()) : n->position());
    }
  } else {
    // Without navigation nearby the skeletons rise at random angles on a circle around the
    // position; RaiseSkeleton snaps them to the ground.
    for (int k = 0; k < AMBUSH_SIZE; ++k) {
      const float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
      positions.push_back(position + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * AMBUSH_FALLBACK_RADIUS);
    }
  }
  for (const Vector3& p : positions) RaiseSkeleton(p);
}

// Takes 1 health per tick from team 0 members outside the forcefield, which keeps the fight near
// the anomaly.
void SpookOpsMode::AutoDamage() {
  if (!WaveRunning() || !graceTimer.TrueDone() || !anomalyPoint) return;
  const Vector3 anomaly = anomalyPoint->transform()->position();
  Actor* player = PlayerActor();
  // Taken before the loop, because the damage may kill and so change who is alive.
  const std::vector<Ref<Actor>> alive = ActorManager::AliveActorsOnTeam(0);
  for (const Ref<Actor>& ref : alive) {
    Actor* a = ref.get();
    // Standing exactly on the radius counts as outside, matching the strict comparison that starts
    // the wave in Update.
    if (!a || a->dead || Vector3::Distance(a->Position(), anomaly) < FORCEFIELD_RADIUS) continue;
    const Vector3 facing = a->controller ? a->controller->FacingDirection() : Vector3(0.0f, 0.0f, 1.0f);
    HurtScripted(a, 1.0f, 0.0f, facing, Vector3(0.0f, 1.0f, 0.0f));
    if (a == player) Shake(2.0f, 1);
  }
}

void SpookOpsMode::ActorDied(Actor* actor, const Vector3& position, bool silent) {
  GameModeBase::ActorDied(actor, position, silent);
  // Deaths after the end change nothing, so the end sequence cannot be started twice from here.
  if (gameOver || silent || !actor) return;
  if (actor->team == 1) {
    Remove(waveSkeletons, actor);
    // Makes the skeleton available for another rise. The check keeps one actor from being in the
    // pool twice and raised twice at once.
    if (!Contains(skeletonPool, actor)) skeletonPool.emplace_back(actor);
    ++skeletonsPurged;
    // Kills outside a running wave, such as those of the explosion, add to the total on the end
    // screen but not to the wave.
    if (WaveRunning()) {
      ++waveKills;
      if (waveKills < killsNeeded) RefreshWaveCounter();
      else CompleteWave();
    }
  } else {
    ++favors;
  }
  // The one actor not run by the AI is the player, whose death loses the match at any phase.
  if (!actor->aiControlled) {
    won = false;
    StartEndSequence();
  }
}

void SpookOpsMode::CompleteWave() {
  SetShown(waveUi, false);
  waveComplete = true;
  collapseTimer.Start();
  if (AudioSource* s = explosionAudio.get()) s->Play();
  // Stops the refills before the explosion, so that no skeleton rises after it.
  StopRaising();
  Invoke("Explode", 1.5f);
  Invoke("WaveCompleteMessage", 3.0f);
  // Phases 0 to 5 have a successor. After phase 6 WaveCompleteMessage ends the match instead.
  if (phase <= 5) Invoke("PrepareNextPhase", 5.0f);
  // This must come before the next wave raises anyone, as it kills and clears the whole list. The
  // next wave can start at 5 s and first raises after GRACE_TIME plus 4 s, so GRACE_TIME has to
  // stay above 1 s.
  Invoke("CleanupWaveActorsList", 10.0f);
}

void SpookOpsMode::Explode() {
  // Falls back from the forcefield to the anomaly and then to the world origin.
  const Vector3 centre = forcefieldTransform ? forcefieldTransform->position()
                                             : anomalyPoint ? anomalyPoint->transform()->position() : Vector3();
  const std::vector<Ref<Actor>> alive = ActorManager::AliveActorsOnTeam(1);
  for (const Ref<Actor>& ref : alive) {
    Actor* a = ref.get();
    if (!a) continue;
    const Vector3 dir = (a->Position() - centre).normalized();
    // Pushes outward and up in equal parts: a skeleton due east along x gets the force (100, 100,
    // 0).
    HurtScripted(a, EXPLOSION_HEALTH_DAMAGE, EXPLOSION_BALANCE_DAMAGE, dir, (dir + Vector3(0.0f, 1.0f, 0.0f)) * 100.0f);
  }
  SetShown(orbObject, false);
  Shake(15.0f, 5);
}

void SpookOpsMode::WaveCompleteMessage() {
  if (phase < 6) {
    // PrepareNextPhase raises the phase 2 seconds after this message, so the number is still that
    // of the wave just finished.
    OverlayUi::ShowOverlayText("WAVE " + std::to_string(phase + 1) + " COMPLETED", 3.5f);
  } else {
    won = true;
    StartEndSequence();
  }
}

void SpookOpsMode::CleanupWaveActorsList() {
  // A copy, because each death calls ActorDied, which removes the actor from waveSkeletons and
  // would upset a loop over that list itself.
  const std::vector<Ref<Actor>> list = waveSkeletons;
  for (const Ref<Actor>& a : list)
    HurtScripted(a.get(), CLEANUP_DAMAGE, 0.0f, Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
  waveSkeletons.clear();
}

void SpookOpsMode::StartEndSequence() {
  // Set before anything else so that Update starts no new wave and ActorDied ignores later deaths.
  // The fade, the panel and its text then follow at 2, 4 and 5.5 seconds.
  gameOver = true;
  StopRaising();
  Invoke("FadeOut", 2.0f);
  Invoke("ShowEndScreen", 4.0f);
  Invoke("ShowEndText", 5.5f);
}

void SpookOpsMode::FadeOut() { endFadeTimer.Start(); }

void SpookOpsMode::ShowEndScreen() {
  if (gameEndPanel) gameEndPanel->SetActive(true);
  // The text is filled in below while hidden; ShowEndText reveals it 1.5 seconds later with a
  // second sound and a stronger shake.
  if (Text* t = gameEndText.get()) t->gameObject()->SetActive(false);
  if (Text* t = gameEndTitle.get()) t->SetText(EndScreenTitle(won));
  // After a win the phase is still 6, the index of the last wave, while the end screen prints it
  // as the number of waves cleared.
  if (won) phase = 7;
  if (Text* t = gameEndText.get()) t->SetText(EndScreenText(difficulty, phase, skeletonsPurged, SkeletonAltar::used, altarsSpawned));
  Shake(3.0f, 2);
  if (AudioSource* s = gameEndPanel ? gameEndPanel->GetComponent<AudioSource>() : nullptr) s->Play();
}

void SpookOpsMode::ShowEndText() {
  if (AudioSource* s = gameEndPanel ? gameEndPanel->GetComponent<AudioSource>() : nullptr) s->Play();
  if (Text* t = gameEndText.get()) t->gameObject()->SetActive(true);
  Shake(4.0f, 3);
}

// Does nothing when there is no first-person rig to shake.
void SpookOpsMode::Shake(float magnitude, int kicks) {
  if (PlayerFpParent* p = PlayerFpParent::instance.get()) p->ApplyScreenshake(magnitude, kicks);
}

}  // namespace fp
