// The vehicle: seat queries, the owner team and its marker, reservations and squad claims, the
// empty vehicle's wear, the AI's block test and entry hint, and the safe-position reset.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "ai/squad_order_point.h"
#include "engine/physics/collider.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "modes/vehicle_spawner.h"
#include "player/fps_actor_controller.h"
#include "support/physics_helpers.h"
#include "vehicle_fixture.h"

namespace fp::test {
namespace {

using Vehicles = VehicleTest;

// Boards the two-seat car one soldier at a time and reads the queries with zero, one and two seats
// taken. Seat 0 is the driver's, and a soldier who enters through EnterVehicle gets the first free
// seat in list order, so the first to board drives.
TEST_F(Vehicles, SeatQueriesWalkTheSeatsInOrder) {
  Vehicle* car = SpawnCar();
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->seats.size(), 2u);
  EXPECT_TRUE(car->IsEmpty());
  EXPECT_FALSE(car->HasDriver());
  EXPECT_EQ(car->Driver(), nullptr);
  // The flag says whether the driver's seat may be offered: with both seats free, true gives seat
  // 0 and false skips on to seat 1.
  EXPECT_EQ(car->GetEmptySeat(true), car->seats[0].get());
  EXPECT_EQ(car->GetEmptySeat(false), car->seats[1].get());
  EXPECT_EQ(car->EmptySeats(), 2);

  Actor* bot = LightSoldier(0, Vector3(3, 0, 0));
  ASSERT_TRUE(bot->EnterVehicle(car));
  EXPECT_TRUE(car->HasDriver());
  EXPECT_EQ(car->Driver(), bot);
  EXPECT_TRUE(car->SeatsActor(bot));
  EXPECT_TRUE(car->AnySeatsTaken());
  EXPECT_FALSE(car->IsFull());
  // With seat 0 taken, the search that allows the driver's seat moves on to seat 1; once both are
  // taken it answers null.
  EXPECT_EQ(car->GetEmptySeat(true), car->seats[1].get());
  Actor* other = LightSoldier(0, Vector3(4, 0, 0));
  ASSERT_TRUE(other->EnterVehicle(car));
  EXPECT_TRUE(car->IsFull());
  EXPECT_TRUE(car->AllSeatsTaken());
  EXPECT_EQ(car->GetEmptySeat(true), nullptr);
  // SeatsActor goes by the actor, not by how full the car is: a soldier who never boarded is not
  // found in a full car.
  EXPECT_FALSE(car->SeatsActor(LightSoldier(0, Vector3())));

  // The passenger search never offers the driver's seat, even on a one-seat vehicle that is free.
  Vehicle* single = MakeVehicle(1);
  EXPECT_EQ(single->GetEmptySeat(false), nullptr);
  EXPECT_EQ(single->GetEmptySeat(true), single->seats[0].get());
}

// ownerTeam is -1 while nobody is seated and otherwise the team of whoever sits inside. The marker
// follows it: hidden at -1, child 0 shown for team 1 and child 1 for team 0, never both together.
TEST_F(Vehicles, TheLatestOccupantsTeamOwnsTheVehicleAndItsMarkerShowsIt) {
  Vehicle* car = SpawnCar();
  GameObject* marker = car->m_Jiantou.get();
  ASSERT_NE(marker, nullptr);
  // The arrows are found by child index, so the order of the marker's children in the car's
  // template matters here.
  GameObject* vornArrow = marker->transform()->GetChild(0)->gameObject();
  GameObject* eagleArrow = marker->transform()->GetChild(1)->gameObject();
  Step();  // the first frame applies the (empty) owner's colour
  EXPECT_EQ(car->ownerTeam, -1);
  EXPECT_FALSE(marker->activeSelf());

  Actor* vorn = LightSoldier(1, Vector3(3, 0, 0));
  ASSERT_TRUE(vorn->EnterVehicle(car));
  EXPECT_EQ(car->ownerTeam, 1);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(vornArrow->activeSelf());
  EXPECT_FALSE(eagleArrow->activeSelf());

  // The other team is kept out; EnterVehicle still answers true for the free seat it found.
  Actor* eagle = LightSoldier(0, Vector3(4, 0, 0));
  EXPECT_TRUE(eagle->EnterVehicle(car));
  EXPECT_FALSE(eagle->IsSeated());
  // EnterSeat reports the refusal itself: it answers false for a soldier of the other team even
  // though seat 1 is free.
  EXPECT_FALSE(eagle->EnterSeat(car->seats[1].get(), false));

  // The last occupant's exit gives up ownership at once, with no frame in between, so the next
  // line can already expect -1.
  vorn->LeaveSeat(false);
  EXPECT_EQ(car->ownerTeam, -1);
  EXPECT_FALSE(marker->activeSelf());
  // Empty, it admits anyone again.
  EXPECT_TRUE(eagle->EnterSeat(car->seats[1].get(), false));
  EXPECT_EQ(car->ownerTeam, 0);
  EXPECT_TRUE(eagleArrow->activeSelf());
  EXPECT_FALSE(vornArrow->activeSelf());
}

// The wear starts 50 s after the last exit and takes 70 health every 2 s. Calls at 50, 52 and so
// on to 76 s make 14, which leaves 1000 - 14 * 70 = 20. The 15th, at 78 s, takes more than is
// left; the health ends at 0, not -50, and the repeating call stops with the vehicle's death.
TEST_F(Vehicles, AnEmptyVehicleWearsOutFromFiftySecondsOnAndIsDeadAfterSeventyEight) {
  Vehicle* car = SpawnCar();
  Actor* bot = LightSoldier(0, Vector3(3, 0, 0));
  ASSERT_TRUE(bot->EnterVehicle(car));
  bot->LeaveSeat(false);
  const float emptied = Time::time();
  EXPECT_TRUE(car->IsInvoking("AutoDamage"));
  // Runs frames of 0.05 s until the given time after the exit. The 1e-3 slack keeps rounding in
  // the summed time from adding one frame too many, which could let a wear call in early.
  auto runUntil = [&](float seconds) {
    while (Time::time() - emptied < seconds - 1e-3f) Step(1, 0.05f);
  };
  runUntil(49.9f);
  EXPECT_FLOAT_EQ(car->health, 1000);
  runUntil(50.05f);
  EXPECT_FLOAT_EQ(car->health, 930);
  runUntil(77.9f);
  EXPECT_NEAR(car->health, 20, 1e-3f);  // 14 calls
  EXPECT_FALSE(car->dead);
  runUntil(78.05f);
  EXPECT_NEAR(car->health, 0, 1e-3f);  // the 15th call
  EXPECT_TRUE(car->dead);
  EXPECT_FALSE(car->IsInvoking("AutoDamage"));
}

// Leaving the vehicle schedules the wear and boarding it cancels it. The loop then shows three
// kinds of vehicle for which the same exit schedules nothing.
TEST_F(Vehicles, WearIsCancelledByAnOccupantAndNeverScheduledWhereItDoesNotApply) {
  Vehicle* car = SpawnCar();
  Actor* bot = LightSoldier(0, Vector3(3, 0, 0));
  ASSERT_TRUE(bot->EnterVehicle(car));
  bot->LeaveSeat(false);
  ASSERT_TRUE(car->IsInvoking("AutoDamage"));
  // The exit cooldown is ended by hand so that the bot can board again at once, without running
  // frames in between.
  bot->exitCooldownAction.Stop();
  ASSERT_TRUE(bot->EnterVehicle(car));
  EXPECT_FALSE(car->IsInvoking("AutoDamage"));

  struct Case {
    const char* what;
    bool turret, autoDamage, neverRespawns;
  } cases[] = {{"turret", true, true, false}, {"auto damage off", false, false, false}, {"spawner never respawns", false, true, true}};
  // Each case has one reason against the wear. The third starts with applyAutoDamage on, so only
  // the spawner can be what turns it off.
  for (const Case& c : cases) {
    Vehicle* v = MakeVehicle(1);
    v->isTurret = c.turret;
    v->applyAutoDamage = c.autoDamage;
    if (c.neverRespawns) {
      auto* spawner = GameObject::Create("Spawner")->AddComponent<VehicleSpawner>();
      spawner->respawnType = VehicleSpawner::RespawnType::Never;
      // SetSpawner clears applyAutoDamage during the call when the spawner never respawns its
      // vehicle, which is why the respawn type is set before it.
      v->SetSpawner(spawner);
      EXPECT_FALSE(v->applyAutoDamage);
    }
    // A new soldier for each case, so no exit cooldown carries over from the one before.
    Actor* a = LightSoldier(0, Vector3());
    ASSERT_TRUE(a->EnterVehicle(v)) << c.what;
    a->LeaveSeat(false);
    EXPECT_FALSE(v->IsInvoking("AutoDamage")) << c.what;
  }
}

// The player's entry adds one to reservedSeats and his exit takes it back, while claimedByPlayer
// stays set after he has left. IsUnclaimed therefore stays false for a vehicle he has used, even
// an empty one.
TEST_F(Vehicles, ThePlayersEntryCountsAsAReservationAndItsClaimIsNeverCleared) {
  Vehicle* single = MakeVehicle(1);
  Actor* player = LightSoldier(0, Vector3(), false);
  EXPECT_FALSE(single->AllSeatsReserved());
  EXPECT_TRUE(single->IsUnclaimed());
  ASSERT_TRUE(player->EnterVehicle(single));
  EXPECT_TRUE(single->playerIsInside);
  EXPECT_EQ(single->reservedSeats, 1);
  EXPECT_TRUE(single->AllSeatsReserved());
  player->LeaveSeat(false);
  EXPECT_FALSE(single->playerIsInside);
  EXPECT_EQ(single->reservedSeats, 0);
  EXPECT_TRUE(single->claimedByPlayer);
  EXPECT_FALSE(single->IsUnclaimed());
  // A bot's reservation is its own doing.
  Vehicle* car = SpawnCar();
  // Reservations are a plain count held against the number of seats, with nobody seated: one of
  // two is not full, two are, and dropping one frees the car again.
  car->ReserveSeat();
  EXPECT_FALSE(car->AllSeatsReserved());
  car->ReserveSeat();
  EXPECT_TRUE(car->AllSeatsReserved());
  car->DropSeatReservation();
  EXPECT_FALSE(car->AllSeatsReserved());
}

// Gives each test the built-in car with an order point attached, so that the effect of a claim can
// be read from the point's type and enabled state.
class SquadClaims : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    car = SpawnCar();
    // Outside a match no order point is made; give the car one as a match would.
    point = car->gameObject()->AddComponent<SquadOrderPoint>();
    // Enter is the type of an unclaimed vehicle and the one the point returns to when a claim is
    // dropped.
    point->type = SquadOrderPoint::Type::Enter;
    car->squadOrderPoint = point;
  }
  // Makes a squad of bots standing 1 m apart from x = 5 on. The squad is built from the soldiers'
  // controllers, not from the actors themselves.
  Squad* BotSquad(int team, int members) {
    std::vector<ActorController*> controllers;
    for (int i = 0; i < members; ++i)
      controllers.push_back(LightSoldier(team, Vector3(5.0f + i, 0, 0))->controller.get());
    return Squad::Create(controllers);
  }
  Vehicle* car = nullptr;
  SquadOrderPoint* point = nullptr;
};

// Takes one car through the claims in turn. A friendly bot squad turns the point to Commandeer, an
// enemy squad switches it off, dropping the claim brings back an enabled Enter, and the player's
// own squad makes it Exit.
TEST_F(SquadClaims, TheOrderPointFollowsWhoClaims) {
  // The player is on team 0 by default.
  Squad* friends = BotSquad(0, 2);
  car->SquadClaim(friends);
  EXPECT_TRUE(car->claimedBySquad);
  EXPECT_EQ(car->claimingSquad.get(), friends);
  EXPECT_EQ(point->type, SquadOrderPoint::Type::Commandeer);
  EXPECT_TRUE(point->enabled());
  EXPECT_TRUE(!car->IsUnclaimed());

  Squad* enemies = BotSquad(1, 1);
  // This claim is made over the friendly one without dropping that first, so SquadClaim has to
  // cope with a vehicle that is already claimed.
  car->SquadClaim(enemies);
  EXPECT_FALSE(point->enabled());
  car->DropSquadClaim();
  EXPECT_FALSE(car->claimedBySquad);
  EXPECT_TRUE(point->enabled());
  EXPECT_EQ(point->type, SquadOrderPoint::Type::Enter);
  EXPECT_TRUE(car->IsUnclaimed());

  Actor* player = LightSoldier(0, Vector3(), false);
  Squad* players = Squad::Create({player->controller.get()});
  car->SquadClaim(players);
  EXPECT_EQ(point->type, SquadOrderPoint::Type::Exit);
}

// When the player sits down in the driver's seat of a car claimed by a friendly bot squad, his
// squad becomes the claimant and the bots move over to it.
TEST_F(SquadClaims, ThePlayerTakingTheWheelOfAFriendlySquadsVehicleTakesTheSquadOver) {
  Actor* player = LightSoldier(0, Vector3(), false);
  Squad* players = Squad::Create({player->controller.get()});
  player->controller->ChangeToSquad(players);
  Squad* friends = BotSquad(0, 2);
  // The members are copied before the takeover, since it moves them to another squad and
  // friends->members can't be counted on to list them afterwards.
  std::vector<ActorController*> bots;
  for (const Ref<ActorController>& m : friends->members) bots.push_back(m.get());
  car->SquadClaim(friends);
  ASSERT_TRUE(player->EnterSeat(car->seats[0].get(), false));
  EXPECT_EQ(car->claimingSquad.get(), players);
  EXPECT_EQ(point->type, SquadOrderPoint::Type::Exit);
  // The player and the two bots make three.
  EXPECT_EQ(players->members.size(), 3u);
  for (ActorController* b : bots) EXPECT_EQ(b->GetSquad(), players);
}

// CommandeerBySquad on a claimed car replaces the claimant and merges the old crew: one bot of the
// second squad and two of the first give three members. The link is kept on both sides,
// claimingSquad on the car and squadVehicle on the squad.
TEST_F(SquadClaims, CommandeeringMovesTheClaimAndTheOldBotCrewJoinsTheNewSquad) {
  Squad* first = BotSquad(0, 2);
  car->CommandeerBySquad(first);  // without a claim it is a plain claim
  EXPECT_EQ(car->claimingSquad.get(), first);
  Squad* second = BotSquad(0, 1);
  car->CommandeerBySquad(second);
  EXPECT_EQ(car->claimingSquad.get(), second);
  EXPECT_EQ(second->members.size(), 3u);
  EXPECT_EQ(second->squadVehicle.get(), car);
}

// KickOutSquad both unseats a bot crew and drops its claim. The second half makes the same call
// with the player as the squad's only member, and he keeps his seat.
TEST_F(SquadClaims, KickingOutABotSquadEmptiesItsSeatsButAPlayerLedSquadStays) {
  Squad* crew = BotSquad(0, 2);
  car->SquadClaim(crew);
  for (const Ref<ActorController>& m : crew->members) ASSERT_TRUE(m->actor->EnterVehicle(car));
  ASSERT_TRUE(car->IsFull());
  car->KickOutSquad();
  EXPECT_TRUE(car->IsEmpty());
  EXPECT_FALSE(car->claimedBySquad);

  Actor* player = LightSoldier(0, Vector3(), false);
  Squad* players = Squad::Create({player->controller.get()});
  car->SquadClaim(players);
  player->exitCooldownAction.Stop();
  ASSERT_TRUE(player->EnterVehicle(car));
  car->KickOutSquad();
  EXPECT_TRUE(player->IsSeated());
}

TEST_F(Vehicles, BlockTestStretchesTheSensorAheadByTheDistanceCovered) {
  FlatGround();
  Vehicle* car = SpawnCar();
  Step();
  // The sensor's centre sits 2.6 m ahead at 0.75 m up; a wall stands 6 m ahead of the car.
  StaticBoxCollider(Vector3(0, 1, 6.5f), Vector3(4, 2, 1), 23, "Wall");
  std::array<Collider*, 8> buffer{};
  // The wall was put on layer 23, and the mask holds that bit alone, so the ground and the car
  // stay out of the count.
  const int wallOnly = 1 << 23;
  struct Case {
    float speed, time;
    int found;
    float length;
  } cases[] = {{0.0f, 1.0f, 0, 0.1f}, {-5.0f, 1.0f, 0, 0.1f}, {2.0f, 1.0f, 0, 2.0f}, {4.0f, 1.0f, 1, 4.0f}, {2.0f, 2.0f, 1, 4.0f}};
  for (const Case& c : cases) {
    // The speed is written straight into the vehicle and used before another frame runs, because a
    // physics step works localVelocity out again.
    car->localVelocity = Vector3(0, 0, c.speed);
    EXPECT_EQ(car->BlockTest(buffer, c.time, wallOnly), c.found) << c.speed << " m/s for " << c.time << " s";
    EXPECT_FLOAT_EQ(car->blockSensor->localScale().z, c.length);
    EXPECT_NEAR(car->blockSensor->position().z, 2.6f + c.length / 2, 1e-4f);
  }
}

// Takes the reasons to refuse one at a time on a single-seat vehicle. Being under fire counts for
// 20 s after MarkTakingFire: 19.9 s later it still refuses, 20.1 s later it accepts.
TEST_F(Vehicles, AiShouldEnterUnlessStuckFullOrRecentlyUnderFire) {
  Vehicle* single = MakeVehicle(1);
  EXPECT_TRUE(single->AiShouldEnter());
  single->stuck = true;
  EXPECT_FALSE(single->AiShouldEnter());
  single->stuck = false;
  single->MarkTakingFire();
  EXPECT_FALSE(single->AiShouldEnter());
  Step(1, 19.9f);
  EXPECT_FALSE(single->AiShouldEnter());
  Step(1, 0.2f);
  EXPECT_TRUE(single->AiShouldEnter());
  ASSERT_TRUE(LightSoldier(0, Vector3())->EnterVehicle(single));
  EXPECT_FALSE(single->AiShouldEnter());
}

// The car is spawned with physics on, so the kinematic body at the end is the work of the reset
// and not of SpawnCar. The reset also stops the body and leaves its colliders enabled, so the
// wreck stays solid.
TEST_F(Vehicles, AnInvalidPositionPutsTheVehicleBackAtItsLastSafePositionDeadAndFrozen) {
  Vehicle* car = SpawnCar(Vector3(2, 0, 3), true);
  Step(3);
  const Vector3 safe = car->lastSafePosition;  // taken in the last physics step
  std::vector<std::string> lines;
  // The sink is removed right after the one frame that matters; its lambda refers to the local
  // vector and must not outlive it.
  int sink = Log::AddSink([&](const LogEntry& e) { lines.push_back(e.message); });
  car->transform()->SetPosition(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
  Step(1);
  Log::RemoveSink(sink);
  EXPECT_EQ(car->transform()->position(), safe);
  EXPECT_TRUE(car->dead);
  EXPECT_TRUE(car->rigidbody->isKinematic());
  EXPECT_EQ(car->rigidbody->velocity(), Vector3());
  for (const Ref<Collider>& c : car->colliders) EXPECT_TRUE(c->enabled());
  char expected[128];
  std::snprintf(expected, sizeof expected, "Resetting vehicle CAR to safe position at (%.2f, %.2f, %.2f)", safe.x, safe.y,
                safe.z);
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(expected)), lines.end()) << expected;
}

// Spawning alone does not register a vehicle; its first frame does. Registering it by hand before
// that must not lead to a second entry.
TEST_F(Vehicles, AVehicleJoinsTheRegistryOnItsFirstFrameOnlyOnce) {
  Vehicle* car = SpawnCar();
  EXPECT_TRUE(registry->vehicles.empty());
  ActorManager::RegisterVehicle(car);  // by hand before its first frame
  Step();
  ASSERT_EQ(registry->vehicles.size(), 1u);
  EXPECT_EQ(registry->vehicles[0].get(), car);
}

// Pitched down by 90 degrees, the car has its own z axis pointing at the ground, so a fall with a
// world y of -4 is +4 along local z.
TEST_F(Vehicles, ThePhysicsStepKeepsTheVelocityInTheWorldAndInTheVehiclesFrame) {
  Vehicle* car = SpawnCar(Vector3(0, 20, 0), true);
  car->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // nose down: its forward is world down
  car->rigidbody->SetVelocity(Vector3(0, -4, 0));
  Step(10);
  const Vector3 v = car->rigidbody->velocity();
  ASSERT_LT(v.y, -4.0f);
  // The values come from the last physics step, one step behind the body's current velocity.
  EXPECT_NEAR(car->Velocity().y, v.y, 0.25f);
  EXPECT_NEAR(car->LocalVelocity().z, -car->Velocity().y, 1e-3f);
  // The acceleration of a freely falling body is gravity alone.
  EXPECT_NEAR(car->acceleration.y, -9.81f, 0.1f);
  EXPECT_FALSE(car->IsStill());
  EXPECT_TRUE(MakeVehicle(1)->IsStill());  // no body
}

// Each component is limited to -1..1 on its own and the vector is not scaled to unit length: (2,
// -3) becomes (1, -1), and a value in range, such as 0.5, passes unchanged.
TEST_F(Vehicles, InputIsClampedPerComponent) {
  EXPECT_EQ(Vehicle::ClampInput(Vector2(2, -3)), Vector2(1, -1));
  EXPECT_EQ(Vehicle::ClampInput(Vector4(0.5f, -1.5f, 1, 7)), Vector4(0.5f, -1, 1, 1));
}

}  // namespace
}  // namespace fp::test
