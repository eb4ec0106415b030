// The registry's per-frame AI work: the tick budget and rotation, the pair budget and pass
// length, table growth, target choice, the published tables, the footstep audibility and the
// vehicle distance slices.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/time.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "vehicles/vehicle.h"

namespace fp::test {
namespace {

class RegistryTables : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0, the height at which
    // the tests place their actors.
    test::StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(2000, 1, 2000));
    registry = MakeRegistry();
  }
  // Two lines of bots facing each other 40 m apart, team 0 at z = -20 facing +z.
  void Lines(int perTeam) {
    // Team 0 is created completely before team 1. Both lines use x = 0, 2, 4 ..., so bot i of one
    // team stands straight across from bot i of the other.
    for (int team = 0; team < 2; ++team)
      for (int i = 0; i < perTeam; ++i) {
        Actor* a = LightSoldier(team, Vector3(static_cast<float>(i) * 2.0f, 0, team == 0 ? -20.0f : 20.0f));
        GiveWeapon(a);
        FocusAlong(a, Vector3(0, 0, team == 0 ? 1.0f : -1.0f));
      }
  }
  // Runs frames until the lookup tables exist (0.1 s after the match start).
  void UntilTablesReady(float dt = 0.02f) {
    while (!registry->lookupTablesReady) Step(1, dt);
  }
  ActorManager* registry = nullptr;
};

TEST_F(RegistryTables, TickBudgetFollowsTheSmoothedFrameTime) {
  struct Case {
    int bots;
    float dt;
    int budget;
    bool throttled;
  } cases[] = {{29, 0.02f, 3, false}, {599, 0.05f, 50, true}};
  for (const Case& c : cases) {
    // Each case gets a new registry; otherwise the 29 bots of the first case would count towards
    // the budget of the second.
    SetUp();
    LightSoldier(0, Vector3(), false);  // the player: an entry that is never ticked
    for (int i = 0; i < c.bots; ++i) LightSoldier(i % 2, Vector3(static_cast<float>(i), 0, 0));
    Step(5, c.dt);
    // The budget counts the player's entry too: 29 bots and the player make 30 entries for 3 ticks
    // a frame, and 599 bots make 600 for 50.
    EXPECT_EQ(registry->aiTickBudget, c.budget) << c.bots;
    EXPECT_EQ(registry->aiTicksThisFrame, c.budget) << c.bots;
    EXPECT_EQ(ActorManager::AITickIsThrottled(), c.throttled) << c.bots;
    TearDown();
  }
}

TEST_F(RegistryTables, EveryLivingBotIsTickedInTurnAndDeadOnesCostNothing) {
  Actor* you = LightSoldier(0, Vector3(), false);
  std::vector<Actor*> bots;
  for (int i = 0; i < 29; ++i) bots.push_back(LightSoldier(i % 2, Vector3(static_cast<float>(i), 0, 0)));
  bots[3]->Deactivate();
  bots[4]->Deactivate();
  Step(2);  // the dead flags reach the registry's records
  // The counters are cleared only after the settling frames, as ticks handed out there, before the
  // registry knew of the two deaths, must not enter the sums below.
  for (Actor* b : bots) BotOf(b)->aiTicks = 0;
  Step(10);  // 3 ticks a frame over 28 eligible entries: 30 ticks
  int total = 0;
  for (size_t i = 0; i < bots.size(); ++i) {
    const int t = BotOf(bots[i])->aiTicks;
    total += t;
    if (i == 3 || i == 4) EXPECT_EQ(t, 0);
    else EXPECT_GE(t, 1) << i;
  }
  // A skipped entry uses up none of the budget: ten frames of 3 ticks all go to the 27 living
  // bots, which is enough for each to get at least one.
  EXPECT_EQ(total, 30);
  EXPECT_EQ(registry->aiTickBudget, 3);
  // The count of 30 in the status text is all entries: the 29 bots, with the two dead ones, and
  // the player.
  EXPECT_NE(ActorManager::GetAITickStatusString().find("AI Ticks Per Frame: 3/3, Actor Count: 30"), std::string::npos)
      << ActorManager::GetAITickStatusString();
  (void)you;
}

TEST_F(RegistryTables, TwentyFiveAgainstTwentyFiveTakesFortyFramesAPass) {
  Lines(25);
  UntilTablesReady();
  EXPECT_EQ(registry->pairsPerFrame, 15);  // ceil(625 / 42)
  // Start counting at a pass boundary.
  const int passes = registry->completedPairPasses;
  while (registry->completedPairPasses == passes) Step(1);
  // Counting starts right after a pass has completed, because the tables can become ready in the
  // middle of one and a partial pass would give too few frames.
  int frames = 0;
  const int start = registry->completedPairPasses;
  while (registry->completedPairPasses == start) {
    Step(1);
    ++frames;
  }
  // 625 pairs at 16 a frame are 39.06 frames, so the pass ends in the 40th. With exactly the
  // budget of 15 it would take 42.
  EXPECT_EQ(frames, 40);  // 16 living pairs a frame
  // The published tables: every pair sees the other across the open ground, 40 m apart plus.
  Actor* a = registry->teamActors[0][0].get();
  Actor* b = registry->teamActors[1][0].get();
  EXPECT_TRUE(ActorManager::ActorsCanSeeEachOther(a, b));
  EXPECT_TRUE(ActorManager::ActorsCanSeeEachOther(b, a));
  EXPECT_NEAR(ActorManager::ActorsDistance(b, a), 40.0f, 0.3f);
  EXPECT_NEAR(a->closestEnemyDistance, 40.0f, 0.3f);
  // Distances exist only between opposing teams. For two teammates the distance query throws,
  // while the sight query just answers false.
  EXPECT_THROW(ActorManager::ActorsDistance(a, registry->teamActors[0][1].get()), std::logic_error);
  EXPECT_FALSE(ActorManager::ActorsCanSeeEachOther(a, registry->teamActors[0][1].get()));
  // Each bot's target is the nearest enemy it faces: the one straight across.
  EXPECT_EQ(ActorManager::GetNextTargetOfActor(a), b);
  EXPECT_EQ(ActorManager::GetNextTargetOfActor(b), a);
}

// The budget is the number of pairs divided by 42, rounded up: 42 x 1 gives 1 and 43 x 1 already
// 2. 100 x 100 would give 239 and is cut to 200. The team counts are set directly, so no actors
// are needed.
TEST_F(RegistryTables, PairBudgetIsCappedAtTwoHundred) {
  struct Case {
    int team0, team1, budget;
  } cases[] = {{1, 1, 1}, {25, 25, 15}, {42, 1, 1}, {43, 1, 2}, {100, 100, 200}};
  for (const Case& c : cases) {
    registry->teamActorCount = {c.team0, c.team1};
    registry->UpdatePairBudget();
    EXPECT_EQ(registry->pairsPerFrame, c.budget) << c.team0 << "x" << c.team1;
  }
}

TEST_F(RegistryTables, A65thTeamActorGrowsTheTablesAndKeepsEveryValue) {
  for (int i = 0; i < 64; ++i) LightSoldier(0, Vector3(static_cast<float>(i), 0, -10));
  for (int i = 0; i < 3; ++i) LightSoldier(1, Vector3(static_cast<float>(i), 0, 10));
  UntilTablesReady();
  ASSERT_EQ(registry->tableRows, 64);
  ASSERT_EQ(registry->tableColumns, 64);
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 64; ++c) {
      // Each cell gets a value of its own, such as 5007 for row 5, column 7, so a row or column
      // that moved during the growth shows up. The sight table gets a checkerboard for the same
      // reason.
      registry->distanceTable[static_cast<size_t>(r * 64 + c)] = static_cast<float>(r * 1000 + c);
      registry->canSeeTable[static_cast<size_t>(r * 64 + c)] = static_cast<char>((r + c) % 2);
    }
  registry->pendingTarget[5] = registry->actors[7];
  registry->pendingTargetScore[5] = 12.5f;
  registry->lookupTablesReady = true;
  // Keep the pass from rewriting the tables while they are compared.
  registry->pairRow = 1000;
  // The 65th actor of team 0 no longer fits the 64 rows. Only the rows double, and with the column
  // count still 64 a cell keeps its index r * 64 + c, which the comparison below relies on.
  LightSoldier(0, Vector3(70, 0, -10), true, false);
  ASSERT_EQ(registry->tableRows, 128);
  ASSERT_EQ(registry->tableColumns, 64);
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 64; ++c) {
      ASSERT_FLOAT_EQ(registry->distanceTable[static_cast<size_t>(r * 64 + c)], static_cast<float>(r * 1000 + c));
      ASSERT_EQ(registry->canSeeTable[static_cast<size_t>(r * 64 + c)], (r + c) % 2);
    }
  EXPECT_EQ(registry->pendingTarget[5], registry->actors[7]);
  EXPECT_FLOAT_EQ(registry->pendingTargetScore[5], 12.5f);
  EXPECT_EQ(registry->pairsPerFrame, 5);  // ceil(65 x 3 / 42)
}

TEST_F(RegistryTables, TargetScoresHalveForHighPriorityAndGrowForParachutes) {
  Actor* bot = LightSoldier(0, Vector3(0, 0, 0));
  Actor* near = LightSoldier(1, Vector3(0, 0, 30));
  Actor* far = LightSoldier(1, Vector3(0, 0, 50));
  GiveWeapon(bot);
  FocusAlong(bot, Vector3(0, 0, 1));
  UntilTablesReady();
  float score = 0;
  ASSERT_TRUE(registry->EvaluateTargetCandidate(bot, near, 30, score));
  // Without modifiers the score is the distance handed in, and a lower score is better. The
  // distance is an argument, so later calls can pass 14 or 10 m without moving the actor.
  EXPECT_FLOAT_EQ(score, 30);
  far->MarkHighPriorityTarget();
  ASSERT_TRUE(registry->EvaluateTargetCandidate(bot, far, 50, score));
  // 50 m halved is 25, so the marked enemy now beats the unmarked one at 30.
  EXPECT_FLOAT_EQ(score, 25);
  near->parachuteDeployed = true;
  ASSERT_TRUE(registry->EvaluateTargetCandidate(bot, near, 30, score));
  // A deployed parachute multiplies the score by six: 30 becomes 180.
  EXPECT_FLOAT_EQ(score, 180);
  // A pending target with a better score wins; an ignored actor and one behind are refused.
  registry->pendingTargetScore[static_cast<size_t>(bot->actorIndex)] = 20;
  // The pending 20 is better than the candidate's 25, so the candidate is refused.
  EXPECT_FALSE(registry->EvaluateTargetCandidate(bot, far, 50, score));
  // The pending score is raised out of the way, so that the refusals that follow can only come
  // from the ignored flag and the facing, not from a better target already found.
  registry->pendingTargetScore[static_cast<size_t>(bot->actorIndex)] = 1e9f;
  far->isIgnored = true;
  EXPECT_FALSE(registry->EvaluateTargetCandidate(bot, far, 50, score));
  BotOf(bot)->FaceAlong(Vector3(0, 0, -1));
  EXPECT_FALSE(registry->EvaluateTargetCandidate(bot, near, 30, score));
  // ... unless it makes noise within 15 m.
  near->makesProximityMovementNoise = true;
  // The bot still faces away here, so the noise alone gets the enemy accepted.
  EXPECT_TRUE(registry->EvaluateTargetCandidate(bot, near, 14, score));
  // The player's actor never picks targets here.
  Actor* you = LightSoldier(0, Vector3(1, 0, 0), false);
  EXPECT_FALSE(registry->EvaluateTargetCandidate(you, near, 10, score));
}

TEST_F(RegistryTables, APairWithADeadActorLosesSightKeepsItsDistanceAndClearsTargets) {
  Lines(1);
  UntilTablesReady();
  Actor* a = registry->teamActors[0][0].get();
  Actor* b = registry->teamActors[1][0].get();
  const int passes = registry->completedPairPasses;
  while (registry->completedPairPasses < passes + 2) Step(1);
  ASSERT_TRUE(ActorManager::ActorsCanSeeEachOther(a, b));
  ASSERT_EQ(ActorManager::GetNextTargetOfActor(a), b);
  // Taken while both actors live, since the pair of a dead actor must keep its last measured
  // distance rather than drop to zero.
  const float distance = ActorManager::ActorsDistance(a, b);
  // Two more passes are awaited after the death: the one under way may already have handled this
  // pair, but the second starts with the actor dead.
  b->Deactivate();
  while (registry->completedPairPasses < passes + 4) Step(1);
  EXPECT_FALSE(ActorManager::ActorsCanSeeEachOther(a, b));
  EXPECT_FLOAT_EQ(ActorManager::ActorsDistance(a, b), distance);
  EXPECT_EQ(ActorManager::GetNextTargetOfActor(a), nullptr);
}

TEST_F(RegistryTables, ThePlayerTablesAreEmptyForTheFirstTenthOfASecond) {
  Actor* you = LightSoldier(0, Vector3(), false);
  Actor* mate = LightSoldier(0, Vector3(0, 0, 8));
  Actor* enemy = LightSoldier(1, Vector3(0, 0, 30));
  Step(2);
  // The teammate stands 8 m away, so 0 here means not measured yet. Code that reads the distance
  // this early can't take it for a real one.
  EXPECT_FLOAT_EQ(ActorManager::ActorDistanceToPlayer(mate), 0.0f);
  UntilTablesReady();
  const int passes = registry->completedPairPasses;
  while (registry->completedPairPasses == passes) Step(1);
  EXPECT_NEAR(ActorManager::ActorDistanceToPlayer(mate), 8.0f, 0.3f);
  EXPECT_TRUE(ActorManager::ActorCanSeePlayer(mate));
  EXPECT_NEAR(ActorManager::ActorDistanceToPlayer(enemy), 30.0f, 0.3f);
  (void)you;
}

// Registering the farthest first makes sure that the choice goes by distance: taking the first
// eight registered would pick the bots at 24 to 10 m.
TEST_F(RegistryTables, OnlyTheEightNearestMovingBotsMakeFootsteps) {
  Actor* you = LightSoldier(0, Vector3(), false);
  std::vector<Actor*> mates;
  // Twelve moving teammates at 2, 4 ... 24 m, registered farthest first, and one standing still.
  for (int i = 12; i >= 1; --i) {
    Actor* m = LightSoldier(0, Vector3(0, 0, static_cast<float>(i) * 2.0f));
    // On a path, crawling so slowly that its distance stays as placed.
    m->speedMultiplier = 0.0001f;
    BotOf(m)->GotoDirect(m->Position() + Vector3(0, 0, 100), true);
    mates.push_back(m);
  }
  // At 1 m this bot is nearer than all the moving ones, yet it must neither be heard nor take one
  // of the eight places, or the bot at 16 m would fall silent.
  Actor* still = LightSoldier(0, Vector3(1, 0, 0));
  UntilTablesReady();
  const int passes = registry->completedPairPasses;
  while (registry->completedPairPasses == passes) Step(1);
  Step(1);
  for (Actor* m : mates) {
    const float d = ActorManager::ActorDistanceToPlayer(m);
    // The eighth nearest mover is at 16 m and the ninth at 18 m, so 17 m separates the audible
    // from the muted with room for small drift.
    EXPECT_EQ(m->muteFootsteps, d > 17.0f) << d;
  }
  EXPECT_TRUE(still->muteFootsteps);
  EXPECT_TRUE(you->muteFootsteps);
}

TEST_F(RegistryTables, VehicleDistancesAreMeasuredTenAFrame) {
  for (int i = 0; i < 25; ++i) {
    Vehicle* v = GameObject::Create("Car")->AddComponent<Vehicle>();
    v->transform()->SetPosition(Vector3(static_cast<float>(i) * 10.0f, 0, 0));
    // No distance can be negative, so -1 marks a vehicle that has not been measured yet.
    v->playerDistance = -1;
    ActorManager::RegisterVehicle(v);
  }
  struct Slice {
    int start, end;
  } slices[] = {{0, 10}, {10, 20}, {20, 25}, {0, 10}};
  // The update is called directly instead of through a frame, so each call advances exactly one
  // slice. The third slice stops at the end of the list with 5 vehicles, and the fourth begins
  // again at 0 instead of filling up from the front.
  for (const Slice& s : slices) {
    registry->UpdateVehiclePlayerDistances();
    EXPECT_EQ(registry->vehicleSliceStart, s.start);
    EXPECT_EQ(registry->vehicleSliceEnd, s.end);
  }
  // The last of the 25 vehicles lies in the short third slice, so this shows that the remainder is
  // measured too.
  EXPECT_GE(registry->vehicles[24]->playerDistance, 0.0f);
}

}  // namespace
}  // namespace fp::test
