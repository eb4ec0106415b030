// Bots at the wheel and at the controls: the seat set-up of the path searcher, the car, tank and
// boat laws (braking, the speed target, reversing, friendly blockers, speed zones), stuck
// detection with its manoeuvre, boarding; the flight set-up, attack runs, the helicopter's abort
// and landing, the plane's break-off and its manoeuvres.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/hitbox.h"
#include "ai/squad.h"
#include "engine/nav/seeker.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "vehicles/arcade_car.h"
#include "vehicles/boat.h"
#include "vehicles/helicopter.h"
#include "vehicles/plane.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "world/speed_limit_zone.h"

namespace fp::test {
namespace {

// Puts bots into bodiless craft, writes their speed, path, target or timers straight into the
// public state, and checks the control input or seat state that comes back. Seat entry does the
// per-vehicle set-up, so vehicle settings that it reads must be in place before Driver() is
// called. After that a test calls GenerateCarInput, GenerateBoatInput, GenerateHelicopterInput or
// GenerateAirplaneInput for a single answer, or VehicleStep for stuck detection and boarding. Car
// and boat input carries steering in x and throttle in y; for planes the tests read throttle from
// y and pitch from w. Time moves only through Step, at 0.02 s a step, so timers do not advance
// between two direct calls.
class BotDrivingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A box 1 m thick centred at y = -0.5 puts the ground surface at y = 0, so heights in the
    // tests are heights above ground. It reaches 1000 m from the origin along x and z, beyond the
    // farthest target used.
    StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(2000, 1, 2000));
    registry = MakeRegistry();
  }
  AiActorController* QuietBot(const Vector3& at, int team = 0) { return test::QuietBot(registry, at, team); }
  // A vehicle of kind T with `seats` seats and no body: it moves only when the test moves it,
  // and its velocity is what the test sets. Its own steps are off.
  template <class T>
  T* Craft(const Vector3& at, int seats = 1, float yaw = 0.0f) {
    GameObject* go = GameObject::Create("Craft");
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    T* v = go->AddComponent<T>();
    for (int i = 0; i < seats; ++i) {
      GameObject* s = GameObject::Create("Seat");
      s->transform()->SetParent(go->transform(), false);
      Seat* seat = s->AddComponent<Seat>();
      // Seat and vehicle are linked by hand in both directions: the seat names its vehicle here,
      // and the vehicle lists the seat on the next line. The order of creation fixes the roles,
      // since index 0 is the driver seat.
      seat->vehicle = v;
      v->seats.emplace_back(seat);
    }
    v->SetEnabled(false);
    return v;
  }
  // A bot of team 0 in the vehicle's driver seat.
  AiActorController* Driver(Vehicle* v) {
    // The bot starts 3 m to the side along world x, whatever the yaw of the craft.
    AiActorController* bot = QuietBot(v->transform()->position() + Vector3(-3, 0, 0));
    // Seats the bot directly, without the boarding rules that VehicleStep applies. EXPECT is used
    // because GoogleTest's fatal ASSERT macros need a function returning void, so a refused seat
    // is reported but the test runs on.
    EXPECT_TRUE(bot->actor->EnterSeat(v->seats[0].get(), false));
    return bot;
  }
  static void SetSpeed(Vehicle* v, float forward) {
    // The same speed is written in the craft's own frame and, on the next line, in world space, so
    // that code reading either one agrees. The world value uses the current heading: call this
    // again after turning the craft. A negative value means rolling backwards.
    v->localVelocity = Vector3(0, 0, forward);
    v->lastVelocity = v->transform()->forward() * forward;
  }
  // A one-leg path from `from` to `to`, as the bot holds it after an accepted search.
  static void GivePath(AiActorController* bot, const Vector3& from, const Vector3& to) {
    // The list holds only the end point; the start of the leg lives in lastWaypoint. Callers
    // mostly start the leg 1 m behind the craft, so that it already stands on the line. The
    // destination for a later search, lastGotoPoint, is not set here.
    bot->waypoints = {to};
    bot->waypointIndex = 0;
    bot->hasPath = true;
    bot->lastWaypoint = from;
    bot->currentWaypoint = to;
  }
  // A mounted weapon in the seat.
  static Weapon* Arm(Seat* seat) {
    GameObject* go = GameObject::Create("Gun");
    go->transform()->SetParent(seat->transform(), false);
    Weapon* w = go->AddComponent<Weapon>();
    seat->weapons.emplace_back(w);
    return w;
  }
  // The bot has spotted the enemy.
  static void Spot(AiActorController* bot, Actor* enemy) {
    bot->target = enemy;
    bot->slowTargetDetection = false;
  }
  ActorManager* registry = nullptr;
};

// ---- seats

TEST_F(BotDrivingTest, SeatEntrySetsTheSearchersTagsAndExitResetsThem) {
  struct Case {
    const char* what;
    bool boat, amphibious, deepWater;
    Vehicle::AiType aiType;
    // A bit mask in two's complement: -1 has every bit set, -9 is all bits but bit 3 (value 8),
    // and -5 is all bits but bit 2 (value 4).
    int tags;
    PathEndMode end;
  } cases[] = {
      {"car", false, false, false, Vehicle::AiType::Capture, -9, PathEndMode::ClosestOnNode},
      {"amphibious car", false, true, false, Vehicle::AiType::Capture, -1, PathEndMode::ClosestOnNode},
      {"deep-water boat", true, false, true, Vehicle::AiType::Capture, -5, PathEndMode::Original},
      {"roaming boat", true, false, false, Vehicle::AiType::Roam, -1, PathEndMode::ClosestOnNode},
  };
  for (const Case& c : cases) {
    Vehicle* v;
    if (c.boat) {
      Boat* boat = Craft<Boat>(Vector3(0, 0, 20));
      boat->requireDeepWater = c.deepWater;
      v = boat;
    } else {
      ArcadeCar* car = Craft<ArcadeCar>(Vector3(0, 0, 20));
      car->isAmphibious = c.amphibious;
      v = car;
    }
    // Set before Driver() below, because the searcher's tags and end mode are chosen at the moment
    // of seat entry.
    v->aiType = c.aiType;
    v->pathingRadius = 1.5f;
    AiActorController* bot = Driver(v);
    Seeker* s = bot->seeker.get();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->traversableTags, c.tags) << c.what;
    EXPECT_EQ(s->exactEndPoint, c.end) << c.what;
    EXPECT_TRUE(bot->seated && bot->driving) << c.what;
    EXPECT_EQ(bot->isBoatDriver, c.boat) << c.what;
    EXPECT_TRUE(bot->pathRadiusModifierEnabled) << c.what;
    EXPECT_FLOAT_EQ(bot->pathRadiusModifierRadius, 1.5f) << c.what;
    // A penalty and a running forced stop are planted here so that the checks after LeaveSeat
    // prove a reset, and not just values that were never touched.
    s->tagPenalties[2] = 500;
    bot->forceStopAction.Start();
    bot->actor->LeaveSeat(false);
    EXPECT_EQ(s->traversableTags, -1) << c.what;
    EXPECT_EQ(s->exactEndPoint, PathEndMode::ClosestOnNode) << c.what;
    EXPECT_EQ(s->tagPenalties[2], 0) << c.what;
    EXPECT_FALSE(bot->seated || bot->driving || bot->isBoatDriver || bot->pathRadiusModifierEnabled) << c.what;
    EXPECT_FALSE(bot->ForceStopVehicle()) << c.what;
  }
}

TEST_F(BotDrivingTest, ADriverLeadsItsSquadAndAPassengerDoesNot) {
  Vehicle* v = Craft<Vehicle>(Vector3(0, 0, 10), 2);
  AiActorController* leader = QuietBot(Vector3(5, 0, 0));
  AiActorController* member = QuietBot(Vector3(6, 0, 0));
  Squad* squad = Squad::Create({leader, member});
  ASSERT_EQ(squad->Leader(), leader);
  // The member takes seat 0, the driver seat, and leadership passes to it. The former leader then
  // takes seat 1 and does not get the lead back.
  member->actor->EnterSeat(v->seats[0].get(), false);
  EXPECT_EQ(squad->Leader(), member);
  leader->actor->EnterSeat(v->seats[1].get(), false);
  EXPECT_EQ(squad->Leader(), member);
  EXPECT_TRUE(leader->seated);
  EXPECT_FALSE(leader->driving);
}

// ---- car and tank laws

TEST_F(BotDrivingTest, WithoutAPathOrWhileForcedToStopTheCarBrakesWithoutSteering) {
  Vehicle* v = Craft<Vehicle>(Vector3(0, 0, 10));
  AiActorController* bot = Driver(v);
  struct Case {
    // The expected throttle is minus the speed, clamped to -1..1: 5 m/s gives -1, 0.5 gives -0.5,
    // and rolling back at -3 gives +1, so the car is always pushed towards standstill.
    float speed, throttle;
  } cases[] = {{5.0f, -1.0f}, {0.5f, -0.5f}, {-3.0f, 1.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SetSpeed(v, c.speed);
    // The two causes are tested apart: first no path and no forced stop, then a valid path with
    // the forced stop running. The stop is ended at the close of the pass so that it cannot
    // explain the next pass's first result.
    bot->hasPath = false;
    EXPECT_EQ(bot->GenerateCarInput(), Vector2(0.0f, c.throttle)) << c.speed;
    GivePath(bot, Vector3(0, 0, 10), Vector3(0, 0, 80));
    bot->forceStopAction.Start();
    EXPECT_EQ(bot->GenerateCarInput(), Vector2(0.0f, c.throttle)) << c.speed;
    bot->forceStopAction.Stop();
  }
  // Waiting for the player: minus the unclamped speed.
  SetSpeed(v, 5.0f);
  // The path from the last pass is still valid and the forced stop has ended, so only the wait can
  // cause this braking.
  bot->waitForPlayer = true;
  EXPECT_EQ(bot->GenerateCarInput(), Vector2(0.0f, -5.0f));
}

TEST_F(BotDrivingTest, TheCarBrakesFullAboveOnePointOneTimesItsSpeedTarget) {
  Vehicle* v = Craft<Vehicle>(Vector3(0, 0, 10));
  AiActorController* bot = Driver(v);
  GivePath(bot, Vector3(0, 0, 10), Vector3(0, 0, 200));
  // A vehicle that is no arcade car aims for 15 m/s.
  struct Case {
    // With a target of 15 the full brake starts above 16.5. So 16.6 gives -1, while 16.4 is too
    // fast to push but not to brake and gives 0. Below the target the throttle is the shortfall,
    // 15 - 14.5 = 0.5, capped at 0.8 from a standstill.
    float speed, throttle;
  } cases[] = {{16.6f, -1.0f}, {16.4f, 0.0f}, {14.5f, 0.5f}, {0.0f, 0.8f}};
  for (const Case& c : cases) {
    SetSpeed(v, c.speed);
    const Vector2 in = bot->GenerateCarInput();
    EXPECT_NEAR(in.y, c.throttle, 1e-4f) << c.speed;
    EXPECT_NEAR(in.x, 0.0f, 1e-4f) << c.speed;
  }
  // An unalert bot told to stay calm aims for 4 m/s.
  bot->alert = false;
  bot->stayCalm = true;
  // The same band around 4 m/s ends at 4.4, so 4.5 brakes fully and 4.2 only coasts.
  SetSpeed(v, 4.5f);
  EXPECT_NEAR(bot->GenerateCarInput().y, -1.0f, 1e-4f);
  SetSpeed(v, 4.2f);
  EXPECT_NEAR(bot->GenerateCarInput().y, 0.0f, 1e-4f);
  // The bot is still unalert, yet the target is back at 15: being unalert does not lower it
  // without the order to stay calm. The shortfall of 10.5 is capped at 0.8.
  bot->stayCalm = false;
  SetSpeed(v, 4.5f);
  EXPECT_NEAR(bot->GenerateCarInput().y, 0.8f, 1e-4f);
}

TEST_F(BotDrivingTest, ASteerPointBehindIsReversedToOnlyWhenTheBotCanTurnTowardsTheWaypoint) {
  Vehicle* v = Craft<Vehicle>(Vector3(0, 0, 0));
  AiActorController* bot = Driver(v);
  SetSpeed(v, 0.0f);
  for (bool canTurn : {true, false}) {
    // The craft faces +z and the leg runs from z = 1 to z = -20, so the point to steer at lies
    // behind. With canTurnTowardsWaypoint set the bot backs up to it at full throttle; without it
    // the bot drives forward.
    GivePath(bot, Vector3(0, 0, 1), Vector3(0, 0, -20));
    bot->canTurnTowardsWaypoint = canTurn;
    const Vector2 in = bot->GenerateCarInput();
    EXPECT_FLOAT_EQ(in.y, canTurn ? -1.0f : 1.0f) << canTurn;
  }
  // The stuck manoeuvre's reverse half backs off at -0.7 whatever the path says.
  GivePath(bot, Vector3(0, 0, -1), Vector3(0, 0, 50));
  bot->reversing = true;
  EXPECT_FLOAT_EQ(bot->GenerateCarInput().y, -0.7f);
}

TEST_F(BotDrivingTest, AFriendlyBlockerMakesTheCarBrakeAndSteerAwayThenCreepForward) {
  for (const char* kind : {"car", "tank-turning car"}) {
    ArcadeCar* v = Craft<ArcadeCar>(Vector3(0, 0, 0));
    v->tankTurning = std::string(kind) != "car";
    AiActorController* bot = Driver(v);
    GivePath(bot, Vector3(0, 0, -1), Vector3(0, 0, 50));
    bot->blockerAhead = true;
    // The blocker is 3 m to the right and 4 m ahead. Speed picks the phase: at 2 m/s the car
    // brakes, at 0.05 m/s it counts as stopped and moves off. The steering is a fixed 0.3 whose
    // sign depends on the blocker's side, as the mirrored position further down shows.
    bot->blockerPosition = Vector3(3, 0, 4);
    SetSpeed(v, 2.0f);
    EXPECT_EQ(bot->GenerateCarInput(), Vector2(-0.3f, -1.0f)) << kind;
    SetSpeed(v, 0.05f);
    EXPECT_EQ(bot->GenerateCarInput(), Vector2(0.3f, 1.0f)) << kind;
    bot->blockerPosition = Vector3(-3, 0, 4);
    EXPECT_EQ(bot->GenerateCarInput(), Vector2(-0.3f, 1.0f)) << kind;
    bot->actor->LeaveSeat(false);
  }
}

TEST_F(BotDrivingTest, TheBlockSensorFindsAFriendlySoldierAheadAndIgnoresAnEnemy) {
  Vehicle* v = Craft<Vehicle>(Vector3());
  GameObject* sensor = GameObject::Create("Block Sensor");
  sensor->transform()->SetParent(v->transform(), false);
  sensor->transform()->SetLocalPosition(Vector3(0, 1, 3));
  // The scale gives the size of the sensed box: x from -1 to 1, y from 0 to 2 and z from 2.5 to
  // 3.5. The hit zone below, around (0.5, 1, 3.05), lies wholly inside it.
  sensor->transform()->SetLocalScale(Vector3(2, 2, 1));
  v->blockSensor = sensor->transform();
  v->blockSensorOrigin = Vector3(0, 1, 3);
  AiActorController* bot = Driver(v);
  for (int team : {0, 1}) {
    Actor* other = LightSoldier(team, Vector3(0.5f, 0, 3.05f));
    BoxCollider* zone = StaticBoxCollider(Vector3(0.5f, 1, 3.05f), Vector3(0.5f, 1.8f, 0.5f), Hitbox::LAYER, "Hit zone");
    // The sensor has to get from the collider it touches to a soldier; the parent link of the hit
    // zone is what leads to the actor and its team.
    zone->gameObject()->AddComponent<Hitbox>()->parent = other;
    Step(1);
    GivePath(bot, Vector3(0, 0, -1), Vector3(0, 0, 50));
    bot->BlockSensorStep();
    EXPECT_EQ(bot->blockerAhead, team == 0) << team;
    if (team == 0) {
      EXPECT_EQ(bot->blockerPosition, other->Position());
      // The soldier is still in the box, so only the missing path can clear the flag. GivePath
      // sets hasPath again at the start of the next pass.
      bot->hasPath = false;
      bot->BlockSensorStep();
      EXPECT_FALSE(bot->blockerAhead) << "without a path the sensor rests";
    }
    // Both are switched off so that the friendly zone from the first pass cannot be found while
    // the enemy is tested at the same spot.
    zone->gameObject()->SetActive(false);
    other->gameObject()->SetActive(false);
  }
}

TEST_F(BotDrivingTest, TheTankLawTurnsOnTheSpotForASidewaysTargetAndDrivesForAStraightOne) {
  ArcadeCar* v = Craft<ArcadeCar>(Vector3(0, 0, 0));
  v->tankTurning = true;
  v->topSpeed = 10.0f;
  AiActorController* bot = Driver(v);
  SetSpeed(v, 0.0f);
  GivePath(bot, Vector3(0, 0, -1), Vector3(0, 0, 50));
  Vector2 in = bot->GenerateCarInput();
  EXPECT_FLOAT_EQ(in.x, 0.0f);
  EXPECT_FLOAT_EQ(in.y, 1.0f);
  // A waypoint off to the right: steer fully, no throttle.
  GivePath(bot, Vector3(-1, 0, 0), Vector3(50, 0, 0));
  in = bot->GenerateCarInput();
  EXPECT_FLOAT_EQ(in.x, 1.0f);
  EXPECT_FLOAT_EQ(in.y, 0.0f);
  // Reversing away from a far waypoint straight ahead: half throttle backwards.
  GivePath(bot, Vector3(0, 0, -1), Vector3(0, 0, 50));
  // The same straight path gave full throttle ahead a few lines up; the reversing flag alone turns
  // it into -0.5, against -0.7 for a car without tank turning.
  bot->reversing = true;
  EXPECT_EQ(bot->GenerateCarInput(), Vector2(0.0f, -0.5f));
}

TEST_F(BotDrivingTest, OverlappingSpeedZonesTakeTheLowestMultiplier) {
  struct Zone {
    Vector3 center;
    float multiplier;
  } zones[] = {{Vector3(0, 0, 0), 0.5f}, {Vector3(10, 0, 0), 0.3f}};
  for (const Zone& z : zones) {
    GameObject* go = GameObject::Create("Zone");
    go->transform()->SetPosition(z.center);
    // The scale is the full size, so a zone reaches 15 m each way from its centre: the first
    // covers x from -15 to 15, the second from -5 to 25.
    go->transform()->SetLocalScale(Vector3(30, 10, 30));
    go->AddComponent<SpeedLimitZone>()->speedMultiplier = z.multiplier;
  }
  EXPECT_TRUE(registry->speedLimitZones.empty()) << "zones join 0.1 s after they start";
  // Ten steps are 0.2 s, enough to pass the 0.1 s delay.
  Step(10);
  EXPECT_EQ(registry->speedLimitZones.size(), 2u);
  struct Case {
    Vector3 at;
    // At x = 5 both zones apply and the lower 0.3 wins; at -10 only the first holds the bot, at 22
    // only the second. Outside both, at 100, the multiplier is 1, meaning no limit.
    float multiplier;
  } cases[] = {{Vector3(5, 0, 0), 0.3f}, {Vector3(-10, 0, 0), 0.5f}, {Vector3(22, 0, 0), 0.3f}, {Vector3(100, 0, 0), 1.0f}};
  for (const Case& c : cases) {
    AiActorController* bot = QuietBot(c.at);
    bot->UpdateSpeedZoneMultiplier();
    EXPECT_FLOAT_EQ(bot->speedZoneMultiplier, c.multiplier) << c.at.x;
  }
}

// ---- stuck detection

TEST_F(BotDrivingTest, AStuckCarBacksOffThenDrivesOnAndSearchesAgain) {
  Vehicle* v = Craft<Vehicle>(Vector3(20, 0, 20));
  AiActorController* bot = Driver(v);
  GivePath(bot, Vector3(20, 0, 19), Vector3(20, 0, 200));
  // GivePath leaves this unset, and the search after the manoeuvre goes to this point again, so it
  // must match the end of the path.
  bot->lastGotoPoint = Vector3(20, 0, 200);
  // One AI tick every 0.2 s.
  auto tick = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      Step(10);
      bot->VehicleStep();
    }
  };
  // This call at time zero gives the detector its starting point; the ticks below are counted from
  // here. Seven ticks make 1.4 s, just short of the 1.5 s limit, and the eighth makes 1.6 s.
  bot->VehicleStep();
  tick(7);
  EXPECT_FALSE(bot->reversing) << "not yet 1.5 s without moving";
  tick(1);
  EXPECT_TRUE(bot->reversing);
  EXPECT_EQ(bot->stuckCount, 1);
  // 1.6 s into the reverse half, so still backing off; two more ticks make 2.0 s, past its 1.8 s.
  tick(8);
  EXPECT_TRUE(bot->reversing) << "each half lasts 1.8 s";
  tick(2);
  EXPECT_FALSE(bot->reversing);
  EXPECT_EQ(bot->stuckManeuverPhase, 2);
  tick(7);
  EXPECT_EQ(bot->stuckManeuverPhase, 2) << "driving on for the second half";
  // The second half ends somewhere within the next ticks, as phases change only on a tick. The
  // loop stops at the first tick with phase 0, so the checks below see the state right after the
  // manoeuvre.
  for (int i = 0; i < 3 && bot->stuckManeuverPhase != 0; ++i) tick(1);
  EXPECT_EQ(bot->stuckManeuverPhase, 0);
  EXPECT_TRUE(bot->waitingForPath) << "a new search for the same destination";
  EXPECT_EQ(bot->lastGotoPoint, Vector3(20, 0, 200));
  // A moving car is never stuck.
  bot->CancelPath(true);
  GivePath(bot, Vector3(20, 0, 19), Vector3(20, 0, 200));
  for (int i = 0; i < 20; ++i) {
    // Half a metre per 0.2 s tick is 2.5 m/s. Twenty ticks last 4 s, well over the 1.5 s limit, so
    // a car judged stuck would show it. The count of 1 checked below is left from the first part.
    v->transform()->SetPosition(v->transform()->position() + Vector3(0, 0, 0.5f));
    tick(1);
  }
  EXPECT_FALSE(bot->reversing);
  EXPECT_EQ(bot->stuckCount, 1);
}

TEST_F(BotDrivingTest, ABoatOnDryLandOrCapsizedIsGivenUpAndTheSquadGoesOnFoot) {
  for (bool capsized : {false, true}) {
    Boat* boat = Craft<Boat>(Vector3(0, 0, 30));
    // Both passes are out of the water; the second also turns the hull upside down. The flag keeps
    // this value because the boat's own steps are off.
    boat->inWater = false;
    if (capsized) boat->transform()->SetRotation(Quaternion::Euler(0, 0, 180));
    AiActorController* bot = Driver(boat);
    Squad::Create({bot});
    bot->isSquadLeader = true;
    GivePath(bot, Vector3(0, 0, 29), Vector3(0, 0, 300));
    bot->VehicleStep();
    // Allows up to 2 s for the boat to be given up and stops at the first tick that does so, so
    // that the checks see that moment.
    for (int i = 0; i < 10 && !boat->stuck; ++i) {
      Step(10);
      bot->VehicleStep();
    }
    EXPECT_TRUE(boat->stuck) << capsized;
    EXPECT_FALSE(bot->reversing) << "no manoeuvre: the boat is abandoned";
    EXPECT_FALSE(bot->seated) << "the squad continues on foot";
  }
}

// ---- the boat law

TEST_F(BotDrivingTest, TheBoatSteersAtItsLookAheadPointAndKeepsToTheLowestSpeedLimit) {
  Boat* boat = Craft<Boat>(Vector3(0, 0, 0));
  AiActorController* bot = Driver(boat);
  SetSpeed(boat, 3.0f);
  GivePath(bot, Vector3(0, 0, -1), Vector3(0, 0, 100));
  EXPECT_EQ(bot->GenerateBoatInput(), Vector2(0.0f, 1.0f));
  // The limits are combined by taking the lowest, not by multiplying: 0.3 alone gives 0.3, and
  // adding 0.2 gives 0.2 rather than 0.06.
  bot->speedZoneMultiplier = 0.3f;
  EXPECT_NEAR(bot->GenerateBoatInput().y, 0.3f, 1e-5f);
  bot->modifier.vehicleTopSpeedMultiplier = 0.2f;
  EXPECT_NEAR(bot->GenerateBoatInput().y, 0.2f, 1e-5f);
  // Still, with a path off to the right: a full turn with no throttle; reversing: full reverse.
  SetSpeed(boat, 0.0f);
  GivePath(bot, Vector3(-1, 0, 0), Vector3(100, 0, 0));
  Vector2 in = bot->GenerateBoatInput();
  EXPECT_NEAR(in.x, 1.0f, 1e-5f);
  EXPECT_NEAR(in.y, 0.0f, 1e-5f);
  // The path still lies off to the right, but reversing overrides it: steering drops from 1 to 0.
  bot->reversing = true;
  EXPECT_EQ(bot->GenerateBoatInput(), Vector2(0.0f, -1.0f));
}

// ---- boarding

TEST_F(BotDrivingTest, ABotBoardsItsTargetVehicleWithinPathingRadiusPlusFourMetres) {
  struct Case {
    float distance;
    bool boards;
  } cases[] = {{5.0f, true}, {7.0f, false}};
  for (const Case& c : cases) {
    Vehicle* v = Craft<Vehicle>(Vector3(0, 0, 50), 2);
    // With a radius of 2 m the boarding distance is 6 m, which the cases of 5 m and 7 m straddle.
    v->pathingRadius = 2.0f;
    AiActorController* bot = QuietBot(Vector3(c.distance, 0, 50));
    bot->targetVehicle = v;
    bot->VehicleStep();
    EXPECT_EQ(bot->seated, c.boards) << c.distance;
    if (c.boards) {
      EXPECT_TRUE(bot->driving) << "the driver seat is free";
    }
    v->gameObject()->SetActive(false);
  }
}

TEST_F(BotDrivingTest, AFollowerTakesAPassengerSeatOfTheSquadVehicleAndAFullVehicleSplitsTheBotOff) {
  Vehicle* v = Craft<Vehicle>(Vector3(0, 0, 50), 2);
  AiActorController* leader = QuietBot(Vector3(30, 0, 0));
  AiActorController* follower = QuietBot(Vector3(2, 0, 50));
  Squad* squad = Squad::Create({leader, follower});
  squad->squadVehicle = v;
  follower->targetVehicle = v;
  follower->VehicleStep();
  EXPECT_TRUE(follower->seated);
  EXPECT_FALSE(follower->driving) << "the driver seat stays for the leader";
  // The other seat taken too: a late bot forms a squad of its own.
  AiActorController* other = QuietBot(Vector3(-2, 0, 50));
  Squad* otherSquad = Squad::Create({other, QuietBot(Vector3(-30, 0, 0))});
  // The follower holds seat 1, so this extra bot in the driver seat makes the vehicle full before
  // the late bot tries.
  QuietBot(Vector3(1, 0, 50))->actor->EnterSeat(v->seats[0].get(), false);
  other->targetVehicle = v;
  other->VehicleStep();
  // Being turned away does not leave the bot without a squad: it has left its partner's squad but
  // must hold another one.
  EXPECT_FALSE(other->seated);
  EXPECT_NE(other->squad.get(), otherSquad);
  EXPECT_TRUE(other->squad);
}

// ---- flight set-up and attack runs

TEST_F(BotDrivingTest, FlightSetUpDrawsItsValuesFromTheirRanges) {
  // The values are drawn at random on seat entry, so several pilots are seated and checked against
  // the range ends rather than exact numbers. The helicopter's 20 to 40 m holds for the altitude
  // multiplier of 0.5 set here.
  for (int i = 0; i < 8; ++i) {
    Helicopter* heli = Craft<Helicopter>(Vector3(i * 30.0f, 0, 0));
    heli->flightAltitudeMultiplier = 0.5f;
    AiActorController* pilot = Driver(heli);
    EXPECT_TRUE(pilot->isAircraftDriver);
    EXPECT_GE(pilot->targetFlightHeight, 20.0f);
    EXPECT_LE(pilot->targetFlightHeight, 40.0f);
    Plane* plane = Craft<Plane>(Vector3(i * 30.0f, 0, 100));
    AiActorController* flyer = Driver(plane);
    // Entering a plane starts the take-off action. Later plane tests stop it by hand to reach the
    // behaviour in flight.
    EXPECT_FALSE(flyer->takeOffAction.TrueDone());
    EXPECT_GE(flyer->targetFlightHeight, 130.0f);
    EXPECT_LE(flyer->targetFlightHeight, 300.0f);
    EXPECT_GE(flyer->planeSteeringGain, 1.0f);
    EXPECT_LE(flyer->planeSteeringGain, 2.0f);
    EXPECT_GE(flyer->turnBackDistance, 250.0f);
    EXPECT_LE(flyer->turnBackDistance, 350.0f);
    EXPECT_GE(flyer->collisionPredictionTime, 2.0f);
    EXPECT_LE(flyer->collisionPredictionTime, 3.0f);
    EXPECT_FLOAT_EQ(flyer->collisionAvoidAction.lifetime, flyer->collisionPredictionTime);
    // Pilots search no paths: a move request becomes the flight waypoint.
    flyer->Goto(Vector3(500, 0, 500));
    EXPECT_TRUE(flyer->hasFlightWaypoint);
    EXPECT_EQ(flyer->flightWaypoint, Vector3(500, 0, 500));
    EXPECT_FALSE(flyer->waitingForPath);
  }
}

TEST_F(BotDrivingTest, AttackRunsStartOnlyUnderTheirConditions) {
  struct Case {
    const char* what;
    bool plane;
    Vector3 target;
    bool cooling, armed, starts;
    float run;
  } cases[] = {
      {"helicopter, target ahead", false, Vector3(0, 0, 200), false, true, true, 4.0f},
      {"helicopter, target behind", false, Vector3(0, 0, -200), false, true, false, 0.0f},
      {"helicopter, beyond 300 m", false, Vector3(0, 0, 350), false, true, false, 0.0f},
      {"helicopter, cooling down", false, Vector3(0, 0, 200), true, true, false, 0.0f},
      {"helicopter, unarmed", false, Vector3(0, 0, 200), false, false, false, 0.0f},
      {"plane, ahead and low enough", true, Vector3(0, 0, 300), false, true, true, 8.0f},
      {"plane, off the nose", true, Vector3(200, 0, 200), false, true, false, 0.0f},
      {"plane, too steep below", true, Vector3(0, 0, 120), false, true, false, 0.0f},
      {"plane, nearer than 80 m", true, Vector3(0, 100, 70), false, true, false, 0.0f},
  };
  for (const Case& c : cases) {
    // Both kinds start 100 m up facing +z. For the plane, a target on the ground 300 m ahead is
    // about 18 degrees below the nose and accepted; one 120 m ahead is about 40 degrees below and
    // refused. The target at (200, 0, 200) is 45 degrees to the side.
    Vehicle* v = c.plane ? static_cast<Vehicle*>(Craft<Plane>(Vector3(0, 100, 0))) : Craft<Helicopter>(Vector3(0, 100, 0));
    AiActorController* pilot = Driver(v);
    if (c.armed) Arm(v->seats[0].get());
    Actor* enemy = LightSoldier(1, c.target);
    Spot(pilot, enemy);
    if (c.cooling) pilot->attackCooldownAction.Start();
    pilot->UpdateAttackRunTimers();
    // TrueDone is false while an action runs, so its negation means that a run has started.
    EXPECT_EQ(!pilot->attackRunAction.TrueDone(), c.starts) << c.what;
    if (c.starts) {
      EXPECT_FLOAT_EQ(pilot->attackRunAction.lifetime, c.run) << c.what;
      EXPECT_FLOAT_EQ(pilot->attackCooldownAction.lifetime, 8.0f) << c.what;
    }
    v->gameObject()->SetActive(false);
    enemy->gameObject()->SetActive(false);
  }
}

// ---- helicopter

TEST_F(BotDrivingTest, AHelicopterLowOverTheGroundAheadAbortsItsAttackRun) {
  // The limit lies at 15 m above the ground; 10 m and 50 m test both sides of it. The run is
  // started by hand, so a finished action can only come from the abort.
  for (float height : {10.0f, 50.0f}) {
    Helicopter* heli = Craft<Helicopter>(Vector3(0, height, 0));
    AiActorController* pilot = Driver(heli);
    Arm(heli->seats[0].get());
    Spot(pilot, LightSoldier(1, Vector3(0, 0, 100)));
    pilot->attackRunAction.Start();
    pilot->GenerateHelicopterInput();
    EXPECT_EQ(pilot->attackRunAction.TrueDone(), height < 15.0f) << height;
    heli->gameObject()->SetActive(false);
  }
}

TEST_F(BotDrivingTest, AHelicopterLandingForPassengersDescendsOnItsCollective) {
  Helicopter* heli = Craft<Helicopter>(Vector3(0, 30, 0));
  AiActorController* pilot = Driver(heli);
  Squad* squad = Squad::Create({pilot});
  squad->pickingUpPassengers = true;
  struct Case {
    Vector3 pickUp;
    // The pick-up at (3, 3) is about 4.2 m away and inside the 8 m, while (20, 20) is about 28 m
    // away. At 10 m up and rising at 3 m/s the collective is -0.2 * 3 - 0.4 = -1; sinking at 2 m/s
    // gives 0.4 - 0.4 = 0, so the descent settles at that rate.
    float height, verticalSpeed, collective;
  } cases[] = {
      {Vector3(3, 0, 3), 30.0f, 0.0f, 0.0f},    // within 8 m: max(-g - u, 0)
      {Vector3(3, 0, 3), 30.0f, -5.0f, 0.0f},
      {Vector3(20, 0, 20), 30.0f, 0.0f, 10.0f},  // farther: the height error is 40 - g
      {Vector3(3, 0, 3), 10.0f, -2.0f, 0.0f},   // under 15 m: -0.2 u - 0.4
      {Vector3(3, 0, 3), 10.0f, 0.0f, -0.4f},
      {Vector3(3, 0, 3), 10.0f, 3.0f, -1.0f},
  };
  for (const Case& c : cases) {
    squad->pickUpPosition = c.pickUp;
    heli->transform()->SetPosition(Vector3(0, c.height, 0));
    heli->lastVelocity = Vector3(0, c.verticalSpeed, 0);
    EXPECT_NEAR(pilot->GenerateHelicopterInput().y, c.collective, 0.05f) << c.height << " " << c.verticalSpeed;
  }
  squad->pickUpPosition = Vector3(3, 0, 3);
  heli->lastVelocity = Vector3();
  // The flag is still clear after the cases at 10 m and above; one input call at 2 m sets it, and
  // readiness for passengers follows.
  EXPECT_FALSE(pilot->touchedDown);
  heli->transform()->SetPosition(Vector3(0, 2, 0));
  pilot->GenerateHelicopterInput();
  EXPECT_TRUE(pilot->touchedDown);
  EXPECT_TRUE(pilot->IsReadyToPickUpPassengers());
  // Lift-off after a passenger wait spools the collective up from -1.
  pilot->liftOffAction.Start();
  EXPECT_FLOAT_EQ(pilot->GenerateHelicopterInput().y, -1.0f);
}

// ---- plane

TEST_F(BotDrivingTest, APlaneOnACollisionCourseBreaksOffWithNoThrottleAndPullsUp) {
  Plane* plane = Craft<Plane>(Vector3(0, 200, 0));
  AiActorController* pilot = Driver(plane);
  pilot->takeOffAction.Stop();
  // At 60 m/s the prediction time of 2 to 3 s covers 120 to 180 m, around the enemy's 150 m ahead.
  // The random draw at seat entry therefore does not decide the result.
  plane->lastVelocity = Vector3(0, 0, 60);
  for (float targetHeight : {220.0f, 180.0f}) {
    Actor* enemy = LightSoldier(1, Vector3(0, targetHeight, 150));
    Spot(pilot, enemy);
    // Stopped before each call, since an action still running from the pass before would satisfy
    // the check below without a new break-off.
    pilot->collisionAvoidAction.Stop();
    const Vector4 in = pilot->GenerateAirplaneInput();
    EXPECT_FALSE(pilot->collisionAvoidAction.TrueDone());
    EXPECT_FLOAT_EQ(in.y, 0.0f);
    // The pull-up is half strength under a target 20 m above the plane and full strength over one
    // 20 m below it.
    EXPECT_FLOAT_EQ(in.w, targetHeight > 200.0f ? -0.5f : -1.0f) << targetHeight;
    enemy->gameObject()->SetActive(false);
  }
  // A target well off the predicted track: no break-off.
  Spot(pilot, LightSoldier(1, Vector3(400, 200, 150)));
  pilot->collisionAvoidAction.Stop();
  pilot->GenerateAirplaneInput();
  EXPECT_TRUE(pilot->collisionAvoidAction.TrueDone());
}

TEST_F(BotDrivingTest, ManoeuvresStartAgainstAFastMoverBehindOrAfterTheCooldown) {
  Plane* plane = Craft<Plane>(Vector3(0, 300, 0));
  AiActorController* pilot = Driver(plane);
  pilot->takeOffAction.Stop();
  plane->lastVelocity = Vector3(0, 0, 60);
  Plane* enemyPlane = Craft<Plane>(Vector3(0, 300, -400));
  Actor* enemy = LightSoldier(1, Vector3(0, 300, -400));
  // The seat and the cached type, velocity and position are filled in by hand because no step runs
  // in this test to refresh them. Together they present the soldier as the flyer of a fast mover.
  enemy->seat = enemyPlane->seats[0].get();
  enemy->cachedTargetType = ActorTargetType::AirFastMover;
  enemy->cachedVelocity = Vector3(0, 0, 60);
  enemy->cachedPosition = Vector3(0, 300, -400);
  Spot(pilot, enemy);
  // Behind and flying the same way: a manoeuvre despite the cooldown.
  pilot->maneuverCooldownAction.Start();
  pilot->GenerateAirplaneInput();
  EXPECT_FALSE(pilot->maneuverAction.TrueDone());
  // Ahead, with the cooldown running: none.
  pilot->maneuverAction.Stop();
  // The transform and the cached position are moved together; if only one changed, the enemy would
  // be ahead by one reading and behind by the other.
  enemy->transform()->SetPosition(Vector3(0, 300, 400));
  enemy->cachedPosition = Vector3(0, 300, 400);
  pilot->GenerateAirplaneInput();
  EXPECT_TRUE(pilot->maneuverAction.TrueDone());
  // Cooldown over and no attack run: one starts.
  pilot->maneuverCooldownAction.Stop();
  // With the run stopped as well, nothing holds a manoeuvre back. Its start also sets the cooldown
  // going again, as the last check shows.
  pilot->attackRunAction.Stop();
  pilot->GenerateAirplaneInput();
  EXPECT_FALSE(pilot->maneuverAction.TrueDone());
  EXPECT_FALSE(pilot->maneuverCooldownAction.TrueDone());
}

TEST_F(BotDrivingTest, AnImmelmannEndsWithFullPitchToTheSeedsSide) {
  // Only the fraction of the seed picks the side: 10.25 has 0.25 and gives pitch -1, 10.75 has
  // 0.75 and gives +1.
  for (float seed : {10.25f, 10.75f}) {
    Plane* plane = Craft<Plane>(Vector3(0, 400, 0));
    AiActorController* pilot = Driver(plane);
    pilot->takeOffAction.Stop();
    plane->lastVelocity = Vector3(0, 0, 60);
    Actor* enemy = LightSoldier(1, Vector3(0, 400, 900));
    enemy->seat = plane->seats[0].get();
    enemy->cachedTargetType = ActorTargetType::AirFastMover;
    Spot(pilot, enemy);
    pilot->maneuverCooldownAction.Start();
    pilot->maneuver = AiActorController::FlightManeuver::Immelmann;
    pilot->maneuverAction.Start();
    pilot->maneuverSeed = seed;
    // 65% of 8 s is 5.2 s, about 260 steps, which brings the manoeuvre into its final part.
    Step(static_cast<int>(0.65f * 8.0f / 0.02f));
    // The cached values are written again after the long run of steps so that the input is worked
    // out from known ones. The cooldown is restarted too, so that no newly chosen manoeuvre
    // replaces the Immelmann.
    enemy->cachedTargetType = ActorTargetType::AirFastMover;
    enemy->cachedVelocity = Vector3();
    pilot->maneuverCooldownAction.Start();
    const Vector4 in = pilot->GenerateAirplaneInput();
    EXPECT_FLOAT_EQ(in.w, seed - std::floor(seed) > 0.5f ? 1.0f : -1.0f) << seed;
    EXPECT_FLOAT_EQ(in.y, 1.0f);
    plane->gameObject()->SetActive(false);
    enemy->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace fp::test
