// The bots' movement and cover rules: path requests and answers (the one-point path, the
// first-point trim, ladder steps, the smoke window), arrival radii, speed and sprint, the corner
// test, the follow pacing, vehicles under the movement override, look-around; cover points,
// temporary cover against a sidestep, damage reactions and the squad alert.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/ladder.h"
#include "ai/cover_manager.h"
#include "ai/forced_ai_target.h"
#include "ai/pathfinding_box.h"
#include "ai/squad.h"
#include "engine/nav/seeker.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

// Stands for a boat in the arrival-radius test, whose other rows use a plain Vehicle. It differs
// from its base only in this answer, so a different radius there comes from the watercraft rule.
class TestBoat : public Vehicle {
 public:
  bool IsWatercraft() const override { return true; }
};

// A found path through the given points, one node a point, with the given node tags.
NavPath PathThrough(const std::vector<Vector3>& points, const std::vector<uint32_t>& tags = {}) {
  NavPath p;
  p.error = false;
  p.vectorPath = points;
  // A node's reference is its position in the list, so point 2 becomes NavNodeRef{0, 2}; the
  // ladder test relies on this to name its end nodes. The tag list may be shorter than the points,
  // and nodes past its end get tag 0.
  for (size_t i = 0; i < points.size(); ++i)
    p.path.push_back({NavNodeRef{0, static_cast<int>(i)}, i < tags.size() ? tags[i] : 0u, points[i]});
  return p;
}

// Common ground for the movement and cover tests: a flat slab whose top lies at y = 0, and a
// registry made after the engine set-up. No navigation graph is built, so a Goto here ends in an
// error, and tests that need a path hand one to AcceptPath or use GotoDirect.
class BotMovementTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
    registry = MakeRegistry();
  }
  // The namespace qualifier is needed: inside the class the plain name finds this two-argument
  // member first and hides the free helper that takes the registry.
  AiActorController* QuietBot(const Vector3& at, int team = 0) { return test::QuietBot(registry, at, team); }
  ActorManager* registry = nullptr;
};

// ---- path requests and answers

TEST_F(BotMovementTest, ASecondGotoWaitsForTheFirstAndANearDestinationKeepsThePath) {
  AiActorController* bot = QuietBot(Vector3());
  bot->Goto(Vector3(10, 0, 0));
  EXPECT_TRUE(bot->waitingForPath);
  bot->Goto(Vector3(-10, 0, 0));
  EXPECT_EQ(bot->lastGotoPoint, Vector3(10, 0, 0)) << "ignored while the first is outstanding";
  Step(2);  // no graph: the answer is an error
  EXPECT_FALSE(bot->waitingForPath);
  EXPECT_FALSE(bot->HasPath());

  bot->AcceptPath(PathThrough({Vector3(0, 0, -1), Vector3(0, 0, 20)}), false);
  ASSERT_TRUE(bot->HasPath());
  // The distance that counts is from the new destination to the end of the held path at z = 20,
  // not to the bot. 1.5 m aside keeps the path, while 2.5 m aside sends a request.
  bot->Goto(Vector3(1.5f, 0, 20));
  EXPECT_FALSE(bot->waitingForPath) << "within 2 m of the path's end";
  EXPECT_EQ(bot->waypoints.back(), Vector3(0, 0, 20));
  bot->Goto(Vector3(2.5f, 0, 20));
  EXPECT_TRUE(bot->waitingForPath);
  // Overridden, only a forced request goes out.
  bot->CancelPath(true);
  // The cancel just before this drops the request for (2.5, 0, 20). Were it still outstanding,
  // waitingForPath would be true whatever the override does, and the next check would tell
  // nothing.
  bot->OverrideDefaultMovement();
  bot->Goto(Vector3(30, 0, 0));
  EXPECT_FALSE(bot->waitingForPath);
  bot->Goto(Vector3(30, 0, 0), true);
  EXPECT_TRUE(bot->waitingForPath);
}

TEST_F(BotMovementTest, AOnePointPathEndsOnArrivalWithinTwentyCentimetres) {
  AiActorController* bot = QuietBot(Vector3());
  Actor* a = bot->actor.get();
  bot->AcceptPath(PathThrough({Vector3(0, 0, 6)}), false);
  ASSERT_TRUE(bot->HasPath());
  EXPECT_TRUE(bot->IsMoving());
  float closest = 1e9f;
  // A step is 0.02 s, so 300 steps allow 6 s for 6 m, about three times what walking at 3.2 m/s
  // takes. The loop stops as soon as the bot drops its path.
  for (int i = 0; i < 300 && bot->HasPath(); ++i) {
    Step(1);
    closest = std::min(closest, Vector3::Distance(a->Position(), Vector3(0, a->Position().y, 6)));
  }
  EXPECT_FALSE(bot->HasPath());
  // The goal takes the bot's own height, so only the distance along the ground counts. The limit
  // leaves 5 cm beyond the 0.2 m arrival radius.
  EXPECT_LT(Vector3::Distance(a->Position(), Vector3(0, a->Position().y, 6)), 0.25f);
  EXPECT_EQ(bot->Velocity(), Vector3()) << "arrived: no path, no velocity";
  EXPECT_FALSE(bot->pathCancelledAction.TrueDone());
}

TEST_F(BotMovementTest, TheFirstPointIsSkippedOrMovedAlongThePathByTheBotsPlace) {
  // The first leg runs along +x from 0 to 10, and what counts is the bot's place along it. At
  // (-0.1, 0, 3) that place is -0.1, less than 0.2 m behind the start, so the first point moves to
  // -0.1 + 2 = 1.9 and the 3 m sideways are dropped. At x = 9 the second point is 1 m away, so the
  // index starts at 1 and the first point stays as it was.
  struct Case {
    Vector3 bot;
    int index;
    Vector3 first;
  } cases[] = {
      {Vector3(-1, 0, 0), 0, Vector3(0, 0, 0)},        // behind the start by more than 0.2 m: kept
      {Vector3(-0.1f, 0, 3), 0, Vector3(1.9f, 0, 0)},  // beside it: moved 2 m on from the bot's place
      {Vector3(4, 0, 0), 0, Vector3(6, 0, 0)},
      {Vector3(9, 0, 0), 1, Vector3(0, 0, 0)},         // within 2 m of the second point: skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bot.x);
    AiActorController* bot = QuietBot(c.bot);
    bot->AcceptPath(PathThrough({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10)}), false);
    EXPECT_EQ(bot->waypointIndex, c.index);
    EXPECT_NEAR(Vector3::Distance(bot->waypoints[0], c.first), 0.0f, 1e-4f);
  }
}

TEST_F(BotMovementTest, ALadderNodePairBecomesOneLadderStepAndTheBotGetsOnAtItsWaypoint) {
  Ladder* ladder = GameObject::Create("Ladder")->AddComponent<Ladder>();
  ladder->transform()->SetPosition(Vector3(0, 0, 10));
  // PathThrough numbers its nodes by position, so these two references are the second and third
  // points of the path below, the foot and the head of the ladder.
  ladder->bottomNode = NavNodeRef{0, 1};
  ladder->topNode = NavNodeRef{0, 2};
  // The ladder may already be in the registry by this time. It is registered by hand only if it is
  // not, which keeps it from being listed twice.
  if (std::find(registry->ladders.begin(), registry->ladders.end(), Ref<Ladder>(ladder)) == registry->ladders.end())
    ActorManager::RegisterLadder(ladder);
  // One metre behind the first point is more than the 0.2 m limit, so that point is neither moved
  // nor skipped and the walk starts at index 0.
  AiActorController* bot = QuietBot(Vector3(0, 0, -1));
  Actor* a = bot->actor.get();
  const uint32_t L = 31;
  bot->AcceptPath(PathThrough({Vector3(0, 0, 0), Vector3(0, 0, 9.5f), Vector3(0, 10, 10.5f), Vector3(0, 10, 14)},
                              {0, L, L, 0}),
                  false);
  ASSERT_EQ(bot->ladderSteps.size(), 1u) << "the top node is the same ladder's other end";
  EXPECT_TRUE(bot->ladderSteps[0].goUp);
  EXPECT_EQ(bot->ladderSteps[0].enterWaypoint, 1);
  EXPECT_FLOAT_EQ(bot->LadderInput(), 1.0f);
  ASSERT_EQ(bot->waypointIndex, 0);
  // An advance takes a pair of calls, the mark and then Velocity(). Driving it by hand moves the
  // index by exactly one without walking the bot, so the moment it gets on the ladder can be
  // pinned to an index.
  bot->MarkReachedWaypoint();
  bot->Velocity();
  EXPECT_EQ(bot->waypointIndex, 1);
  EXPECT_FALSE(a->IsOnLadder());
  bot->MarkReachedWaypoint();
  bot->Velocity();
  EXPECT_EQ(bot->waypointIndex, 2);
  EXPECT_TRUE(a->IsOnLadder()) << "on at the waypoint after the ladder's entry";
  // Climbing: off at the top, on to the next waypoint.
  for (int i = 0; i < 300 && a->IsOnLadder(); ++i) Step(1);
  EXPECT_FALSE(a->IsOnLadder());
  EXPECT_TRUE(bot->ladderSteps.empty());
  EXPECT_EQ(bot->waypointIndex, 3);
  // With no ladder step left the input is -1, the opposite of the 1 it gave while the upward step
  // was pending.
  EXPECT_FLOAT_EQ(bot->LadderInput(), -1.0f);
}

TEST_F(BotMovementTest, SmokeIsRequestedOnlyFromContestedNodesInsideTheArmingWindow) {
  // 30 nodes 10 m apart: armed from node 10, so nodes 11..24 may ask for smoke at the node two on.
  struct Case {
    int taggedNode;
    uint32_t tag;
    // The rows at nodes 10, 11, 24 and 25 stand on both sides of the window's two ends. The row at
    // node 15 lies inside it, but its tag 5 asks for nothing, while tags 4 and 6 do.
    bool requested;
  } cases[] = {{10, 4, false}, {11, 4, true}, {24, 6, true}, {25, 4, false}, {15, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taggedNode);
    // The registry is shared by the whole loop, so the list is emptied for each row. The bot and
    // squad are new each time as well, because a squad that has its smoke does not ask again.
    registry->smokeTargets[0].clear();
    // The bot stands 5 m behind the first point, so the trim leaves the path whole and its length
    // stays 29 gaps of 10 m.
    AiActorController* bot = QuietBot(Vector3(0, 0, -5));
    Squad* squad = Squad::Create({bot});
    std::vector<Vector3> points;
    std::vector<uint32_t> tags(30, 0);
    for (int i = 0; i < 30; ++i) points.emplace_back(0, 0, static_cast<float>(i) * 10.0f);
    tags[static_cast<size_t>(c.taggedNode)] = c.tag;
    bot->AcceptPath(PathThrough(points, tags), true);
    ASSERT_EQ(registry->smokeTargets[0].size(), c.requested ? 1u : 0u);
    EXPECT_EQ(squad->smokeTargetSet, c.requested);
    if (!c.requested) continue;
    // With node 11 tagged the smoke goes to node 13, at z = 130.
    EXPECT_EQ(registry->smokeTargets[0][0].position, points[static_cast<size_t>(c.taggedNode + 2)]);
    // The smoke lasts for the walk along the whole path with some to spare: 290 m times 1.4, at
    // the walking speed of 3.2 m/s, times 1.2 gives 152.25 s from now.
    EXPECT_NEAR(registry->smokeTargets[0][0].expireTime - Time::time(), 290.0f * 1.4f / 3.2f * 1.2f, 0.01f);
    // The squad has its smoke: the next path arms nothing.
    registry->smokeTargets[0].clear();
    bot->AcceptPath(PathThrough(points, tags), true);
    EXPECT_TRUE(registry->smokeTargets[0].empty());
  }
}

TEST_F(BotMovementTest, ArrivalRadiusOnFootAndSeatedInVehiclesAndBoats) {
  AiActorController* bot = QuietBot(Vector3());
  Actor* a = bot->actor.get();
  EXPECT_FLOAT_EQ(bot->ArrivalRadius(), 0.2f);
  struct Case {
    bool boat;
    float pathingRadius, radius;
  } cases[] = {{false, 0.0f, 2.5f}, {false, 1.5f, 4.0f}, {true, 2.0f, 7.0f}};
  // The two car rows fit 2.5 m plus the pathing radius: 0 gives 2.5 and 1.5 gives 4.0. The boat
  // with 2.0 gets 7.0, where the same sum for a car would be 4.5. The seat and the seated flag are
  // both set by hand, with no boarding.
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Vehicle");
    Vehicle* v = c.boat ? go->AddComponent<TestBoat>() : go->AddComponent<Vehicle>();
    v->pathingRadius = c.pathingRadius;
    Seat* seat = GameObject::Create("Seat")->AddComponent<Seat>();
    seat->vehicle = v;
    a->seat = seat;
    bot->seated = true;
    EXPECT_FLOAT_EQ(bot->ArrivalRadius(), c.radius);
  }
}

TEST_F(BotMovementTest, ThreeAntiStuckMarksWithinThirtySecondsGiveTheVehicleUp) {
  AiActorController* bot = QuietBot(Vector3());
  Vehicle* car = GameObject::Create("Car")->AddComponent<Vehicle>();
  Seat* seat = GameObject::Create("Seat")->AddComponent<Seat>();
  seat->vehicle = car;
  bot->actor->seat = seat;
  bot->PushAntiStuckEvent();
  bot->PushAntiStuckEvent();
  EXPECT_EQ(bot->stuckCount, 2);
  // About 1525 steps, half a second more than the 30 s for which a mark counts.
  Step(static_cast<int>(30.5f / 0.02f));  // both marks forgotten
  EXPECT_EQ(bot->stuckCount, 0);
  // These two come after two forgotten ones. If the old marks still counted, the car would be
  // given up here already, so the check that it is not stuck proves the window.
  bot->PushAntiStuckEvent();
  bot->PushAntiStuckEvent();
  EXPECT_FALSE(car->stuck);
  bot->PushAntiStuckEvent();
  EXPECT_TRUE(car->stuck) << "on the third mark";
  EXPECT_EQ(bot->stuckCount, 0);
  bot->actor->seat.reset();
}

TEST_F(BotMovementTest, SpeedFollowsTheSituationAndRisesSmoothly) {
  Actor* enemy = LightSoldier(1, Vector3(0, 0, 30));
  // The rows also show which rule wins. Calm holds the bot to 1.0 and swimming to 4.5 although
  // both rows set the sprint flag, and crouching brings a sprint down from 5.5 to 2.0. The
  // multiplier scales the result: 3.2 times 0.5 is 1.6.
  struct Case {
    const char* what;
    bool path, calm, swimming, sprint, dodge, spotted;
    ActorStance stance;
    float multiplier, speed;
  } cases[] = {
      {"no path", false, false, false, false, false, false, ActorStance::Stand, 1, 0.5f},
      {"calm", true, true, false, true, false, false, ActorStance::Stand, 1, 1.0f},
      {"swimming", true, false, true, true, false, false, ActorStance::Stand, 1, 4.5f},
      {"sprinting", true, false, false, true, false, false, ActorStance::Stand, 1, 5.5f},
      {"dodging", true, false, false, false, true, false, ActorStance::Stand, 1, 1.5f},
      {"walking", true, false, false, false, false, false, ActorStance::Stand, 1, 3.2f},
      {"engaging", true, false, false, false, false, true, ActorStance::Stand, 1, 2.0f},
      {"crouched sprint", true, false, false, true, false, false, ActorStance::Crouch, 1, 2.0f},
      {"prone", true, false, false, false, false, false, ActorStance::Prone, 1, 1.0f},
      {"slowed", true, false, false, false, false, false, ActorStance::Stand, 0.5f, 1.6f},
  };
  // State is written straight into the bot and no step runs before the check, so the bot's own
  // updates cannot change it first. That is also why targetDistance is set along with the target.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AiActorController* bot = QuietBot(Vector3());
    Actor* a = bot->actor.get();
    if (c.path) bot->GotoDirect(Vector3(0, 0, 50), true);
    bot->alert = !c.calm;
    bot->stayCalm = c.calm;
    a->immersedInWater = c.swimming;
    bot->sprinting = c.sprint;
    if (c.dodge) bot->dodgeAction.Start();
    if (c.spotted) {
      bot->target = enemy;
      bot->targetDistance = 30.0f;
    }
    a->stance = c.stance;
    a->speedMultiplier = c.multiplier;
    EXPECT_NEAR(bot->TargetMoveSpeed(), c.speed, 1e-4f);
  }
  AiActorController* bot = QuietBot(Vector3(5, 0, 0));
  bot->GotoDirect(Vector3(5, 0, 50), true);
  bot->moveSpeed = 0.0f;
  // From 0 the speed gains 10 times 0.1 = 1.0 m/s, still short of the 3.2 it aims for. From 6.0,
  // above that aim, it takes the lower value in a single update.
  bot->UpdateMovementSpeed(0.1f);
  EXPECT_FLOAT_EQ(bot->moveSpeed, 1.0f) << "rises by 10 m/s each second";
  bot->moveSpeed = 6.0f;
  bot->UpdateMovementSpeed(0.1f);
  EXPECT_FLOAT_EQ(bot->moveSpeed, 3.2f) << "drops at once";
}

TEST_F(BotMovementTest, SprintDecision) {
  Actor* enemy = LightSoldier(1, Vector3(0, 0, 30));
  // The first row sprints, and the refusals differ from it in one flag, so each names its own
  // cause. The diving row has no path either, yet it sprints: a dive outranks the missing path.
  struct Case {
    const char* what;
    bool path, canSprint, hold, dodge, diving, calm, near, sprint;
  } cases[] = {
      {"free way", true, true, false, false, false, false, false, true},
      {"no path", false, true, false, false, false, false, false, false},
      {"not allowed", true, false, false, false, false, false, false, false},
      {"holding position", true, true, true, false, false, false, false, false},
      {"dodging", true, true, false, true, false, false, false, false},
      {"diving", false, true, false, false, true, false, false, true},
      {"calm", true, true, false, false, false, true, false, false},
      {"enemy 30 m off", true, true, false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AiActorController* bot = QuietBot(Vector3());
    if (c.path) bot->GotoDirect(Vector3(0, 0, 50), true);
    bot->modifier.canSprint = c.canSprint;
    if (c.hold) bot->HoldPosition(1.0f);
    if (c.dodge) bot->dodgeAction.Start();
    bot->diving = c.diving;
    bot->alert = !c.calm;
    bot->stayCalm = c.calm;
    if (c.near) {
      bot->target = enemy;
      bot->targetDistance = 30.0f;
    }
    EXPECT_EQ(bot->SprintDecision(), c.sprint);
  }
}

TEST_F(BotMovementTest, OnlyATurnSharperThanTheDotLimitGetsTheCornerTest) {
  StaticBoxCollider(Vector3(8.5f, 1, 2), Vector3(1, 2, 1));  // where the 90 degree turn's new leg goes
  // The limit lies between the cosines of 25 and 15 degrees, about 0.906 and 0.966. The 25 degree
  // row takes the test and passes it because its new leg runs wide of the box.
  struct Case {
    float degrees;
    bool tested, blocked;
  } cases[] = {{15, false, false}, {25, true, false}, {90, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    AiActorController* bot = QuietBot(Vector3(0, 0, -1));
    const float r = c.degrees * 3.14159265f / 180.0f;
    const Vector3 b(10, 0, 0), next = b + Vector3(std::cos(r), 0, std::sin(r)) * 10.0f;
    // The bot is 3 m along the first leg, so the trim moves the first point from x = -3 to x = 2.
    // The leg still runs along +x, and the angle at the turn is unchanged.
    bot->AcceptPath(PathThrough({Vector3(-3, 0, 0), b, next}), false);
    // Cleared after the path is accepted and before the advance, so a value other than zero
    // afterwards shows that the corner test ran at this turn.
    bot->cornerSide = 0.0f;
    bot->MarkReachedWaypoint();
    bot->Velocity();  // on to the turn point
    ASSERT_EQ(bot->waypointIndex, 1);
    EXPECT_EQ(bot->cornerSide != 0.0f, c.tested);
    if (c.tested) {
      // With d1 = (1, 0, 0) and d2 = (cos, 0, sin), the y part of d2 x d1 is the sine of the turn,
      // which is positive for both tested angles.
      EXPECT_FLOAT_EQ(bot->cornerSide, 1.0f) << "the sign of (d2 x d1).y for a turn towards +z";
    }
    EXPECT_EQ(bot->cornerBlocked, c.blocked);
  }
}

TEST_F(BotMovementTest, FollowUpdatesRunThreeStepsInARowThenEveryPointFourSeconds) {
  AiActorController* leader = QuietBot(Vector3(20, 0, 0));
  AiActorController* follower = QuietBot(Vector3());
  Squad::Create({leader, follower});
  ASSERT_TRUE(follower->FollowTest());
  ASSERT_FALSE(leader->FollowTest()) << "the leader leads";
  std::vector<bool> requested;
  // The cancel comes first so that waitingForPath tells only of this one update. A request left
  // over from the update before would read as a new one.
  auto update = [&] {
    follower->CancelPath(true);
    follower->FollowUpdate();
    requested.push_back(follower->waitingForPath);
  };
  for (int i = 0; i < 5; ++i) update();
  EXPECT_EQ(requested, (std::vector<bool>{true, true, true, false, false}));
  // 21 steps are 0.42 s, just past the pause. Of the two updates that follow only the first asks,
  // so the opening run of three is not repeated.
  Step(21);
  update();
  update();
  EXPECT_TRUE(requested[5]);
  EXPECT_FALSE(requested[6]);
  // Within 3 m of its slot it stays put.
  follower->actor->transform()->SetPosition(Vector3(18, 0, 0));
  // The pause has to run out again here. Otherwise the missing request could be due to the pacing
  // and not to the bot being near its slot.
  Step(21);
  update();
  EXPECT_FALSE(requested.back());
}

TEST_F(BotMovementTest, VehicleCallsDoNothingUnderTheOverrideUnlessForced) {
  AiActorController* bot = QuietBot(Vector3());
  GameObject* go = GameObject::Create("Car");
  go->transform()->SetPosition(Vector3(0, 0, 12));
  Vehicle* car = go->AddComponent<Vehicle>();
  bot->OverrideDefaultMovement();
  bot->GotoAndEnterVehicle(car, false);
  EXPECT_FALSE(bot->targetVehicle);
  EXPECT_EQ(car->reservedSeats, 0);
  bot->GotoAndEnterVehicle(car, true);
  EXPECT_EQ(bot->targetVehicle.get(), car);
  // The seat reservation goes with the target vehicle: it is made when the forced call takes the
  // car and given back when the forced leave drops it, while the refused calls change neither.
  EXPECT_EQ(car->reservedSeats, 1);
  EXPECT_TRUE(bot->waitingForPath);
  EXPECT_EQ(bot->lastGotoPoint, Vector3(0, 0, 12));
  // The car's own position is kept as an extra point for the path, besides being the destination
  // asked for.
  EXPECT_EQ(bot->appendedNodes, std::vector<Vector3>{Vector3(0, 0, 12)});
  bot->LeaveVehicle(false);
  EXPECT_EQ(bot->targetVehicle.get(), car);
  bot->LeaveVehicle(true);
  EXPECT_FALSE(bot->targetVehicle);
  EXPECT_EQ(car->reservedSeats, 0);
  EXPECT_FALSE(bot->waitingForPath) << "the walk to it is cancelled";
}

TEST_F(BotMovementTest, LookAroundPicksANewGazeOnlyWhenFreeToAndThenWaits) {
  AiActorController* bot = QuietBot(Vector3());
  Actor* enemy = LightSoldier(1, Vector3(0, 0, 30));
  bot->targetFacing = Vector3(0, 0, 1);
  bot->DisableAutoLookAround(1.0f);
  bot->LookAroundStep();
  EXPECT_EQ(bot->targetFacing, Vector3(0, 0, 1)) << "suppressed";
  // The suppression is lifted before the target is set, so that only the target can hold the gaze
  // in the next check. The same is done further down before the freeze is tried.
  bot->noAutoLookAction.Stop();
  bot->target = enemy;
  bot->LookAroundStep();
  EXPECT_EQ(bot->targetFacing, Vector3(0, 0, 1)) << "a spotted target holds the gaze";
  bot->target.reset();
  // In cover: along the cover's forward, with a little noise.
  CoverPoint* point = GameObject::Create("Cover")->AddComponent<CoverPoint>();
  point->transform()->SetRotation(Quaternion::LookRotation(Vector3(1, 0, 0)));
  bot->cover = point;
  bot->inCover = true;
  bot->LookAroundStep();
  // A dot product above 0.95 keeps the noise within about 18 degrees of the cover's forward.
  EXPECT_GT(Vector3::Dot(bot->targetFacing.normalized(), Vector3(1, 0, 0)), 0.95f);
  EXPECT_FALSE(bot->noAutoLookAction.TrueDone());
  EXPECT_GE(bot->noAutoLookAction.lifetime, 0.8f);
  EXPECT_LE(bot->noAutoLookAction.lifetime, 3.0f);
  const Vector3 held = bot->targetFacing;
  // No time has passed since the last pick, so its wait of 0.8 to 3 s is still running and the
  // gaze must stay exactly the same.
  bot->LookAroundStep();
  EXPECT_EQ(bot->targetFacing, held);
  bot->noAutoLookAction.Stop();
  bot->FreezeFacingDirection();
  bot->inCover = false;
  bot->LookAroundStep();
  EXPECT_EQ(bot->targetFacing, held) << "frozen";
}

// ---- cover, reactions, alert

class BotCoverTest : public BotMovementTest {
 protected:
  // The forward direction is the side the point protects from: in the close-quarters test it is
  // +z, where the enemy stands.
  CoverPoint* Point(const Vector3& at, const Vector3& forward) {
    GameObject* go = GameObject::Create("Cover Point");
    go->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(forward));
    return go->AddComponent<CoverPoint>();
  }
};

TEST_F(BotCoverTest, EnteringATakenPointFailsAndKeepsTheCurrentCover) {
  AiActorController* bot = QuietBot(Vector3());
  CoverPoint* mine = Point(Vector3(3, 0, 0), Vector3(0, 0, 1));
  CoverPoint* taken = Point(Vector3(-3, 0, 0), Vector3(0, 0, 1));
  ASSERT_TRUE(bot->EnterCover(mine));
  EXPECT_TRUE(mine->taken);
  EXPECT_TRUE(bot->IsMovingToCover());
  EXPECT_FALSE(bot->sprintToCoverAction.TrueDone()) << "no target: it sprints there";
  // Set by hand to stand for another holder. The bot has to be refused before it gives up its own
  // point, or it would end with no cover at all.
  taken->taken = true;
  EXPECT_FALSE(bot->EnterCover(taken));
  EXPECT_EQ(bot->cover.get(), mine);
  EXPECT_TRUE(mine->taken);
  bot->LeaveCover();
  EXPECT_FALSE(mine->taken);
  EXPECT_FALSE(bot->HasCover());
}

TEST_F(BotCoverTest, InACloseQuartersCellTheBotTakesTemporaryCoverElseItSidestepsANearTarget) {
  GameObject* box = GameObject::Create("Infantry box");
  box->transform()->SetLocalScale(Vector3(100, 10, 100));
  box->AddComponent<PathfindingBox>();
  CoverManager* cm = GameObject::Create("Cover Manager")->AddComponent<CoverManager>();
  CoverPoint* point = Point(Vector3(2, 0, 2), Vector3(0, 0, 1));
  cm->StartGame();
  // A bodiless enemy, so nothing of it stands between the cover and the point it covers against.
  GameObject* enemyObject = GameObject::Create("Enemy");
  enemyObject->transform()->SetPosition(Vector3(0, 1, 20));
  auto* enemy = enemyObject->AddComponent<ForcedAiTarget>();
  enemy->SetTeam(1);
  Step(10);  // the dummy comes alive
  // The enemy stays about 20 m off throughout. The 40 in the last row is only written into
  // targetDistance, which is the value the choice between sidestep and nothing goes by.
  struct Case {
    bool cqc;
    float distance;
    bool cover, dodge;
  } cases[] = {{true, 20, true, false}, {false, 20, false, true}, {false, 40, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cqc);
    // The bot of an earlier row still exists and may hold the point, so it is freed by hand for
    // the next one.
    point->taken = false;
    AiActorController* bot = QuietBot(Vector3());
    GiveWeapon(bot->actor.get());
    bot->target = enemy;
    bot->targetDistance = c.distance;
    bot->inCqcCell = c.cqc;
    ASSERT_TRUE(bot->AllowCombatOverrideMovement());
    bot->TemporaryCoverOrDodge();
    EXPECT_EQ(bot->cover.get() == point, c.cover);
    EXPECT_EQ(bot->IsInTemporaryCover(), c.cover);
    EXPECT_EQ(bot->IsDodging(), c.dodge);
    if (c.dodge) {
      // Two metres aside and one towards a target 10 m or farther.
      const float side = std::fabs(bot->lastGotoPoint.x), ahead = bot->lastGotoPoint.z;
      // The enemy is straight ahead along +z, so x is the sidestep and z the step towards it. The
      // absolute value allows for either side.
      EXPECT_NEAR(side, 2.0f, 1e-4f);
      EXPECT_NEAR(ahead, 1.0f, 1e-4f);
    }
  }
}

TEST_F(BotCoverTest, HeavyHitsThrowTheAimOffAndAnyEnemyHitAlerts) {
  Actor* enemy = LightSoldier(1, Vector3(0, 0, 30));
  // A hit counts as heavy when balance damage is above 20, as 21 against 20 shows, or when health
  // damage passes a limit that 25 exceeds and 20 does not. Two values of 20 do not add up to a
  // heavy hit.
  struct Case {
    float health, balance;
    bool reacquire;
  } cases[] = {{25, 0, true}, {15, 0, false}, {0, 21, true}, {20, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    AiActorController* bot = QuietBot(Vector3());
    bot->target = enemy;
    bot->targetDistance = 30.0f;
    bot->StartAcquireTarget(1.0f);
    // Lets the running action age by 0.1 s, so that an elapsed time near zero can only mean a
    // restart.
    Step(5);
    // The aim offset is random. Keeping the generator's state and putting it back before the
    // second call makes both draw the same numbers, so equal offsets prove that the hit used scale
    // 0.4.
    const RandomGenerator before = bot->random;
    bot->ReceivedDamage(false, c.health, c.balance, Vector3(), Vector3(0, 0, -1), Vector3());
    EXPECT_EQ(bot->acquireTargetAction.Elapsed() < 1e-4f, c.reacquire);
    if (!c.reacquire) continue;
    const Vector3 offset = bot->acquireAimOffset;
    bot->random = before;
    bot->StartAcquireTarget(0.4f);
    EXPECT_EQ(bot->acquireAimOffset, offset) << "restarted at scale 0.4";
  }
  // Without a spotted target it looks where the hit came from; friendly fire does not alert.
  AiActorController* bot = QuietBot(Vector3(5, 0, 0));
  bot->alert = false;
  bot->ReceivedDamage(true, 30, 0, Vector3(5, 1, 0), Vector3(1, 0, 0), Vector3());
  EXPECT_FALSE(bot->alert);
  // The gaze goes to a point 10 m back along the hit's direction: (5, 1, 0) minus (10, 0, 0) is
  // (-5, 1, 0), which seen from the bot at x = 5 is (-10, 1, 0).
  EXPECT_NEAR(Vector3::Angle(bot->targetFacing, Vector3(-10, 1, 0)), 0.0f, 0.01f);
  EXPECT_FALSE(bot->noAutoLookAction.TrueDone());
  bot->ReceivedDamage(false, 5, 0, Vector3(5, 1, 0), Vector3(1, 0, 0), Vector3());
  EXPECT_TRUE(bot->alert);
}

TEST_F(BotCoverTest, VehicleDamageAboveFourHundredMakesTheBotFaceTheShooterAfterItsReaction) {
  Actor* enemy = LightSoldier(1, Vector3(0, 0, 40));
  for (float damage : {400.0f, 401.0f}) {
    SCOPED_TRACE(damage);
    AiActorController* bot = QuietBot(Vector3());
    GiveWeapon(bot->actor.get());
    // The gaze starts at right angles to the shooter, so the 400 row fails the facing test unless
    // the bot turned. The steps below run three past the reaction time.
    bot->targetFacing = Vector3(1, 0, 0);
    bot->OnVehicleWasDamaged(enemy, damage);
    Step(static_cast<int>(AiActorController::PARAMETERS.REACTION_TIME / 0.02f) + 3);
    const bool reacted = damage > 400.0f;
    EXPECT_EQ(bot->OnlyAllowPreferredOrHighPriorityTargets(), reacted);
    EXPECT_EQ(Vector3::Dot(bot->targetFacing.normalized(), Vector3(0, 0, 1)) > 0.9f, reacted);
  }
  // A teammate's hit starts nothing.
  AiActorController* bot = QuietBot(Vector3(10, 0, 0));
  GiveWeapon(bot->actor.get());
  bot->OnVehicleWasDamaged(LightSoldier(0, Vector3(0, 0, -40)), 1000);
  Step(30);
  EXPECT_FALSE(bot->OnlyAllowPreferredOrHighPriorityTargets());
}

TEST_F(BotCoverTest, ABotStillNearABlastWhenItsDiveIsDueThrowsItselfDown) {
  // The blast is 4 m away at first. Even at the sprint speed of 5.5 m/s the bot gains less than 3
  // m in half a second, so it is still inside 10 m when the dive is due, and outside 1 m from the
  // start. The range also spaces the two bots apart, at x = 100 and x = 10.
  for (float range : {10.0f, 1.0f}) {
    SCOPED_TRACE(range);
    AiActorController* bot = QuietBot(Vector3(range * 10.0f, 0, 0));
    Actor* a = bot->actor.get();
    CoverPoint* held = Point(a->Position() + Vector3(2, 0, 0), Vector3(0, 0, 1));
    ASSERT_TRUE(bot->EnterCover(held));
    const Vector3 blast = a->Position() + Vector3(0, 0, 4);
    bot->FleeAndDiveFrom(blast, 0.5f, range);
    EXPECT_TRUE(bot->diving);
    EXPECT_FALSE(held->taken) << "cover left";
    EXPECT_LT(Vector3::Dot(bot->FacingDirection(), Vector3(0, 0, 1)), -0.99f) << "facing away";
    Step(45);  // past 0.5 s + 0.3 s
    EXPECT_FALSE(bot->diving);
    EXPECT_EQ(a->fallenOver, range > 4.0f) << "knocked over only within the dive range";
  }
}

TEST_F(BotCoverTest, TwoQuickAlertsStartOneSquadRoutineAndTheSquadTurnsAlertAfterTheDelay) {
  AiActorController* bot = QuietBot(Vector3());
  AiActorController* mate = QuietBot(Vector3(3, 0, 0));
  Squad* squad = Squad::Create({bot, mate});
  squad->isAlert = false;
  mate->SetNotAlert(true);
  bot->alert = false;
  // Taken before the first alert, as both waits below are measured from it. The second alert comes
  // 0.2 s later and must not put the squad's turn off.
  const float start = Time::time();
  bot->SetAlert();
  EXPECT_TRUE(bot->alert);
  const RoutineHandle first = bot->alertSquadRoutine;
  ASSERT_TRUE(first);
  Step(10);
  bot->SetAlert();
  EXPECT_EQ(bot->alertSquadRoutine, first) << "one routine at a time";
  const float delay = AiActorController::PARAMETERS.ALERT_SQUAD_TIME;
  while (Time::time() < start + delay - 0.05f) Step(1);
  // The two checks close in on the moment from both sides, 0.05 s before and after the delay,
  // which is a little over two steps each way.
  EXPECT_FALSE(squad->isAlert);
  EXPECT_FALSE(mate->alert);
  while (Time::time() < start + delay + 0.05f) Step(1);
  EXPECT_TRUE(squad->isAlert);
  EXPECT_TRUE(mate->alert);
  EXPECT_FALSE(mate->stayCalm);
  EXPECT_FALSE(bot->AlertSquadRoutineRunning());
  // Cancelled before its time, the squad stays as it is.
  squad->isAlert = false;
  bot->SetAlert();
  bot->CancelAlertSquad();
  // Runs 0.1 s past the full delay, long enough for the routine to have alerted the squad had the
  // cancel not stopped it.
  Step(static_cast<int>(delay / 0.02f) + 5);
  EXPECT_FALSE(squad->isAlert);
}

}  // namespace
}  // namespace fp::test
