/*
 * Runs a special-operations match from set-up to victory or defeat. StartGame picks teams and
 * settings, gives the spawn points to the defenders, then fills activeScenarios and
 * attackerActors. PlayerAcceptedLoadoutFirstTime spawns the squad and sets playerHasControl. That
 * flag gates Update, which drives the scenarios, bot stealth and the C4 prompt, and it gates
 * OnObjectiveCompleted too. Once every active objective is done, DecideEnd chooses the ending and
 * a coroutine waits before it calls Win. The player's death clears the flag and starts the defeat
 * coroutine instead.
 */
#include "specialmodes/specops/spec_ops_mode.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "core/extensions.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/runtime/log.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/ui/text.h"
#include "frontend/effect_ui.h"
#include "modes/capture_point.h"
#include "modes/objective_ui.h"
#include "modes/scoreboard_ui.h"
#include "modes/spawn_point.h"
#include "modes/vehicle_spawner.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "specialmodes/specops/assassinate_scenario.h"
#include "specialmodes/specops/clear_scenario.h"
#include "specialmodes/specops/destroy_scenario.h"
#include "specialmodes/specops/sabotage_scenario.h"
#include "specialmodes/specops/spec_ops_dialog.h"
#include "specialmodes/specops/spec_ops_scenario.h"
#include "vehicles/vehicle.h"
#include "weapons/fuzed_projectiles.h"
#include "weapons/weapon.h"

namespace fp {

namespace {

const Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);

// Null while there is no player controller or it has no actor, so callers test the result.
Actor* PlayerActor() {
  FpsActorController* p = FpsActorController::instance.get();
  return p ? p->actor.get() : nullptr;
}

float GroundDistance(const Vector3& a, const Vector3& b) { return Extensions::ToGround(a - b).magnitude(); }

}  // namespace

// ---- Decisions ----

bool SpecOpsMode::IsSmallMapFromDistances(std::vector<float> distances) {
  // An empty list has no median. StartGame catches this and treats the map as not small.
  if (distances.empty()) throw std::runtime_error("no spawn point has a neighbour");
  std::sort(distances.begin(), distances.end());
  // With an even count this takes the upper of the two middle values: 100, 200, 300, 400 gives
  // index 2, so 300 is compared.
  return distances[distances.size() / 2] < SMALL_MAP_MEDIAN;
}

// Walks outgoing links, so two points that list each other add their distance twice. Without a
// registry or any links the result is empty, which makes the small-map test throw.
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

// Returns attackers first, defenders second. The subtraction needs playerTeam to be 0 or 1: team 1
// gives {1, 0}.
std::pair<int, int> SpecOpsMode::ChooseTeams(bool spectating, int playerTeam) {
  if (spectating) return {0, 1};
  return {playerTeam, 1 - playerTeam};
}

int SpecOpsMode::AttackerCount(const GameModeParameters& p, int attackingTeam) {
  // The clamp keeps the array index at 0 or 1. The added one means a battalion setting of 3 gives
  // a squad of 4, the player included.
  return p.conquestBattalions[static_cast<size_t>(std::clamp(attackingTeam, 0, 1))] + 1;
}

// d is the difficulty and L the game length. For example d = 1, L = 3 on a large map gives three
// infantry patrols per route, cars and boats allowed, an even chance of an APC, no attack boat and
// two patrol objective types.
SpecOpsMode::Settings SpecOpsMode::ComputeSettings(int d, int L, bool small, bool anyLandingZone, RandomGenerator& random) {
  Settings s;
  s.infantryPatrolsPerRoute = std::max(1, L);
  s.allowCarPatrols = L > 0;
  s.allowBoatPatrols = d > 0 && L > 1;
  // The difficulty test short-circuits, so below the threshold no random value is drawn. The
  // number of draws therefore depends on d and small, which matters for a seeded generator.
  if (small) s.patrolUseApc = d >= 2 && random.value() < 0.7f;
  else s.patrolUseApc = d >= 1 && random.value() < 0.5f;
  if (d > 1) {
    // Overrides the roll above: from difficulty 2 the APC is certain and only the attack boat is
    // left to chance.
    s.patrolUseApc = true;
    s.patrolUseAttackBoat = random.value() < 0.7f;
  } else {
    s.patrolUseAttackBoat = false;
  }
  // Runs L - 1 times, so a game length of 0 or 1 leaves the list empty.
  for (int i = 0; i < L - 1; ++i) s.patrolObjectiveTypes.push_back(static_cast<PathfindingBox::Type>(random.Range(0, 3)));
  s.exfiltrationEnabled = L >= 1 && anyLandingZone;
  return s;
}

// The order of the tests decides. With a helicopter, 3 members left of 4 means exfiltration even
// on a small map, while a full squad on a small map wins directly even if enemies are alert.
// Alertness counts only for a full squad on a larger map.
SpecOpsMode::EndDecision SpecOpsMode::DecideEnd(bool hasHelicopter, int squadMemberCount, int count, bool small,
                                                bool anyEnemySquadAlert) {
  if (!hasHelicopter) return EndDecision::Victory;
  if (squadMemberCount != count) return EndDecision::Exfiltration;
  if (small) return EndDecision::Victory;
  if (anyEnemySquadAlert) return EndDecision::Exfiltration;
  return EndDecision::Victory;
}

// A plateau with two slopes: 0 up to 50, rising to 1 at 100, flat until 300, then falling to 0 at
// 3000. So 75 scores 0.5 and so does 1650; zones too near or very far rank last.
float SpecOpsMode::ExfilZoneScore(float x) {
  return Mathf::Clamp01((x - 50.0f) / 50.0f) - Mathf::Clamp01((x - 300.0f) / 2700.0f);
}

float SpecOpsMode::DetectionDistance(bool night, bool patrol) {
  const float d = night ? DETECTION_DISTANCE_NIGHT : DETECTION_DISTANCE_DAY;
  // The patrol factor multiplies whichever of the day or night values was chosen, so the two
  // effects stack.
  return patrol ? d * DETECTION_DISTANCE_PATROL_MULTIPLIER : d;
}

float SpecOpsMode::DetectionRate(bool night, bool patrol) {
  const float r = night ? DETECTION_RATE_NIGHT : DETECTION_RATE_DAY;
  return patrol ? r * DETECTION_RATE_PATROL_MULTIPLIER : r;
}

// Every condition must hold at once. UpdateC4Prompt relies on this: a true result also proves that
// the camera, the living player and the vehicle exist.
bool SpecOpsMode::C4PromptHolds(const C4PromptState& s) {
  return s.c4Ready && s.firstPersonCamera && s.playerAlive && !s.seated && !s.fallenOver && s.aimHitsVehicle &&
         s.vehicleLocked && !s.vehicleDead;
}

// Returns indices into distances, not the distances themselves. Patrols within the normal range
// are all taken; the nearest is also tested against its own range and added only if it isn't in
// the list yet.
std::vector<size_t> SpecOpsMode::ChooseFlarePatrols(const std::vector<float>& distances) {
  std::vector<size_t> out;
  size_t nearest = distances.size();
  for (size_t i = 0; i < distances.size(); ++i) {
    // A negative distance marks an entry to leave out; it can't become the nearest either.
    if (distances[i] < 0.0f) continue;
    if (distances[i] <= FLARE_PATROL_RANGE) out.push_back(i);
    // nearest starts at size(), meaning none found yet, so the first usable entry is taken without
    // reading past the end of the list.
    if (nearest == distances.size() || distances[i] < distances[nearest]) nearest = i;
  }
  if (nearest < distances.size() && distances[nearest] <= FLARE_NEAREST_PATROL_RANGE &&
      std::find(out.begin(), out.end(), nearest) == out.end())
    out.push_back(nearest);
  return out;
}

SpawnPoint* SpecOpsMode::PickExfilZone(const std::vector<SpawnPoint*>& points, const Vector3& playerPosition) {
  // One spawn point per distinct zone position (the first found), scored by its ground distance.
  std::vector<std::pair<SpawnPoint*, Vector3>> zones;
  for (SpawnPoint* sp : points) {
    if (!sp || !sp->HasAnyLandingZone()) continue;
    const Vector3 zone = sp->GetLandingZone();
    // Positions count as the same zone when their squared distance is below 1e-6, that is, less
    // than 0.001 units apart.
    if (std::none_of(zones.begin(), zones.end(), [&](const auto& z) { return (z.second - zone).sqrMagnitude() < 1e-6f; }))
      zones.emplace_back(sp, zone);
  }
  // Highest score first. The stable sort keeps equal scores in the order of points, so every zone
  // on the plateau ties and the earliest one wins.
  std::stable_sort(zones.begin(), zones.end(), [&](const auto& a, const auto& b) {
    return ExfilZoneScore(GroundDistance(a.second, playerPosition)) > ExfilZoneScore(GroundDistance(b.second, playerPosition));
  });
  return zones.empty() ? nullptr : zones.front().first;
}

// ---- The mode ----

SpecOpsMode::~SpecOpsMode() = default;

void SpecOpsMode::Awake() {
  GameModeBase::Awake();
  // The timers only get their lengths here; each is started later by the event it measures.
  c4Cooldown = TimedAction(C4_COOLDOWN);
  introTimer = TimedAction(INTRO_TIME);
  flareCooldown = TimedAction(FLARE_COOLDOWN);
  attackerCount = 4;
  settings.patrolObjectiveTypes.clear();
}

Actor* SpecOpsMode::CreateDefender(int team) {
  // The createDefender hook, when set, replaces the registry. Despite the name, SetDownAttackers
  // also uses this method to make the attackers' bots.
  if (createDefender) return createDefender(team);
  ActorManager* registry = ActorManager::instance.get();
  return registry ? registry->CreateAIActor(team) : nullptr;
}

// The order of the steps matters: teams come before PrepareSpawnPoints, which hands out ownership,
// and the settings and attacker count come before the scenarios and the squad are made.
void SpecOpsMode::StartGame() {
  // 1. The small-map test.
  try {
    isSmallMap = IsSmallMapFromDistances(NeighbourDistances());
  } catch (const std::exception& e) {
    Log::Error(std::string("Special operations: the small-map test failed: ") + e.what());
    isSmallMap = false;
  }
  // 2. Teams.
  const auto [attackers, defenders] = ChooseTeams(GameManager::IsSpectating(), GameManager::PlayerTeam());
  attackingTeam = attackers;
  defendingTeam = defenders;
  // 3. Settings.
  GameModeParameters defaults;
  const GameModeParameters* p = GameManager::GameParameters();
  // Without match parameters the default-constructed ones stand in, so the code below needs no
  // null test.
  if (!p) p = &defaults;
  bool anyLandingZone = false;
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (sp && sp->HasAnyLandingZone()) anyLandingZone = true;
  difficulty = Options::GetDropdown(OptionDropdown::Id::Difficulty);
  settings = ComputeSettings(difficulty, p->gameLength, isSmallMap, anyLandingZone, Random::Shared());
  attackerCount = AttackerCount(*p, attackingTeam);
  // 4. The helicopter is a later addition; without it every end is a direct victory.
  hasHelicopter = false;
  // 5. The screen goes black at once.
  EffectUi::FadeOut(EffectUi::FadeType::FullScreen, 0.0f, BLACK);
  // 7. The base start.
  GameModeBase::StartGame();
  // 8. The C4 prompt.
  if (Text* t = plantC4Text.get()) {
    std::string format = t->text();
    auto put = [&format](const std::string& key, const std::string& value) {
      // The search resumes after the inserted text, so a key label that itself contains the
      // placeholder can't cause an endless loop.
      for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + value.size()))
        format.replace(at, key.size(), value);
    };
    put("{0}", KeelInput::GetInput(KeelInput::KeyBinds::Use).PositiveLabel());
    put("{1}", std::to_string(static_cast<int>(SABOTAGE_VEHICLE_C4_TIMER)));
    t->SetText(format);
    // Hidden until UpdateC4Prompt finds that all its conditions hold.
    t->gameObject()->SetActive(false);
  }
  // 9. The radio and no ordinary respawn.
  dialog = std::make_unique<SpecOpsDialog>(this);
  // Set after the base start and before any scenario or squad is created.
  allowDefaultRespawn = false;
  // 10. Spawn points.
  PrepareSpawnPoints();
  // 11. and 12. Scenarios, then the squad.
  DrawScenarios();
  SetDownAttackers();
  // 13. The scoreboard key shows the objective list.
  ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::Objective;
  // 15. The screen comes back.
  StartRoutine(FadeInAfterSetUp());
}

Routine SpecOpsMode::FadeInAfterSetUp() {
  // Keeps the screen black for half a second after set-up, then fades in over 0.2 seconds.
  co_await Wait::Seconds(0.5f);
  EffectUi::FadeIn(EffectUi::FadeType::FullScreen, 0.2f, BLACK);
}

void SpecOpsMode::PrepareSpawnPoints() {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
    SpawnPoint* sp = ref.get();
    if (!sp) continue;
    sp->owner = defendingTeam;
    sp->SetGhost(true);
    // Only capture points have this flag; other kinds of spawn point fail the cast and are left
    // alone.
    if (auto* cp = dynamic_cast<CapturePoint*>(sp)) cp->canCapture = false;
    for (const Ref<VehicleSpawner>& vs : sp->vehicleSpawners) {
      VehicleSpawner* spawner = vs.get();
      if (!spawner) continue;
      spawner->respawnType = VehicleSpawner::RespawnType::Never;
      // Must come before the transport test: the armed jeep is turned into a plain one, which then
      // counts as transport and stays enabled.
      if (spawner->typeToSpawn == VehicleSpawner::VehicleSpawnType::JeepMachineGun)
        spawner->typeToSpawn = VehicleSpawner::VehicleSpawnType::Jeep;
      const auto t = spawner->typeToSpawn;
      const bool transport = t == VehicleSpawner::VehicleSpawnType::Jeep || t == VehicleSpawner::VehicleSpawnType::Quad ||
                             t == VehicleSpawner::VehicleSpawnType::Rhib;
      spawner->SetEnabled(transport);
    }
  }
}

// Takes ownership of the scenario. On failure it is destroyed on return, so nothing may keep a
// pointer to it; the lists below are filled only after Initialize has succeeded.
bool SpecOpsMode::TryInitializeScenario(std::unique_ptr<SpecOpsScenario> scenario, SpawnPoint* point) {
  try {
    scenario->Initialize(this, point);
  } catch (const std::exception& e) {
    Log::Error(std::string("Special operations: a scenario failed to start: ") + e.what());
    // Its soldiers leave the level with it, so no soldier stands there that no objective counts:
    // they die silently and are put away (the registry keeps every actor for the whole match,
    // and nothing respawns the dead in this mode).
    for (const Ref<Actor>& ref : scenario->actors) {
      Actor* a = ref.get();
      if (!a) continue;
      if (!a->dead) a->KillSilently();
      a->gameObject()->SetActive(false);
    }
    if (Squad* s = scenario->squad.get()) Object::Destroy(s->gameObject());
    if (ObjectiveEntry* entry = scenario->objective.get()) Object::Destroy(entry->gameObject());
    return false;
  }
  SpecOpsScenario* kept = scenario.get();
  // ownedScenarios holds the object; the other containers hold raw pointers to it, so an entry
  // must not be dropped here while they still list it.
  ownedScenarios.push_back(std::move(scenario));
  activeScenarios.push_back(kept);
  activeObjectives.push_back(kept);
  scenarioAtSpawn[point] = kept;
  return true;
}

void SpecOpsMode::DrawScenarios() {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  std::vector<SpawnPoint*> points;
  for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
    if (sp) points.push_back(sp.get());
  // One point is needed for the insertion and at least one more for an objective.
  if (points.size() < 2) return;
  // The insertion point is the first point; the objectives stand at the others.
  attackerSpawnPosition = points.front()->GetSpawnPosition();
  std::vector<SpawnPoint*> candidates(points.begin() + 1, points.end());
  // A Fisher-Yates shuffle from the back. It relies on Range leaving out its upper bound, as i
  // itself would be one past the part still to be shuffled.
  for (size_t i = candidates.size(); i > 1; --i) std::swap(candidates[i - 1], candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
  const GameModeParameters* p = GameManager::GameParameters();
  // A game length of 2 asks for three scenarios, but never more than there are candidates: with
  // three points in the level, only two.
  const size_t wanted = std::min(candidates.size(), static_cast<size_t>(std::max(1, (p ? p->gameLength : 1) + 1)));
  size_t kind = 0;
  for (SpawnPoint* point : candidates) {
    // Counts scenarios that did start, so a failed one is made up for by the next candidate, while
    // candidates last.
    if (activeScenarios.size() >= wanted) break;
    std::unique_ptr<SpecOpsScenario> s;
    // A vehicle to destroy needs a point with a vehicle spawner.
    if (kind % 4 == 0 && point->vehicleSpawners.empty()) ++kind;
    switch (kind++ % 4) {
      case 0: s = std::make_unique<DestroyScenario>(); break;
      case 1: s = std::make_unique<AssassinateScenario>(); break;
      case 2: s = std::make_unique<ClearScenario>(); break;
      default: s = std::make_unique<SabotageScenario>(); break;
    }
    TryInitializeScenario(std::move(s), point);
  }
}

void SpecOpsMode::SetDownAttackers() {
  // The squad: the player first (unless spectating), then bots up to the attacker count. They are
  // set down at the insertion point once the player has chosen the loadout.
  attackerActors.clear();
  Actor* player = PlayerActor();
  // The player takes one of the places: a count of 4 means three bots beside the player, or four
  // bots when spectating.
  if (!GameManager::IsSpectating() && player) attackerActors.emplace_back(player);
  ActorManager* registry = ActorManager::instance.get();
  while (registry && static_cast<int>(attackerActors.size()) < attackerCount) {
    Actor* a = CreateDefender(attackingTeam);
    // Without this exit the loop would never end when no actor can be made, because the list would
    // stop growing.
    if (!a) break;
    attackerActors.emplace_back(a);
  }
}

void SpecOpsMode::PlayerAcceptedLoadoutFirstTime() {
  std::vector<Actor*> squad;
  for (size_t i = 0; i < attackerActors.size(); ++i) {
    Actor* a = attackerActors[i].get();
    if (!a) continue;
    // The first actor stands on the insertion point and the others in a row 2 units behind along
    // world z: the second at (2, 0, -2), the third at (4, 0, -2).
    const Vector3 offset(2.0f * static_cast<float>(i), 0.0f, i == 0 ? 0.0f : -2.0f);
    // An actor that is already alive is not moved, but still joins the squad.
    if (a->dead) a->SpawnAt(attackerSpawnPosition + offset, attackerSpawnRotation, GetLoadout(a));
    squad.push_back(a);
  }
  if (!squad.empty()) attackerSquad = Squad::CreateFromActors(squad);
  // Set only after the spawning: Update would otherwise find the player still dead and start the
  // defeat.
  playerHasControl = true;
  introTimer.Start();
}

void SpecOpsMode::SetupOrders() {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
    SpawnPoint* sp = ref.get();
    if (!sp) continue;
    for (const Ref<SpawnPoint>& n : sp->outgoingNeighbors) {
      if (!n) continue;
      // Links are directed, so a pair gets orders both ways only if each point lists the other.
      // Links that can't be walked are dropped.
      auto order = std::make_shared<Order>(Order::OrderType::Move, sp, n.get(), true);
      if (order->canWalk) OrderManager::RegisterOrder(order);
    }
  }
}

// An empty squad also counts as all dead.
bool SpecOpsMode::AllAttackersDead() const {
  for (const Ref<Actor>& a : attackerActors)
    if (a && !a->dead) return false;
  return true;
}

bool SpecOpsMode::AnyEnemySquadAlert() const {
  for (const SpecOpsScenario* s : activeScenarios) {
    const Squad* squad = s->squad.get();
    // A squad with no members left is skipped, so its old alert flag can't influence the ending.
    if (squad && squad->MemberCount() > 0 && squad->isAlert) return true;
  }
  return false;
}

void SpecOpsMode::Update() {
  if (!playerHasControl) return;
  Actor* player = PlayerActor();
  if (!GameManager::IsSpectating() && player && player->dead) {
    // Cleared before the coroutine starts, so the next frame returns early and the defeat begins
    // only once. Objectives finished from now on are ignored as well.
    playerHasControl = false;
    StartRoutine(DefeatSequence());
    return;
  }
  // A scenario's Update must not add to or remove from activeScenarios, as that could invalidate
  // this loop.
  for (SpecOpsScenario* s : activeScenarios) s->Update();
  if (dialog) dialog->Update();
  UpdateStealth();
  UpdateC4Prompt();
}

void SpecOpsMode::UpdateStealth() {
  const Vector3 flare = lastFlare ? lastFlare->transform()->position() : Vector3();
  Actor* player = PlayerActor();
  const bool spectating = GameManager::IsSpectating();
  for (const Ref<Actor>& ref : attackerActors) {
    Actor* a = ref.get();
    if (!a) continue;
    a->visibilityDistanceModifier = (a->Position() - flare).magnitude() < FLARE_VISIBILITY_RANGE ? FLARE_VISIBILITY_MODIFIER : 0.0f;
    if (a->dead || !a->aiControlled) continue;
    auto* ai = dynamic_cast<AiActorController*>(a->controller.get());
    float hiding = HIDING_DISTANCE;
    // A bot that isn't following its squad, or whose movement is overridden, uses the separate
    // distance for bots acting apart from the player.
    if (ai && ((ai->squad && !ai->squad->shouldFollow) || ai->isDefaultMovementOverridden)) hiding = HIDING_DISTANCE_APART;
    if (!spectating && player) {
      const bool near = (a->Position() - player->Position()).magnitude() < hiding;
      // Worked out afresh each frame, so a bot loses the protection as soon as it leaves the
      // player's side or takes a seat.
      a->isIgnored = near && !a->IsSeated();
    }
    if (!ai) continue;
    // Each frame with a target renews the time stamp, so a bot calms down only after UNALERT_AFTER
    // seconds in a row without one.
    if (ai->HasTarget()) attackerLastSpottedTime[ai] = Time::time();
    else if (ai->IsAlert() && Time::time() - attackerLastSpottedTime[ai] > UNALERT_AFTER) ai->SetNotAlert(false);
  }
}

// Gathers the facts that C4PromptHolds judges and hands back the vehicle under the crosshair, or
// null if the ray finds none.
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
  // The ray is cast only from an active first-person camera; otherwise vehicle stays null and the
  // prompt can't hold.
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
  if (holds && KeelInput::GetButtonDown(KeelInput::KeyBinds::Use)) {
    FpsActorController* p = FpsActorController::instance.get();
    // No null tests are needed: holds is true only if the controller and its camera were found
    // this frame.
    Transform* t = p->fpCamera->transform();
    SpawnC4(t->position(), t->rotation(), vehicle, PlayerActor());
  }
}

// Returns the charge, or null if there is no template or its instance lacks the projectile
// component.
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
      // Twice the maximum health, so a vehicle with 1000 gets a charge of 2000. Damage and source
      // are set before the charge starts travelling.
      if (vehicle) charge->explosionConfiguration.damage = 2.0f * vehicle->maxHealth;
      charge->source = sourceActor;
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
    // Follows the object that carries the rigidbody, since physics moves that one; if it is a
    // child, the root would stay at the launch point while UpdateStealth needs the flare's current
    // place.
    lastFlare = body ? body->gameObject() : go;
  }
  GameManager::PlayReflectionSound(false, false, WeaponReflectionSound::Handgun, 1.0f, at);
  flareCooldown.Start();
  (void)spawnPoint;  // The patrols it would call are a later addition: none exist yet.
}

void SpecOpsMode::OnObjectiveCompleted(SpecOpsObjective* objective) {
  if (!playerHasControl) return;
  bool allDone = true;
  // Asks every objective again, so the caller must already report IsDone when it gets here, or the
  // last completion would not end the match.
  for (const SpecOpsObjective* o : activeObjectives)
    if (!o->IsDone()) allDone = false;
  if (allDone) {
    DecideEndOrExfiltrate();
    return;
  }
  // Objectives that are not scenarios are announced as neutralised patrols. The final completion
  // gets neither message, as the end sequence takes over.
  if (auto* s = dynamic_cast<SpecOpsScenario*>(objective)) {
    if (dialog) dialog->OnScenarioCompleted(s);
  } else if (dialog) {
    dialog->OnPatrolNeutralized();
  }
}

void SpecOpsMode::DecideEndOrExfiltrate() {
  const int members = attackerSquad ? attackerSquad->MemberCount() : 0;
  if (DecideEnd(hasHelicopter, members, attackerCount, isSmallMap, AnyEnemySquadAlert()) == EndDecision::Victory) {
    // An ending that is already under way is kept, so repeated calls can't start a second victory
    // coroutine.
    if (endSequence.empty()) {
      endSequence = "victory";
      StartRoutine(VictorySequence());
    }
  } else {
    StartExfiltration();
  }
}

void SpecOpsMode::StartExfiltration() {
  if (exfiltrationStarted || !hasHelicopter) return;
  exfiltrationStarted = true;
  endSequence = "exfiltration";
}

void SpecOpsMode::OnExfiltrationLiftOff() {
  if (attackerSquad)
    for (const Ref<ActorController>& c : attackerSquad->members)
      if (c && c->actor) c->actor->isInvulnerable = true;
  if (dialog) dialog->OnExfiltrationVictory();
  endSequence = "exfiltration victory";
  StartRoutine(ExfiltrationVictorySequence());
}

Routine SpecOpsMode::VictorySequence() {
  // Done before the first wait, so that the player doesn't die and trigger the defeat in the 12
  // seconds (1 + 11) before Win.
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

Routine SpecOpsMode::DefeatSequence() {
  endSequence = "defeat";
  if (dialog) dialog->OnPlayerDied();
  co_await Wait::Seconds(3.0f);
  // The fade starts 3 seconds after the death and stops at 0.8 opacity, so the scene stays faintly
  // visible; the defenders win 11 seconds after the death.
  EffectUi::FadeOut(EffectUi::FadeType::EyeAndFullScreen, 2.0f, Color(0.0f, 0.0f, 0.0f, 0.8f));
  co_await Wait::Seconds(8.0f);
  Win(defendingTeam);
}

void SpecOpsMode::OnEnemiesStartRoaming(SpecOpsScenario* scenario) {
  // When team 1 attacks, both the radio event and the highlighting are skipped.
  if (attackingTeam == 1 || !scenario) return;
  if (dialog) dialog->OnEnemiesStartRoaming(scenario->spawn.get());
  if (Squad* s = scenario->squad.get())
    for (const Ref<ActorController>& c : s->members)
      if (c && c->actor) c->actor->Highlight(HIGHLIGHT_TIME);
}

void SpecOpsMode::OnAssassinationTargetIdentified(Actor* officer) {
  if (attackingTeam == 1) return;
  if (dialog) dialog->OnAssassinationTargetIdentified();
  if (officer) officer->Highlight(HIGHLIGHT_TIME);
}

}  // namespace fp
