// The game-mode base: the level layout and the flags' first owners, the respawn waves and their
// interval, the player's respawn countdown, how a wave of waiting actors becomes squads (the cap,
// the least wave, squad sizes, loadout rolls) and the stored match result.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/runtime/time.h"
#include "modes/battle_result.h"
#include "modes/game_mode_base.h"
#include "modes/game_mode_info.h"
#include "modes/game_mode_level_layout.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"

namespace fp::test {
namespace {

using Type = Order::OrderType;

// A mode that ranks one kind of order above all others and records its waves.
class WaveMode : public GameModeBase {
 public:
  // The million is added or taken away, so priorities keep their order within each group: 10
  // becomes 1000010 for the preferred kind and -999990 for the others. This holds while the
  // incoming priorities stay far below a million.
  int ModifyOrderPriority(const Order* order, int priority) override {
    return order->type == preferred ? 1000000 + priority : priority - 1000000;
  }
  // Stamps the time for team 0 only, so a wave that also calls this for team 1 adds no second
  // entry and neighbouring entries differ by the interval. The base still does the spawning.
  void SpawnDeadActorsOfTeam(int team, bool force) override {
    if (team == 0) waves.push_back(Time::time());
    GameModeBase::SpawnDeadActorsOfTeam(team, force);
  }
  // Read at each priority query, so a test may change it after Start() and before it spawns
  // anyone.
  Type preferred = Type::Defend;
  std::vector<float> waves;
};

class GameModeBaseTest : public EngineTest {
 protected:
  // Some tests call this again by hand to get a new scene for each case, so whatever a case needs
  // has to be built after it.
  void SetUp() override {
    EngineTest::SetUp();
    // One unit high and centred at -0.5, so the top of the ground lies at y = 0.
    StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(2000, 1, 2000), 0, "Ground");
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    Step(1);
    neighbours = GameObject::Create("Neighbours")->AddComponent<SpawnPointNeighborManager>();
    orders = GameObject::Create("Orders")->AddComponent<OrderManager>();
    // The result is static and would outlive the scene, so one left by an earlier test is dropped
    // here.
    BattleResult::PopResult();
  }
  // The owner is written both as the current and as the default one: -1 is neutral, 0 blue, 1 red.
  // Tests that recompute the owners need the default, the others read the current one.
  SpawnPoint* Point(const char* name, int owner, const Vector3& at = Vector3()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sp = go->AddComponent<SpawnPoint>();
    sp->owner = owner;
    sp->defaultOwner = static_cast<SpawnPoint::Team>(owner);
    return sp;
  }
  void Link(SpawnPoint* a, SpawnPoint* b) {
    SpawnPointNeighborManager::SpawnPointNeighbor l;
    l.a = a;
    l.b = b;
    neighbours->neighbors.push_back(l);
  }
  // The match start: registry, neighbours, orders (every kind at every point) and the mode.
  WaveMode* Start() {
    // Tests place their points before calling Start(), because the orders are made for the points
    // that exist by then.
    registry = MakeRegistry();
    neighbours->StartGame();
    orders->StartGame();
    mode = GameObject::Create("Mode")->AddComponent<WaveMode>();
    mode->SetupOrders();
    return mode;
  }
  // `n` dead bots of the team, counted as the team's bots.
  std::vector<Actor*> DeadBots(int team, int n) {
    // The team's bot count is added to and not set, so repeated calls add up: 2 and then 10 bots
    // make 12. Position y = 10000 keeps the waiting bodies far from the ground and the points.
    std::vector<Actor*> bots;
    for (int i = 0; i < n; ++i) bots.push_back(LightSoldier(team, Vector3(0, 10000, 0), true, false));
    (team == 0 ? registry->team0BotCount : registry->team1BotCount) += n;
    return bots;
  }
  static int Alive(const std::vector<Actor*>& actors) {
    int n = 0;
    for (const Actor* a : actors) n += a->dead ? 0 : 1;
    return n;
  }
  GameManager* gm = nullptr;
  SpawnPointNeighborManager* neighbours = nullptr;
  OrderManager* orders = nullptr;
  ActorManager* registry = nullptr;
  WaveMode* mode = nullptr;
};

TEST_F(GameModeBaseTest, LevelLayoutAndFirstOwners) {
  struct Case {
    const char* name;
    bool reverse, configFlags, useDefaultOwners;
    // Owners of: a blue default, a red default, a neutral point, the layout's red pick.
    std::array<int, 4> want;
  };
  // Trace of the last row: reverse turns blue's 0 into 1, red's 1 into 0 and the red pick into 0.
  // The neutral point is still -1 after that, and the configured flags hand it to 0.
  const Case cases[] = {
      {"defaults and the layout's pick", false, false, true, {0, 1, -1, 1}},
      {"reverse swaps blue and red, neutral stays", true, false, true, {1, 0, -1, 0}},
      {"layout without default owners clears the rest", false, false, false, {-1, -1, -1, 1}},
      {"configured flags give unowned points to red", false, true, true, {0, 1, 1, 1}},
      {"configured flags in reverse give them to blue", true, true, true, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh scene for each case
    SpawnPoint* blue = Point("Blue", 0);
    SpawnPoint* red = Point("Red", 1);
    SpawnPoint* neutral = Point("Neutral", -1);
    SpawnPoint* picked = Point("Picked", -1);
    SpawnPoint* ghost = Point("Ghost", -1);
    auto* layout = GameObject::Create("Layout")->AddComponent<GameModeLevelLayout>();
    layout->gameMode = GameModeType::PointMatch;
    layout->useDefaultOwners = c.useDefaultOwners;
    layout->redSpawns.emplace_back(picked);
    layout->ghostSpawns.emplace_back(ghost);
    // A decoy for another mode that lists the neutral point as blue. Were the layout chosen
    // without looking at its mode, the neutral point would come out owned in the cases that want
    // -1.
    auto* other = GameObject::Create("Other layout")->AddComponent<GameModeLevelLayout>();
    other->gameMode = GameModeType::Domination;
    other->blueSpawns.emplace_back(neutral);
    gm->session.gameModeParameters.reverseMode = c.reverse;
    gm->session.gameModeParameters.configFlags = c.configFlags;
    Start();
    EXPECT_EQ(GameModeBase::FindLevelLayout(GameModeType::PointMatch), layout);
    EXPECT_EQ(GameModeBase::FindLevelLayout(GameModeType::Skirmish), nullptr);
    mode->ApplyLevelLayout(layout);
    // The configure-flags screen sets the owners itself; its Play applies them without the screen.
    mode->SetupOwnersDefault(false);
    EXPECT_EQ((std::array<int, 4>{blue->owner, red->owner, neutral->owner, picked->owner}), c.want);
    // Checked in each case, because the ghost mark must not depend on reverse mode or on how the
    // owners are set.
    EXPECT_TRUE(ghost->isGhostSpawn);
  }
}

TEST_F(GameModeBaseTest, AttackDefendLayoutGivesTheBasesToTheirSides) {
  SpawnPoint* attacker = Point("Attacker", -1);
  SpawnPoint* main = Point("Main", -1);
  SpawnPoint* second = Point("Second", -1);
  SpawnPoint* third = Point("Third", -1);
  // Starts as blue on purpose: the expected -1 shows that a point which is none of the bases loses
  // its owner.
  SpawnPoint* other = Point("Other", 0);
  auto* info = GameObject::Create("Info")->AddComponent<GameModeInfo>();
  info->attackerBase = attacker;
  info->defenderMainBase = main;
  info->defenderBase2 = second;
  info->defenderBase3 = third;
  Start();
  // The attacker's base goes to team 1 and the defenders' to team 0. With 2 as the last argument
  // only the main and second bases are handed out, and the third stays at -1.
  mode->SetupOwnersAttackDefend(1, 0, 2);
  EXPECT_EQ((std::array<int, 5>{attacker->owner, main->owner, second->owner, third->owner, other->owner}),
            (std::array<int, 5>{1, 0, 0, -1, -1}));
}

TEST_F(GameModeBaseTest, WavesComeFirstAfterTwoSecondsThenEveryClampedInterval) {
  struct Case {
    int respawnTime;
    float interval;
  };
  // The interval is held between 1 and 120 s: 0 is raised to 1, 200 is cut to 120, and 5 passes
  // unchanged.
  for (const Case& c : {Case{0, 1.0f}, Case{5, 5.0f}, Case{200, 120.0f}}) {
    SCOPED_TRACE(c.respawnTime);
    SetUp();  // a fresh scene for each case
    Point("Base", 0);
    gm->session.gameModeParameters.respawnTime = c.respawnTime;
    Start();
    EXPECT_EQ(GameModeBase::WaveInterval(), c.interval);
    const float t0 = Time::time();
    // At 0.02 s a step this is 2 s, as long as the first wave's delay, so a timer running since
    // the match start would already show up here.
    Step(100);  // no wave before the first loadout is accepted
    EXPECT_TRUE(mode->waves.empty());
    const float accepted = Time::time();
    mode->PlayerAcceptedLoadoutFirstTime();
    // The timer carries the full interval from the start, although the first wave comes after 2 s.
    EXPECT_EQ(mode->respawnWaveAction.lifetime, c.interval);
    EXPECT_TRUE(mode->ShowRemainingTimeToPlayerSpawn());
    // Long enough for the first wave and two intervals. For 5 s that is 12 s, about 600 steps, and
    // the 2 extra steps make up for rounding.
    Step(static_cast<int>((2.0f + 2.0f * c.interval) / 0.02f) + 2);
    ASSERT_GE(mode->waves.size(), 2u);
    // Waves can only fall on a step, so the tolerance is one step of 0.02 s and a little for float
    // error.
    EXPECT_NEAR(mode->waves[0] - accepted, 2.0f, 0.021f);
    EXPECT_NEAR(mode->waves[1] - mode->waves[0], c.interval, 0.021f);
    EXPECT_GT(t0, -1.0f);
  }
}

TEST_F(GameModeBaseTest, TimeToPlayerRespawnSkipsWavesUntilSixSecondsAfterDeathAndAtMostTen) {
  Point("Base", 0);
  Start();
  Actor* player = LightSoldier(0, Vector3(0, 0, 0), false, false);
  // TimeToPlayerRespawn takes no actor, so the player has to be reachable through this static
  // instance.
  FpsActorController::instance = static_cast<FpsActorController*>(player->controller.get());
  struct Case {
    int respawnTime;
    float diedAgo;  // negative: a death time ahead of the clock
    int want;
  };
  // The wave is 3 s away.
  const Case cases[] = {
      {5, 10.0f, 3},    // dead long enough: the next wave
      {5, 0.0f, 8},     // 6 s not over at 3 s: one interval more
      {5, -100.0f, 53},  // never reached: ten intervals
      {0, 0.0f, 7},     // a respawn time of 0 steps by 1 s: 3, 4 .. 7 (> 6)
  };
  // Counting starts at the 3 s left and adds intervals until the player has been dead for more
  // than 6 s. Dying now with a 5 s interval gives 3, then 8. A death 100 s ahead never satisfies
  // that, so the limit gives 3 + 10 * 5 = 53.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    gm->session.gameModeParameters.respawnTime = c.respawnTime;
    // A new timer for each case, with no step before the check, leaves exactly 3 s whatever the
    // previous case did.
    mode->respawnWaveAction = TimedAction(3.0f);
    mode->respawnWaveAction.Start();
    player->deathTimestamp = Time::time() - c.diedAgo;
    EXPECT_EQ(mode->TimeToPlayerRespawn(), c.want);
  }
}

TEST_F(GameModeBaseTest, AWaveKeepsUnderTheCapAndNeedsTheLeastWave) {
  SpawnPoint* base = Point("Base", 0);
  Start();
  std::vector<Actor*> alive = DeadBots(0, 2);
  // Spawned directly and not through a wave, which puts two living soldiers under the cap before
  // the waves are tried.
  for (Actor* a : alive) a->SpawnAt(base->transform()->position(), Quaternion::identity());
  std::vector<Actor*> waiting = DeadBots(0, 10);
  // Indexed by team. A cap of 3 less the 2 alive leaves room for one.
  mode->maxActiveSoldiersAllowed[0] = 3;
  // Room for 1, below the least wave of 2: nobody spawns.
  mode->SpawnActorList(waiting, 0);
  EXPECT_EQ(Alive(waiting), 0);
  // A team of a single bot has a least wave of 1.
  registry->team0BotCount = 1;
  mode->SpawnActorList(waiting, 0);
  EXPECT_EQ(Alive(waiting), 1);
  // Without a cap the whole list spawns, in squads holding the preferred order.
  mode->maxActiveSoldiersAllowed[0] = INT_MAX;
  // Back to the real number, 2 + 10, after the single-bot case.
  registry->team0BotCount = 12;
  // The list still holds the actor spawned above. The check counts the living, so the other nine
  // have to come up now.
  mode->SpawnActorList(waiting, 0);
  EXPECT_EQ(Alive(waiting), 10);
  // Five is the largest squad roll. Squads of one are allowed because a squad can't be larger than
  // the number of actors left to place.
  for (Actor* a : waiting) {
    const Squad* s = BotOf(a)->squad.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->order->type, Type::Defend);
    EXPECT_GE(s->MemberCount(), 1);
    EXPECT_LE(s->MemberCount(), 5);
  }
}

TEST_F(GameModeBaseTest, ATeamWithoutSpawnPointSpawnsNobody) {
  // The only point belongs to team 1, so the blue wave finds no place and has to leave its actors
  // dead.
  Point("Red base", 1);
  Start();
  std::vector<Actor*> waiting = DeadBots(0, 4);
  mode->SpawnActorList(waiting, 0);
  EXPECT_EQ(Alive(waiting), 0);
}

TEST_F(GameModeBaseTest, OnlyActorsDeadLongerThanSixSecondsJoinAnOrdinaryWave) {
  Point("Base", 0);
  Start();
  std::vector<Actor*> bots = DeadBots(0, 4);
  // Moves the clock on by 7 s first, so that the death times set below don't fall before the start
  // of the scene.
  Step(static_cast<int>(7.0f / 0.02f));
  // Two bots on each side of the 6 s limit: 7 s joins the wave, 5 s has to wait.
  bots[0]->deathTimestamp = bots[1]->deathTimestamp = Time::time() - 7.0f;
  bots[2]->deathTimestamp = bots[3]->deathTimestamp = Time::time() - 5.0f;
  mode->SpawnDeadActorsOfTeam(0, false);
  EXPECT_FALSE(bots[0]->dead);
  EXPECT_FALSE(bots[1]->dead);
  EXPECT_TRUE(bots[2]->dead);
  // The forced wave ignores the waiting time, so the two bots dead for only 5 s come up as well.
  mode->ForceSpawnDeadActors();
  EXPECT_EQ(Alive(bots), 4);
}

TEST_F(GameModeBaseTest, RepairOrdersFormSquadsOfOneWithTheRepairLoadout) {
  SpawnPoint* base = Point("Base", 0);
  Start();
  mode->preferred = Type::Repair;
  // A repair order is on while the point's turrets need repairs.
  for (const OrderPtr& o : OrderManager::GetOrdersOfSpawnPoint(base))
    if (o->type == Type::Repair) o->enabled = true;
  std::vector<Actor*> bots = DeadBots(0, 5);
  mode->SpawnActorList(bots, 0);
  ASSERT_EQ(Alive(bots), 5);
  // The squads that hold it lower its priority, so later members may go elsewhere.
  int repairers = 0;
  for (Actor* a : bots) {
    const Squad* squad = BotOf(a)->squad.get();
    ASSERT_NE(squad, nullptr);
    // Bots under other orders are skipped, which could leave the loop checking nothing. The count
    // of repairers after it guards against that.
    if (squad->order->type != Type::Repair) continue;
    ++repairers;
    EXPECT_EQ(squad->MemberCount(), 1);
    const auto* strategy = BotOf(a)->loadoutStrategy;
    ASSERT_NE(strategy, nullptr);
    EXPECT_EQ(strategy->type, LoadoutType::Repair);
    // The rolled role is also kept in the controller's own pick strategy, and the two must agree.
    EXPECT_EQ(BotOf(a)->pickStrategy.type, AiActorController::LoadoutType::Repair);
  }
  EXPECT_GE(repairers, 1);
  // The first bot is placed while no squad holds the repair order yet, so nothing has lowered its
  // priority.
  EXPECT_EQ(BotOf(bots[0])->squad->order->type, Type::Repair);
}

TEST_F(GameModeBaseTest, SquadSizes) {
  // The fixed seed makes the draws the same on each run, so the counts below can't fail now and
  // then.
  RandomGenerator random(7);
  Vehicle* jeep = MakeVehicle<Vehicle>("Jeep", 4);
  std::map<int, int> sizes;
  // With 100 actors available the roll is never cut short. An even split of 2000 draws gives about
  // 667 for each size, and the limit of 500 leaves slack.
  for (int i = 0; i < 2000; ++i) ++sizes[GameModeBase::PickSquadSize(Type::Defend, nullptr, 100, random)];
  EXPECT_EQ(sizes.size(), 3u);
  EXPECT_GT(sizes[3], 500);
  EXPECT_GT(sizes[4], 500);
  EXPECT_GT(sizes[5], 500);
  EXPECT_EQ(GameModeBase::PickSquadSize(Type::Attack, jeep, 100, random), 4);
  // A repair order outranks the vehicle's four seats, and in the next check the two actors left
  // outrank them too.
  EXPECT_EQ(GameModeBase::PickSquadSize(Type::Repair, jeep, 100, random), 1);
  EXPECT_EQ(GameModeBase::PickSquadSize(Type::Attack, jeep, 2, random), 2);
  EXPECT_EQ(GameModeBase::PickSquadSize(Type::Defend, nullptr, 1, random), 1);
}

TEST_F(GameModeBaseTest, LoadoutAndRangeProbabilities) {
  // With 40000 draws a share strays by about 0.0025 at most as a standard deviation, so the
  // tolerance of 0.015 is some six times that.
  constexpr int N = 40000;
  RandomGenerator random(12345);
  struct Case {
    const char* name;
    Type type;
    bool vehicleAttack;
    WeaponDistance range;
    float antiArmor, repair, smoke, shortShare, midShare, farShare;
  };
  // The range shares of a row add up to 1. From short, 0.7 stays short and the other 0.3 divides
  // like the mid row: 0.3 * 0.6 = 0.18 and 0.3 * 0.4 = 0.12.
  const Case cases[] = {
      {"attack from short", Type::Attack, false, WeaponDistance::Short, 0, 0, 0.2f, 0.7f, 0.18f, 0.12f},
      {"defend at mid", Type::Defend, false, WeaponDistance::Mid, 0, 0, 0.2f, 0, 0.6f, 0.4f},
      {"defend against vehicles at far", Type::Defend, true, WeaponDistance::Far, 0.5f, 0, 0, 0, 0.4f, 0.6f},
      {"repair", Type::Repair, true, WeaponDistance::Mid, 0, 1, 0, 0, 0.6f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<LoadoutType, int> types;
    std::map<WeaponDistance, int> distances;
    for (int i = 0; i < N; ++i) {
      const LoadoutPickStrategyRef s = GameModeBase::PickMemberStrategy(c.type, c.vehicleAttack, c.range, random);
      ++types[s.type];
      ++distances[s.distance];
    }
    auto share = [](int n) { return static_cast<float>(n) / N; };
    // Indexing the map yields 0 for a role that was never drawn, so the rows that expect a share
    // of 0 need no special case.
    EXPECT_NEAR(share(types[LoadoutType::AntiArmor]), c.antiArmor, 0.015f);
    EXPECT_NEAR(share(types[LoadoutType::Repair]), c.repair, 0.015f);
    EXPECT_NEAR(share(types[LoadoutType::SmokeScreen]), c.smoke, 0.015f);
    EXPECT_NEAR(share(distances[WeaponDistance::Short]), c.shortShare, 0.015f);
    EXPECT_NEAR(share(distances[WeaponDistance::Mid]), c.midShare, 0.015f);
    EXPECT_NEAR(share(distances[WeaponDistance::Far]), c.farShare, 0.015f);
  }
  // The squad's range class.
  EXPECT_EQ(GameModeBase::PickSquadRange(Type::Attack, 119.9f, false, random), WeaponDistance::Short);
  // The limits belong to the longer class: exactly 120 is already mid, and exactly 500 is far.
  EXPECT_EQ(GameModeBase::PickSquadRange(Type::Attack, 120.0f, false, random), WeaponDistance::Mid);
  EXPECT_EQ(GameModeBase::PickSquadRange(Type::Attack, 499.9f, true, random), WeaponDistance::Mid);
  EXPECT_EQ(GameModeBase::PickSquadRange(Type::Attack, 500.0f, false, random), WeaponDistance::Far);
  struct RangeCase {
    Type type;
    bool cqc;
    float shortShare, midShare;
  };
  // The distance is 0 throughout, which would make an attack short, yet these orders roll their
  // range. The close-quarters flag changes defend only: a quarter goes short and 0.75 * 0.6 = 0.45
  // goes mid.
  for (const RangeCase& c : {RangeCase{Type::Roam, true, 0, 0.6f}, RangeCase{Type::Defend, false, 0, 0.6f},
                             RangeCase{Type::Defend, true, 0.25f, 0.45f}}) {
    std::map<WeaponDistance, int> n;
    for (int i = 0; i < N; ++i) ++n[GameModeBase::PickSquadRange(c.type, 0.0f, c.cqc, random)];
    EXPECT_NEAR(static_cast<float>(n[WeaponDistance::Short]) / N, c.shortShare, 0.015f);
    EXPECT_NEAR(static_cast<float>(n[WeaponDistance::Mid]) / N, c.midShare, 0.015f);
  }
}

TEST_F(GameModeBaseTest, BattleResultOperations) {
  EXPECT_FALSE(BattleResult::HasResult());
  BattleResult::AppendBattalionResult(3, 4);
  EXPECT_FALSE(BattleResult::HasResult()) << "nothing to append to";
  BattleResult::SetWinner(1);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  EXPECT_FALSE(BattleResult::latest->gameModeSupportsBattalions);
  EXPECT_EQ(BattleResult::latest->remainingBattalions, (std::array<int, 2>{0, 0}));
  BattleResult::AppendBattalionResult(3, 4);
  EXPECT_TRUE(BattleResult::latest->gameModeSupportsBattalions);
  EXPECT_EQ(BattleResult::latest->remainingBattalions, (std::array<int, 2>{3, 4}));
  // Setting a winner starts a new result, so the 3 and 4 battalions of the previous one must not
  // carry over.
  BattleResult::SetWinner(0);
  EXPECT_EQ(BattleResult::latest->remainingBattalions, (std::array<int, 2>{0, 0})) << "a new result";
  BattleResult::PopResult();
  EXPECT_FALSE(BattleResult::HasResult());
  // A result that was never given a winner counts as a draw.
  EXPECT_EQ(BattleResult().winningTeam, BattleResult::DRAW);
}

}  // namespace
}  // namespace fp::test
