// The registry's AI tick scheduler, team pair tables (sight, distance, best targets), the
// sees-player tables, the vehicles' distance to the player and the footstep audibility.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <typeinfo>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

// Spreads the costly questions about actors over many frames: which bots think, who sees whom and
// whom a bot should attack. The pair scan resumes at a stored row and column, writes sight and
// distance straight into their tables and gathers targets in pending ones, which are published
// once the last row is done. The static queries read these tables and trace no rays.
// InitializeLookupTables has to come first, and GrowLookupTables before the rosters outgrow the
// tables, because the scan indexes them by roster position without checking sizes.
int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

int TableSize(int count, int minimum) { return std::max(NextPowerOfTwo(count), minimum); }

float EyeHeight(const Actor& a) {
  switch (a.stance) {
    case Actor::Stance::Crouch: return 0.7f;
    case Actor::Stance::Prone: return ActorManager::PRONE_CAN_SEE_RAY_VERTICAL_OFFSET;
    default: return 1.4f;
  }
}

// A bot's controller, or null. A bot's controller is nearly always of the bots' class itself,
// which one comparison of the dynamic type confirms; any other (a class derived from it, or
// another kind on an actor flagged as a bot) takes the cast that searches the class tree.
AiActorController* BotOf(const Actor& a) {
  ActorController* c = a.aiControlled ? a.controller.get() : nullptr;
  if (!c) return nullptr;
  if (typeid(*c) == typeid(AiActorController)) return static_cast<AiActorController*>(c);
  return dynamic_cast<AiActorController*>(c);
}

bool SlowDetector(const Actor& a) {
  const AiActorController* ai = BotOf(a);
  return ai && ai->slowTargetDetection;
}

bool IsAudible(const Actor& a) { return a.IsHighlighted(); }

// An entry of a team list that still fights for that team and is alive.
Actor* LivingMember(const std::vector<Ref<Actor>>& list, int index, int team) {
  Actor* a = list[static_cast<size_t>(index)].get();
  return a && !a->dead && a->team == team ? a : nullptr;
}

// Grows but never shrinks, so entries already stored keep their index and value, and only the new
// tail gets the fill.
template <class T>
void GrowCopy(std::vector<T>& table, size_t size, const T& fill) {
  if (table.size() < size) table.resize(size, fill);
}

}  // namespace

// Until a player actor is registered, the team comes from the game manager.
int ActorManager::playerTeam() const { return player ? player->team : GameManager::PlayerTeam(); }

// ---- tables

void ActorManager::MakeTeamTables(int rows, int columns) {
  std::vector<char> see(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0);
  std::vector<float> distance(see.size(), 0.0f);
  // The column count is the stride, so widening moves cells and a plain resize would scramble
  // them. Row 1, column 2 lies at 18 with 16 columns but at 34 with 32. The member sizes are
  // replaced only after this loop, which still needs the old ones as bounds.
  for (int r = 0; r < std::min(rows, tableRows); ++r)
    for (int c = 0; c < std::min(columns, tableColumns); ++c) {
      const size_t from = Cell(r, c), to = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
      see[to] = canSeeTable[from];
      distance[to] = distanceTable[from];
    }
  canSeeTable = std::move(see);
  distanceTable = std::move(distance);
  tableRows = rows;
  tableColumns = columns;
}

void ActorManager::MakeActorTables(int size) {
  const auto n = static_cast<size_t>(size);
  GrowCopy(nextTarget, n, Ref<Actor>());
  GrowCopy(pendingTarget, n, Ref<Actor>());
  GrowCopy(pendingTargetScore, n, std::numeric_limits<float>::max());
  // Unlike the target tables, the hearing flags start again from zero; the scan raises them anew
  // as it meets audible enemies.
  actorCanHearEnemy.assign(n, 0);
}

void ActorManager::MakePlayerTables(int size) {
  GrowCopy(canSeePlayerTable, static_cast<size_t>(size), char{0});
  GrowCopy(distanceToPlayerTable, static_cast<size_t>(size), 0.0f);
}

void ActorManager::InitializeLookupTables() {
  if (!GameManager::IsSpectating() && IsTeamIndex(playerTeam()))
    MakePlayerTables(TableSize(teamActorCount[static_cast<size_t>(playerTeam())], MIN_TEAM_TABLE_SIZE));
  MakeActorTables(TableSize(ActorCount(), MIN_ACTOR_TABLE_SIZE));
  MakeTeamTables(TableSize(teamActorCount[0], MIN_TEAM_TABLE_SIZE), TableSize(teamActorCount[1], MIN_TEAM_TABLE_SIZE));
  UpdatePairBudget();
  // Set last: the sight, distance and target queries refuse to read the tables until this is true.
  lookupTablesReady = true;
}

void ActorManager::GrowLookupTables() {
  // A table that is exactly full already counts as too small, and sizing for one more leaves a
  // free slot for the next actor. Minimum aside, 16 actors in 16 rows ask for 17 and get 32.
  if (teamActorCount[0] >= tableRows || teamActorCount[1] >= tableColumns)
    MakeTeamTables(TableSize(teamActorCount[0] + 1, MIN_TEAM_TABLE_SIZE), TableSize(teamActorCount[1] + 1, MIN_TEAM_TABLE_SIZE));
  if (ActorCount() >= static_cast<int>(nextTarget.size())) MakeActorTables(TableSize(ActorCount() + 1, MIN_ACTOR_TABLE_SIZE));
  const int pt = playerTeam();
  if (!GameManager::IsSpectating() && IsTeamIndex(pt) && teamActorCount[static_cast<size_t>(pt)] >= static_cast<int>(canSeePlayerTable.size()))
    MakePlayerTables(TableSize(teamActorCount[static_cast<size_t>(pt)] + 1, MIN_TEAM_TABLE_SIZE));
  UpdatePairBudget();
}

void ActorManager::UpdatePairBudget() {
  const long long pairs = static_cast<long long>(teamActorCount[0]) * teamActorCount[1];
  // Division rounding up, so even a single pair gets a budget of at least 1; with a divisor of 4,
  // 10 pairs would give 13 / 4 = 3. The product is kept in long long so that it can't overflow
  // before the cap is applied.
  pairsPerFrame = static_cast<int>(std::min<long long>((pairs + PAIRS_PER_FRAME_DIVISOR - 1) / PAIRS_PER_FRAME_DIVISOR, MAX_PAIRS_PER_FRAME));
}

// ---- AI ticks

void ActorManager::TickAiControllers() {
  const int n = static_cast<int>(aiActorControllers.size());
  if (Time::timeScale() == 0.0f || n == 0) return;
  const int s = aiTickCursor % n;
  const float ratio = Time::smoothDeltaTime() / AI_TICK_PERIOD;
  // The share of bots due this frame is the frame time over the tick period. With 40 controllers
  // and a ratio of 0.1, 4 are due; the small subtraction keeps a float result just above 4 from
  // rounding up to 5.
  const int budget = std::min(MAX_AI_TICKS_PER_FRAME, static_cast<int>(std::ceil(ratio * static_cast<float>(n) - 1e-4f)));
  // This value stands only if nobody ticks below. Otherwise each tick moves the cursor just past
  // the controller it served, so skipped slots cost no budget and the next frame resumes there.
  aiTickCursor = (s + budget) % n;
  int ticks = 0;
  for (int i = 0; i < n && ticks < budget; ++i) {
    const int k = (s + i) % n;
    if (k == playerActorIndex) continue;
    AiActorController* c = aiActorControllers[static_cast<size_t>(k)].get();
    if (!c || actorData[static_cast<size_t>(k)].dead) continue;
    c->TickAiCoroutines();
    aiTickCursor = (k + 1) % n;
    ++ticks;
  }
  aiTickBudget = budget;
  aiTicksThisFrame = ticks;
  aiTickFrameRatio = ratio;
}

// True only when the last tick round reached the hard cap, not when it merely used up a smaller
// budget. A paused game leaves the previous counts in place.
bool ActorManager::AITickIsThrottled() {
  ActorManager* m = instance.get();
  return m && m->aiTicksThisFrame == MAX_AI_TICKS_PER_FRAME;
}

std::string ActorManager::GetAITickStatusString() {
  ActorManager* m = instance.get();
  if (!m) return "NO AI TICKS";
  char buffer[160];
  int written = std::snprintf(buffer, sizeof buffer, "AI Ticks Per Frame: %d/%d, Actor Count: %d, Frame Ratio: %.1f%%",
                              m->aiTicksThisFrame, m->aiTickBudget, static_cast<int>(m->aiActorControllers.size()),
                              m->aiTickFrameRatio * 100.0f);
  return written > 0 ? std::string(buffer) : std::string("NO AI TICKS");
}

// ---- sight and targets

bool ActorManager::CanSeeRayTest(const Actor* a, const Actor* b, const Vector3& from, const Vector3& to) {
  // With either actor seated the mask that leaves vehicles out is used, as the hull around him
  // could otherwise end the line. Linecast reports a hit, so sight is its negation.
  const bool seated = (a && a->seat) || (b && b->seat);
  return !Physics::Linecast(from, to, seated ? CAN_SEE_RAY_NO_VEHICLE_MASK : CAN_SEE_RAY_INCLUDE_VEHICLE_MASK,
                            QueryTriggerInteraction::Ignore);
}

// The distance is measured between the unshifted eyes before any ray, so it is valid even when the
// result is false. If either side is a slow detector, one exact ray decides; other pairs get two
// tries with jittered ends, so a thin obstacle may be missed by one of them.
bool ActorManager::TestPairSight(const Actor* a, const Actor* b, float& distance) const {
  Vector3 eyeA = a->Position() + Vector3(0, EyeHeight(*a), 0);
  Vector3 eyeB = b->Position() + Vector3(0, EyeHeight(*b), 0);
  distance = Vector3::Distance(eyeA, eyeB);
  if (SlowDetector(*a) || SlowDetector(*b)) return CanSeeRayTest(a, b, eyeA, eyeB);
  const float verticalA = a->stance == Actor::Stance::Prone ? 0.0f : 0.1f;
  const float verticalB = b->stance == Actor::Stance::Prone ? 0.0f : 0.1f;
  for (int attempt = 0; attempt < 2; ++attempt) {
    Vector3 ja = Random::insideUnitSphere(), jb = Random::insideUnitSphere();
    // The offsets add up: the second try starts from the already shifted eyes. One try moves an
    // eye by at most 0.05 sideways per axis and 0.1 in height, or not at all in height when prone.
    eyeA += Vector3(ja.x * 0.05f, ja.y * verticalA, ja.z * 0.05f);
    eyeB += Vector3(jb.x * 0.05f, jb.y * verticalB, jb.z * 0.05f);
    if (CanSeeRayTest(a, b, eyeA, eyeB)) return true;
  }
  return false;
}

// Judges b as a target for a only, so the scan calls it once in each direction. Lower scores win:
// a distance of 30 with a modifier of 5 gives 35, which beats a pending 40. Actors without a bot
// controller never accept a target here.
bool ActorManager::EvaluateTargetCandidate(const Actor* a, const Actor* b, float distance, float& score) const {
  score = b->visibilityDistanceModifier + distance;
  if (b->isIgnored) return false;
  AiActorController* bot = BotOf(*a);
  if (!bot) return false;
  const bool squadTarget = false;  // squads name attack targets once they exist
  // A noisy enemy within the proximity range is noticed without the view and fog tests, so a bot
  // can pick someone behind it.
  if (!squadTarget && !(b->makesProximityMovementNoise && distance < PROXIMITY_NOISE_RANGE))
    if (!bot->CanSeeActorFOV(b) || !bot->CanSeeActorFog(b, score)) return false;
  if (squadTarget) score = 0.0f;
  else if (b->IsHighPriorityTarget()) score *= HIGH_PRIORITY_TARGET_FACTOR;
  else if (b->parachuteDeployed) score += PARACHUTE_TARGET_PENALTY;
  // Strictly lower is required, so on a tie the earlier candidate stays. The test also comes
  // before the range and weapon checks, sparing them for candidates that can't win.
  if (!(score < pendingTargetScore[static_cast<size_t>(a->actorIndex)])) return false;
  if (score > bot->FocusDistanceFor(AiActorController::FocusTypeOf(b)).range) return false;
  if (const Weapon* held = a->activeWeapon.get(); held && held->IsMountedWeapon() && !held->CanAimAt(b->Position()))
    return false;
  const auto e = bot->GetEffectivenessAgainst(b);
  if (e == AiActorController::EvaluatedWeaponEffectiveness::No) return false;
  // A weapon that is usable but not preferred is enough only once the bot's preferred-only period
  // has run out, or against a high-priority target.
  return squadTarget || e == AiActorController::EvaluatedWeaponEffectiveness::Preferred ||
         bot->onlyPreferredTargetsAction.TrueDone() || b->IsHighPriorityTarget();
}

// Scans team 0 against team 1 from the stored cursor until the budget is spent or the last row is
// done, then publishes. Only pairs with two living members count towards the budget, so dead
// entries are passed quickly. With an empty team there is nothing to scan and the pass completes
// in the same call.
void ActorManager::UpdateEnemyPairTables() {
  const int c0 = teamActorCount[0], c1 = teamActorCount[1], actorCount = ActorCount();
  const auto& team0 = teamActors[0];
  const auto& team1 = teamActors[1];
  int handled = 0;
  bool completed = false;
  while (pairRow < c0 && !completed) {
    Actor* A = LivingMember(team0, pairRow, 0);
    Actor* B = pairColumn < c1 ? LivingMember(team1, pairColumn, 1) : nullptr;
    if (pairColumn < c1) {
      const size_t cell = Cell(pairRow, pairColumn);
      bool sight = false;
      if (A && B) {
        float d = 0.0f;
        sight = TestPairSight(A, B, d);
        distanceTable[cell] = d;
        if (d <= HEARING_RANGE) {
          if (IsAudible(*A)) actorCanHearEnemy[static_cast<size_t>(B->actorIndex)] = 1;
          if (IsAudible(*B)) actorCanHearEnemy[static_cast<size_t>(A->actorIndex)] = 1;
        }
        A->closestEnemyDistancePreShift = std::min(A->closestEnemyDistancePreShift, d);
        B->closestEnemyDistancePreShift = std::min(B->closestEnemyDistancePreShift, d);
        ++handled;
        canSeeTable[cell] = sight ? 1 : 0;
        if (sight) {
          float score = 0.0f;
          if (EvaluateTargetCandidate(A, B, d, score)) {
            pendingTarget[static_cast<size_t>(A->actorIndex)] = B;
            pendingTargetScore[static_cast<size_t>(A->actorIndex)] = score;
          }
          if (EvaluateTargetCandidate(B, A, d, score)) {
            pendingTarget[static_cast<size_t>(B->actorIndex)] = A;
            pendingTargetScore[static_cast<size_t>(B->actorIndex)] = score;
          }
        }
      } else {
        canSeeTable[cell] = 0;
      }
      // Pending targets outlive a pass, so a lost line of sight has to clear them here, in both
      // directions. The raw list entries are used because A or B is null for a dead actor, who
      // must be dropped as a target too.
      if (!sight) {
        Actor* rawA = team0[static_cast<size_t>(pairRow)].get();
        Actor* rawB = team1[static_cast<size_t>(pairColumn)].get();
        if (rawA && rawB) {
          Ref<Actor>& ta = pendingTarget[static_cast<size_t>(rawA->actorIndex)];
          if (ta.get() == rawB) ta.reset();
          Ref<Actor>& tb = pendingTarget[static_cast<size_t>(rawB->actorIndex)];
          if (tb.get() == rawA) tb.reset();
        }
      }
    }
    // Advance the cursor.
    if (++pairColumn >= c1) {
      pairColumn = 0;
      ++pairRow;
    }
    completed = pairRow >= c0;
    if (handled > pairsPerFrame && !completed) return;
  }
  if (pairRow < c0) return;

  // The pass is complete: publish it.
  Actor* you = player.get();
  const int pt = playerTeam();
  if (!GameManager::IsSpectating() && you && IsTeamIndex(pt)) {
    const auto& mates = teamActors[static_cast<size_t>(pt)];
    // Capped by the table size, since the roster may be longer than the player tables.
    const int count = std::min<int>(teamActorCount[static_cast<size_t>(pt)], static_cast<int>(canSeePlayerTable.size()));
    for (int k = 0; k < count; ++k) {
      Actor* mate = mates[static_cast<size_t>(k)].get();
      if (!mate) continue;
      float d = 0.0f;
      canSeePlayerTable[static_cast<size_t>(k)] = TestPairSight(mate, you, d) ? 1 : 0;
      distanceToPlayerTable[static_cast<size_t>(k)] = d;
    }
  }
  for (int j = 0; j < actorCount; ++j) {
    if (Actor* a = actors[static_cast<size_t>(j)].get()) a->ShiftClosestEnemyDistance();
    // Only the score restarts, so the first acceptable candidate of the next pass replaces the
    // pending target, while a target still in sight carries over if none is accepted.
    pendingTargetScore[static_cast<size_t>(j)] = std::numeric_limits<float>::max();
    actorCanHearEnemy[static_cast<size_t>(j)] = 0;
    nextTarget[static_cast<size_t>(j)] = pendingTarget[static_cast<size_t>(j)];
  }
  pairRow = pairColumn = 0;
  ++completedPairPasses;
}

// ---- table queries

namespace {

// The cell of a team-0/team-1 pair, or false for any other pair.
bool PairCell(const ActorManager& m, const Actor* a, const Actor* b, size_t& cell) {
  if (!a || !b || !m.lookupTablesReady) return false;
  // Rows belong to team 0 and columns to team 1, so both argument orders reach the same cell. With
  // 32 columns, row 2 and column 3 give 2 * 32 + 3 = 67.
  if (a->team == 1 && b->team == 0) std::swap(a, b);
  if (a->team != 0 || b->team != 1) return false;
  if (a->teamActorIndex < 0 || b->teamActorIndex < 0 || a->teamActorIndex >= m.tableRows || b->teamActorIndex >= m.tableColumns)
    return false;
  cell = static_cast<size_t>(a->teamActorIndex) * static_cast<size_t>(m.tableColumns) + static_cast<size_t>(b->teamActorIndex);
  return true;
}

}  // namespace

bool ActorManager::ActorsCanSeeEachOther(const Actor* a, const Actor* b) {
  ActorManager* m = instance.get();
  size_t cell = 0;
  return m && PairCell(*m, a, b, cell) && m->canSeeTable[cell] != 0;
}

// Throws as well for a null actor, without a registry or before the tables are ready, so callers
// must be sure of the pair first.
float ActorManager::ActorsDistance(const Actor* a, const Actor* b) {
  ActorManager* m = instance.get();
  size_t cell = 0;
  if (!m || !PairCell(*m, a, b, cell))
    throw std::logic_error("ActorManager.ActorsDistance() not supported for actors with the same team or non-(0, 1) team.");
  return m->distanceTable[cell];
}

bool ActorManager::ActorCanSeePlayer(const Actor* a) {
  if (GameManager::IsSpectating()) return true;
  ActorManager* m = instance.get();
  if (!m || !a || !m->lookupTablesReady) return false;
  // The pair tables hold opposing teams only, so the player's own side is looked up in separate
  // tables, refreshed at the end of each pass.
  if (a->team == m->playerTeam()) {
    const int k = a->teamActorIndex;
    return k >= 0 && k < static_cast<int>(m->canSeePlayerTable.size()) && m->canSeePlayerTable[static_cast<size_t>(k)] != 0;
  }
  return ActorsCanSeeEachOther(a, m->player.get());
}

// An unknown distance comes back as 0, which ranks first wherever actors are sorted by nearness.
float ActorManager::ActorDistanceToPlayer(const Actor* a) {
  ActorManager* m = instance.get();
  if (!m || !a || !m->lookupTablesReady) return 0.0f;
  if (a->team == m->playerTeam()) {
    const int k = a->teamActorIndex;
    return k >= 0 && k < static_cast<int>(m->distanceToPlayerTable.size()) ? m->distanceToPlayerTable[static_cast<size_t>(k)] : 0.0f;
  }
  size_t cell = 0;
  return PairCell(*m, a, m->player.get(), cell) ? m->distanceTable[cell] : 0.0f;
}

// Reads the published table, so the answer doesn't shift while a pass is still comparing
// candidates. Null means no target.
Actor* ActorManager::GetNextTargetOfActor(const Actor* a) {
  ActorManager* m = instance.get();
  if (!m || !a || !m->lookupTablesReady || a->actorIndex < 0 || a->actorIndex >= static_cast<int>(m->nextTarget.size())) return nullptr;
  return m->nextTarget[static_cast<size_t>(a->actorIndex)].get();
}

bool ActorManager::ActorCanHearEnemy(const Actor* a) {
  ActorManager* m = instance.get();
  if (!m || !a || a->actorIndex < 0 || a->actorIndex >= static_cast<int>(m->actorCanHearEnemy.size())) return false;
  return m->actorCanHearEnemy[static_cast<size_t>(a->actorIndex)] != 0;
}

// ---- vehicles and footsteps

void ActorManager::UpdateVehiclePlayerDistances() {
  const int n = static_cast<int>(vehicles.size());
  if (vehicleCursor >= n) vehicleCursor = 0;
  Vector3 camera;
  if (FpsActorController* pc = FpsActorController::instance.get())
    if (Actor* a = pc->actor.get()) camera = a->Position() + Vector3(0, 1.6f, 0);
  vehicleSliceStart = vehicleCursor;
  // Each call handles one slice, start included and end excluded. With 10 per frame, 25 vehicles
  // take three calls: 0 to 10, 10 to 20 and 20 to 25, then the cursor returns to 0.
  const int end = std::min(n, vehicleCursor + VEHICLES_PER_FRAME);
  for (int i = vehicleCursor; i < end; ++i) {
    Vehicle* v = vehicles[static_cast<size_t>(i)].get();
    if (!v) continue;
    const Vector3 lock = v->TargetLockPoint();
    v->playerDistance = Vector3::Distance(lock, camera);
    v->canSeePlayer = !Physics::Linecast(lock + Vector3(0, 1, 0), camera, CAN_SEE_RAY_NO_VEHICLE_MASK, QueryTriggerInteraction::Ignore);
  }
  vehicleSliceEnd = end;
  vehicleCursor = end >= n ? 0 : end;
}

void ActorManager::UpdateFootstepAudibility() {
  // The 8 nearest moving bots on foot, by their distance to the player; the earlier stays in
  // front on a tie.
  std::array<std::pair<float, Actor*>, AUDIBLE_FOOTSTEP_BOTS> nearest;
  int kept = 0;
  for (const Ref<Actor>& ref : actors) {
    Actor* a = ref.get();
    if (!a) continue;
    // Muting comes before the filters, so a bot that stopped, died or took a seat loses the
    // audibility it had from an earlier call.
    a->muteFootsteps = true;
    if (a->dead || !a->moving || !a->aiControlled || a->seat) continue;
    const float d = ActorDistanceToPlayer(a);
    int at = kept;
    while (at > 0 && nearest[static_cast<size_t>(at - 1)].first > d) --at;
    if (at >= AUDIBLE_FOOTSTEP_BOTS) continue;
    // Shifts farther bots back one place to open a slot; when the list is full, the last one drops
    // out. With 5, 9 and 12 kept, a new 9 goes to index 2 and 12 moves to 3.
    for (int k = std::min(kept, AUDIBLE_FOOTSTEP_BOTS - 1); k > at; --k) nearest[static_cast<size_t>(k)] = nearest[static_cast<size_t>(k - 1)];
    nearest[static_cast<size_t>(at)] = {d, a};
    kept = std::min(kept + 1, AUDIBLE_FOOTSTEP_BOTS);
  }
  for (int k = 0; k < kept; ++k) nearest[static_cast<size_t>(k)].second->muteFootsteps = false;
}

}  // namespace fp
