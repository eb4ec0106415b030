/*
 * Runs a two-team battle, blue as team 0 and red as team 1, in which a limited number of
 * reinforcement waves bring back the dead. A side wins when the domination balance reaches its end
 * or when the other side has nobody alive. Update moves the balance towards the team holding more
 * points, using what UpdateFlagCounts last stored, while ActorDied recounts the living and may
 * start a wave. A dead player either watches the airdrop or is led by TakeOver into a living bot.
 * These timed parts are routines, coordinated through waveInProgress and takeOverRunning.
 */
#include "modes/skirmish_mode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/order.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/effect_ui.h"
#include "frontend/minimap_ui.h"
#include "modes/airdrop_animation.h"
#include "modes/battle_result.h"
#include "modes/capture_point.h"
#include "modes/mode_rules.h"
#include "modes/spawn_point.h"
#include "modes/vehicle_spawner.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {

const Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);
const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
constexpr EffectUi::FadeType FULL = EffectUi::FadeType::FullScreen;

FpsActorController* Player() { return FpsActorController::instance.get(); }

Actor* PlayerActor() {
  FpsActorController* p = Player();
  return p ? p->actor.get() : nullptr;
}

bool PlayerIsDead() {
  Actor* a = PlayerActor();
  return a && a->dead;
}

int Alive(int team) { return static_cast<int>(ActorManager::AliveActorsOnTeam(team).size()); }
int All(int team) { return static_cast<int>(ActorManager::ActorsOnTeam(team).size()); }

void SetText(const Ref<Text>& text, const std::string& s) {
  if (Text* t = text.get()) t->SetText(s);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

int SkirmishMode::WavesFor(const GameModeParameters& p, int team) {
  // One battalion is already in the field, so only the rest are waves: 3 battalions give 2 waves,
  // within the limit of MAX_WAVES. Win and OnSurrender add that one back.
  if (p.useConquestRules) return std::clamp(p.conquestBattalions[static_cast<size_t>(team)] - 1, 0, MAX_WAVES);
  switch (p.gameLength) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 3;
    case 3: return 5;
    default: return p.gameLength > 0 ? p.gameLength + 1 : 0;
  }
}

float SkirmishMode::BalanceSpeed(bool ownsAll, bool large, bool depleted) {
  if (ownsAll) return ALL_POINTS_SPEED;
  const float speed = large ? LARGE_LEAD_SPEED : SMALL_LEAD_SPEED;
  return depleted ? speed * DEPLETED_MULTIPLIER : speed;
}

bool SkirmishMode::ShouldReinforce(int allActors, int alive, int otherAlive, int otherWavesLeft, float balanceShare,
                                   bool isLeader) {
  // A wave has to wait until the team's living are no more than its full number divided by
  // REINFORCE_DIVISOR. After that it needs one further reason: an enemy with no waves left, fewer
  // living than the enemy, or a balance share under a quarter while not leading.
  if (static_cast<float>(allActors) / REINFORCE_DIVISOR < static_cast<float>(alive)) return false;
  return otherWavesLeft == 0 || alive < otherAlive || (balanceShare < 0.25f && !isLeader);
}

// Health is the base and the rest shifts it. A bot with 80 health in an attacking squad scores 180
// on foot, 140 driving a ground vehicle and 30 as its passenger; in an aircraft the pilot gets -20
// and a passenger 120.
float SkirmishMode::TakeOverScore(const Actor* bot) {
  float score = bot->health;
  if (bot->fallenOver || bot->IsSwimming() || bot->IsOnLadder()) score -= 100.0f;
  const auto* ai = dynamic_cast<const AiActorController*>(bot->controller.get());
  if (ai && ai->squad && ai->squad->order && ai->squad->order->type == Order::OrderType::Attack) score += 100.0f;
  if (bot->IsSeated()) {
    const Vehicle* vehicle = bot->seat->vehicle.get();
    const bool aircraft = vehicle && vehicle->IsAircraft();
    if (bot->IsDriver()) score -= aircraft ? 200.0f : 40.0f;
    else score -= aircraft ? 60.0f : 150.0f;
  } else if (ai && ai->HeadingForVehicle()) {
    score -= 300.0f;
  }
  if (bot->IsHighlighted()) score -= 20.0f;
  return score;
}

Actor* SkirmishMode::PickTakeOverBot(int team) {
  Actor* best = nullptr;
  float bestScore = 0.0f;
  for (const Ref<Actor>& ref : ActorManager::AliveActorsOnTeam(team)) {
    Actor* a = ref.get();
    if (!a || a->dead || !a->aiControlled) continue;
    const float score = TakeOverScore(a);
    // The null test lets the first bot in whatever its score, since scores can be below zero; a
    // tie keeps the earlier bot.
    if (!best || score > bestScore) {
      best = a;
      bestScore = score;
    }
  }
  return best;
}

int SkirmishMode::DropPointScore(const SpawnPoint* point, int team) {
  // A point of the team's own with 3 land connections and 2 neighbours not held by the team scores
  // 5; the same point in other hands scores 2. Neutral neighbours count as not held.
  int score = point->owner == team ? point->nLandConnections : 0;
  for (const Ref<SpawnPoint>& n : point->outgoingNeighbors)
    if (n && n->owner != team) ++score;
  return score;
}

SpawnPoint* SkirmishMode::FindDropPoint(int team) {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return nullptr;
  SpawnPoint* best = nullptr;
  // Lower than a score of 0, so a point that scores nothing can still be chosen over none; on a
  // tie the earlier point stays.
  int bestScore = -1;
  for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
    SpawnPoint* sp = ref.get();
    if (!sp || !(sp->vehicleFilter.air || sp->vehicleFilter.airFastmover)) continue;
    const int score = DropPointScore(sp, team);
    if (score > bestScore) {
      best = sp;
      bestScore = score;
    }
  }
  return best;
}

void SkirmishMode::Awake() {
  GameModeBase::Awake();
  allowDefaultRespawn = false;
  SetShown(blueArrow, false);
  SetShown(redArrow, false);
  GameModeParameters defaults;
  const GameModeParameters* p = GameManager::GameParameters();
  for (int t = 0; t < 2; ++t) reinforcementsLeft[static_cast<size_t>(t)] = WavesFor(p ? *p : defaults, t);
}

void SkirmishMode::StartGame() {
  GameModeBase::StartGame();
  if (ActorManager* registry = ActorManager::instance.get()) {
    registry->CreateDefaultAiActors(false);
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints) {
      if (!sp) continue;
      sp->refreshTurretsOnCaptured = false;
      if (auto* cp = dynamic_cast<CapturePoint*>(sp.get())) cp->captureRate = 5.0f;
    }
  }
  // Lost vehicles stay lost: both sides fight with what the map gives them.
  for (VehicleSpawner* spawner : FindObjectsOfType<VehicleSpawner>())
    if (spawner->respawnType == VehicleSpawner::RespawnType::AfterDestroyed) spawner->respawnType = VehicleSpawner::RespawnType::Never;
  bool leaderChanged = false;
  UpdateFlagCounts(leaderChanged);
}

void SkirmishMode::SetupOrders() {
  // The default orders must exist before their priorities can be changed. Defend orders stay in
  // the list but sink far down, which steers squads towards the other kinds.
  OrderManager::SetupDefaultOrders(true, true, true, false);
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (sp)
        for (const OrderPtr& order : OrderManager::GetOrdersOfSpawnPoint(sp.get()))
          if (order && order->type == Order::OrderType::Defend) order->basePriority = -999999;
}

void SkirmishMode::PlayerAcceptedLoadoutFirstTime() {
  // Soldiers have to be alive before the count, because UpdateInfantryCounts gives the match away
  // when a side has none.
  ForceSpawnDeadActors();
  UpdateInfantryCounts();
  wavesStarted = true;
  unlockTimer.Start();
  MinimapUi::SetPlayerCanSelectSpawnPoint(false);
}

void SkirmishMode::UpdateInfantryCounts() {
  const int blue = Alive(0), red = Alive(1);
  SetText(blueInfantry, std::to_string(blue));
  SetText(redInfantry, std::to_string(red));
  // The labels are refreshed even after the match. Waves still to come do not save a side with
  // nobody alive, and if both sides are empty blue is tested first, so red wins.
  if (MatchIsOver()) return;
  if (blue == 0) Win(1);
  else if (red == 0) Win(0);
}

void SkirmishMode::UpdateFlagCounts(bool& leaderChanged) {
  std::array<int, 2> counts{0, 0};
  int all = 0;
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints) {
      if (!sp) continue;
      ++all;
      if (!sp->isGhostSpawn && (sp->owner == 0 || sp->owner == 1)) ++counts[static_cast<size_t>(sp->owner)];
    }
  SetText(blueFlags, std::to_string(counts[0]));
  SetText(redFlags, std::to_string(counts[1]));
  // Points held 3 to 1 make blue the leader with a large lead, though not the owner of all; 2 to 2
  // gives -1, no leader. The old dominatingTeam is compared before it is overwritten.
  const int leader = counts[0] > counts[1] ? 0 : (counts[1] > counts[0] ? 1 : -1);
  ownsAllPoints = leader >= 0 && counts[static_cast<size_t>(leader)] == all;
  largeLead = std::abs(counts[0] - counts[1]) > 1;
  leaderChanged = leader != dominatingTeam;
  dominatingTeam = leader;
}

void SkirmishMode::CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) {
  bool leaderChanged = false;
  UpdateFlagCounts(leaderChanged);
  // The base class's handling runs only when the lead stays as it was. A new leader gets the
  // domination message instead, and a change to a draw, or one before the unlock, shows nothing
  // here.
  if (!leaderChanged) {
    GameModeBase::CapturePointChangedOwner(point, previousOwner, initial);
    return;
  }
  if (dominatingTeam >= 0 && wavesStarted && unlockTimer.TrueDone())
    mode_rules::Overlay(mode_rules::TeamName(dominatingTeam) + " IS DOMINATING", 3.5f);
}

void SkirmishMode::ShowArrows(int leader) {
  SetShown(blueArrow, leader == 0);
  SetShown(redArrow, leader == 1);
}

void SkirmishMode::Update() {
  // Indexed by the team that profits: entry 0 tells whether red has few alive and no waves left,
  // and the balance step below reads the leader's entry.
  enemyDepleted[0] = Alive(1) < DEPLETED_ALIVE && reinforcementsLeft[1] == 0;
  enemyDepleted[1] = Alive(0) < DEPLETED_ALIVE && reinforcementsLeft[0] == 0;
  for (int team = 0; team < 2; ++team) {
    const std::vector<Ref<GameObject>>& icons = team == 0 ? blueReinforcements : redReinforcements;
    for (size_t i = 0; i < icons.size(); ++i) SetShown(icons[i], static_cast<int>(i) < reinforcementsLeft[static_cast<size_t>(team)]);
  }
  if (!wavesStarted) return;
  if (!unlockTimer.TrueDone()) {
    SetText(info, "UNLOCK IN " + std::to_string(static_cast<int>(std::ceil(unlockTimer.Remaining()))));
  } else {
    const int leader = dominatingTeam;
    // A balance of 1 is a blue win and 0 a red one; with no leader it stays where it is.
    // MoveTowards ends exactly on its target, so the equality tests below are met.
    if (leader >= 0) {
      const float speed = BalanceSpeed(ownsAllPoints, largeLead, enemyDepleted[static_cast<size_t>(leader)]);
      dominationBalance = Mathf::MoveTowards(dominationBalance, leader == 0 ? 1.0f : 0.0f, speed * Time::deltaTime());
    }
    ShowArrows(leader);
    SetShown(padlock, false);
    if (Text* t = info.get()) t->gameObject()->SetActive(false);
    if (Image* bar = blueBar.get()) bar->SetFillAmount(dominationBalance);
    if (!MatchIsOver()) {
      if (dominationBalance == 1.0f) Win(0);
      else if (dominationBalance == 0.0f) Win(1);
    }
  }
  if (RectTransform* parent = arrowParent.get())
    parent->SetAnchoredPosition(Vector2(0.02f * std::sin(5.0f * Time::time()) * parent->rect().width, parent->anchoredPosition().y));
}

void SkirmishMode::ActorDied(Actor* actor, const Vector3& position, bool silent) {
  GameModeBase::ActorDied(actor, position, silent);
  if (!actor || silent) return;
  UpdateInfantryCounts();
  const int team = actor->team;
  if (team != 0 && team != 1) return;
  const size_t t = static_cast<size_t>(team), o = 1 - t;
  if (!waveInProgress[t] && reinforcementsLeft[t] > 0) {
    // The share is the balance seen from the team's own side: 0.2 is 0.2 for blue and 0.8 for red.
    const float share = team == 0 ? dominationBalance : 1.0f - dominationBalance;
    if (ShouldReinforce(All(team), Alive(team), Alive(1 - team), reinforcementsLeft[o], share, dominatingTeam == team))
      StartReinforcementWave(team);
  }
  if (actor->aiControlled || actor != PlayerActor()) return;
  // Read after the wave check above, since this very death may have started the wave that the
  // player now waits for.
  if (waveInProgress[t]) {
    StartRoutine(AirdropCamera());
  } else {
    StopTakeOver();
    takeOverRoutine = StartRoutine(TakeOver());
  }
}

void SkirmishMode::StartReinforcementWave(int team) {
  const size_t t = static_cast<size_t>(team);
  if (waveInProgress[t]) return;
  waveInProgress[t] = true;
  SpawnPoint* drop = FindDropPoint(team);
  if (!drop) {
    // Cleared so that a later death can try again. Nothing has been spent, as a wave is deducted
    // only on arrival.
    waveInProgress[t] = false;
    return;
  }
  const Vector3 direction = team == 0 ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(-1.0f, 0.0f, 0.0f);
  AirdropAnimation* airdrop = nullptr;
  if (GameObject* prefab = airdropPrefab.get())
    if (GameObject* go = Instantiate(prefab, drop->transform()->position(), Quaternion::LookRotation(direction)))
      airdrop = go->GetComponent<AirdropAnimation>();
  // playerAirdrop is stored for AirdropCamera. A take-over under way is broken off, and its camera
  // timer is stopped so that LateUpdate no longer steers the view.
  if (team == GameManager::PlayerTeam()) {
    playerAirdrop = airdrop;
    if (takeOverRunning) {
      StopTakeOver();
      takeOverCamera.Stop();
      EffectUi::FadeOut(FULL, FADE_TIME, BLACK);
      StartRoutine(AirdropCamera());
    }
  }
  mode_rules::Overlay("INCOMING " + mode_rules::TeamName(team) + " REINFORCEMENTS", 3.5f);
  StartRoutine(ReinforcementArrival(team, Ref<SpawnPoint>(drop), direction));
}

// The parameters are held by value because the routine runs on after its caller has returned. The
// drop point is looked up again after the 10 seconds of waiting, and the world origin stands in if
// it is gone.
Routine SkirmishMode::ReinforcementArrival(int team, Ref<SpawnPoint> drop, Vector3 direction) {
  const size_t t = static_cast<size_t>(team);
  const bool playerTeam = team == GameManager::PlayerTeam();
  co_await Wait::Seconds(8.5f);
  if (playerTeam && PlayerIsDead()) EffectUi::FadeOut(FULL, FADE_TIME, BLACK);
  co_await Wait::Seconds(1.5f);
  mode_rules::Overlay(mode_rules::TeamName(team) + " REINFORCEMENTS HAVE ARRIVED", 3.5f);
  reinforcementsLeft[t] = std::max(0, reinforcementsLeft[t] - 1);
  SpawnPoint* point = drop.get();
  const Vector3 center = (point ? point->transform()->position() : Vector3()) + Vector3(0.0f, DROP_HEIGHT, 0.0f);
  const Vector3 start = center - direction * (DROP_LINE_LENGTH * 0.5f);
  const Quaternion facing = Quaternion::LookRotation(direction);
  // Half the team at most comes in, the player counting as one.
  const int most = All(team) / 2;
  // A team of 21 gives most = 10. A player who is ready to spawn takes the first place, so the
  // bots then start one step along the line and at most 9 of them come.
  int dropped = 0;
  if (Actor* player = PlayerActor(); playerTeam && player && player->IsReadyToSpawn()) {
    player->SpawnAt(center + Vector3(0.0f, 2.0f, 0.0f), facing);
    player->KnockOver(direction * 10.0f);
    ++dropped;
  }
  std::vector<Actor*> bots;
  const std::vector<Ref<Actor>> members = ActorManager::ActorsOnTeam(team);
  for (const Ref<Actor>& ref : members) {
    if (dropped >= most) break;
    Actor* a = ref.get();
    if (!a || !a->aiControlled || !a->IsReadyToSpawn()) continue;
    const float along = most > 0 ? DROP_LINE_LENGTH * static_cast<float>(dropped) / static_cast<float>(most) : 0.0f;
    a->SpawnAt(start + direction * along, facing);
    a->KnockOver(direction * 130.0f);
    bots.push_back(a);
    ++dropped;
  }
  waveInProgress[t] = false;
  for (Squad* squad : CreateAiSquads(bots, 3, point))
    if (squad)
      if (OrderPtr order = OrderManager::GetHighestPriorityOrderForExistingSquad(squad)) squad->AssignOrder(order);
  UpdateInfantryCounts();
}

void SkirmishMode::PlayClip(const std::string& clip) {
  AudioSource* source = audioSource.get();
  if (!source || clip.empty()) return;
  source->SetClipByName(clip);
  source->Play();
}

// A stopped routine does not reach its own closing lines, so the flag is cleared here.
// takeOverCamera is left for the caller to stop.
void SkirmishMode::StopTakeOver() {
  if (takeOverRoutine) StopRoutine(takeOverRoutine);
  takeOverRoutine = {};
  takeOverRunning = false;
}

Routine SkirmishMode::TakeOver() {
  takeOverRunning = true;
  // Each turn picks a bot and shows it for 4 seconds. If it dies meanwhile, the loop starts over
  // with the delay and a new pick; it ends when the match is over, no bot can be picked or the
  // player has taken one.
  for (;;) {
    if (MatchIsOver()) break;
    co_await Wait::Seconds(TAKE_OVER_DELAY);
    EffectUi::FadeOut(FULL, FADE_TIME, BLACK);
    co_await Wait::Seconds(1.0f);
    PlayClip(satelliteAudio);
    co_await Wait::Seconds(0.5f);
    FpsActorController* player = Player();
    const int team = GameManager::PlayerTeam();
    Actor* bot = PickTakeOverBot(team);
    if (!bot) {
      if (player) player->allowPlayerControlledTpCamera = true;
      EffectUi::FadeIn(FULL, 0.5f, BLACK);
      break;
    }
    if (player) {
      player->allowPlayerControlledTpCamera = false;
      player->ThirdPersonCamera();
    }
    bot->hasHeroArmor = true;
    if (auto* ai = dynamic_cast<AiActorController*>(bot->controller.get())) ai->FreezeFacingDirection();
    // Kept as a reference and read again after the waits below, because the bot may be dead or
    // gone by then.
    takeOverBot = bot;
    takeOverCamera.Start();
    if (Camera* c = player ? player->tpCamera.get() : nullptr) {
      c->transform()->SetPosition(bot->CenterPosition() + Vector3(0.0f, TAKE_OVER_CAMERA_HEIGHT, 0.0f));
      c->transform()->SetRotation(Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
    }
    EffectUi::FadeIn(FULL, 0.8f, WHITE);
    co_await Wait::Seconds(3.5f);
    EffectUi::FadeOut(FULL, 0.8f, WHITE);
    co_await Wait::Seconds(0.2f);
    PlayClip(controlBotAudio);
    co_await Wait::Seconds(0.3f);
    Actor* chosen = takeOverBot.get();
    if (!chosen || chosen->dead) {
      EffectUi::FadeIn(FULL, 0.5f, WHITE);
      continue;
    }
    if (FpsActorController* p = Player()) p->allowPlayerControlledTpCamera = true;
    chosen->InstantlyReloadCarriedWeapons();
    ActorManager::PlayerTakeOverBot(chosen);
    break;
  }
  takeOverCamera.Stop();
  takeOverRunning = false;
}

Routine SkirmishMode::AirdropCamera() {
  co_await Wait::Seconds(2.0f);
  // Two seconds on, the player may have spawned or the wave may have landed, so both are checked
  // again. The clamp keeps the index within the two teams.
  if (!PlayerIsDead() || !waveInProgress[static_cast<size_t>(std::clamp(GameManager::PlayerTeam(), 0, 1))]) co_return;
  if (AirdropAnimation* airdrop = playerAirdrop.get()) {
    EffectUi::FadeIn(FULL, FADE_TIME, BLACK);
    airdrop->ActivateCamera();
  }
}

void SkirmishMode::LateUpdate() {
  if (!takeOverCamera.TrueDone()) MoveTakeOverCamera();
}

void SkirmishMode::MoveTakeOverCamera() {
  Actor* bot = takeOverBot.get();
  FpsActorController* player = Player();
  Camera* camera = player ? player->tpCamera.get() : nullptr;
  if (!bot || !camera) return;
  const float e = takeOverCamera.Elapsed();
  Vector3 facing = bot->controller ? bot->controller->FacingDirection() : bot->transform()->forward();
  Vector3 ground(facing.x, 0.0f, facing.z);
  if (ground.sqrMagnitude() < 1e-6f) ground = Vector3::forward();
  if (facing.sqrMagnitude() < 1e-6f) facing = ground;
  Quaternion target = Quaternion::LookRotation(ground) * Quaternion::Euler(10.0f, 0.0f, 0.0f);
  float distance = 0.0f;
  Vector3 shake;
  // Over the first 2.5 seconds the camera closes from 50 to 8 metres. At 1.25 seconds the distance
  // is 29, the field of view 80, and the shake has died out.
  const float early = e / 2.5f;
  if (early < 1.0f) {
    distance = Mathf::Lerp(50.0f, 8.0f, early);
    camera->fieldOfView = Mathf::Lerp(110.0f, 50.0f, early);
    shake = Random::insideUnitSphere() * Mathf::Clamp01(1.0f - 2.0f * early);
  } else {
    // Holds until 3 seconds, then closes in over one more: at 3.5 seconds s is 0.5, the distance
    // 5.5 and the field of view 30, while the target turns from the ground heading to the bot's
    // full facing.
    const float s = Mathf::SmoothStep(0.0f, 1.0f, e - 3.0f);
    distance = Mathf::Lerp(8.0f, 3.0f, s);
    camera->fieldOfView = Mathf::Lerp(50.0f, 10.0f, s);
    target = Quaternion::Slerp(target, Quaternion::LookRotation(facing), s);
  }
  Transform* view = camera->transform();
  view->SetRotation(Quaternion::Slerp(view->rotation(), target, 2.0f * Mathf::Clamp01(e - CAMERA_ROTATION_DELAY) * Time::deltaTime()));
  // Uses the forward just set, so the rotation has to come first; otherwise the camera would be
  // placed behind last frame's view.
  const Vector3 goal = bot->CenterPosition() - view->forward() * distance + Vector3(0.0f, 0.5f, 0.0f) + shake;
  view->SetPosition(Vector3::Lerp(view->position(), goal, Mathf::Clamp01(5.0f * Time::deltaTime())));
}

bool SkirmishMode::MatchIsOver() const { return matchEnded || mode_rules::MatchIsOver(); }

void SkirmishMode::Win(int team) {
  if (matchEnded) return;
  // Ends a take-over under way, so the player is not moved into a bot after the match is decided.
  StopTakeOver();
  mode_rules::WinOnce(*this, matchEnded, team, reinforcementsLeft[0] + 1, reinforcementsLeft[1] + 1);
}

void SkirmishMode::OnSurrender() {
  const int loser = GameManager::PlayerTeam();
  BattleResult::SetWinner(1 - loser);
  mode_rules::RecordBattalions(1 - loser, reinforcementsLeft[0] + 1, reinforcementsLeft[1] + 1);
}

}  // namespace fp
