/*
 * Runs a raid in which a small attacking squad must finish objectives drawn at random over the
 * map's spawn points. StartGame fixes map size, teams and settings, then places scenarios, picks
 * the landing spot and starts the patrol route search, in that order because each step reads what
 * the earlier ones stored. Accepting a loadout starts the intro, which spawns the squad and hands
 * over control. From then on Update drives scenarios, patrols, helicopter, stealth and the C4
 * prompt, while finished objectives lead to victory or exfiltration and the player's death to
 * defeat. Static functions hold the numeric rules and take plain values.
 */
#include "missions/raid/raid_mode.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/order_manager.h"
#include "ai/pathfinding_manager.h"
#include "ai/squad.h"
#include "core/extensions.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/nav/nav_world.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/ui/text.h"
#include "frontend/effect_ui.h"
#include "missions/raid/assassinate_scenario.h"
#include "missions/raid/clear_scenario.h"
#include "missions/raid/destroy_scenario.h"
#include "missions/raid/exfil_helicopter.h"
#include "missions/raid/raid_dialog.h"
#include "missions/raid/raid_patrol.h"
#include "missions/raid/raid_patrol_generator.h"
#include "missions/raid/raid_scenario.h"
#include "missions/raid/sabotage_scenario.h"
#include "modes/capture_point.h"
#include "modes/objective_entry.h"
#include "modes/objective_ui.h"
#include "modes/scoreboard_ui.h"
#include "modes/spawn_point.h"
#include "modes/vehicle_spawner.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "vehicles/vehicle.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/timed_detonation.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "world/water_level.h"

namespace fp {

namespace {

const Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);

// Returns null while there is no player controller or it has no actor, so callers have to test the
// result.
Actor* PlayerActor() {
  FpsActorController* p = FpsActorController::instance.get();
  return p ? p->actor.get() : nullptr;
}

float GroundDistance(const Vector3& a, const Vector3& b) { return Extensions::ToGround(a - b).magnitude(); }

}  // namespace

namespace {

// Serves log lines only. The plain base name is the answer for a null pointer too, since
// dynamic_cast of null yields null.
const char* ScenarioName(const SpecOpsScenario* s) {
  if (dynamic_cast<const DestroyScenario*>(s)) return "DestroyScenario";
  if (dynamic_cast<const AssassinateScenario*>(s)) return "AssassinateScenario";
  if (dynamic_cast<const ClearScenario*>(s)) return "ClearScenario";
  if (dynamic_cast<const SabotageScenario*>(s)) return "SabotageScenario";
  return "SpecOpsScenario";
}

// A spawner without a prefab does not count, whatever its type says, because it has nothing to put
// on the map.
bool HasHighValueSpawner(const SpawnPoint* sp) {
  using T = VehicleSpawner::VehicleSpawnType;
  for (const Ref<VehicleSpawner>& vs : sp->vehicleSpawners) {
    const VehicleSpawner* s = vs.get();
    if (!s || !s->GetPrefab()) continue;
    const T t = s->typeToSpawn;
    if (t == T::Tank || t == T::AttackHelicopter || t == T::AttackBoat || t == T::BomberPlane ||
        t == T::TransportHelicopter || t == T::Apc)
      return true;
  }
  return false;
}

bool HasVehicleTemplate(const SpawnPoint* sp) {
  for (const Ref<VehicleSpawner>& vs : sp->vehicleSpawners)
    if (vs && vs->GetPrefab()) return true;
  return false;
}

// The list must not be empty: callers check that first, since an index is drawn from 0 up to but
// not including the size. The element is moved out before the erase, so this also works for
// unique_ptr, and the rest keep their order.
template <class T>
T TakeRandom(std::vector<T>& list) {
  const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())));
  T out = std::move(list[i]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  return out;
}

}  // namespace

// ---- Decisions ----

bool SpecOpsMode::IsSmallMapFromDistances(std::vector<float> distances) {
  // A median needs at least one value. StartGame catches this and treats the map as large.
  if (distances.empty()) throw std::runtime_error("no spawn point has a neighbour");
  std::sort(distances.begin(), distances.end());
  // With an even count this is the upper of the two middle values: for 100, 200, 300 and 400 the
  // index is 2, so 300 is compared with the limit.
  return distances[distances.size() / 2] < SMALL_MAP_MEDIAN;
}

// Walks outgoing links, so two points that list each other add their distance twice and weigh more
// in the median. Without a registry the result is empty, which makes the small-map test throw.
std::vector<float> SpecOpsMode::NeighbourDistances() {
  std::vector<float> out;
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return out;
  for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
    const SpawnPoint* sp = ref.get();
    if (!sp) continue;
    for (const Ref<SpawnPoint>& n : sp->outgoingNeighbors)
      if (n) out.push_back(GroundDistance(sp->transform()->position(), n->transform()->position()));
  }
  return out;
}

// The first of the pair attacks and the second defends. Teams are 0 and 1, so 1 - playerTeam is
// the opponent; a spectator watches team 0 attack.
std::pair<int, int> SpecOpsMode::ChooseTeams(bool spectating, int playerTeam) {
  if (spectating) return {0, 1};
  return {playerTeam, 1 - playerTeam};
}

// The clamp keeps the index valid for any team value. One is added to the setting, so a stored 3
// gives a squad of 4, and that total includes the player when one takes part.
int SpecOpsMode::AttackerCount(const GameModeParameters& p, int attackingTeam) {
  return p.conquestBattalions[static_cast<size_t>(std::clamp(attackingTeam, 0, 1))] + 1;
}

// Here d is the difficulty and L the game length. With L = 0 there is still one infantry patrol
// per route, but no cars, boats, patrol objectives or exfiltration. The random draws come from the
// passed generator in a fixed order, so moving a line changes what a given seed produces.
SpecOpsMode::Settings SpecOpsMode::ComputeSettings(int d, int L, bool small, bool anyLandingZone, RandomGenerator& random) {
  Settings s;
  s.infantryPatrolsPerRoute = std::max(1, L);
  s.allowCarPatrols = L > 0;
  s.allowBoatPatrols = d > 0 && L > 1;
  // The chance is drawn only when the difficulty test passes, because && stops early. On a small
  // map with d = 1 nothing is drawn here, while a larger map draws once.
  if (small) s.patrolUseApc = d >= 2 && random.value() < 0.7f;
  else s.patrolUseApc = d >= 1 && random.value() < 0.5f;
  // From difficulty 2 up the APC is certain and overrides the draw above, which has still used up
  // one random number. Attack boats are possible only in this branch.
  if (d > 1) {
    s.patrolUseApc = true;
    s.patrolUseAttackBoat = random.value() < 0.7f;
  } else {
    s.patrolUseAttackBoat = false;
  }
  // Makes L - 1 entries, none when L is 0 or 1. With L = 3 there are two, drawn independently, so
  // both may be the same type. SpawnPatrolNextFrame uses them up as matching patrols appear.
  for (int i = 0; i < L - 1; ++i) s.patrolObjectiveTypes.push_back(static_cast<PathfindingBox::Type>(random.Range(0, 3)));
  s.exfiltrationEnabled = L >= 1 && anyLandingZone;
  return s;
}

// The order of the tests is the rule. Without a helicopter there is nothing to leave by, so it is
// always victory. A squad that is not at full count must exfiltrate even on a small map; a full
// squad on a small map wins even with alerted enemies; only on larger maps does an alert force the
// exfiltration.
SpecOpsMode::EndDecision SpecOpsMode::DecideEnd(bool hasHelicopter, int squadMemberCount, int count, bool small,
                                                bool anyEnemySquadAlert) {
  if (!hasHelicopter) return EndDecision::Victory;
  if (squadMemberCount != count) return EndDecision::Exfiltration;
  if (small) return EndDecision::Victory;
  if (anyEnemySquadAlert) return EndDecision::Exfiltration;
  return EndDecision::Victory;
}

// Rises from 0 at 50 to 1 at 100, stays at 1 up to 300, then falls slowly to 0 at 3000. At 1650
// the second term is 1350 / 2700 = 0.5, so the score is 0.5. Zones right beside the player
// therefore score as badly as very remote ones.
float SpecOpsMode::ExfilZoneScore(float x) {
  return Mathf::Clamp01((x - 50.0f) / 50.0f) - Mathf::Clamp01((x - 300.0f) / 2700.0f);
}

float SpecOpsMode::DetectionDistance(bool night, bool patrol) {
  const float d = night ? DETECTION_DISTANCE_NIGHT : DETECTION_DISTANCE_DAY;
  return patrol ? d * DETECTION_DISTANCE_PATROL_MULTIPLIER : d;
}

float SpecOpsMode::DetectionRate(bool night, bool patrol) {
  const float r = night ? DETECTION_RATE_NIGHT : DETECTION_RATE_DAY;
  return patrol ? r * DETECTION_RATE_PATROL_MULTIPLIER : r;
}

// Every condition must hold in the same frame. UpdateC4Prompt relies on this: a true result
// implies an active first-person camera and a vehicle under the aim.
bool SpecOpsMode::C4PromptHolds(const C4PromptState& s) {
  return s.c4Ready && s.firstPersonCamera && s.playerAlive && !s.seated && !s.fallenOver && s.aimHitsVehicle &&
         s.vehicleLocked && !s.vehicleDead;
}

// Returns indices into the given list, which the caller uses on activePatrols, so positions must
// not shift. A negative distance marks a patrol that cannot answer and is passed over rather than
// removed.
std::vector<size_t> SpecOpsMode::ChooseFlarePatrols(const std::vector<float>& distances) {
  std::vector<size_t> out;
  // The list size stands for "none found yet", so the first usable entry always becomes the
  // nearest. Later ties do not replace it.
  size_t nearest = distances.size();
  for (size_t i = 0; i < distances.size(); ++i) {
    if (distances[i] < 0.0f) continue;
    if (distances[i] <= FLARE_PATROL_RANGE) out.push_back(i);
    if (nearest == distances.size() || distances[i] < distances[nearest]) nearest = i;
  }
  // The nearest patrol has its own range limit, so one beyond FLARE_PATROL_RANGE can still be
  // called. The search in out keeps a patrol that is already listed from being called twice.
  if (nearest < distances.size() && distances[nearest] <= FLARE_NEAREST_PATROL_RANGE &&
      std::find(out.begin(), out.end(), nearest) == out.end())
    out.push_back(nearest);
  return out;
}

SpawnPoint* SpecOpsMode::PickExfilZone(const std::vector<SpawnPoint*>& points, const Vector3& playerPosition) {
  // One spawn point per distinct zone position (the first found), scored by its ground distance.
  std::vector<std::pair<SpawnPoint*, Vector3>> zones;
  for (SpawnPoint* sp : points) {
    // GetLandingZone is asked only after this test, and the points that pass are the only ones a
    // helicopter can be sent to.
    if (!sp || !sp->HasAnyLandingZone()) continue;
    const Vector3 zone = sp->GetLandingZone();
    if (std::none_of(zones.begin(), zones.end(), [&](const auto& z) { return (z.second - zone).sqrMagnitude() < 1e-6f; }))
      zones.emplace_back(sp, zone);
  }
  // The highest score goes first. The sort is stable, so among equal scores, such as all zones
  // between 100 and 300 away, the one found first wins.
  std::stable_sort(zones.begin(), zones.end(), [&](const auto& a, const auto& b) {
    return ExfilZoneScore(GroundDistance(a.second, playerPosition)) > ExfilZoneScore(GroundDistance(b.second, playerPosition));
  });
  return zones.empty() ? nullptr : zones.front().first;
}

// ---- The mode ----

SpecOpsMode::~SpecOpsMode() = default;

// Sets the cooldown lengths and neutral defaults. StartGame later overwrites attackerCount and the
// settings with values from the match parameters.
void SpecOpsMode::Awake() {
  GameModeBase::Awake();
  c4Cooldown = TimedAction(C4_COOLDOWN);
  introTimer = TimedAction(INTRO_TIME);
  flareCooldown = TimedAction(FLARE_COOLDOWN);
  attackerCount = 4;
  settings.patrolObjectiveTypes.clear();
}

// Makes AI soldiers for either side, as CreateAttackerActors calls it with the attacking team. A
// set createDefender hook replaces the registry, and the result is null when neither is there.
Actor* SpecOpsMode::CreateDefender(int team) {
  if (createDefender) return createDefender(team);
  ActorManager* registry = ActorManager::instance.get();
  return registry ? registry->CreateAIActor(team) : nullptr;
}

void SpecOpsMode::StartGame() {
  // 1. The small-map test.
  try {
    isSmallMap = IsSmallMapFromDistances(NeighbourDistances());
  } catch (const std::exception& e) {
    Log::Error(std::string("Special operations: the small-map test failed: ") + e.what());
    // A map without linked spawn points is not fatal: it is played by the rules for large maps.
    isSmallMap = false;
  }
  // 2. Teams.
  const auto [attackers, defenders] = ChooseTeams(GameManager::IsSpectating(), GameManager::PlayerTeam());
  attackingTeam = attackers;
  defendingTeam = defenders;
  // 3. Settings.
  GameModeParameters defaults;
  const GameModeParameters* p = GameManager::GameParameters();
  // The local defaults stand in when no match parameters exist, so the steps below can read p
  // without a test.
  if (!p) p = &defaults;
  bool anyLandingZone = false;
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (sp && sp->HasAnyLandingZone()) anyLandingZone = true;
  difficulty = Options::GetDropdown(OptionDropdown::Id::Difficulty);
  // Needs isSmallMap from step 1 and the landing zone scan just above. Exfiltration stays off if
  // no spawn point has a zone.
  settings = ComputeSettings(difficulty, p->gameLength, isSmallMap, anyLandingZone, Random::Shared());
  attackerCount = AttackerCount(*p, attackingTeam);
  // 4. The helicopter when exfiltration is on.
  hasHelicopter = settings.exfiltrationEnabled;
  if (hasHelicopter) exfilHelicopter = std::make_unique<ExfilHelicopter>(this);
  // 5. The screen goes black at once.
  EffectUi::FadeOut(EffectUi::FadeType::FullScreen, 0.0f, BLACK);
  // 7. The base start.
  GameModeBase::StartGame();
  // 8. The C4 prompt.
  if (Text* t = plantC4Text.get()) {
    std::string format = t->text();
    auto put = [&format](const std::string& key, const std::string& value) {
      // The search resumes behind the inserted text, so a value that itself contains the key
      // cannot make the loop run forever.
      for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + value.size()))
        format.replace(at, key.size(), value);
    };
    put("{0}", KeelInput::GetInput(KeelInput::KeyBinds::Use).PositiveLabel());
    put("{1}", std::to_string(static_cast<int>(SABOTAGE_VEHICLE_C4_TIMER)));
    t->SetText(format);
    t->gameObject()->SetActive(false);
  }
  // 9. The radio and no ordinary respawn.
  dialog = std::make_unique<SpecOpsDialog>(this);
  // The squad is spawned by SpawnAttackerSquad instead, at the insertion point and only after the
  // intro.
  allowDefaultRespawn = false;
  // 10. Spawn points.
  PrepareSpawnPoints();
  // 11. and 12. Scenarios and the insertion point, then the squad.
  SetInsertionPoint(ChooseInsertionPoint(DrawScenarios()));
  // Needs attackerCount and attackingTeam. The actors are only created and listed here;
  // SpawnAttackerSquad gives them loadouts and places them.
  CreateAttackerActors();
  if (!attackersHaveDefaultSkin && dialog) dialog->UseCustomSkinPortraits();
  // 14. The patrol routes.
  patrolGenerator = std::make_unique<SpecOpsPatrolGenerator>(this);
  // A set hook takes over the route search entirely. Otherwise slopes are tagged before the
  // searches start, and Update collects the finished results.
  if (startPatrolGenerator) {
    startPatrolGenerator(*patrolGenerator);
  } else {
    if (PathfindingManager* nav = PathfindingManager::instance.get())
      if (NavWorld* world = nav->world()) patrolGenerator->TagSlopes(*world);
    patrolGenerator->StartSearches();
  }
  // 13. The scoreboard key shows the objective list.
  ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::Objective;
  // 15. The screen comes back.
  StartRoutine(FadeInAfterSetUp());
}

// Runs as a routine, so the black screen from StartGame stays up for half a second after set-up is
// done.
Routine SpecOpsMode::FadeInAfterSetUp() {
  co_await Wait::Seconds(0.5f);
  EffectUi::FadeIn(EffectUi::FadeType::FullScreen, 0.2f, BLACK);
}

// Hands every point to the defenders as a ghost with capturing off. It must run before the
// scenarios are drawn, because TryInitializeScenario lifts the ghost state again from the points
// it uses; the other way round would hide them.
void SpecOpsMode::PrepareSpawnPoints() {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
    SpawnPoint* sp = ref.get();
    if (!sp) continue;
    sp->owner = defendingTeam;
    sp->SetGhost(true);
    if (auto* cp = dynamic_cast<CapturePoint*>(sp)) cp->canCapture = false;
    for (const Ref<VehicleSpawner>& vs : sp->vehicleSpawners) {
      VehicleSpawner* spawner = vs.get();
      if (!spawner) continue;
      spawner->respawnType = VehicleSpawner::RespawnType::Never;
      if (spawner->typeToSpawn == VehicleSpawner::VehicleSpawnType::JeepMachineGun)
        spawner->typeToSpawn = VehicleSpawner::VehicleSpawnType::Jeep;
      // Read after the swap above, so a former machine gun jeep counts as a plain Jeep and stays
      // enabled. Spawners of other types than these three are switched off.
      const auto t = spawner->typeToSpawn;
      const bool transport = t == VehicleSpawner::VehicleSpawnType::Jeep || t == VehicleSpawner::VehicleSpawnType::Quad ||
                             t == VehicleSpawner::VehicleSpawnType::Rhib;
      spawner->SetEnabled(transport);
    }
  }
}

// Takes ownership of the scenario. It enters the shared lists only after Initialize has returned,
// so a failed one leaves no trace there and is destroyed on return; the caller must not use it
// afterwards. The point stays a ghost if Initialize throws.
bool SpecOpsMode::TryInitializeScenario(std::unique_ptr<SpecOpsScenario> scenario, SpawnPoint* point) {
  try {
    Log::Info("Initializing " + std::string(ScenarioName(scenario.get())) + " at " + point->shortName);
    scenario->Initialize(this, point);
    point->SetGhost(false);
  } catch (const std::exception& e) {
    Log::Error(std::string("Special operations: a scenario failed to start: ") + e.what());
    // Its soldiers leave the level with it, so no soldier stands there that no objective counts:
    // they die silently and are put away (the registry keeps every actor for the whole match,
    // and nothing respawns the dead in this mode).
    for (const Ref<Actor>& ref : scenario->actors) {
      Actor* a = ref.get();
      if (!a) continue;
      // Killing comes before deactivating, and soldiers who are already dead are only put away.
      if (!a->dead) a->KillSilently();
      a->gameObject()->SetActive(false);
    }
    // Initialize may have thrown at any stage, so the squad and the objective entry may or may not
    // exist, and each is tested by itself.
    if (Squad* s = scenario->squad.get()) Object::Destroy(s->gameObject());
    if (ObjectiveEntry* entry = scenario->objective.get()) Object::Destroy(entry->gameObject());
    return false;
  }
  // The raw pointer is taken before the move. ownedScenarios keeps the object alive, and the other
  // lists and the map only point to it.
  SpecOpsScenario* kept = scenario.get();
  ownedScenarios.push_back(std::move(scenario));
  activeScenarios.push_back(kept);
  activeObjectives.push_back(kept);
  scenarioAtSpawn[point] = kept;
  return true;
}

// ---- Scenario draw, insertion point and intro ----

const SpecOpsMode::ClearanceBox SpecOpsMode::CLEARANCE_BOXES[5] = {
    {Vector3(0.0f, 6.0f, 15.0f), Vector3(2.0f, 2.0f, 10.0f)}, {Vector3(0.0f, 4.5f, 2.0f), Vector3(3.0f, 2.0f, 3.0f)},
    {Vector3(0.0f, 6.0f, 6.0f), Vector3(8.0f, 1.0f, 4.0f)},   {Vector3(0.0f, 3.5f, -2.0f), Vector3(2.0f, 2.0f, 3.0f)},
    {Vector3(-2.0f, 4.0f, -4.0f), Vector3(2.0f, 2.0f, 2.0f)},
};

// One objective more than the game length, limited by the points there are. A small map keeps one
// point back for the landing: length 2 with 3 points gives min(3, 2) = 2. A result of zero or less
// means no draw at all.
int SpecOpsMode::DrawCount(int gameLength, int spawnPointCount, bool smallMap) {
  return std::min(gameLength + 1, spawnPointCount - (smallMap ? 1 : 0));
}

// Swings to alternate sides with growing steps: 0, +1, -2, +3, -4 times CLEARANCE_STEP_DEGREES.
// Headings near the wanted direction are thus tried first.
float SpecOpsMode::ClearanceYawStep(int i) {
  const float turn = CLEARANCE_STEP_DEGREES * static_cast<float>(i);
  return i % 2 == 1 ? turn : -turn;
}

// Same shape as ExfilZoneScore with a different rise: 0 up to 100, full from 200 to 300, and back
// to 0 at 3000. It keeps the landing out of earshot of the objectives without a needlessly long
// walk.
float SpecOpsMode::InsertionScore(float h) {
  return Mathf::Clamp01((h - 100.0f) / 100.0f) - Mathf::Clamp01((h - 300.0f) / 2700.0f);
}

// Returns -1 for an empty list. On equal scores the earlier candidate stays.
int SpecOpsMode::BestInsertionIndex(const std::vector<float>& scores) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(scores.size()); ++i)
    if (best < 0 || scores[static_cast<size_t>(i)] > scores[static_cast<size_t>(best)]) best = i;
  return best;
}

std::string SpecOpsMode::AttackerName(int team, int index) {
  return (team == 0 ? "TALON-" : "VORN-") + std::to_string(index + 1);
}

// Places the scenarios and returns the points left free, from which the insertion point is chosen.
// There is one candidate of each kind and each pass takes one out, so no kind appears twice and
// the loop ends after at most four passes.
std::vector<SpawnPoint*> SpecOpsMode::DrawScenarios() {
  std::vector<std::unique_ptr<SpecOpsScenario>> candidates;
  candidates.push_back(std::make_unique<DestroyScenario>());
  candidates.push_back(std::make_unique<AssassinateScenario>());
  candidates.push_back(std::make_unique<ClearScenario>());
  candidates.push_back(std::make_unique<SabotageScenario>());
  activeScenarios.clear();
  activePatrols.clear();
  activeObjectives.clear();
  scenarioAtSpawn.clear();
  std::vector<SpawnPoint*> freePoints;
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (sp) freePoints.push_back(sp.get());
  const GameModeParameters* p = GameManager::GameParameters();
  // Without match parameters a length of 1 is assumed, which asks for two scenarios.
  int wanted = DrawCount(p ? p->gameLength : 1, static_cast<int>(freePoints.size()), isSmallMap);
  std::vector<SpawnPoint*> vehiclePoints, highValue;
  for (SpawnPoint* sp : freePoints)
    if (HasVehicleTemplate(sp)) {
      vehiclePoints.push_back(sp);
      if (HasHighValueSpawner(sp)) highValue.push_back(sp);
    }
  // Points with a high value vehicle push out the others: if there is at least one, the vehicle
  // target is drawn only from those.
  if (!highValue.empty()) vehiclePoints = highValue;
  int drawn = 0;
  std::vector<std::unique_ptr<SpecOpsScenario>> aside;
  while (drawn < wanted && !candidates.empty() && !freePoints.empty()) {
    std::unique_ptr<SpecOpsScenario> s = TakeRandom(candidates);
    // DestroyScenario alone needs a point with a vehicle. The others wait in aside until the loop
    // ends, so they cannot take that point first.
    if (!dynamic_cast<DestroyScenario*>(s.get())) {
      aside.push_back(std::move(s));
      ++drawn;
      continue;
    }
    // The vehicle target is placed at once; without a vehicle point the draw is replaced.
    if (vehiclePoints.empty()) {
      // Raising both counters leaves the number of remaining draws unchanged: with wanted 3 and
      // drawn 1, two draws are left, and after 4 and 2 there are still two.
      ++wanted;
      ++drawn;
      continue;
    }
    SpawnPoint* point = TakeRandom(vehiclePoints);
    // The point leaves the free list before the attempt, so neither a later scenario nor the
    // landing uses it, even if the start fails.
    freePoints.erase(std::remove(freePoints.begin(), freePoints.end(), point), freePoints.end());
    // The name is copied now because the scenario is moved away and, on failure, is already
    // destroyed when the warning is written.
    const std::string name = ScenarioName(s.get());
    if (TryInitializeScenario(std::move(s), point)) {
      ++drawn;
    } else {
      Log::Warning("Failed to initialize scenario " + name + ", replace it with a new scenario");
      ++wanted;
      ++drawn;
    }
  }
  for (std::unique_ptr<SpecOpsScenario>& s : aside) {
    if (freePoints.empty()) break;
    // These scenarios accept any free point. A failure is logged inside the call and no
    // replacement is drawn.
    TryInitializeScenario(std::move(s), TakeRandom(freePoints));
  }
  // Sorted once here, after all scenarios have had the chance to add their entries.
  ObjectiveUi::SortEntries();
  return freePoints;
}

// On a large map it gathers candidates, pushes them away from spawn points, drops the unusable
// ones and takes the best score. Small maps, and large ones where no candidate is left, use a
// random free point. It reads scenarioAtSpawn and activeScenarios, so DrawScenarios has to run
// first.
Vector3 SpecOpsMode::ChooseInsertionPoint(const std::vector<SpawnPoint*>& freePoints) {
  auto smallMapRule = [&]() {
    if (!freePoints.empty()) return freePoints[static_cast<size_t>(Random::Range(0, static_cast<int>(freePoints.size())))]->GetSpawnPosition();
    // Every point holds a scenario: the squad lands at one of them.
    ActorManager* registry = ActorManager::instance.get();
    if (registry && !registry->spawnPoints.empty()) {
      Log::Warning("Special operations: no free spawn point is left for the insertion");
      SpawnPoint* sp = registry->spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(registry->spawnPoints.size())))].get();
      if (sp) return sp->GetSpawnPosition();
    }
    return Vector3();
  };
  if (isSmallMap) return smallMapRule();
  ActorManager* registry = ActorManager::instance.get();
  std::vector<Vector3> candidates;
  for (SpawnPoint* sp : freePoints) {
    // Three random positions per free point give the search a spread of starts. Landing zones are
    // added as well, including those of points that hold a scenario.
    for (int i = 0; i < 3; ++i) candidates.push_back(sp->RandomPatrolPosition());
    if (sp->HasAnyLandingZone()) candidates.push_back(sp->GetLandingZone());
  }
  for (const auto& [sp, scenario] : scenarioAtSpawn)
    if (sp && const_cast<SpawnPoint*>(sp)->HasAnyLandingZone()) candidates.push_back(const_cast<SpawnPoint*>(sp)->GetLandingZone());
  const int noWaterTags = -13;
  auto snap = [&](const Vector3& p, bool& found) {
    NavNearest n = PathfindingManager::FindClosestNode(p, PathfindingBox::Type::Infantry, noWaterTags);
    found = static_cast<bool>(n);
    // With no node nearby the position itself is returned and found is false, so a candidate is
    // never lost in this step.
    return found ? n.position : p;
  };
  // Eight passes pushing the candidates away from the spawn points, harder from scenario points.
  for (int pass = 0; pass < 8 && registry; ++pass)
    for (Vector3& c : candidates) {
      // All pushes in a pass are measured from this fixed start, so the order of the spawn points
      // does not affect how strong each push is.
      const Vector3 start = c;
      Vector3 moved = start;
      for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
        if (!ref) continue;
        const Vector3 v = Extensions::ToGround(start - ref->transform()->position());
        const float weight = scenarioAtSpawn.count(ref.get()) ? 1.0f : 0.5f;
        // For a scenario point 100 away this is 1 * 100 * 0.3 to 0.7, a push of 30 to 70; a free
        // point gives half, 15 to 35. From 200 on the value is zero or negative and is ignored
        // below.
        const float push = weight * (200.0f - v.magnitude()) * Random::Range(0.3f, 0.7f);
        // A candidate standing exactly on the point has no direction to be pushed in, and
        // normalizing a zero vector would give nothing usable.
        if (push > 0.0f && v.sqrMagnitude() > 1e-8f) moved += v.normalized() * push;
      }
      bool found = false;
      // Snapping after every pass keeps the next one starting from walkable ground where a node
      // was found. Otherwise eight pushes could add up to a place far off the mesh.
      c = snap(moved, found);
    }
  // Off the ground or in water: dropped.
  std::vector<Vector3> kept;
  for (const Vector3& c : candidates) {
    RaycastHit hit;
    // The ray starts 5 above the candidate and is 20 long, so ground down to 15 below it still
    // counts.
    if (!Physics::Raycast(c + Vector3(0.0f, 5.0f, 0.0f), Vector3::down(), hit, 20.0f, LEVEL_MASK)) continue;
    if (WaterLevel::IsInWater(hit.point)) continue;
    kept.push_back(c);
  }
  std::vector<Vector3> nodes;
  std::vector<float> scores;
  for (const Vector3& c : kept) {
    bool found = false;
    const Vector3 node = snap(c, found);
    // Stays this large if no scenario is active. InsertionScore then gives 1 - 1 = 0 for every
    // candidate, and the first one wins.
    float h = 999999.0f;
    for (const SpecOpsScenario* s : activeScenarios)
      if (s->spawn) h = std::min(h, GroundDistance(node, s->spawn->transform()->position()));
    nodes.push_back(node);
    scores.push_back(InsertionScore(h));
  }
  const int best = BestInsertionIndex(scores);
  if (best < 0) return smallMapRule();
  const Vector3 node = nodes[static_cast<size_t>(best)];
  RaycastHit ground;
  // The node may lie slightly off the visible ground, so the ray looks from 2.5 above to 2.5 below
  // it. The node itself is used if nothing is hit.
  if (Physics::Raycast(node + Vector3(0.0f, 2.5f, 0.0f), Vector3::down(), ground, 5.0f, LEVEL_MASK)) return ground.point;
  return node;
}

// The box offsets are relative to the heading, so they are turned with it before the test. Any
// level geometry inside one of the boxes rejects the whole heading.
bool SpecOpsMode::ClearanceFits(const Vector3& position, const Quaternion& heading) {
  for (const ClearanceBox& box : CLEARANCE_BOXES)
    if (!Physics::OverlapBox(position + heading * box.offset, box.halfScale, heading, LEVEL_MASK).empty()) return false;
  return true;
}

// Stores where the squad lands and which way it faces, and decides whether the intro scene has
// room. The squad looks towards the nearest scenario.
void SpecOpsMode::SetInsertionPoint(const Vector3& position) {
  const SpecOpsScenario* nearest = nullptr;
  float best = 0.0f;
  for (const SpecOpsScenario* s : activeScenarios) {
    if (!s->spawn) continue;
    const float d = (s->spawn->transform()->position() - position).magnitude();
    if (!nearest || d < best) {
      nearest = s;
      best = d;
    }
  }
  // Stored before the early return, so the landing spot is valid even without scenarios; only the
  // facing is then left as it was.
  attackerSpawnPosition = position;
  if (!nearest) return;
  const Vector3 towards = Extensions::ToGround(nearest->spawn->transform()->position() - position);
  // A look rotation needs a direction, so the identity is used when the scenario's point lies
  // straight above or below the landing spot.
  const Quaternion look = towards.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(towards, Vector3::up()) : Quaternion::identity();
  attackerSpawnRotation = look;
  // Assumed not to fit until a clear heading turns up. If none does, the squad still faces the
  // scenario through the rotation set above.
  introCinematicFits = false;
  const float yaw = look.eulerAngles().y;
  for (int i = 0; i < CLEARANCE_STEPS; ++i) {
    const Quaternion heading = Quaternion::Euler(0.0f, yaw + ClearanceYawStep(i), 0.0f);
    if (ClearanceFits(position, heading)) {
      attackerSpawnRotation = heading;
      introCinematicFits = true;
      break;
    }
  }
  // The scene is meant for a squad of exactly four. Any other size cancels it, but the clear
  // heading that was found is kept.
  if (attackerCount != 4) introCinematicFits = false;
}

void SpecOpsMode::CreateAttackerActors() {
  attackerActors.clear();
  Actor* player = PlayerActor();
  const bool spectating = GameManager::IsSpectating();
  // The player goes first, so he has index 0 in the names, loadouts and spawn offsets of
  // SpawnAttackerSquad.
  if (!spectating && player) attackerActors.emplace_back(player);
  while (static_cast<int>(attackerActors.size()) < attackerCount) {
    Actor* a = CreateDefender(attackingTeam);
    // Without this break a failed creation would repeat forever, as the list would never reach
    // attackerCount.
    if (!a) break;
    attackerActors.emplace_back(a);
    // Starts the calm-down clock now. A missing entry would read as time zero and let
    // UpdateStealth clear an alert at once.
    if (auto* ai = dynamic_cast<AiActorController*>(a->controller.get())) attackerLastSpottedTime[ai] = Time::time();
  }
}

// Checks what the intro scene needs, then starts the routine that brings the squad in. Until that
// routine ends, Update does no play logic.
void SpecOpsMode::PlayerAcceptedLoadoutFirstTime() {
  if (GameManager::IsSpectating()) {
    playerHasPatriotTac = false;
    introCinematicFits = false;
  } else {
    FpsActorController* p = FpsActorController::instance.get();
    const LoadoutSetRef* loadout = p ? p->GetLoadout() : nullptr;
    playerHasPatriotTac = loadout && loadout->primary && loadout->primary->name == "PATRIOT TAC";
  }
  StartRoutine(IntroRoutine());
}

// Waits for the given time but returns as soon as Fire, Jump or OpenLoadout is pressed. Button
// presses last one frame, so it looks once per frame instead of sleeping for the whole span.
Routine SpecOpsMode::SkippableWait(float seconds) {
  const float until = Time::time() + seconds;
  while (Time::time() < until) {
    if (KeelInput::GetButtonDown(KeelInput::KeyBinds::Fire) || KeelInput::GetButtonDown(KeelInput::KeyBinds::Jump) ||
        KeelInput::GetButtonDown(KeelInput::KeyBinds::OpenLoadout))
      co_return;
    co_await Wait::NextFrame();
  }
}

Routine SpecOpsMode::IntroRoutine() {
  // The scene plays only for team 0 with a clear heading and the matching weapon. In every other
  // case the routine goes straight on to spawning the squad.
  if (introCinematicFits && playerHasPatriotTac && attackingTeam == 0 && introCinematicPrefab) {
    GameObject* scene = Instantiate(introCinematicPrefab.get(), attackerSpawnPosition, attackerSpawnRotation);
    FpsActorController* p = FpsActorController::instance.get();
    if (scene) {
      scene->SetActive(true);
      for (SkinnedMeshRenderer* r : scene->GetComponentsInChildren<SkinnedMeshRenderer>(true))
        ActorManager::ApplyGlobalTeamSkin(r, attackingTeam);
      if (p)
        if (Camera* c = scene->GetComponentInChildren<Camera>(true)) p->SetOverrideCamera(c);
    }
    EffectUi::FadeIn(EffectUi::FadeType::FullScreen, 1.0f, BLACK);
    co_await SkippableWait(2.0f);
    const GameModeParameters* params = GameManager::GameParameters();
    if (params && params->nightMode) EffectUi::FadeIn(EffectUi::FadeType::FullScreen, 0.3f, BLACK);
    co_await SkippableWait(17.0f);
    // The fade takes 2 seconds and the wait 3, so an unskipped scene is removed behind a screen
    // that is already black.
    EffectUi::FadeOut(EffectUi::FadeType::FullScreen, 2.0f, BLACK);
    co_await SkippableWait(3.0f);
    // The override ends before the scene is destroyed, because the camera in use belongs to that
    // scene.
    if (p) p->CancelOverrideCamera();
    if (scene) Object::Destroy(scene);
  }
  // The squad must be alive before playerHasControl is set. Update reads a dead player under
  // control as a defeat, and the player may count as dead until SpawnAt has run.
  SpawnAttackerSquad();
  playerHasControl = true;
  if (dialog) dialog->OnPlayerAssumesControl();
  introTimer.Start();
}

// Equips, places and names the listed attackers and then joins them into one squad, which becomes
// attackerSquad. If the player takes part, the bots join his squad; for a spectator a squad of
// bots is created.
void SpecOpsMode::SpawnAttackerSquad() {
  using LT = LoadoutType;
  Actor* player = GameManager::IsSpectating() ? nullptr : PlayerActor();
  const LoadoutSetRef* playerLoadout = nullptr;
  if (FpsActorController* p = FpsActorController::instance.get()) playerLoadout = p->GetLoadout();
  // The bots copy the player's style: a stealth primary gives all of them stealth loadouts, and
  // anything else, including no loadout, gives normal ones.
  const LT squadType = playerLoadout && playerLoadout->primary && playerLoadout->primary->type == LT::Stealth ? LT::Stealth : LT::Normal;
  // Sized in full before the loop, since the loop hands out pointers to its elements and a later
  // resize would invalidate them.
  attackerLoadouts.assign(attackerActors.size(), LoadoutSetRef{});
  const bool catalogue = WeaponManager::instance.get() != nullptr;
  std::vector<Actor*> squad;
  for (size_t i = 0; i < attackerActors.size(); ++i) {
    Actor* a = attackerActors[i].get();
    if (!a) continue;
    const LoadoutSetRef* loadout = nullptr;
    if (a != player) {
      if (auto* ai = dynamic_cast<AiActorController*>(a->controller.get())) {
        ai->SetNotAlert(false);
        ai->modifier.ignoreFovCheck = true;
        ai->modifier.aquireTargetAimOffsetMultiplier = 0.3f;
        LoadoutPickStrategyRef strategy;
        strategy.type = squadType;
        ai->SetLoadoutStrategy(strategy);
        if (catalogue) {
          LoadoutSetRef& l = attackerLoadouts[i];
          l.primary = WeaponManager::GetAiWeaponPrimary(strategy, attackingTeam);
          l.secondary = WeaponManager::GetAiWeaponSecondary(strategy, attackingTeam);
          l.gear1 = WeaponManager::GetAiWeaponAllGear(strategy, attackingTeam);
          l.gear2 = WeaponManager::GetAiWeaponSmallGear(strategy, attackingTeam);
          l.gear3 = WeaponManager::GetAiWeaponLargeGear(strategy, attackingTeam);
          // With a player at index 0 this is his first bot. It is the one with anti-armor large
          // gear; its other slots keep the squad's style.
          if (i == 1) {
            LoadoutPickStrategyRef antiArmor = strategy;
            antiArmor.type = LT::AntiArmor;
            ai->SetLoadoutStrategy(antiArmor);
            l.gear3 = WeaponManager::GetAiWeaponLargeGear(antiArmor, attackingTeam);
          }
          // If the player carries this weapon, the bots get it too, in place of the primary just
          // picked.
          if (playerHasPatriotTac)
            if (auto tac = WeaponManager::GetWeaponEntryByName("PATRIOT TAC")) l.primary = tac;
          loadout = &l;
        }
      }
    } else {
      loadout = GetLoadout(a);
    }
    Vector3 at = attackerSpawnPosition;
    RaycastHit ground;
    if (Physics::Raycast(attackerSpawnPosition + Vector3(0.0f, 2.0f, 0.0f), Vector3::down(), ground, 8.0f, LEVEL_MASK))
      at = ground.point;
    // Side by side so the squad does not stand inside itself.
    const Vector3 offset = attackerSpawnRotation * Vector3(1.5f * static_cast<float>(i), 0.0f, 0.0f);
    // Only the dead are spawned, so an actor already in the field is not moved; it still gets its
    // name, armor and squad place. The step of 1.5 puts the fourth member 4.5 to the side.
    if (a->dead) a->SpawnAt(at + offset, attackerSpawnRotation, loadout);
    a->SetName(AttackerName(attackingTeam, static_cast<int>(i)));
    a->hasHeroArmor = true;
    squad.push_back(a);
  }
  if (squad.empty()) return;
  Squad* s = nullptr;
  if (!player) {
    ActorManager* registry = ActorManager::instance.get();
    std::vector<SpawnPoint*> own;
    if (registry)
      for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
        if (sp && sp->owner == attackingTeam) own.push_back(sp.get());
    SpawnPoint* at = own.empty() ? nullptr : own[static_cast<size_t>(Random::Range(0, static_cast<int>(own.size())))];
    s = Squad::CreateFromActors(squad, at, nullptr, nullptr, 1.0f);
  } else {
    FpsActorController* p = FpsActorController::instance.get();
    s = p ? p->GetSquad() : nullptr;
    // The player may have no squad yet. The bots are added one by one either way, so an existing
    // squad is reused rather than replaced.
    if (!s) s = Squad::CreateFromActors({player});
    for (Actor* a : squad)
      if (a != player && a->controller) s->AddMember(a->controller.get());
  }
  s->engagement = Squad::EngagementType::OnlyAlerted;
  s->SetFormationSize(2.0f, 0.5f);
  attackerSquad = s;
}

// Registers one move order per outgoing link, so a link listed on both sides gives an order in
// each direction. Links that cannot be walked are left out.
void SpecOpsMode::SetupOrders() {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
    SpawnPoint* sp = ref.get();
    if (!sp) continue;
    for (const Ref<SpawnPoint>& n : sp->outgoingNeighbors) {
      if (!n) continue;
      auto order = std::make_shared<Order>(Order::OrderType::Move, sp, n.get(), true);
      if (order->canWalk) OrderManager::RegisterOrder(order);
    }
  }
}

// An empty list counts as all dead, and empty references are skipped.
bool SpecOpsMode::AllAttackersDead() const {
  for (const Ref<Actor>& a : attackerActors)
    if (a && !a->dead) return false;
  return true;
}

// Looks at scenario squads only, so an alerted patrol does not affect the ending. A squad without
// members no longer counts, even if its alert flag is still set.
bool SpecOpsMode::AnyEnemySquadAlert() const {
  for (const SpecOpsScenario* s : activeScenarios) {
    const Squad* squad = s->squad.get();
    if (squad && squad->MemberCount() > 0 && squad->isAlert) return true;
  }
  return false;
}

void SpecOpsMode::Update() {
  // Finished route searches are taken in on the main thread, before and during play.
  if (patrolGenerator && !patrolGenerator->RoutesBuilt()) patrolGenerator->DeliverFinishedSearches();
  // Holds everything below back until the intro has ended, and again after the player's death.
  if (!playerHasControl) return;
  Actor* player = PlayerActor();
  if (!GameManager::IsSpectating() && player && player->dead) {
    // Cleared before the routine starts, so the next frame returns above and the defeat cannot
    // begin twice. It also makes OnObjectiveCompleted ignore anything finished from here on.
    playerHasControl = false;
    StartRoutine(DefeatSequence());
    return;
  }
  for (SpecOpsScenario* s : activeScenarios) s->Update();
  for (SpecOpsPatrol* p : activePatrols) p->Update();
  if (exfilHelicopter) exfilHelicopter->Update();
  if (dialog) dialog->Update();
  UpdateStealth();
  UpdateC4Prompt();
}

// Updates each attacker's visibility near a flare, lets bots close to the player be ignored, and
// calms bots that have had no target for a while.
void SpecOpsMode::UpdateStealth() {
  const Vector3 flare = lastFlare ? lastFlare->transform()->position() : Vector3();
  Actor* player = PlayerActor();
  const bool spectating = GameManager::IsSpectating();
  for (const Ref<Actor>& ref : attackerActors) {
    Actor* a = ref.get();
    if (!a) continue;
    a->visibilityDistanceModifier = (a->Position() - flare).magnitude() < FLARE_VISIBILITY_RANGE ? FLARE_VISIBILITY_MODIFIER : 0.0f;
    // The visibility change above applies to the player too. What follows is for living AI members
    // only.
    if (a->dead || !a->aiControlled) continue;
    auto* ai = dynamic_cast<AiActorController*>(a->controller.get());
    float hiding = HIDING_DISTANCE;
    // A bot that was told to hold or move on its own is not beside the player by choice, so
    // another radius applies to it.
    if (ai && ((ai->squad && !ai->squad->shouldFollow) || ai->isDefaultMovementOverridden)) hiding = HIDING_DISTANCE_APART;
    if (!spectating && player) {
      const bool near = (a->Position() - player->Position()).magnitude() < hiding;
      a->isIgnored = near && !a->IsSeated();
    }
    if (!ai) continue;
    // The clock restarts on every frame with a target, so the alert ends only after more than
    // UNALERT_AFTER without one.
    if (ai->HasTarget()) attackerLastSpottedTime[ai] = Time::time();
    else if (ai->IsAlert() && Time::time() - attackerLastSpottedTime[ai] > UNALERT_AFTER) ai->SetNotAlert(false);
  }
}

// Gathers the inputs for C4PromptHolds and hands back the vehicle under the aim, or null. The ray
// is cast only from an active first-person camera, so in other views the vehicle is null.
SpecOpsMode::C4PromptState SpecOpsMode::CurrentC4PromptState(Vehicle*& vehicle) const {
  C4PromptState s;
  vehicle = nullptr;
  s.c4Ready = C4IsReady();
  FpsActorController* p = FpsActorController::instance.get();
  Camera* camera = p ? p->fpCamera.get() : nullptr;
  s.firstPersonCamera = camera && camera->isActiveAndEnabled();
  Actor* a = PlayerActor();
  s.playerAlive = a && !a->dead;
  s.seated = a && a->IsSeated();
  s.fallenOver = a && a->fallenOver;
  if (camera && s.firstPersonCamera) {
    RaycastHit hit;
    Transform* t = camera->transform();
    if (Physics::Raycast(t->position(), t->forward(), hit, C4_REACH, C4_AIM_MASK) && hit.rigidbody)
      vehicle = hit.rigidbody->GetComponent<Vehicle>();
  }
  s.aimHitsVehicle = vehicle != nullptr;
  s.vehicleLocked = vehicle && vehicle->isLocked;
  s.vehicleDead = vehicle && vehicle->dead;
  return s;
}

void SpecOpsMode::UpdateC4Prompt() {
  Vehicle* vehicle = nullptr;
  const bool holds = C4PromptHolds(CurrentC4PromptState(vehicle));
  if (Text* t = plantC4Text.get()) t->gameObject()->SetActive(holds);
  // When holds is true, the controller, its camera and the vehicle are known to exist, which is
  // why they are used here without further tests.
  if (holds && KeelInput::GetButtonDown(KeelInput::KeyBinds::Use)) {
    FpsActorController* p = FpsActorController::instance.get();
    Transform* t = p->fpCamera->transform();
    SpawnC4(t->position(), t->rotation(), vehicle, PlayerActor());
  }
}

// Returns the charge, or null if the template or its component is missing. The cooldown and the
// radio line follow in either case.
RemoteDetonatedProjectile* SpecOpsMode::SpawnC4(const Vector3& position, const Quaternion& rotation, Vehicle* vehicle,
                                                Actor* sourceActor) {
  RemoteDetonatedProjectile* charge = nullptr;
  if (GameObject* prefab = c4ProjectilePrefab.get()) {
    GameObject* go = Instantiate(prefab, position, rotation);
    charge = go ? go->GetComponent<RemoteDetonatedProjectile>() : nullptr;
    if (go) {
      TimedDetonation* timer = go->AddComponent<TimedDetonation>();
      timer->delay = SABOTAGE_VEHICLE_C4_TIMER;
      timer->charge = charge;
    }
    if (charge) {
      // Twice the full health, so a vehicle with 1000 gets a charge of 2000. Without a vehicle the
      // template's own damage stays.
      if (vehicle) charge->explosionConfiguration.damage = 2.0f * vehicle->maxHealth;
      charge->source = sourceActor;
      // Damage and source are set before the charge starts travelling.
      charge->StartTravelling();
    }
  } else {
    Log::Error("Special operations: the mode has no C4 charge template");
  }
  c4Cooldown.Start();
  if (dialog) dialog->OnC4Planted();
  return charge;
}

void SpecOpsMode::FireFlare(Actor* actor, SpawnPoint* spawnPoint) {
  if (FlareIsOnCooldown() || !actor) return;
  const Vector3 at = actor->CenterPosition() + Vector3(0.0f, FLARE_RAISE, 0.0f);
  if (GameObject* prefab = flarePrefab.get()) {
    GameObject* go = Instantiate(prefab, at, Quaternion::identity());
    Rigidbody* body = go ? go->GetComponentInChildren<Rigidbody>(true) : nullptr;
    // The rigid body may sit on a child of the flare, and it is the part that physics moves.
    // Keeping that object lets later position reads follow the flare.
    lastFlare = body ? body->gameObject() : go;
  }
  GameManager::PlayReflectionSound(false, false, WeaponReflectionSound::Handgun, 1.0f, at);
  flareCooldown.Start();
  // Without a spawn point the flare is only light and sound, and no patrol is called.
  if (spawnPoint) StartRoutine(FlareCallsPatrols(at, spawnPoint));
}

// The position is passed by value because the routine outlives the call to FireFlare, and a
// reference would dangle after the wait.
Routine SpecOpsMode::FlareCallsPatrols(Vector3 at, SpawnPoint* spawnPoint) {
  Ref<SpawnPoint> point(spawnPoint);
  co_await Wait::Seconds(FLARE_GATHER_DELAY);
  // The flare has moved during the delay, so its present place is used. If it is gone, the firing
  // position still serves.
  if (lastFlare) at = lastFlare->transform()->position();
  std::vector<float> distances;
  for (SpecOpsPatrol* p : activePatrols) {
    Squad* s = p->squad.get();
    // A patrol without members gets -1 instead of being left out, so index i keeps meaning
    // activePatrols[i].
    distances.push_back(s && s->MemberCount() > 0 ? GroundDistance(s->LeaderPosition(), at) : -1.0f);
  }
  const std::vector<size_t> called = ChooseFlarePatrols(distances);
  for (size_t i : called) {
    SpecOpsPatrol* p = activePatrols[i];
    if (Squad* s = p->squad.get())
      for (const Ref<ActorController>& c : s->members)
        if (c && c->actor) c->actor->Highlight(HIGHLIGHT_TIME);
    p->InvestigateFlare(point.get());
  }
  if (attackingTeam == 0 && dialog) {
    if (called.size() == 1) dialog->OnPatrolInvestigating(activePatrols[called.front()]);
    else if (called.size() > 1) dialog->OnMultiplePatrolsInvestigating();
  }
}

// Ends the raid once every active objective is done; otherwise it only reports the progress by
// radio. The last objective gets no completion line of its own, as the ending takes over.
void SpecOpsMode::OnObjectiveCompleted(SpecOpsObjective* objective) {
  if (!playerHasControl) return;
  bool allDone = true;
  for (const SpecOpsObjective* o : activeObjectives)
    if (!o->IsDone()) allDone = false;
  if (allDone) {
    DecideEndOrExfiltrate();
    return;
  }
  if (auto* s = dynamic_cast<SpecOpsScenario*>(objective)) {
    if (dialog) dialog->OnScenarioCompleted(s);
  } else if (dialog) {
    dialog->OnPatrolNeutralized();
  }
}

void SpecOpsMode::DecideEndOrExfiltrate() {
  const int members = attackerSquad ? attackerSquad->MemberCount() : 0;
  if (DecideEnd(hasHelicopter, members, attackerCount, isSmallMap, AnyEnemySquadAlert()) == EndDecision::Victory) {
    // An ending already under way is not started again, so a repeated call cannot run a second
    // victory routine.
    if (endSequence.empty()) {
      endSequence = "victory";
      StartRoutine(VictorySequence());
    }
  } else {
    StartExfiltration();
  }
}

void SpecOpsMode::StartExfiltration() {
  // Later calls return here, so the helicopter is sent only once. The flag is set before any other
  // work for the same reason.
  if (exfiltrationStarted || !hasHelicopter) return;
  exfiltrationStarted = true;
  endSequence = "exfiltration";
  Actor* player = PlayerActor();
  std::vector<SpawnPoint*> points;
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (sp) points.push_back(sp.get());
  // A spectated match may have no player to measure from, so the landing spot of the squad is used
  // instead.
  SpawnPoint* zone = PickExfilZone(points, player ? player->Position() : attackerSpawnPosition);
  if (!zone) return;
  if (exfilHelicopter) exfilHelicopter->StartExfiltration(zone->GetLandingZone());
  if (dialog) dialog->OnExfiltrationStart(zone);
}

void SpecOpsMode::OnExfiltrationLiftOff() {
  // Those in the squad cannot be killed any more, so the player's death cannot turn the last
  // seconds before the win into a defeat.
  if (attackerSquad)
    for (const Ref<ActorController>& c : attackerSquad->members)
      if (c && c->actor) c->actor->isInvulnerable = true;
  if (dialog) dialog->OnExfiltrationVictory();
  endSequence = "exfiltration victory";
  StartRoutine(ExfiltrationVictorySequence());
}

Routine SpecOpsMode::VictorySequence() {
  // Protects all attackers for the 12 seconds until the win is declared, during which Update is
  // still running.
  for (const Ref<Actor>& a : attackerActors)
    if (a) a->isInvulnerable = true;
  co_await Wait::Seconds(1.0f);
  if (dialog) dialog->OnVictory();
  co_await Wait::Seconds(11.0f);
  Win(attackingTeam);
}

Routine SpecOpsMode::ExfiltrationVictorySequence() {
  co_await Wait::Seconds(4.0f);
  Win(attackingTeam);
}

// The win for the defenders comes 11 seconds after the death: 3 before the fade starts and 8 that
// include its 2 seconds.
Routine SpecOpsMode::DefeatSequence() {
  endSequence = "defeat";
  if (dialog) dialog->OnPlayerDied();
  co_await Wait::Seconds(3.0f);
  EffectUi::FadeOut(EffectUi::FadeType::EyeAndFullScreen, 2.0f, Color(0.0f, 0.0f, 0.0f, 0.8f));
  co_await Wait::Seconds(8.0f);
  Win(defendingTeam);
}

void SpecOpsMode::OnEnemiesStartRoaming(SpecOpsScenario* scenario) {
  // Radio line and highlight are given only when team 0 attacks, as in the handlers for patrols
  // and identified targets.
  if (attackingTeam == 1 || !scenario) return;
  if (dialog) dialog->OnEnemiesStartRoaming(scenario->spawn.get());
  if (Squad* s = scenario->squad.get())
    for (const Ref<ActorController>& c : s->members)
      if (c && c->actor) c->actor->Highlight(HIGHLIGHT_TIME);
}

void SpecOpsMode::OnIncomingPatrol(SpecOpsPatrol* patrol) {
  if (attackingTeam == 1 || !patrol) return;
  if (dialog) dialog->OnIncomingPatrol(patrol);
  if (Squad* s = patrol->squad.get())
    for (const Ref<ActorController>& c : s->members)
      if (c && c->actor) c->actor->Highlight(HIGHLIGHT_TIME);
}

// Turns one route into as many patrols as the settings allow: the infantry count per route, at
// most one car or boat, and none for other types.
void SpecOpsMode::RegisterPatrol(PathfindingBox::Type type, const std::vector<Vector3>& waypoints) {
  int count = 0;
  if (type == PathfindingBox::Type::Infantry) count = settings.infantryPatrolsPerRoute;
  else if (type == PathfindingBox::Type::Car) count = settings.allowCarPatrols ? 1 : 0;
  else if (type == PathfindingBox::Type::Boat) count = settings.allowBoatPatrols ? 1 : 0;
  for (int i = 0; i < count; ++i) {
    ownedPatrols.push_back(std::make_unique<SpecOpsPatrol>(type, waypoints, this));
    // The patrol is owned at once but becomes active a frame later. The raw pointer stays valid
    // when ownedPatrols grows, because each patrol has its own allocation.
    StartRoutine(SpawnPatrolNextFrame(ownedPatrols.back().get()));
  }
}

Routine SpecOpsMode::SpawnPatrolNextFrame(SpecOpsPatrol* patrol) {
  co_await Wait::NextFrame();
  patrol->Spawn();
  activePatrols.push_back(patrol);
  // Each wanted type is used up by the first patrol that matches. With Infantry listed twice, the
  // first two infantry patrols become objectives and a third is an ordinary patrol. An entry
  // without a matching patrol adds no objective.
  auto it = std::find(settings.patrolObjectiveTypes.begin(), settings.patrolObjectiveTypes.end(), patrol->type);
  if (it != settings.patrolObjectiveTypes.end()) {
    settings.patrolObjectiveTypes.erase(it);
    patrol->InitializeObjective();
    activeObjectives.push_back(patrol);
  }
}

void SpecOpsMode::OnAssassinationTargetIdentified(Actor* officer) {
  if (attackingTeam == 1) return;
  if (dialog) dialog->OnAssassinationTargetIdentified();
  if (officer) officer->Highlight(HIGHLIGHT_TIME);
}

}  // namespace fp
