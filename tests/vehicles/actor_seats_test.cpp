// Soldiers in seats: when they may enter, entering, leaving, switching and swapping seats, the
// displaced bot's own squad, the body's collider layers around a ride, the seated direction, the
// seat's balance cap and sound muffling.
#include <gtest/gtest.h>

#include "actors/hitbox.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"
#include "vehicle_fixture.h"

namespace fp::test {
namespace {

using Seats = VehicleTest;

// Being dead or in the exit cooldown refuses a seat. Having fallen over refuses it too, unless the
// fall was recent or the actor is swimming.
TEST_F(Seats, WhoMayEnterASeat) {
  Actor* a = LightSoldier(0, Vector3());
  EXPECT_TRUE(a->CanEnterSeat());
  struct Case {
    const char* what;
    bool dead, cooldown, fallen, fellRecently, swimming;
    bool may;
  } cases[] = {
      {"standing", false, false, false, false, false, true},
      {"dead", true, false, false, false, false, false},
      {"just left a seat", false, true, false, false, false, false},
      {"fallen over long ago", false, false, true, false, false, false},
      {"fell within 2 s", false, false, true, true, false, true},
      {"fallen over and swimming", false, false, true, false, true, true},
  };
  // One actor goes through all the cases, so each pass sets every flag and stops the actions it
  // does not start. Otherwise the cooldown of the third case would still refuse the later ones.
  for (const Case& c : cases) {
    a->dead = c.dead;
    a->fallenOver = c.fallen;
    if (c.cooldown) a->exitCooldownAction.Start(); else a->exitCooldownAction.Stop();
    if (c.fellRecently) a->fallAction.Start(); else a->fallAction.Stop();
    if (c.swimming) a->swimAction.Start(); else a->swimAction.Stop();
    EXPECT_EQ(a->CanEnterSeat(), c.may) << c.what;
  }
}

TEST_F(Seats, EnteringSeatsTheActorAtTheSeatAndLeavingPutsItAtTheExitFacingAlongTheSeat) {
  Vehicle* car = SpawnCar(Vector3(0, 0, 0));
  // The turn makes the car's own axes differ from the world's, so an exit worked out in world axes
  // would fail the checks below.
  car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  ScriptedController* c = nullptr;
  Actor* a = Scripted(0, Vector3(5, 0, 0), true, &c);
  EXPECT_FALSE(a->IsSeated());
  EXPECT_TRUE(a->CanCapturePoint());
  ASSERT_TRUE(a->EnterVehicle(car));
  Seat* driver = car->seats[0].get();
  EXPECT_EQ(a->seat.get(), driver);
  EXPECT_TRUE(a->IsDriver());
  EXPECT_FALSE(a->IsPassenger());
  EXPECT_EQ(a->transform()->parent(), driver->transform());
  EXPECT_EQ(a->transform()->localPosition(), Vector3());
  // Entering the vehicle it sits in changes nothing.
  EXPECT_TRUE(a->EnterVehicle(car));
  EXPECT_EQ(a->seat.get(), driver);
  // While seated, the right to capture follows the vehicle's flag, and it is read on each call:
  // switching it back restores the right without entering again.
  car->canCapturePoints = false;
  EXPECT_FALSE(a->CanCapturePoint());
  car->canCapturePoints = true;
  EXPECT_TRUE(a->CanCapturePoint());

  a->LeaveSeat(false);
  EXPECT_FALSE(a->IsSeated());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  // The driver sits at (-0.45, 1, -0.2) and gets out 1.5 m to its left at ground level; the car
  // faces +x, so the exit is at world (-0.2, 0, 1.95).
  const Vector3 exit = a->transform()->position();
  // In the car's axes the exit is at x = -0.45 - 1.5 = -1.95 and z = -0.2. A yaw of 90 degrees
  // takes (x, z) to (z, -x), which gives (-0.2, 1.95).
  EXPECT_NEAR(exit.x, -0.2f, 1e-4f);
  EXPECT_NEAR(exit.y, 0.0f, 1e-4f);
  EXPECT_NEAR(exit.z, 1.95f, 1e-4f);
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90.0f, 1e-3f);
  // The controller hears of the exit exactly once, and an ordinary LeaveSeat(false) is not marked
  // as forced. The tests of falling over and dying below expect the opposite mark.
  ASSERT_EQ(c->exits.size(), 1u);
  EXPECT_FALSE(c->exitsForced[0]);
  // A second ago it left: it cannot get back in yet.
  EXPECT_FALSE(a->EnterVehicle(car));
  // One long step carries the clock just past the cooldown, and the call refused a moment ago now
  // succeeds.
  Step(1, 1.01f);
  EXPECT_TRUE(a->EnterVehicle(car));
}

TEST_F(Seats, LockedInactiveDeadOrForeignVehiclesRefuse) {
  Vehicle* car = SpawnCar();
  Actor* a = LightSoldier(0, Vector3());
  // Each obstacle is removed before the next is set, so every refusal has a single cause. The
  // entry that succeeds at the end shows that nothing else stood in the way.
  car->isLocked = true;
  EXPECT_FALSE(a->EnterVehicle(car));
  EXPECT_FALSE(a->EnterSeat(car->seats[0].get(), false));
  car->isLocked = false;
  car->seats[0]->gameObject()->SetActive(false);
  EXPECT_FALSE(a->EnterSeat(car->seats[0].get(), false));
  car->seats[0]->gameObject()->SetActive(true);
  car->dead = true;
  EXPECT_FALSE(a->EnterSeat(car->seats[0].get(), false));
  car->dead = false;
  // The soldier is on team 0, so a vehicle owned by team 1 is foreign to it. An owner of -1 means
  // no team holds it, and the soldier may enter.
  car->ownerTeam = 1;
  EXPECT_FALSE(a->EnterSeat(car->seats[0].get(), false));
  car->ownerTeam = -1;
  EXPECT_TRUE(a->EnterSeat(car->seats[0].get(), false));
  // A full vehicle has no seat to offer.
  Vehicle* single = MakeVehicle(1);
  ASSERT_TRUE(LightSoldier(0, Vector3())->EnterVehicle(single));
  EXPECT_FALSE(LightSoldier(0, Vector3())->EnterVehicle(single));
}

TEST_F(Seats, TakingAnOccupiedSeatNeedsASwapAndTheDisplacedOccupantMovesOn) {
  Vehicle* car = SpawnCar();
  Actor* bot = LightSoldier(0, Vector3());
  Actor* player = LightSoldier(0, Vector3(), false);
  ASSERT_TRUE(bot->EnterSeat(car->seats[0].get(), false));
  // Without the swap argument a taken seat is refused. The next call asks for the swap and is
  // refused by the vehicle's own flag, so both have to allow it.
  EXPECT_FALSE(player->EnterSeat(car->seats[0].get(), false));
  car->allowPlayerSeatSwap = false;
  EXPECT_FALSE(player->EnterSeat(car->seats[0].get(), true));
  car->allowPlayerSeatSwap = true;
  ASSERT_TRUE(player->EnterSeat(car->seats[0].get(), true));
  EXPECT_EQ(car->Driver(), player);
  // The second seat is free, so the bot moves there and stays in the vehicle. The next test covers
  // a vehicle without a spare seat.
  EXPECT_EQ(bot->seat.get(), car->seats[1].get());
}

TEST_F(Seats, ADisplacedBotWithNowhereToSitLeavesItsSquadAndFormsItsOwn) {
  Vehicle* single = MakeVehicle(1);
  Actor* bot = LightSoldier(0, Vector3());
  Actor* mate = LightSoldier(0, Vector3(1, 0, 0));
  // The mate keeps the old squad from running empty, so the checks below can tell the bot leaving
  // alone from the whole squad changing.
  Squad* squad = Squad::Create({bot->controller.get(), mate->controller.get()});
  Actor* player = LightSoldier(0, Vector3(), false);
  ASSERT_TRUE(bot->EnterVehicle(single));
  // The only seat goes to the player, so the swap leaves the bot standing outside.
  ASSERT_TRUE(player->EnterSeat(single->seats[0].get(), true));
  EXPECT_FALSE(bot->IsSeated());
  Squad* own = bot->controller->GetSquad();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, squad);
  // The bot ends up as the leader and only member of a new squad, while the old one drops from two
  // members to one and keeps the mate.
  EXPECT_EQ(own->members.size(), 1u);
  EXPECT_EQ(own->Leader(), bot->controller.get());
  EXPECT_EQ(squad->members.size(), 1u);
  EXPECT_EQ(mate->controller->GetSquad(), squad);
}

TEST_F(Seats, SwitchingSeats) {
  Vehicle* car = SpawnCar();
  Actor* a = LightSoldier(0, Vector3());
  EXPECT_FALSE(a->SwitchSeat(1, false));  // not seated
  ASSERT_TRUE(a->EnterSeat(car->seats[0].get(), false));
  // A seat index the vehicle does not have is refused, whether too high or negative.
  EXPECT_FALSE(a->SwitchSeat(2, false));
  EXPECT_FALSE(a->SwitchSeat(-1, false));
  // This actor is a bot, so the flag holds for bots as well, in spite of its name.
  car->allowPlayerSeatChange = false;
  EXPECT_FALSE(a->SwitchSeat(1, false));
  car->allowPlayerSeatChange = true;
  ASSERT_TRUE(a->SwitchSeat(1, false));
  EXPECT_EQ(a->seat.get(), car->seats[1].get());
  // Moving to seat 1 frees seat 0, the driver's seat, so the car is without a driver until the
  // next soldier gets in.
  EXPECT_FALSE(car->HasDriver());
  // With the other seat taken: refused without a swap, the two trade places with one.
  Actor* b = LightSoldier(0, Vector3());
  ASSERT_TRUE(b->EnterSeat(car->seats[0].get(), false));
  EXPECT_FALSE(a->SwitchSeat(0, false));
  ASSERT_TRUE(a->SwitchSeat(0, true));
  EXPECT_EQ(a->seat.get(), car->seats[0].get());
  EXPECT_EQ(b->seat.get(), car->seats[1].get());
}

TEST_F(Seats, TheSeatedBodysCollidersLeaveTheHitLayersUntilHalfASecondAfterTheRide) {
  FlatGround();
  Vehicle* car = SpawnCar();
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3(4, 0, 0));
  ASSERT_FALSE(a->hitboxColliders.empty());
  ASSERT_FALSE(a->ragdollColliders.empty());
  // The layers are read anew at each call, since they change during the test. The first collider
  // of each list stands for the rest.
  auto hitLayer = [&] { return a->hitboxColliders[0]->gameObject()->layer(); };
  auto ragdollLayer = [&] { return a->ragdollColliders[0]->gameObject()->layer(); };
  ASSERT_EQ(hitLayer(), Hitbox::LAYER);

  // An exposed seat of a still car: the ragdoll is back at once, the hit zones 0.5 s later.
  ASSERT_TRUE(a->EnterVehicle(car));
  EXPECT_EQ(hitLayer(), Hitbox::SEATED_LAYER);
  EXPECT_EQ(ragdollLayer(), Hitbox::SEATED_LAYER);
  a->LeaveSeat(false);
  EXPECT_EQ(ragdollLayer(), Hitbox::RAGDOLL_LAYER);
  EXPECT_EQ(hitLayer(), Hitbox::SEATED_LAYER);
  // At 50 steps a second, 24 steps are 0.48 s and the two that follow make 0.52 s, so the checks
  // lie just before and just after the half second.
  Step(24);
  EXPECT_EQ(hitLayer(), Hitbox::SEATED_LAYER);
  Step(2);
  EXPECT_EQ(hitLayer(), Hitbox::LAYER);

  // An enclosed seat of a moving car: both wait the half second.
  car->seats[0]->enclosed = true;
  // The speed is written by hand and the car does not really move. No step runs between here and
  // LeaveSeat, so the value is still there when the actor gets out.
  car->lastVelocity = Vector3(0, 0, 10);
  a->exitCooldownAction.Stop();
  ASSERT_TRUE(a->EnterSeat(car->seats[0].get(), false));
  a->LeaveSeat(false);
  EXPECT_EQ(ragdollLayer(), Hitbox::SEATED_LAYER);
  Step(26);
  EXPECT_EQ(ragdollLayer(), Hitbox::RAGDOLL_LAYER);
  EXPECT_EQ(hitLayer(), Hitbox::LAYER);

  // Back in the same vehicle within the half second: the layers stay seated.
  ASSERT_TRUE(a->EnterSeat(car->seats[0].get(), false));
  a->LeaveSeat(false);
  // EnterSeat takes the actor straight after it left, whereas EnterVehicle refuses during the exit
  // cooldown, as the first entering test shows.
  ASSERT_TRUE(a->EnterSeat(car->seats[1].get(), false));
  // 30 steps are 0.6 s, longer than the half second. If the change back begun by LeaveSeat were
  // still pending, it would have moved the colliders onto the hit layers by now.
  Step(30);
  EXPECT_EQ(hitLayer(), Hitbox::SEATED_LAYER);
  EXPECT_EQ(ragdollLayer(), Hitbox::SEATED_LAYER);
}

TEST_F(Seats, FallingOverWhileSeatedThrowsTheActorOutForced) {
  FlatGround();
  Vehicle* car = SpawnCar();
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3(4, 0, 0));
  // The soldier gets a controller that keeps a list of its exits. Both links are needed, from
  // controller to actor and from actor to controller, and they are set before the soldier enters.
  auto* c = a->gameObject()->AddComponent<ScriptedController>();
  c->actor = a;
  a->controller = c;
  ASSERT_TRUE(a->EnterVehicle(car));
  // Nobody calls LeaveSeat here: falling over itself empties the seat, and the controller is told
  // of one forced exit.
  a->FallOver();
  EXPECT_FALSE(a->IsSeated());
  EXPECT_TRUE(a->fallenOver);
  ASSERT_EQ(c->exitsForced.size(), 1u);
  EXPECT_TRUE(c->exitsForced[0]);
}

TEST_F(Seats, ASoldierWhoDiesSeatedIsThrownOutAndTheVehicleEmpties) {
  FlatGround();
  Vehicle* car = SpawnCar();
  Actor* a = SpawnSoldier("Soldier Vorn", Vector3(4, 0, 0));
  auto* c = a->gameObject()->AddComponent<ScriptedController>();
  c->actor = a;
  a->controller = c;
  ASSERT_TRUE(a->EnterVehicle(car));
  // The car has taken the team of its occupant. This is checked first so that the -1 after the
  // death shows a real change.
  ASSERT_EQ(car->ownerTeam, 1);
  a->KillSilently();
  EXPECT_TRUE(a->dead);
  EXPECT_FALSE(a->IsSeated());
  EXPECT_TRUE(car->IsEmpty());
  // An empty vehicle goes back to having no owner, which opens it to soldiers of other teams
  // again.
  EXPECT_EQ(car->ownerTeam, -1);
  ASSERT_EQ(c->exitsForced.size(), 1u);
  EXPECT_TRUE(c->exitsForced[0]);
}

TEST_F(Seats, TheSeatedDirectionBandsOfTheFacingAngle) {
  struct Case {
    float degrees;
    int direction;
  } cases[] = {{0, 3}, {44, 3}, {-44, 3}, {46, 0}, {134.9f, 0}, {-46, 2}, {-134.9f, 2}, {136, 1}, {180, 1}, {-136, 1}};
  for (const Case& c : cases) {
    const float r = c.degrees * Mathf::Deg2Rad;
    // For 136 degrees the vector is about (-0.72, 0, 0.69): the x part is the larger and points
    // backwards, so the direction is 1.
    EXPECT_EQ(Actor::SeatedDirection(Vector3(std::cos(r), 0, std::sin(r))), c.direction) << c.degrees;
  }
}

TEST_F(Seats, ASeatCapsItsOccupantsBalanceFromTheNextFrame) {
  Vehicle* car = SpawnCar();
  Actor* a = LightSoldier(0, Vector3());
  car->seats[0]->maxOccupantBalance = 50;
  ASSERT_TRUE(a->EnterVehicle(car));
  // Entering alone leaves the balance at 200. The cap of 50 is applied by the step that follows,
  // so code that runs in the same frame still sees the old value.
  EXPECT_FLOAT_EQ(a->balance, 200);
  Step();
  EXPECT_FLOAT_EQ(a->balance, 50);
}

TEST_F(Seats, MufflingResolvesOnceFromTheSeat) {
  struct Case {
    bool enclosed, directFire;
    Seat::SoundMuffle muffle;
    bool muffled;
  } cases[] = {
      {true, false, Seat::SoundMuffle::Auto, true},  {true, true, Seat::SoundMuffle::Auto, false},
      {false, false, Seat::SoundMuffle::Auto, false}, {false, false, Seat::SoundMuffle::On, true},
      {true, false, Seat::SoundMuffle::Off, false},
  };
  for (const Case& c : cases) {
    // Each case needs a new seat, because the first question fixes the answer for good.
    Seat* s = MakeVehicle(1)->seats[0].get();
    s->enclosed = c.enclosed;
    s->enclosedDamagedByDirectFire = c.directFire;
    s->soundMuffle = c.muffle;
    EXPECT_EQ(s->UseMuffledSoundMix(), c.muffled);
    // Resolved and kept: changing the flags afterwards changes nothing.
    s->enclosedDamagedByDirectFire = !c.directFire;
    // In the first case a fresh decision would now give false, as in the second case, so getting
    // true again shows that the answer was kept.
    EXPECT_EQ(s->UseMuffledSoundMix(), c.muffled);
  }
}

TEST_F(Seats, ActiveWeaponSlotAndTheSeatLayer) {
  Seat* s = MakeVehicle(1)->seats[0].get();
  EXPECT_EQ(s->gameObject()->layer(), Seat::LAYER);
  EXPECT_EQ(s->ActiveWeaponSlot(), -1);
  EXPECT_FALSE(s->HasActiveWeaponNonHorn());
  Weapon* gun = GameObject::Create("gun")->AddComponent<Weapon>();
  Weapon* elsewhere = GameObject::Create("other")->AddComponent<Weapon>();
  s->weapons = {Ref<Weapon>(elsewhere), Ref<Weapon>(gun)};
  s->activeWeapon = gun;
  // The slot is the weapon's place in the seat's list: the gun is the second entry, so the slot is
  // 1.
  EXPECT_EQ(s->ActiveWeaponSlot(), 1);
  s->weapons = {Ref<Weapon>(elsewhere)};
  EXPECT_EQ(s->ActiveWeaponSlot(), -1);  // not in the seat's own list
  // The occupant uses the seat's weapons while it sits there.
  s->weapons = {Ref<Weapon>(gun)};
  Actor* a = LightSoldier(0, Vector3());
  ASSERT_TRUE(a->EnterSeat(s, false));
  EXPECT_EQ(gun->user(), a);
  a->LeaveSeat(false);
  // Leaving clears the gun's user, so the weapon does not stay tied to someone who no longer sits
  // there.
  EXPECT_EQ(gun->user(), nullptr);
}

TEST_F(Seats, TheHudShowsForThePlayerOnly) {
  Vehicle* car = SpawnCar();
  GameObject* hud = GameObject::Create("Hud");
  hud->transform()->SetParent(car->seats[0]->transform(), false);
  car->seats[0]->hud = hud;
  // One step passes before the first check, because the hud is attached after the car was made. An
  // empty seat then keeps it hidden.
  Step();
  EXPECT_FALSE(hud->activeSelf());
  Actor* bot = LightSoldier(0, Vector3());
  ASSERT_TRUE(bot->EnterSeat(car->seats[0].get(), false));
  EXPECT_FALSE(hud->activeSelf());
  // The bot has to get out first: the player enters without asking for a swap and would be refused
  // a taken seat.
  bot->LeaveSeat(false);
  Actor* player = LightSoldier(0, Vector3(), false);
  ASSERT_TRUE(player->EnterSeat(car->seats[0].get(), false));
  EXPECT_TRUE(hud->activeSelf());
  player->LeaveSeat(false);
  EXPECT_FALSE(hud->activeSelf());
}

}  // namespace
}  // namespace fp::test
