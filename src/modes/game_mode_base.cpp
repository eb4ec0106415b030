/*
 * Runs the frame of a match: it settles who owns the flags, brings the dead back in waves and
 * reports the winner. StartGame writes the level layout into the spawn points' default owners,
 * then turns those into real owners. Once the wave timer runs, SpawnDeadActorsOfTeam gathers the
 * ready actors of a team, and SpawnActorList spawns the player, trims the rest to the cap and cuts
 * them into squads, one order per squad. Match settings are read through Parameters(), and
 * respawnWaveAction ties the waves to the player's countdown.
 */
#include "modes/game_mode_base.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/cover_manager.h"
#include "ai/order.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/canvas.h"
#include "core/multi_lang_const.h"
#include "frontend/overlay_ui.h"
#include "modes/battle_result.h"
#include "modes/capture_point.h"
#include "modes/game_mode_info.h"
#include "modes/game_mode_level_layout.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/victory_ui.h"
#include "player/fps_actor_controller.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon_manager.h"

namespace fp {

// ---- creation and the match start

namespace {

// The parameters read when no match session is there; the run's reset puts them back.
GameModeParameters none;
const bool kNoParametersReset = RunReset::Add("Parameters without a session", [] { none = GameModeParameters{}; });

// Callers need no null check: without a session they get the defaults held in none. The reference
// is mutable, so a value written through it there would last until the next reset.
GameModeParameters& Parameters() {
  GameModeParameters* p = GameManager::GameParameters();
  return p ? *p : none;
}

}  // namespace

void GameModeBase::Awake() {
  SingletonComponent::Awake();
  startTime = Time::time();
  // A canvas already set is kept; the search only fills an empty reference.
  if (!canvas)
    if (Canvas* c = GetComponentInChildren<Canvas>(true)) canvas = c;
  // Invoke, InvokeRepeating and CancelInvoke find these two methods by the same strings, so a
  // renamed key has to change in each of those calls too.
  RegisterInvokable("OpenLoadoutWhileDead", [this] { OpenLoadoutWhileDead(); });
  RegisterInvokable("SpawnDeadActors", [this] { SpawnDeadActors(); });
}

void GameModeBase::StartGame() {
  SetupDefaultLevelLayout();
  // With configured flags, SetupDefaultLevelLayout has just put up the flags screen, so the
  // loadout screen is not scheduled on top of it. Spectators have no loadout to choose.
  if (!GameManager::IsSpectating() && !Parameters().configFlags) OpenLoadoutWhileDeadAfterDelay(1.0f);
}

void GameModeBase::SetupOrders() { OrderManager::SetupDefaultOrders(true, true, true, true); }

float GameModeBase::ElapsedTime() const { return Time::time() - startTime; }

// ---- level layout and owners

GameModeLevelLayout* GameModeBase::FindLevelLayout(GameModeType type) {
  for (GameModeLevelLayout* layout : FindObjectsOfType<GameModeLevelLayout>())
    if (layout->gameMode == type) return layout;
  return nullptr;
}

void GameModeBase::ApplyLevelLayout(GameModeLevelLayout* layout) {
  // A level without a layout for this mode ends here, and its points keep the default owners they
  // came with.
  if (!layout) return;
  try {
    // Neutral goes in first, so that only points named in the lists below end up owned. The lists
    // then run blue before red, so a point in both becomes red.
    if (!layout->useDefaultOwners)
      if (ActorManager* am = ActorManager::instance.get())
        for (const Ref<SpawnPoint>& sp : am->spawnPoints)
          if (sp) sp->defaultOwner = SpawnPoint::Team::Neutral;
    for (const Ref<SpawnPoint>& sp : layout->blueSpawns)
      if (sp) sp->defaultOwner = SpawnPoint::Team::Blue;
    for (const Ref<SpawnPoint>& sp : layout->redSpawns)
      if (sp) sp->defaultOwner = SpawnPoint::Team::Red;
    for (const Ref<SpawnPoint>& sp : layout->ghostSpawns)
      if (sp) sp->SetGhost(true);
  } catch (const std::exception& e) {
    // An exception is logged and goes no further, so SetupOwnersDefault still runs, with whatever
    // default owners were written before the failure.
    Log::Exception(e, "applying the level layout");
  } catch (...) {
    Log::Exception("applying the level layout");
  }
}

// The order matters: the layout changes only default owners and ghost marks, and
// SetupOwnersDefault then reads those defaults to set the actual owners.
void GameModeBase::SetupDefaultLevelLayout() {
  ApplyLevelLayout(FindLevelLayout(gameModeType));
  SetupOwnersDefault(true);
}

void GameModeBase::SetupOwnersDefault(bool allowConfigFlagsScreen) {
  const GameModeParameters& p = Parameters();
  // Returns before any owner is set, so the points stay as they are while the screen is up. A call
  // with false goes past this test and assigns the owners.
  if (allowConfigFlagsScreen && p.configFlags) {
    GameManager::ShowConfigFlagsScreen();
    return;
  }
  ActorManager* am = ActorManager::instance.get();
  if (!am) return;
  // Copied: an owner change may add to the registry's lists.
  const std::vector<Ref<SpawnPoint>> points = am->spawnPoints;
  for (const Ref<SpawnPoint>& r : points) {
    SpawnPoint* sp = r.get();
    if (!sp) continue;
    int owner = static_cast<int>(sp->defaultOwner);
    // With configured flags an unowned point goes to red, in reverse mode to blue; that choice
    // already is the reversed one, so the swap below leaves it alone.
    if (owner == -1 && p.configFlags) owner = p.reverseMode ? 0 : 1;
    else if (p.reverseMode && (owner == 0 || owner == 1)) owner = 1 - owner;
    sp->SetOwner(owner, true);
  }
}

// Every point that is not a named base becomes neutral (-1), and so do all points when the level
// has no GameModeInfo. The main base goes to the defender whatever the count is; a count of 2 adds
// defenderBase2, and 3 or more adds defenderBase3 as well.
void GameModeBase::SetupOwnersAttackDefend(int attackerTeam, int defenderTeam, int defenderBaseCount) {
  GameModeInfo* info = GameModeInfo::instance.get();
  ActorManager* am = ActorManager::instance.get();
  if (!am) return;
  auto ownerOf = [&](const SpawnPoint* sp) {
    if (!info) return -1;
    // The attacker's base is tested first, so a point also entered as a defender base goes to the
    // attacker. An empty base reference matches nothing, because sp is never null here.
    if (sp == info->attackerBase.get()) return attackerTeam;
    if (sp == info->defenderMainBase.get()) return defenderTeam;
    if (defenderBaseCount > 1 && sp == info->defenderBase2.get()) return defenderTeam;
    if (defenderBaseCount > 2 && sp == info->defenderBase3.get()) return defenderTeam;
    return -1;
  };
  // Copied for the same reason as in SetupOwnersDefault: SetOwner may change the list being
  // walked.
  const std::vector<Ref<SpawnPoint>> points = am->spawnPoints;
  for (const Ref<SpawnPoint>& r : points)
    if (SpawnPoint* sp = r.get()) sp->SetOwner(ownerOf(sp), true);
}

void GameModeBase::CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) {
  (void)previousOwner;
  // Only a point now held by team 0 or 1 is announced; one that turned neutral shows no banner.
  if (initial || !point || (point->owner != 0 && point->owner != 1)) return;
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  OverlayUi::ShowOverlayText(gm->GetRichTextColorTeamName(point->owner) + multiLangConst::GetValue(" 占领 ") +
                                 CapturedPointName(*point),
                             3.5f);
}

std::string GameModeBase::CapturedPointName(const CapturePoint& point) {
  // A short name that is a text of the table is shown in the player's language; a map's own
  // label (a short tag such as "LIGHT") gives way to the point's name on the map.
  if (multiLangConst::LangMap().count(point.shortName)) return multiLangConst::GetValue(point.shortName);
  const GameObject* go = point.gameObject();
  if (go && !go->name().empty()) return go->name();
  return point.shortName;
}

// ---- the dead player's loadout screen and the respawn waves

void GameModeBase::OpenLoadoutWhileDeadAfterDelay(float seconds) { Invoke("OpenLoadoutWhileDead", seconds); }

void GameModeBase::OpenLoadoutWhileDead() {
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player ? player->actor.get() : nullptr;
  // Tested when the delay runs out, not when it was set, so a player who has spawned in the
  // meantime gets no screen.
  if (actor && actor->dead) player->OpenLoadout();
}

void GameModeBase::PlayerAcceptedLoadoutFirstTime() { StartRecurringSpawnWave(); }

// A respawn time of 0 gives a wave each second, and 300 gives one every 120 s.
float GameModeBase::WaveInterval() { return Mathf::Clamp(static_cast<float>(Parameters().respawnTime), 1.0f, 120.0f); }

void GameModeBase::StartRecurringSpawnWave() {
  const float interval = WaveInterval();
  // Drops a repeat that is already running; without this, a second call would leave two series of
  // waves side by side.
  CancelInvoke("SpawnDeadActors");
  InvokeRepeating("SpawnDeadActors", 2.0f, interval);
  respawnWaveAction = TimedAction(interval);
  respawnWaveAction.Start();
}

void GameModeBase::SpawnDeadActors() {
  SpawnDeadActorsOfTeam(0, false);
  SpawnDeadActorsOfTeam(1, false);
  // Restarted with each wave, so that Remaining() counts towards the next one, which
  // TimeToPlayerRespawn relies on.
  respawnWaveAction.Start();
}

// Leaves respawnWaveAction alone, so the regular waves and the countdown keep their rhythm.
void GameModeBase::ForceSpawnDeadActors() {
  SpawnDeadActorsOfTeam(0, true);
  SpawnDeadActorsOfTeam(1, true);
}

// Starts from the next wave and moves on by whole intervals until the player has been dead long
// enough. With an interval of 5 s, now = 100, 2 s remaining and a death at 99, the wave at 102 is
// too early (99 + 6 >= 102), the one at 107 fits, and the result is 7. The loop stops after 10
// steps at the latest.
int GameModeBase::TimeToPlayerRespawn() {
  const float now = Time::time();
  float t = now + respawnWaveAction.Remaining();
  const float step = static_cast<float>(std::max(Parameters().respawnTime, 1));
  FpsActorController* player = FpsActorController::instance.get();
  const Actor* actor = player ? player->actor.get() : nullptr;
  if (actor)
    for (int i = 0; i < 10 && actor->deathTimestamp + MIN_DEAD_TIME >= t; ++i) t += step;
  return static_cast<int>(std::ceil(t - now));
}

bool GameModeBase::ShowRemainingTimeToPlayerSpawn() { return !respawnWaveAction.TrueDone(); }

void GameModeBase::SpawnDeadActorsOfTeam(int team, bool force) {
  ActorManager* am = ActorManager::instance.get();
  if (!am) return;
  const float now = Time::time();
  std::vector<Actor*> ready;
  for (const Ref<Actor>& r : am->actors) {
    Actor* a = r.get();
    if (!a || a->team != team || !a->IsReadyToSpawn()) continue;
    // Exactly MIN_DEAD_TIME is not enough, which matches the >= in TimeToPlayerRespawn: an actor
    // that died at 100 is passed over by a wave at 106.
    if (!force && now - a->deathTimestamp <= MIN_DEAD_TIME) continue;
    ready.push_back(a);
  }
  SpawnActorList(std::move(ready), team);
}

// ---- squads from the waiting actors

WeaponDistance GameModeBase::PickSquadRange(Order::OrderType type, float attackDistance, bool sourceInCqc,
                                            RandomGenerator& random) {
  if (type == Order::OrderType::Attack)
    return attackDistance < 120.0f ? WeaponDistance::Short : attackDistance < 500.0f ? WeaponDistance::Mid : WeaponDistance::Far;
  if (type == Order::OrderType::Roam) return random.value() < 0.6f ? WeaponDistance::Mid : WeaponDistance::Far;
  if (sourceInCqc && random.value() < 0.25f) return WeaponDistance::Short;
  return random.value() < 0.6f ? WeaponDistance::Mid : WeaponDistance::Far;
}

LoadoutPickStrategyRef GameModeBase::PickMemberStrategy(Order::OrderType type, bool defendingAgainstVehicles,
                                                        WeaponDistance squadRange, RandomGenerator& random) {
  LoadoutPickStrategyRef s;
  if (type == Order::OrderType::Defend && defendingAgainstVehicles)
    s.type = random.value() < 0.5f ? LoadoutType::AntiArmor : LoadoutType::Normal;
  else if (type == Order::OrderType::Repair)
    s.type = LoadoutType::Repair;
  else
    s.type = random.value() < SMOKE_SCREEN_LOADOUT_CHANCE ? LoadoutType::SmokeScreen : LoadoutType::Normal;
  WeaponDistance d = squadRange;
  // The shifts chain from Short to Mid to Far, but a member moved from Mid to Far is not thrown
  // back. A Short squad therefore gets about 70% Short, 18% Mid (0.3 x 0.6) and 12% Far (0.3 x
  // 0.4).
  if (d == WeaponDistance::Short && random.value() < 0.3f) d = WeaponDistance::Mid;
  if (d == WeaponDistance::Mid) {
    if (random.value() < 0.4f) d = WeaponDistance::Far;
  } else if (d == WeaponDistance::Far) {
    if (random.value() < 0.4f) d = WeaponDistance::Mid;
  }
  s.distance = d;
  return s;
}

int GameModeBase::PickSquadSize(Order::OrderType type, const Vehicle* vehicle, int actorsLeft, RandomGenerator& random) {
  // Rolled even when a vehicle or a repair order replaces the value. The later lines win: a repair
  // is 1 even with a vehicle, and a four-seat vehicle with two actors left gives 2.
  int size = random.Range(3, 6);
  if (vehicle) size = static_cast<int>(vehicle->seats.size());
  if (type == Order::OrderType::Repair) size = 1;
  return std::min(size, actorsLeft);
}

void GameModeBase::SpawnActorList(std::vector<Actor*> actors, int team) {
  // 1.
  if (!ActorManager::TeamHasAnySpawnPoint(team)) return;
  // 2. The player (the first actor not driven by the AI) spawns at its chosen point, if any.
  for (auto it = actors.begin(); it != actors.end(); ++it) {
    Actor* a = *it;
    if (!a || a->aiControlled) continue;
    // The player leaves the list whether or not it spawns: without a selected point it stays dead
    // until a later wave. The erase invalidates the iterator, so the loop has to end right after
    // it.
    actors.erase(it);
    ActorController* c = a->controller.get();
    if (SpawnPoint* point = c ? c->SelectedSpawnPoint() : nullptr)
      a->SpawnAt(point->GetSpawnPosition(), Quaternion::identity());
    break;
  }
  std::erase(actors, nullptr);
  // 3. The cap on living soldiers.
  const size_t t = static_cast<size_t>(team);
  // A negative team turns into a huge index here and so falls under the unlimited case instead of
  // reading outside the array.
  const int cap = t < maxActiveSoldiersAllowed.size() ? maxActiveSoldiersAllowed[t] : INT_MAX;
  // Counted after the player's turn, so the cap never holds the player back. With a cap of 10, 8
  // living and 5 waiting, the first 2 stay in the list and the others wait for a later wave.
  const long long living = static_cast<long long>(ActorManager::AliveActorsOnTeam(team).size());
  const long long room = std::max(0LL, static_cast<long long>(cap) - living);
  if (static_cast<long long>(actors.size()) > room) actors.resize(static_cast<size_t>(room));
  // 4. The least wave.
  ActorManager* am = ActorManager::instance.get();
  const int bots = am ? am->GetNumberOfBotsInTeam(team) : 0;
  // A team with a single bot needs only one actor, since min(2, 1, cap) is 1 for any cap above 0.
  // The test below sees the list after trimming, so with one free place under the cap a larger
  // team waits until there are two.
  const size_t least = static_cast<size_t>(std::max(0, std::min({MINIMUM_ACTORS_IN_WAVE, bots, cap})));
  if (actors.empty() || actors.size() < least) return;
  // 5. Squads for the highest-priority orders.
  RandomGenerator& random = Random::Shared();
  CoverManager* cover = CoverManager::instance.get();
  float delay = 0.3f;
  size_t next = 0;
  while (next < actors.size()) {
    // Asked anew for each squad, so the squads of one wave can get different orders. Without an
    // order, the remaining actors stay dead and wait.
    const OrderPtr order = OrderManager::GetHighestPriorityOrder(team);
    if (!order) break;
    SpawnPoint* spawnPoint = order->source.get();
    SpawnPoint* target = order->target.get();
    Vehicle* vehicle = nullptr;
    WeaponDistance range = WeaponDistance::Mid;
    if (order->type == Order::OrderType::Attack) {
      SpawnPoint* vehiclePoint = nullptr;
      vehicle = GetAvailableVehicleForAttack(team, order.get(), vehiclePoint);
      float distance = 0.0f;
      // Half the way between the points, less again for a contested close-quarters target: 300 m
      // gives 150 and Mid range, but 150 x 0.6 = 90 gives Short.
      if (spawnPoint && target)
        distance = Vector3::Distance(spawnPoint->transform()->position(), target->transform()->position()) * 0.5f;
      if (auto* cp = dynamic_cast<CapturePoint*>(target);
          cp && cp->isContested && cover && cover->IsInCqcCell(cp->transform()->position()))
        distance *= 0.6f;
      // The squad starts where its vehicle stands. The distance was taken before this, so the
      // range still follows the order's own source.
      if (vehicle && vehiclePoint) spawnPoint = vehiclePoint;
      range = PickSquadRange(order->type, distance, false, random);
    } else if (order->type == Order::OrderType::Roam) {
      vehicle = spawnPoint ? spawnPoint->GetAvailableRoamingVehicle() : nullptr;
      range = PickSquadRange(order->type, 0.0f, false, random);
    } else {
      const bool cqc = spawnPoint && cover && cover->IsInCqcCell(spawnPoint->transform()->position());
      range = PickSquadRange(order->type, 0.0f, cqc, random);
    }
    if (!spawnPoint) break;
    // At least 1, because a vehicle without seats would give 0 and the outer loop would never
    // advance.
    const int size = std::max(1, PickSquadSize(order->type, vehicle, static_cast<int>(actors.size() - next), random));
    const auto* defended = dynamic_cast<const CapturePoint*>(target);
    const bool vehicleAttack = defended && defended->isUnderAttackByVehicles;
    std::vector<ActorController*> members;
    for (int i = 0; i < size && next < actors.size(); ++i) {
      Actor* a = actors[next++];
      SpawnBotActor(a, spawnPoint->GetSpawnPosition(), PickMemberStrategy(order->type, vehicleAttack, range, random));
      // An actor without a controller is still spawned but joins no squad.
      if (ActorController* c = a->controller.get()) members.push_back(c);
    }
    if (members.empty()) continue;
    Squad* squad = Squad::Create(members, spawnPoint, order, vehicle, delay);
    if (squad) squad->SetRandomFormation();
    // Staggers the squads of a wave: 0.3 s for the first, 0.4 s for the second and so on.
    delay += 0.1f;
  }
}

void GameModeBase::SpawnBotActor(Actor* actor, const Vector3& position, const LoadoutPickStrategyRef& strategy) {
  if (!actor) return;
  // Set before SpawnAt, so the strategy is already in place when the bot spawns. An actor with
  // another kind of controller spawns without one.
  if (auto* bot = dynamic_cast<AiActorController*>(actor->controller.get())) bot->SetLoadoutStrategy(strategy);
  actor->SpawnAt(position, Quaternion::identity());
}

Vehicle* GameModeBase::GetAvailableVehicleForAttack(int team, Order* order, SpawnPoint*& spawnPoint) {
  spawnPoint = nullptr;
  if (!order) return nullptr;
  SpawnPoint* source = order->source.get();
  SpawnPoint* target = order->target.get();
  if (source)
    if (Vehicle* v = source->GetAvailableVehicle(order->requiredVehicleFilter, -1)) {
      spawnPoint = source;
      return v;
    }
  ActorManager* am = ActorManager::instance.get();
  if (!am) return nullptr;
  Vehicle* found = nullptr;
  for (const Ref<SpawnPoint>& r : am->spawnPoints) {
    SpawnPoint* sp = r.get();
    if (!sp || sp == source || sp->owner != team) continue;
    // Works on a clone, so the order keeps its own filter. Boats and land vehicles stay allowed
    // only where the point connects to the target by water or land.
    VehicleFilter filter = order->requiredVehicleFilter.Clone();
    filter.watercraft = filter.watercraft && SpawnPointNeighborManager::HasWaterConnection(sp, target);
    filter.landcraft = filter.landcraft && SpawnPointNeighborManager::HasLandConnection(sp, target);
    filter.allowOnlyFromFrontlineSpawnUsage = false;
    if (Vehicle* v = sp->GetAvailableVehicle(filter, -1)) {
      found = v;
      spawnPoint = sp;
    }
  }
  return found;
}

// Groups the actors without spawning them. Seven AI actors with a squadSize of 3 give squads of 3,
// 3 and 1; a squadSize below 1 counts as 1.
std::vector<Squad*> GameModeBase::CreateAiSquads(const std::vector<Actor*>& actors, int squadSize, SpawnPoint* point) {
  std::vector<Squad*> squads;
  std::vector<ActorController*> members;
  const size_t size = static_cast<size_t>(std::max(1, squadSize));
  auto form = [&] {
    // The closing call finds nothing left when the actors divide evenly, and must not create an
    // empty squad.
    if (members.empty()) return;
    Squad* squad = Squad::Create(members, point);
    squad->SetRandomFormation();
    squads.push_back(squad);
    members.clear();
  };
  for (Actor* a : actors) {
    if (!a || !a->aiControlled || !a->controller) continue;
    members.push_back(a->controller.get());
    if (members.size() == size) form();
  }
  form();
  return squads;
}

const LoadoutSetRef* GameModeBase::GetLoadout(Actor* actor) {
  ActorController* c = actor ? actor->controller.get() : nullptr;
  return c ? c->GetLoadout() : nullptr;
}

// ---- the end

void GameModeBase::Win(int team) {
  VictoryUi::EndGame(team, canContinuePlayingAfterGameEnd);
  BattleResult::SetWinner(team);
}

}  // namespace fp
