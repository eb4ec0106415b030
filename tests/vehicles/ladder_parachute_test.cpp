// Soldiers on ladders and under parachutes: climbing clamps, the exits at both ends and off the
// middle, when a parachute may open, its flight towards the fall and move speeds, and landing.
#include <gtest/gtest.h>

#include "actors/ladder.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "vehicle_fixture.h"

namespace fp::test {
namespace {

// Scripted actors are put on a ladder or in the air, steered through fields of their
// ScriptedController, advanced with Step and then checked for position, speed and timers. The
// ladder tests share one ladder, ten metres high and standing unrotated at the origin, so heights
// equal world y. The parachute tests work either on the rule for opening, without running a frame,
// or on whole flights. A frame is 0.02 s, so fifty frames make one second, which the expected
// distances and speeds rely on.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Ladders : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ladder = GameObject::Create("Ladder")->AddComponent<Ladder>();
    ladder->height = 10;
  }
  Ladder* ladder = nullptr;
};

// One second of full input climbs 3 m. The next four would add 12 and reach 15, so the height must
// stop at 10; five seconds down would take off 15 and must stop at 0.
TEST_F(Ladders, ClimbingMovesThreeMetresASecondWithinTheLadder) {
  ScriptedController* c = nullptr;
  Actor* a = Scripted(0, Vector3(0, 0, -0.5f), true, &c);
  a->GetOnLadder(ladder);
  EXPECT_TRUE(a->IsOnLadder());
  EXPECT_FLOAT_EQ(a->ladderHeight, 0);
  EXPECT_FALSE(a->CanEnterSeat());
  c->ladderInput = 1;
  Step(50);
  EXPECT_NEAR(a->ladderHeight, 3, 1e-3f);
  // The tolerance is a little more than the 0.06 m climbed in one frame, so the body may trail the
  // ladder height by a frame.
  ExpectNear(a->transform()->position(), Vector3(0, a->ladderHeight, 0), 0.07f);
  Step(200);
  EXPECT_FLOAT_EQ(a->ladderHeight, 10);
  c->ladderInput = -1;
  Step(250);
  EXPECT_FLOAT_EQ(a->ladderHeight, 0);
}

TEST_F(Ladders, ExitsAtTheEndsWithinTheMarginAndBehindTheLadderElsewhere) {
  // The heights lie on either side of each margin. A bot 0.4 m from an end leaves at that end, but
  // at 0.6 m it does not; for the player 0.9 m is near enough and 1.1 m is not. End exits snap to
  // height 0 or 10, with the top one on the far side at z = 1; elsewhere the actor keeps its
  // height and steps off at z = -1.
  struct Case {
    bool bot;
    float height;
    Vector3 exit;
    bool bottom, top, exitTimer;
  } cases[] = {
      {true, 0.4f, Vector3(0, 0, -1), true, false, true},    {true, 0.6f, Vector3(0, 0.6f, -1), false, false, false},
      {false, 0.9f, Vector3(0, 0, -1), true, false, true},   {false, 8.9f, Vector3(0, 8.9f, -1), false, false, false},
      {true, 9.6f, Vector3(0, 10, 1), false, true, true},    {false, 9.1f, Vector3(0, 10, 1), false, true, true},
      {true, 9.4f, Vector3(0, 9.4f, -1), false, false, false},
  };
  for (const Case& k : cases) {
    ScriptedController* c = nullptr;
    // A new actor for each row keeps timers and recorded exits from carrying over, which the check
    // for exactly one exit depends on.
    Actor* a = Scripted(0, Vector3(), k.bot, &c);
    a->GetOnLadderAtHeight(ladder, k.height);
    EXPECT_EQ(a->CanExitLadderAtBottom(), k.bottom) << k.height;
    EXPECT_EQ(a->CanExitLadderAtTop(), k.top) << k.height;
    a->ExitLadder();
    EXPECT_FALSE(a->IsOnLadder());
    ASSERT_EQ(c->ladderExits.size(), 1u);
    ExpectNear(c->ladderExits[0], k.exit);
    EXPECT_FLOAT_EQ(a->lastGroundHeight, k.exit.y);
    // This timer runs only after an exit at an end, while the exit cooldown below starts after
    // each one.
    EXPECT_EQ(!a->ladderExitAction.TrueDone(), k.exitTimer) << k.height;
    EXPECT_FALSE(a->exitCooldownAction.TrueDone());
    // Only a bot's own position is checked; for the player, the test looks at the exit point
    // handed to the controller.
    if (k.bot) ExpectNear(a->transform()->position(), k.exit);
  }
}

using Parachutes = VehicleTest;

TEST_F(Parachutes, WhenAParachuteMayOpen) {
  // The first row is a player who may open; the next four change one condition each, and each
  // alone forbids it. A bot has the further rule that it must be tumbling, and a heavy hit takes
  // that permission away again.
  struct Case {
    const char* what;
    bool bot, canDeploy, seated, grounded, open, fallen, heavyHit;
    bool may;
  } cases[] = {
      {"the player in the air", false, true, false, false, false, false, false, true},
      {"without a parachute", false, false, false, false, false, false, false, false},
      {"seated", false, true, true, false, false, false, false, false},
      {"just on the ground", false, true, false, true, false, false, false, false},
      {"already open", false, true, false, false, true, false, false, false},
      {"a bot upright", true, true, false, false, false, false, false, false},
      {"a bot tumbling", true, true, false, false, false, true, false, true},
      {"a bot tumbling after a heavy hit", true, true, false, false, false, true, true, false},
  };
  for (const Case& c : cases) {
    Actor* a = Scripted(0, Vector3(0, 50, 0), c.bot);
    a->canDeployParachute = c.canDeploy;
    if (c.seated) {
      ASSERT_TRUE(a->EnterVehicle(MakeVehicle(1)));
    }
    // Both timers are put into a known state for each row, started or stopped, so the result does
    // not hang on how a new actor begins. No frame runs before the question is asked.
    if (c.grounded) a->groundedAction.Start(); else a->groundedAction.Stop();
    a->parachuteDeployed = c.open;
    a->fallenOver = c.fallen;
    if (c.heavyHit) a->heavyHitAction.Start(); else a->heavyHitAction.Stop();
    EXPECT_EQ(a->MayDeployParachute(), c.may) << c.what;
  }
}

// The speed changes by 10 m/s in each second: -33, -23, -13. The third second must leave it at
// -13, which shows a target speed and not a steady pull upwards.
TEST_F(Parachutes, TheOpenParachuteSlowsAFallOf33ToThirteenInTwoSecondsAndSteersAlongTheFacing) {
  ScriptedController* c = nullptr;
  Actor* player = Scripted(0, Vector3(0, 100, 0), false, &c);
  c->onGround = false;
  c->wantsParachute = true;
  player->groundedAction.Stop();
  Step();
  ASSERT_TRUE(player->parachuteDeployed);
  EXPECT_FALSE(c->IsMovementEnabled());
  // Set only after the parachute is open, so the braking starts from exactly 33 m/s.
  player->parachuteVelocity = Vector3(0, -33, 0);
  Step(50);
  EXPECT_NEAR(player->parachuteVelocity.y, -23, 1e-3f);
  Step(50);
  EXPECT_NEAR(player->parachuteVelocity.y, -13, 1e-3f);
  Step(50);
  EXPECT_NEAR(player->parachuteVelocity.y, -13, 1e-3f);
  // Forward input along a facing of +x: the target is 7 m/s along +x.
  c->facingDirection = Vector3(1, 0, 0);
  c->parachuteInput = Vector2(0, 1);
  // Clears what the straight fall left behind, so the two checks on the movement below speak only
  // of the steered part.
  c->moved = Vector3();
  Step(100);
  EXPECT_NEAR(player->parachuteVelocity.x, 7, 1e-3f);
  EXPECT_NEAR(player->parachuteVelocity.z, 0, 1e-3f);
  EXPECT_GT(c->moved.x, 0);
  EXPECT_LT(c->moved.y, 0);
  // Right input: r = f x up, here -z in this left-handed frame's cross product.
  c->parachuteInput = Vector2(1, 0);
  Step(100);
  const Vector3 r = Vector3::Cross(Vector3(1, 0, 0), Vector3::up()) * 7;
  EXPECT_NEAR(player->parachuteVelocity.x, r.x, 1e-3f);
  EXPECT_NEAR(player->parachuteVelocity.z, r.z, 1e-3f);
  // On the ground the parachute is cut and the controller moves again.
  c->wantsParachute = false;
  c->onGround = true;
  Step(1);
  EXPECT_FALSE(player->parachuteDeployed);
  EXPECT_TRUE(c->IsMovementEnabled());
}

TEST_F(Parachutes, ABotSinksUntilItsCastMeetsTheGroundAndSeatsAndLaddersCutTheParachute) {
  FlatGround();
  Actor* bot = Scripted(0, Vector3(0, 5, 0));
  // Opened directly, because an upright bot would be refused by the rule tested above.
  bot->DeployParachute();
  bot->parachuteVelocity = Vector3(0, -13, 0);
  // At 13 m/s, ten frames sink the bot by about 2.6 of its 5 m, so it must still be flying. The
  // next fifty would cover 13 m, far more than is left, so it must have landed.
  Step(10);
  EXPECT_TRUE(bot->parachuteDeployed);
  EXPECT_LT(bot->transform()->position().y, 5);
  Step(50);
  EXPECT_FALSE(bot->parachuteDeployed);
  EXPECT_GE(bot->transform()->position().y, 0.0f);
  EXPECT_LT(bot->transform()->position().y, 0.6f);

  // At 50 m and with no frame run, the ground cannot be what cuts this parachute: entering the
  // seat and getting on the ladder must each do it at once.
  Actor* other = Scripted(0, Vector3(5, 50, 0));
  other->DeployParachute();
  ASSERT_TRUE(other->EnterVehicle(MakeVehicle(1)));
  EXPECT_FALSE(other->parachuteDeployed);
  other->LeaveSeat(false);
  other->DeployParachute();
  Ladder* ladder = GameObject::Create("Ladder")->AddComponent<Ladder>();
  other->GetOnLadder(ladder);
  EXPECT_FALSE(other->parachuteDeployed);
}

}  // namespace
}  // namespace fp::test
