// The weapon's trigger and shot: single, automatic and charged fire, cooldown, heat and lock
// gates, a consumed fire event, muzzles, spread caps, recoil, reloads, spare rounds, and the AI's
// lead and bomb-release answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_actor_controller.h"
#include "engine/runtime/time.h"
#include "weapons/projectile_fixture.h"
#include "weapons/target_tracker.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

// A user that keeps the recoil it is handed.
class RecordingActor : public Actor {
 public:
  // Each call adds one entry, so the size of the list tells how many kicks arrived and the index
  // which shot gave them.
  void ApplyRecoil(const Vector3& recoil) override { recoils.push_back(recoil); }
  std::vector<Vector3> recoils;
};

// Tests build a weapon with Gun, drive its trigger with Hold, then read shots() and the weapon's
// own fields. A listener on onSpawnProjectiles feeds origins, so a shot counts here only once its
// projectile exists, not when the trigger is pulled.
class WeaponFiringTest : public ProjectileTest {
 protected:
  // A drawn weapon whose configuration `fields` come before a 10-round, 0.09 s cooldown base (the
  // first of two equal keys counts), firing the hitscan test bullet from two muzzles 1 m apart.
  Weapon* Gun(const std::string& fields, const std::string& projectile = "Test Bullet") {
    // The counter gives each gun its own template name. A test may build several, and Find must
    // return the template just loaded, not an earlier one.
    const std::string name = "Gun " + std::to_string(++guns_);
    // The extra fields bring their own comma, added only when there are some, so an empty string
    // still leaves valid JSON. With "ammo": 3 passed in, the text holds that key twice and the 3
    // in front wins over the base's 10.
    const std::string doc = R"({ "name": ")" + name + R"(", "components": [ { "type": "Weapon", "fields": {
        "configuration": { )" + (fields.empty() ? "" : fields + ", ") +
                            R"("ammo": 10, "spareAmmo": 20, "cooldown": 0.09, "unholsterTime": 0, "reloadTime": 1,
          "kickback": 2, "randomKick": 0, "muzzles": ["/M0", "/M1"], "projectilePrefab": ")" +
                            projectile + R"(" } } } ],
      "children": [ { "name": "M0", "transform": { "position": { "x": 0, "y": 50, "z": 0 } } },
                    { "name": "M1", "transform": { "position": { "x": 1, "y": 50, "z": 0 } } } ] })";
    TemplateLoadResult r = TemplateLoader::LoadText(doc, name + ".json");
    EXPECT_TRUE(r.ok()) << r.message();
    Weapon* w = Instantiate(TemplateLibrary::Find(name))->GetComponent<Weapon>();
    // The base's unholsterTime of 0 makes the draw short, but it still finishes in a later frame.
    // The two steps let it end, because a weapon that is not ready would not fire in the tests.
    w->Unholster();
    Step(2);
    EXPECT_TRUE(w->unholstered);
    // The list belongs to the fixture and is shared by the guns of one test. A test that counts
    // shots of a second gun has to clear it first.
    w->onSpawnProjectiles.AddListener([this](const std::vector<Projectile*>& spawned) {
      for (Projectile* p : spawned) origins.push_back(p->transform()->position());
    });
    return w;
  }
  // Holds the trigger for n frames.
  void Hold(Weapon* w, int frames) {
    // Fire is called before each step, as a held trigger would do. The trigger is not let go at
    // the end: two Holds in a row are one long press unless the test calls StopFire between them.
    for (int i = 0; i < frames; ++i) {
      w->Fire(Vector3::forward(), false);
      Step();
    }
  }
  // Without a user the weapon has nobody to hand recoil to or to take a stance from. The actor is
  // marked as not AI-controlled before the weapon gets it.
  RecordingActor* User(Weapon* w) {
    auto* actor = GameObject::Create("user")->AddComponent<RecordingActor>();
    actor->aiControlled = false;
    w->SetUser(actor);
    return actor;
  }
  // This counts spawned projectiles. It equals the number of shots because the guns here keep the
  // default of one projectile per shot.
  int shots() const { return static_cast<int>(origins.size()); }

  std::vector<Vector3> origins;
  int guns_ = 0;
};

// Ten frames are 0.2 s, more than two cooldowns of 0.09 s, so it is the single-fire latch and not
// the cooldown that holds back the second shot. StopFire clears the latch, and the next press
// fires at once.
TEST_F(WeaponFiringTest, SingleFireHeldFiresOnceAndAgainAfterRelease) {
  Weapon* w = Gun("");
  Hold(w, 10);
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(w->ammo, 9);
  w->StopFire();
  Hold(w, 1);
  EXPECT_EQ(shots(), 2);
}

TEST_F(WeaponFiringTest, AutomaticFiresWheneverTheCooldownAllows) {
  Weapon* w = Gun(R"("auto": true)");
  Hold(w, 25);  // 0.5 s at a 0.09 s cooldown on 0.02 s frames: every fifth frame
  // Shots fall on frames 0, 5, 10, 15 and 20, since four frames (0.08 s) are still short of the
  // cooldown and five (0.1 s) are past it. Five of the ten rounds are then left.
  EXPECT_EQ(shots(), 5);
  EXPECT_EQ(w->ammo, 5);
}

TEST_F(WeaponFiringTest, ChargedShotFiresOnceTheChargeHasRun) {
  // The charge of 0.09 s needs five whole frames, so the shot comes on the sixth call of a press.
  // If the three frames before StopFire were kept, the shot would already fall within the
  // following five, and the test would catch it.
  Weapon* w = Gun(R"("auto": true, "useChargeTime": true, "chargeTime": 0.09, "cooldown": 0.05)");
  Hold(w, 3);
  w->StopFire();
  EXPECT_EQ(shots(), 0);  // released early: nothing
  Hold(w, 5);
  EXPECT_EQ(shots(), 0);  // a new press starts a new charge
  Hold(w, 1);
  EXPECT_EQ(shots(), 1);
}

TEST_F(WeaponFiringTest, HeatOverheatsOnTheFourthShotUntilDrained) {
  // Four gains of 0.25 add up to 1. By the cooldown alone, 40 frames would allow eight shots, and
  // 50 rounds keep the magazine from being the limit, so the stop after four comes from the heat.
  Weapon* w = Gun(R"("auto": true, "applyHeat": true, "heatGainPerShot": 0.25, "heatDrainRate": 1, "ammo": 50)");
  Hold(w, 40);
  EXPECT_EQ(shots(), 4);
  EXPECT_TRUE(w->isOverheating);
  w->StopFire();
  Step(50);  // draining at 1 per second after the delay brings the heat back to 0
  EXPECT_FALSE(w->isOverheating);
  EXPECT_FLOAT_EQ(w->heat, 0.0f);
  Hold(w, 1);
  EXPECT_EQ(shots(), 5);
}

// Two ways to stop a shot are checked: a lock, which makes Fire do nothing, and a listener that
// consumes the fire event, which makes Shoot return false.
TEST_F(WeaponFiringTest, LockAndConsumedFireEventSpendNothing) {
  Weapon* w = Gun("");
  w->LockWeapon();
  Hold(w, 3);
  EXPECT_EQ(shots(), 0);
  w->UnlockWeapon();
  ASSERT_NE(w->onFireScriptable, nullptr);
  // Listeners run before the round is spent, so consuming the event cancels the whole shot: no
  // projectile, no ammo used.
  w->onFireScriptable->AddListener([w] { w->onFireScriptable->Consume(); });
  EXPECT_FALSE(w->Shoot(Vector3::forward(), false));
  Hold(w, 3);
  EXPECT_EQ(shots(), 0);
  EXPECT_EQ(w->ammo, 10);
  // A cancelled shot must not set the latch, or a single-fire weapon would stay blocked until the
  // trigger is released although nothing was fired.
  EXPECT_EQ(w->singleFireLatch, false);
}

TEST_F(WeaponFiringTest, MuzzlesFollowTheLoadedRoundsAndAMagazinelessWeaponUsesTheFirst) {
  Weapon* w = Gun(R"("auto": true, "ammo": 3)");
  // Fifteen frames give shots on frames 0, 5 and 10, which empties the three-round magazine.
  Hold(w, 15);
  ASSERT_EQ(shots(), 3);
  // 3 loaded -> muzzle 1, 2 -> muzzle 0, 1 -> muzzle 1.
  EXPECT_FLOAT_EQ(origins[0].x, 1.0f);
  EXPECT_FLOAT_EQ(origins[1].x, 0.0f);
  EXPECT_FLOAT_EQ(origins[2].x, 1.0f);
  // The second gun reports into the same list, so the first gun's positions have to go before
  // counting again.
  origins.clear();
  // Ammo of -1 marks a weapon without a magazine, and firing leaves it at -1. The count cannot
  // choose a muzzle here, since -1 % 2 is -1 in C++ and no valid index, so the first muzzle at x =
  // 0 is used each time.
  Weapon* endless = Gun(R"("auto": true, "ammo": -1)");
  Hold(endless, 15);
  ASSERT_EQ(shots(), 3);
  for (const Vector3& o : origins) EXPECT_FLOAT_EQ(o.x, 0.0f);
  EXPECT_EQ(endless->ammo, -1);
}

TEST_F(WeaponFiringTest, FollowupSpreadStaysUnderTheAimHipAndProneCaps) {
  Weapon* w = Gun(R"("auto": true, "ammo": 100, "followupSpreadGain": 0.03, "followupMaxSpreadHip": 0.1,
                     "followupMaxSpreadAim": 0.04, "followupSpreadStayTime": 1)");
  RecordingActor* user = User(w);
  // Ten shots at 0.03 would add up to 0.3, but the hip cap holds the spread at 0.1 from the fourth
  // shot on. The stay time of 1 s is far longer than the 0.1 s between shots, so nothing decays
  // meanwhile.
  Hold(w, 50);
  EXPECT_FLOAT_EQ(w->followupSpread, 0.1f);
  EXPECT_FLOAT_EQ(w->GetCurrentSpreadMagnitude(), 0.1f);
  w->aiming = true;
  // Five frames hold one more shot, and that is enough to pull the spread down from 0.1 to the aim
  // cap.
  Hold(w, 5);
  EXPECT_FLOAT_EQ(w->followupSpread, 0.04f);
  w->aiming = false;
  user->stance = ActorStance::Prone;
  // Two shots would raise 0.04 to 0.1, but the default prone multiplier of 0.5 halves the hip cap
  // of 0.1.
  Hold(w, 10);
  EXPECT_FLOAT_EQ(w->followupSpread, 0.05f);  // the hip cap halved
  // It decays once it has stayed its time.
  w->StopFire();
  // Sixty frames are 1.2 s, just past the stay time of 1 s, so the spread has begun to fall but
  // the test does not ask how far.
  Step(60);
  EXPECT_LT(w->followupSpread, 0.05f);
}

TEST_F(WeaponFiringTest, RecoilPointsBackAndShrinksWhileProne) {
  Weapon* w = Gun("");
  RecordingActor* user = User(w);
  // Shoot is called directly and skips the trigger's gates: both shots go off in the same frame in
  // spite of the cooldown and the single-fire latch.
  w->Shoot(Vector3::forward(), false);
  user->stance = ActorStance::Prone;
  w->Shoot(Vector3::forward(), false);
  ASSERT_EQ(user->recoils.size(), 2u);
  // A kickback of 2 with randomKick 0 gives an exact value, pointing against the forward aim.
  // Prone applies the default kickback multiplier of 0.6, so the second kick is -1.2.
  EXPECT_FLOAT_EQ(user->recoils[0].z, -2.0f);
  EXPECT_FLOAT_EQ(user->recoils[1].z, -2.0f * 0.6f);
}

TEST_F(WeaponFiringTest, EmptyMagazineReloadsItselfAfterTheDelay) {
  Weapon* w = Gun(R"("auto": true, "ammo": 3, "spareAmmo": 5, "forceAutoReload": true, "autoReloadDelay": 0.2)");
  Hold(w, 15);
  EXPECT_EQ(w->ammo, 0);
  w->StopFire();
  EXPECT_FALSE(w->reloading);
  // Eleven frames are 0.22 s, past the reload delay of 0.2 s. Another 50 frames cover the reload
  // time of 1 s, after which three rounds have moved and 5 - 3 = 2 are spare.
  Step(11);
  EXPECT_TRUE(w->reloading);
  EXPECT_FALSE(w->CanFire());
  Step(50);
  EXPECT_FALSE(w->reloading);
  EXPECT_EQ(w->ammo, 3);
  EXPECT_EQ(w->spareAmmo, 2);
}

TEST_F(WeaponFiringTest, DroppingReloadReturnsTheRoundsAboveTheKeptOnes) {
  Weapon* w = Gun(R"("ammo": 30, "spareAmmo": 10, "dropAmmoWhenReloading": true, "maxRemainingAmmoAfterDrop": 1)");
  w->ammo = 12;
  // Of the 12 loaded rounds one is kept and 11 go back to the spare ones at once, 10 + 11 = 21.
  // When the reload ends the magazine has room for 29 but takes the 21 there are, which gives 22
  // loaded and none spare.
  w->Reload(false);
  EXPECT_EQ(w->ammo, 1);
  EXPECT_EQ(w->spareAmmo, 21);
  Step(51);
  EXPECT_EQ(w->ammo, 22);
  EXPECT_EQ(w->spareAmmo, 0);
}

TEST_F(WeaponFiringTest, AdvancedReloadLoadsInTheLargestFittingMotions) {
  // The same motions are expected from a counted supply of 20 and from the unlimited one, written
  // as -2.
  for (const char* spare : {"20", "-2"}) {
    Weapon* w = Gun(std::string(R"("advancedReload": true, "allowedReloads": [1, 5], "spareAmmo": )") + spare);
    User(w);
    w->ammo = 3;
    w->Reload(false);
    std::vector<int> motions;
    // Seven rounds are missing: one motion of 5 fits, then 2 are left and only the motion of 1
    // fits, twice. The bound of 10 turns a reload that does not end into a failed test instead of
    // a hang.
    while (w->reloadMotionCount > 0 && motions.size() < 10) {
      motions.push_back(w->reloadMotionCount);
      w->MotionDone();
    }
    EXPECT_EQ(motions, (std::vector<int>{5, 1, 1})) << "spare " << spare;
    EXPECT_EQ(w->ammo, 10);
  }
}

TEST_F(WeaponFiringTest, TakeSpareAmmoAndResupply) {
  Weapon* w = Gun(R"("spareAmmo": 20, "resupplyNumber": 15)");
  struct Case {
    int spare, take, returned, left;
  };
  // In order: enough rounds, fewer than asked, none at all (-1 gives nothing and leaves 0), and a
  // negative request, which puts 6 rounds back on top of 4.
  const Case cases[] = {{20, 5, 5, 15}, {3, 5, 3, 0}, {-1, 5, 0, 0}, {4, -6, -6, 10}};
  for (const Case& c : cases) {
    w->spareAmmo = c.spare;
    EXPECT_EQ(w->TakeSpareAmmo(c.take), c.returned) << c.spare << " take " << c.take;
    EXPECT_EQ(w->spareAmmo, c.left);
  }
  w->spareAmmo = 10;
  // Adding 15 to 10 would make 25, but the configured 20 is the limit. The second call finds the
  // supply full and returns false.
  EXPECT_TRUE(w->Resupply());
  EXPECT_EQ(w->spareAmmo, 20);
  EXPECT_FALSE(w->Resupply());
  Weapon* unlimited = Gun(R"("spareAmmo": -2)");
  EXPECT_EQ(unlimited->TakeSpareAmmo(7), 7);
  EXPECT_FALSE(unlimited->AllowsResupply());
}

TEST_F(WeaponFiringTest, EchoClassFollowsTheProjectileAndTheWeapon) {
  struct Case {
    std::string fields, projectile;
    Weapon::ReflectionSound echo;
  };
  const Case cases[] = {
      {R"("auto": true)", "Test Bullet", Weapon::ReflectionSound::RifleSmall},
      {"", "Test Bullet", Weapon::ReflectionSound::RifleSmall},  // damage 40 is above 30
      {"", "Test Rocket", Weapon::ReflectionSound::Launcher},
      {R"("loud": false)", "Test Bullet", Weapon::ReflectionSound::None},
  };
  // Each case builds a new gun, so no result carries over from the one before.
  for (const Case& c : cases) {
    Weapon* w = Gun(c.fields, c.projectile);
    w->AutoAssignWeaponReflectionSound();
    EXPECT_EQ(w->reflectionSound, c.echo) << c.fields << " " << c.projectile;
  }
  Weapon* handgun = Gun("", "Test Bullet");
  // This changes the shared bullet template after the gun was made, so the echo is worked out from
  // the template at the time of the call. It stands last because the cases above need the damage
  // of 40.
  TemplateLibrary::Find("Test Bullet")->GetComponent<Projectile>()->configuration.damage = 25.0f;
  handgun->AutoAssignWeaponReflectionSound();
  EXPECT_EQ(handgun->reflectionSound, Weapon::ReflectionSound::Handgun);
}

// ---- Aiming support for the AI ---------------------------------------------------------------------

class LeadTest : public WeaponFiringTest {
 protected:
  // PARAMETERS is static and shared by other tests, so it is saved here and put back in TearDown.
  // With noise and sway at zero, the lead can be checked against exact numbers.
  void SetUp() override {
    WeaponFiringTest::SetUp();
    saved_ = AiActorController::PARAMETERS;
    AiActorController::PARAMETERS.LEAD_NOISE_MAGNITUDE = 0.0f;
    AiActorController::PARAMETERS.LEAD_SWAY_MAGNITUDE = 0.0f;
  }
  void TearDown() override {
    AiActorController::PARAMETERS = saved_;
    WeaponFiringTest::TearDown();
  }
  AiActorController::Parameters saved_{};
};

TEST_F(LeadTest, LeadOfACrossingTargetAndTheGuidedAndBombCases) {
  Weapon* rifle = Gun("", "Test Slug");
  rifle->projectileSpeed = 100.0f;
  // A distance of 100 m at 100 m/s takes 1 s, and the target crosses 10 m in that time. The flight
  // time is taken to where the target is now: solving for the true meeting point would give about
  // 10.05 and fail the check.
  const Vector3 lead = rifle->GetLead(Vector3(), Vector3(0, 0, 100), Vector3(10, 0, 0));
  EXPECT_NEAR(lead.x, 10.0f, 1e-4f);
  EXPECT_NEAR(lead.y, 0.0f, 1e-4f);

  AiActorController::PARAMETERS.LEAD_SWAY_MAGNITUDE = 1.0f;
  rifle->targetTracker = GameObject::Create("tracker")->AddComponent<TargetTracker>();
  // With a target tracker the target's 50 m/s adds no lead, and what remains is the aim sway. Sway
  // is switched on so that the result is not simply zero, and both values are read in the same
  // frame.
  const Vector3 swayOnly = rifle->GetLead(Vector3(), Vector3(0, 0, 100), Vector3(50, 0, 0));
  const Vector3 sway = rifle->AimNoise(0.23333f);
  EXPECT_NEAR(swayOnly.x, sway.x, 1e-4f);
  EXPECT_NEAR(swayOnly.z, sway.z, 1e-4f);

  // The tracker goes first, so that the bomb flag alone is tested. Sway is still on, so the exact
  // zeros show that a bomb gets neither lead nor sway.
  rifle->targetTracker.reset();
  rifle->isBomb = true;
  const Vector3 bomb = rifle->GetLead(Vector3(), Vector3(0, 0, 100), Vector3(50, 0, 0));
  EXPECT_EQ(bomb.x, 0.0f);
  EXPECT_EQ(bomb.y, 0.0f);
  EXPECT_EQ(bomb.z, 0.0f);
}

TEST_F(LeadTest, BombsDropWhenTheImpactPointMeetsTheTargetWhateverItsHeight) {
  Weapon* bomber = Gun(R"("aiAllowedAimSpread": 2)");
  // Without speed of its own the bomb falls straight down from the muzzle at y = 50, which puts
  // the impact point under it.
  bomber->projectileSpeed = 0.0f;
  // From 50 m a bomb falls for sqrt(2 * 50 / 9.81) s.
  EXPECT_NEAR(bomber->DropBombTravelTime(Vector3(0, 0, 0)), std::sqrt(100.0f / 9.81f), 1e-3f);
  EXPECT_TRUE(bomber->ShouldDropBombs(Vector3(0.5f, 0, 0), Vector3()));
  // The target is 40 m up, yet the answer stays the same as on the ground: only the sideways
  // offset is compared with the allowed spread.
  EXPECT_TRUE(bomber->ShouldDropBombs(Vector3(0.5f, 40, 0), Vector3()));
  EXPECT_FALSE(bomber->ShouldDropBombs(Vector3(5, 0, 0), Vector3()));
  // A target driving into the impact point.
  const float t = bomber->DropBombTravelTime(Vector3(0, 0, 0));
  // The fall takes about 3.19 s, so the target starts about 31.9 m away and reaches the impact
  // point at 10 m/s just as the bomb does.
  EXPECT_TRUE(bomber->ShouldDropBombs(Vector3(-10.0f * t, 0, 0), Vector3(10, 0, 0)));
}

}  // namespace
}  // namespace fp::test
