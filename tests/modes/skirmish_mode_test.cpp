// Skirmish: waves by game length, the changes to spawners, turrets and capture rates at the start,
// the Defend orders kept off, the balance speeds and the win at exactly 0 or 1, the reinforcement
// trigger, the drop point, half the team dropped along the line, the take-over bot and the result.
#include <gtest/gtest.h>

#include "ai/ai_actor_controller.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "modes/airdrop_animation.h"
#include "modes/skirmish_mode.h"
#include "player/fps_actor_controller.h"
#include "modes/vehicle_spawner.h"
#include "support/vehicle_fixture.h"
#include "vehicles/helicopter.h"
#include "vehicles/seat.h"
#include "mode_fixture.h"

namespace fp::test {
namespace {

// The tests lay out points, registry and parameters first and then create the mode, because
// StartGame reads them: the number of waves, for one, comes from params().gameLength at that
// moment.
class SkirmishTest : public ModeTest {
 protected:
  // Creates the mode without starting it, so a test can set fields first or call a single method.
  // The pointer is kept in mode for later use; the game object owns the component.
  SkirmishMode* Mode() {
    mode = GameObject::Create("Mode")->AddComponent<SkirmishMode>();
    return mode;
  }
  SkirmishMode* mode = nullptr;
};

// By length, 3 and 4 both give 5 waves. By conquest it is the battalions less one, held between 0
// and 5: 3 gives 2, 9 gives 5 and not 8, and both 0 and 1 give 0.
TEST(SkirmishRules, WavesByGameLengthOrByConquestBattalions) {
  struct Case {
    bool conquest;
    int value, waves;
  } cases[] = {{false, 0, 0}, {false, 1, 2}, {false, 2, 3}, {false, 3, 5}, {false, 4, 5}, {false, 7, 8},
               {true, 0, 0},  {true, 1, 0},  {true, 3, 2},  {true, 9, 5}};
  for (const Case& c : cases) {
    GameModeParameters p;
    p.useConquestRules = c.conquest;
    p.gameLength = c.value;
    // Both settings carry the same value, so the flag alone picks the rule: 3 gives 5 waves by
    // length but 2 by battalions. The other team's 1 would give 0 waves if the wrong index were
    // read.
    p.conquestBattalions = {c.value, 1};
    EXPECT_EQ(SkirmishMode::WavesFor(p, 0), c.waves) << (c.conquest ? "battalions " : "length ") << c.value;
  }
}

// Owning every point gives 0.015 whatever the other flags say. Otherwise the speed is 0.0022 for
// large and 0.001 for not large, and depleted doubles it to 0.0044 or 0.002.
TEST(SkirmishRules, BalanceSpeeds) {
  struct Case {
    bool ownsAll, large, depleted;
    float speed;
  } cases[] = {{true, true, true, 0.015f},   {true, false, false, 0.015f}, {false, true, false, 0.0022f},
               {false, false, false, 0.001f}, {false, true, true, 0.0044f}, {false, false, true, 0.002f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(SkirmishMode::BalanceSpeed(c.ownsAll, c.large, c.depleted), c.speed)
        << c.ownsAll << c.large << c.depleted;
}

// A team must first be down to all / 2.5 alive, which is 4 of 10. After that one reason is enough:
// fewer alive than the other side, no waves left over there, or a low share of the balance without
// leading the flags. The last row has 4 against 4, and equal does not count as fewer.
TEST(SkirmishRules, WhenATeamCallsItsReinforcements) {
  struct Case {
    int all, alive, otherAlive, otherWaves;
    float share;
    bool leader, call;
  } cases[] = {
      {10, 5, 3, 0, 0.5f, false, false},  // more than 10 / 2.5 alive
      {10, 4, 9, 2, 0.5f, false, true},   // fewer alive than the other side
      {10, 4, 3, 0, 0.5f, false, true},   // the other side has no waves left
      {10, 4, 3, 2, 0.5f, false, false},  // neither
      {10, 4, 3, 2, 0.2f, false, true},   // losing the balance
      {10, 4, 3, 2, 0.2f, true, false},   // ... but leading the flags
      {10, 4, 4, 2, 0.5f, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SkirmishMode::ShouldReinforce(c.all, c.alive, c.otherAlive, c.otherWaves, c.share, c.leader), c.call)
        << c.alive << " of " << c.all << " against " << c.otherAlive;
}

TEST_F(SkirmishTest, StartKeepsLostVehiclesLostAndSpeedsUpCaptures) {
  SpawnPoint* base = AddPoint("Base", 0);
  CapturePoint* flag = AddPoint<CapturePoint>("Flag", -1);
  auto* once = GameObject::Create("Spawner")->AddComponent<VehicleSpawner>();
  auto* moved = GameObject::Create("Spawner")->AddComponent<VehicleSpawner>();
  // A spawner already set to AfterMoved keeps its type; the one left as created ends up as Never.
  moved->respawnType = VehicleSpawner::RespawnType::AfterMoved;
  Registry();
  Mode()->StartGame();
  EXPECT_FALSE(mode->allowDefaultRespawn);
  EXPECT_EQ(once->respawnType, VehicleSpawner::RespawnType::Never);
  EXPECT_EQ(moved->respawnType, VehicleSpawner::RespawnType::AfterMoved);
  // With this flag off, SetOwner changes the owner without activating turrets, so a captured point
  // gets no fresh ones. It has to hold for plain points and for capture points alike.
  EXPECT_FALSE(base->refreshTurretsOnCaptured);
  EXPECT_FALSE(flag->refreshTurretsOnCaptured);
  EXPECT_EQ(flag->captureRate, 5.0f);
}

TEST_F(SkirmishTest, DefendOrdersAreNeverChosen) {
  SpawnPoint* base = AddPoint("Base", 0);
  SpawnPoint* flag = AddPoint<CapturePoint>("Flag", 1);
  Link(base, flag);
  Registry();
  auto* orders = GameObject::Create("Orders")->AddComponent<OrderManager>();
  orders->StartGame();
  Mode()->SetupOrders();
  int defend = 0, attack = 0, repair = 0;
  for (SpawnPoint* p : {base, flag})
    for (const OrderPtr& o : OrderManager::GetOrdersOfSpawnPoint(p)) {
      if (o->type == Order::OrderType::Defend) {
        ++defend;
        // The Defend orders stay in the lists, one for each point, and are kept from being chosen
        // by their base priority alone. Code that counts or walks the orders still meets them.
        EXPECT_EQ(o->basePriority, -999999);
      }
      attack += o->type == Order::OrderType::Attack;
      repair += o->type == Order::OrderType::Repair;
    }
  EXPECT_EQ(defend, 2);
  EXPECT_EQ(attack, 2);
  EXPECT_EQ(repair, 0);
}

TEST_F(SkirmishTest, TheBalanceMovesAtTheLeadersSpeedAndWinsAtExactlyItsEnd) {
  AddPoint("Blue", 0);
  AddPoint("Red", 1);
  Registry();
  // Length 1 means two waves for each side, which the result at the end of the test builds on.
  params().gameLength = 1;
  Mode()->StartGame();
  // Both are set by hand so that the balance can move from the first frame; a lifetime of 0 leaves
  // the timer nothing to wait for.
  mode->wavesStarted = true;
  mode->unlockTimer.StartLifetime(0.0f);

  // Equal flags: the balance stays where it is.
  Step(100);
  EXPECT_EQ(mode->dominationBalance, 0.5f);

  // Writing the owner directly skips what SetOwner would tell others, so the flag counts are
  // brought up to date by hand below.
  registry->spawnPoints[1]->owner = 0;
  bool changed = false;
  mode->UpdateFlagCounts(changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(mode->dominatingTeam, 0);
  EXPECT_TRUE(mode->ownsAllPoints);
  Step(50);  // 1 s at 0.015
  // 50 frames of 0.02 s at 0.015 a second add 0.015 to the 0.5 at the start.
  EXPECT_NEAR(mode->dominationBalance, 0.515f, 1e-4f);
  EXPECT_FALSE(BattleResult::HasResult());

  mode->dominationBalance = 0.995f;
  Step(25);  // 0.5 s moves 0.0075: reaches 1 exactly
  // 0.995 + 0.0075 would be 1.0025, so the balance is cut off at 1. The exact comparison matters
  // because the win is tied to that end value.
  EXPECT_EQ(mode->dominationBalance, 1.0f);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 0);
  // Waves left + 1 as battalions; the loser keeps none.
  EXPECT_EQ(BattleResult::latest->remainingBattalions, (std::array<int, 2>{3, 0}));
}

TEST_F(SkirmishTest, ATeamWithNobodyAliveLoses) {
  AddPoint("Blue", 0);
  AddPoint("Red", 1);
  Registry();
  std::vector<Actor*> blue = Bots(0, 2);
  Bots(1, 2);
  Mode()->StartGame();
  // One of two is still alive after this, so there is no result yet; the second death decides it.
  Kill(blue[0]);
  EXPECT_FALSE(BattleResult::HasResult());
  Kill(blue[1]);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
}

TEST_F(SkirmishTest, TheDropPointIsTheAirPointWithTheMostGroundToGain) {
  SpawnPoint* own = AddPoint("Own", 0);
  SpawnPoint* front = AddPoint("Front", 0);
  SpawnPoint* enemy = AddPoint("Enemy", 1);
  SpawnPoint* noAir = AddPoint("No Air", 1);
  for (SpawnPoint* p : {own, front, enemy}) p->vehicleFilter.air = true;
  // Both air flags are cleared, because a point that allows either kind of aircraft could count as
  // an air point.
  noAir->vehicleFilter = VehicleFilter{};
  noAir->vehicleFilter.air = false;
  noAir->vehicleFilter.airFastmover = false;
  Link(own, front);
  Link(front, enemy);
  Link(front, noAir);
  Link(enemy, noAir);
  // The land counts are set apart from the links, so the two parts of the score can be told from
  // each other: own land connections plus neighbours held by the other side.
  own->nLandConnections = 1;
  front->nLandConnections = 3;
  enemy->nLandConnections = 5;
  Registry();
  // Own: 1 land + 0 enemy neighbours; Front: 3 + 2; Enemy (not ours): 0 + 1 (No Air).
  EXPECT_EQ(SkirmishMode::DropPointScore(own, 0), 1);
  EXPECT_EQ(SkirmishMode::DropPointScore(front, 0), 5);
  EXPECT_EQ(SkirmishMode::DropPointScore(enemy, 0), 1);
  EXPECT_EQ(SkirmishMode::FindDropPoint(0), front);
  // For red: Enemy 5 + 1 (Front); No Air (6 by its own count) allows no aircraft.
  noAir->nLandConnections = 5;
  // No Air now scores 5 + 1 = 6 for red as well, a tie with Enemy, so the score alone cannot
  // settle the choice.
  EXPECT_EQ(SkirmishMode::DropPointScore(enemy, 1), 6);
  EXPECT_EQ(SkirmishMode::FindDropPoint(1), enemy);
}

TEST_F(SkirmishTest, AWaveDropsHalfTheTeamAlongTheLineAndFormsSquadsOfThree) {
  SpawnPoint* drop = AddPoint("Drop", 0, Vector3(10.0f, 5.0f, 0.0f));
  drop->vehicleFilter.air = true;
  AddPoint("Red", 1);
  Registry();
  params().gameLength = 2;
  // 12 of the 14 start dead, which leaves the two alive that are counted just before the wave
  // lands.
  std::vector<Actor*> blue = Bots(0, 14, 12);
  Bots(1, 4);
  Mode()->StartGame();
  EXPECT_EQ(mode->reinforcementsLeft, (std::array<int, 2>{3, 3}));
  mode->StartReinforcementWave(0);
  EXPECT_TRUE(mode->waveInProgress[0]);
  EXPECT_NE(OverlayText().find("INCOMING "), std::string::npos);
  Step(450);  // 9 s: not yet
  EXPECT_EQ(static_cast<int>(ActorManager::AliveActorsOnTeam(0).size()), 2);
  // 450 + 60 frames make 10.2 s, so the landing has to fall between 9 s and that. The wave is
  // taken off the count, from 3 to 2, by the time it is no longer in progress.
  Step(60);
  EXPECT_FALSE(mode->waveInProgress[0]);
  EXPECT_EQ(mode->reinforcementsLeft[0], 2);
  EXPECT_NE(OverlayText().find(" REINFORCEMENTS HAVE ARRIVED"), std::string::npos);
  // Half of 14 came in; the rest still wait.
  int dropped = 0;
  for (int i = 2; i < 14; ++i) {
    if (blue[static_cast<size_t>(i)]->dead) continue;
    ++dropped;
    const Vector3 at = blue[static_cast<size_t>(i)]->Position();
    EXPECT_NEAR(at.z, 0.0f, 0.5f);
    // The line runs along x and is centred on the drop point, reaching at most 20.5 m to either
    // side of x 10, while z stays at the point's own.
    EXPECT_GE(at.x, 10.0f - 20.5f);
    EXPECT_LE(at.x, 10.0f + 20.5f);
  }
  // Half is taken of the whole team, 14 / 2 = 7, and not of the 12 who were dead, which would give
  // 6.
  EXPECT_EQ(dropped, 7);
  // The squads of three set out from the drop point.
  int squads = 0, members = 0;
  for (const Ref<Squad>& s : ActorManager::GetSquadsOnTeam(0))
    if (s) {
      ++squads;
      members += s->MemberCount();
      EXPECT_LE(s->MemberCount(), 3);
    }
  // Seven soldiers in squads of three make 3 + 3 + 1. The member count of 7 also shows that the
  // two who were alive all along are in none of these squads.
  EXPECT_EQ(squads, 3);
  EXPECT_EQ(members, 7);
}

TEST_F(SkirmishTest, ADeathBelowTheShareCallsAWaveOnlyWithWavesLeft) {
  SpawnPoint* drop = AddPoint("Drop", 0);
  drop->vehicleFilter.air = true;
  AddPoint("Red", 1);
  Registry();
  params().gameLength = 1;
  std::vector<Actor*> blue = Bots(0, 10, 5);
  Bots(1, 10);
  Mode()->StartGame();
  // This takes blue from 5 alive to 4, exactly 10 / 2.5, against 10 on the other side. Red is at
  // full strength and must not call.
  Kill(blue[5]);  // 4 of 10 alive, fewer than red
  EXPECT_TRUE(mode->waveInProgress[0]);
  EXPECT_FALSE(mode->waveInProgress[1]);
  mode->reinforcementsLeft[1] = 0;
  // A copy of the list, so the kills cannot disturb the loop that reads it.
  std::vector<Ref<Actor>> red = ActorManager::ActorsOnTeam(1);
  // Red falls to 3 of 10, fewer than blue's 4, which would call a wave if it had one. Three are
  // left alive because a team with nobody alive loses the battle.
  for (int i = 0; i < 7; ++i) Kill(red[static_cast<size_t>(i)].get());
  EXPECT_FALSE(mode->waveInProgress[1]);
}

TEST_F(SkirmishTest, TheTakeOverPrefersAHealthyAttackerOnFoot) {
  AddPoint("Blue", 0);
  Registry();
  Actor* bot = LightSoldier(0, Vector3());
  Actor* other = LightSoldier(0, Vector3(3.0f, 0.0f, 0.0f));
  bot->Highlight(5.0f);
  Step(1);
  // Bodiless soldiers fall over on their first frame; these stand.
  bot->fallenOver = other->fallenOver = false;
  bot->health = 80.0f;
  other->health = 70.0f;
  // The score starts from health, and the highlight costs 20: 80 - 20 = 60, so the healthier bot
  // loses to the one with 70.
  EXPECT_FLOAT_EQ(SkirmishMode::TakeOverScore(bot), 60.0f);
  EXPECT_FLOAT_EQ(SkirmishMode::TakeOverScore(other), 70.0f);
  EXPECT_EQ(SkirmishMode::PickTakeOverBot(0), other);
  other->fallenOver = true;
  // Having fallen over costs 100: 70 - 100 = -30.
  EXPECT_FLOAT_EQ(SkirmishMode::TakeOverScore(other), -30.0f);
  EXPECT_EQ(SkirmishMode::PickTakeOverBot(0), bot);
  Kill(bot);
  // A negative score does not rule a bot out. With the other one dead he is still picked; a null
  // comes back when the team has no bot at all.
  EXPECT_EQ(SkirmishMode::PickTakeOverBot(0), other);
  EXPECT_EQ(SkirmishMode::PickTakeOverBot(1), nullptr);
}

TEST_F(SkirmishTest, TheTakeOverScoreCountsSeatsVehiclesAndOrders) {
  SpawnPoint* base = AddPoint("Blue", 0);
  SpawnPoint* target = AddPoint("Red", 1);
  Registry();
  Vehicle* car = MakeVehicle<Vehicle>("Car", 2);
  Helicopter* helicopter = MakeVehicle<Helicopter>("Helicopter", 2);
  // Every bot has 100 health, so the gap to 100 is the effect of the case: +100 for attacking,
  // -300 for heading for a vehicle, -40 for driving a car, -150 for riding in one, -200 for flying
  // a helicopter and -60 for riding in it.
  struct Case {
    const char* name;
    Vehicle* vehicle;
    int seat;
    bool headingForVehicle, attacking;
    float score;
  } cases[] = {
      {"on foot", nullptr, -1, false, false, 100.0f},
      {"on foot, attacking", nullptr, -1, false, true, 200.0f},
      {"on foot, heading for a vehicle", nullptr, -1, true, false, -200.0f},
      {"car driver", car, 0, false, false, 60.0f},
      {"car passenger", car, 1, false, false, -50.0f},
      {"helicopter pilot", helicopter, 0, false, false, -100.0f},
      {"helicopter passenger", helicopter, 1, false, false, 40.0f},
  };
  for (const Case& c : cases) {
    // A fresh bot for each case, so no order, target or seat carries over from the row before.
    Actor* bot = LightSoldier(0, Vector3());
    bot->fallenOver = false;
    bot->health = 100.0f;
    AiActorController* ai = BotOf(bot);
    if (c.headingForVehicle) ai->targetVehicle = car;
    if (c.attacking) {
      Squad* squad = Squad::Create({ai}, base);
      squad->order = std::make_shared<Order>(Order::OrderType::Attack, base, target, true);
    }
    if (c.vehicle) {
      // Asserted, because a bot who failed to get in would be scored as if on foot.
      ASSERT_TRUE(bot->EnterSeat(c.vehicle->seats[static_cast<size_t>(c.seat)].get(), false)) << c.name;
    }
    EXPECT_FLOAT_EQ(SkirmishMode::TakeOverScore(bot), c.score) << c.name;
    // Empties the seat, so the next case does not find the vehicle occupied.
    if (c.vehicle) bot->LeaveSeat(true);
  }
}

TEST_F(SkirmishTest, ADeadPlayerTakesOverTheBestBotOfHisTeam) {
  AddPoint("Blue", 0);
  AddPoint("Red", 1);
  Registry();
  Actor* player = LightSoldier(0, Vector3(), false);
  registry->player = player;
  // This bot also keeps the battle going: with him alive blue has not lost, and 1 alive is more
  // than 2 / 2.5 = 0.8, so the death calls no wave either.
  Actor* bot = LightSoldier(0, Vector3(30.0f, 0.0f, 0.0f));
  Bots(1, 3);
  Mode()->StartGame();
  Kill(player);
  EXPECT_TRUE(mode->takeOverRunning);
  Step(300);  // 6 s: the bot is chosen and the camera flies down to it
  EXPECT_EQ(mode->takeOverBot.get(), bot);
  // The chosen bot is armoured while the camera is still on its way, when the player himself is
  // not yet back.
  EXPECT_TRUE(bot->hasHeroArmor);
  EXPECT_TRUE(player->dead);
  Step(200);  // 10 s in all
  EXPECT_FALSE(mode->takeOverRunning);
  EXPECT_FALSE(player->dead);
  // The player comes back where the bot stood, 30 m from the place where he died.
  EXPECT_NEAR((player->Position() - Vector3(30.0f, 0.0f, 0.0f)).magnitude(), 0.0f, 0.5f);
}

TEST_F(SkirmishTest, ADeadPlayerWatchesHisTeamsInboundAirdropInsteadOfATakeOver) {
  SpawnPoint* drop = AddPoint("Drop", 0);
  drop->vehicleFilter.air = true;
  AddPoint("Red", 1);
  Registry();
  GameObject* airdrop = GameObject::Create("Airdrop", SceneManager::TemplateStore());
  auto* animation = airdrop->AddComponent<AirdropAnimation>();
  GameObject* view = GameObject::Create("Camera");
  view->transform()->SetParent(airdrop->transform(), false);
  Camera* camera = view->AddComponent<Camera>();
  camera->SetEnabled(false);
  animation->camera = camera;
  params().gameLength = 1;
  Actor* player = LightSoldier(0, Vector3(), false);
  registry->player = player;
  Bots(0, 3);
  Bots(1, 3);
  // The prefab has to be set before the wave starts, since the player's airdrop already exists
  // right after that call.
  Mode()->airdropPrefab = airdrop;
  mode->StartGame();
  // The wave is under way before the player dies. That order decides the case: an airdrop on its
  // way takes the place of the take-over.
  mode->StartReinforcementWave(0);
  ASSERT_TRUE(mode->playerAirdrop);
  Kill(player);
  EXPECT_FALSE(mode->takeOverRunning);
  Step(110);  // 2.2 s
  EXPECT_TRUE(FpsActorController::instance->IsUsingOverrideCamera());
  EXPECT_TRUE(mode->playerAirdrop->cameraActive);
  // 110 + 400 frames make 10.2 s since the wave began, the same span after which a wave has landed
  // in the test above.
  Step(400);  // the wave lands: the player drops with it
  EXPECT_FALSE(player->dead);
  EXPECT_NEAR(player->Position().y, 102.0f, 1.0f);
}

TEST_F(SkirmishTest, SurrenderGivesTheOtherSideTheWinAndThePlayerNoBattalions) {
  params().gameLength = 3;
  Mode();
  // The game is not started, so the waves are set by hand. Red keeps 4 + 1 = 5 battalions; blue
  // would have 1 + 1 = 2 but gets 0 for giving up.
  mode->reinforcementsLeft = {1, 4};
  mode->OnSurrender();
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  EXPECT_EQ(BattleResult::latest->remainingBattalions, (std::array<int, 2>{0, 5}));
}

}  // namespace
}  // namespace fp::test
