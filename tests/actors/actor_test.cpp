// The soldier's creation and spawn: dead until spawned, the spawn's yaw-only turn, resets and
// events, the player's 180 health after its first frame, activation, hit zones, the cached
// queries and the bonus sprint curve.
#include <gtest/gtest.h>

#include <vector>

#include "actors/active_raggy.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "scripting/vornscript_manager.h"
#include "support/soldier_fixture.h"
#include "player/fps_actor_controller.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

// Stands in for the actor manager and keeps the alive and dead notices in the order they arrive,
// so a test can check who was reported and how often. The overrides do not call the base versions,
// so whatever the base class does on these notices does not happen in this suite.
class AliveRegistry : public ActorManager {
 public:
  // One entry per notice, true for alive and false for dead. The pointers are not owned, only
  // compared.
  std::vector<std::pair<Actor*, bool>> changes;

 protected:
  void OnActorAlive(Actor* a) override { changes.push_back({a, true}); }
  void OnActorDead(Actor* a) override { changes.push_back({a, false}); }
};

class Actors : public SoldierTest {
 protected:
  void SetUp() override {
    // The base set-up runs first. The registry then has to exist before a test creates its first
    // soldier, since a notice sent earlier would not be recorded.
    SoldierTest::SetUp();
    registry = GameObject::Create("Registry")->AddComponent<AliveRegistry>();
  }
  AliveRegistry* registry = nullptr;
};

TEST_F(Actors, ANewActorIsDeadUntilItSpawns) {
  Actor* a = Create("Soldier Eagle");
  EXPECT_TRUE(a->dead);
  EXPECT_TRUE(a->IsReadyToSpawn());
  EXPECT_TRUE(a->aiControlled);
  EXPECT_FALSE(Create("Player Soldier Eagle")->aiControlled);
  // Creating the two soldiers must send no notice. The count of exactly one after the spawn relies
  // on this.
  EXPECT_TRUE(registry->changes.empty());
  a->SpawnAt(Vector3(1, 0, 1), Quaternion::identity());
  EXPECT_FALSE(a->dead);
  EXPECT_FALSE(a->IsReadyToSpawn());
  // An assertion that stops the test, because the next line indexes the list and must not run when
  // it is empty.
  ASSERT_EQ(registry->changes.size(), 1u);
  EXPECT_EQ(registry->changes[0], std::make_pair(a, true));
}

TEST_F(Actors, SpawnTurnsYawOnlyResetsTheBodyAndRaisesItsEvents) {
  FlatGround();
  Actor* a = Create("Soldier Eagle");
  std::vector<std::string> events;
  VornscriptManager::events().onActorSelectedLoadout.AddListener(
      [&](Actor* who, const LoadoutSetRef*, const LoadoutPickStrategyRef*) { events.push_back(who == a ? "loadout" : "?"); });
  // A spawn event for another soldier would add "?" and break the comparison of the list below, so
  // the check covers the sender as well as the order.
  VornscriptManager::events().onActorSpawn.AddListener([&](Actor* who) {
    events.push_back(who == a ? "spawn" : "?");
    EXPECT_FALSE(who->dead);  // raised after the actor is alive and placed
  });
  // Every value is moved away from what the spawn must leave, so the checks below cannot pass on
  // untouched state. Deactivate adds the hidden body and the disabled hit zones to what the spawn
  // has to undo.
  a->health = 3;
  a->balance = -10;
  a->isInvulnerable = a->hasHeroArmor = true;
  a->Deactivate();
  // Pitch 30 and roll 10 must be dropped and only yaw 45 kept, which gives the angles (0, 45, 0).
  a->SpawnAt(Vector3(4, 0, 2), Quaternion::Euler(30, 45, 10));
  EXPECT_EQ(events, (std::vector<std::string>{"loadout", "spawn"}));
  Vector3 e = a->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.y, 45, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  EXPECT_EQ(a->transform()->position(), Vector3(4, 0, 2));
  EXPECT_EQ(a->Position(), Vector3(4, 0, 2));  // the cache is refreshed by the spawn
  EXPECT_FLOAT_EQ(a->health, 500);
  EXPECT_FLOAT_EQ(a->balance, 200);
  EXPECT_FALSE(a->isInvulnerable);
  EXPECT_FALSE(a->hasHeroArmor);
  EXPECT_EQ(a->stance, Actor::Stance::Stand);
  EXPECT_TRUE(a->isRendered);
  EXPECT_TRUE(a->HitboxCollidersAreEnabled());
  EXPECT_EQ(a->ragdoll->state, ActiveRaggy::State::Animate);
  EXPECT_TRUE(a->animator->enabled());
}

TEST_F(Actors, ThePlayerHas180HealthAfterItsFirstFrame) {
  Actor* player = Create("Player Soldier Vorn");
  player->SpawnAt(Vector3(), Quaternion::identity());
  EXPECT_FLOAT_EQ(player->health, 500);  // the first frame has not run yet
  Step(1);
  EXPECT_FLOAT_EQ(player->health, 180);
  EXPECT_FLOAT_EQ(player->maxHealth, 180);
  // A low value tells a refill from health that was merely left alone. The second spawn must fill
  // up to the new maximum of 180, not to the template's 500.
  player->health = 20;
  player->SpawnAt(Vector3(), Quaternion::identity());
  EXPECT_FLOAT_EQ(player->health, 180);
  // A bot keeps the template's health.
  Actor* bot = SpawnSoldier("Soldier Vorn", Vector3(5, 0, 0));
  // The bot gets the same single frame as the player, so 500 afterwards shows that the drop to 180
  // is not something the first frame does to every soldier.
  Step(1);
  EXPECT_FLOAT_EQ(bot->health, 500);
}

TEST_F(Actors, DeactivateHidesFreezesAndCountsDeadUntilActivated) {
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3());
  a->Deactivate();
  EXPECT_TRUE(a->dead);
  EXPECT_TRUE(a->isDeactivated);
  EXPECT_FALSE(a->IsReadyToSpawn());
  EXPECT_FALSE(a->HitboxCollidersAreEnabled());
  EXPECT_FALSE(a->isRendered);
  // The sizes are asserted first, since the loops below would pass without checking anything on
  // empty lists.
  ASSERT_EQ(a->bodyRenderers.size(), 16u);
  ASSERT_EQ(a->ragdollBodyRenderers.size(), 16u);
  for (const auto& r : a->bodyRenderers) EXPECT_FALSE(r->enabled());
  for (const auto& r : a->ragdollBodyRenderers) EXPECT_FALSE(r->enabled());
  // Freezing is done through the animator's speed, which Activate sets back to 1.
  EXPECT_FLOAT_EQ(a->animator->speed, 0);
  a->Activate();
  EXPECT_FALSE(a->dead);
  EXPECT_TRUE(a->HitboxCollidersAreEnabled());
  for (const auto& r : a->bodyRenderers) EXPECT_TRUE(r->enabled());
  EXPECT_FLOAT_EQ(a->animator->speed, 1);
  // Reads the latest notice, as the spawn has already put an earlier one for the same soldier in
  // the list.
  EXPECT_EQ(registry->changes.back(), std::make_pair(a, true));
  // Switching the hit zones off reports whether they were on.
  EXPECT_TRUE(a->DisableHitboxColliders());
  // The call before has switched the zones off, so this one finds nothing to switch and returns
  // false.
  EXPECT_FALSE(a->DisableHitboxColliders());
}

TEST_F(Actors, CachedPositionFollowsTheRagdollHipsWhileRagdolled) {
  FlatGround();
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3(0, 0, 0));
  Step(2);
  EXPECT_EQ(a->Position(), a->transform()->position());
  // Being knocked over changes the source of the cached values: before it they match the
  // transform, afterwards the ragdoll.
  a->KnockOver(Vector3(0, 0, 80));
  EXPECT_TRUE(a->fallenOver);
  Step(5);
  EXPECT_EQ(a->Position(), a->ragdoll->Position());
  EXPECT_EQ(a->Velocity(), a->ragdoll->Velocity());
  EXPECT_FLOAT_EQ(a->GetupProgress(), 0.0f);
}

TEST_F(Actors, OnFootEveryWeaponCanDamageTheActor) {
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3());
  Weapon* w = GameObject::Create("rifle")->AddComponent<Weapon>();
  for (auto rating : {ArmorRating::SmallArms, ArmorRating::HeavyArms, ArmorRating::AntiTank}) {
    w->projectileArmorRating = rating;
    EXPECT_TRUE(a->CanBeDamagedBy(w));
  }
}

TEST_F(Actors, BonusSprintRisesOverTheLastQuarterOfTheCombatPeriod) {
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3());
  a->canDeployParachute = false;  // it falls with no ground below: no parachute landing in between
  // The spawn starts a 3 s combat period.
  struct Case {
    // The bonus stays 0 until 2.25 s, three quarters of the 3 s, and then rises evenly to 1. At
    // 2.625 s that is (2.625 - 2.25) / 0.75 = 0.5, and at 3.2 s it is held at 1.
    float at, bonus;
  } cases[] = {{0.0f, 0.0f}, {2.25f, 0.0f}, {2.625f, 0.5f}, {3.2f, 1.0f}};
  const float start = Time::time();
  // The clock runs on from case to case, so the times must be in ascending order.
  for (const Case& c : cases) {
    while (Time::time() - start < c.at - 1e-4f) Step(1, 0.005f);
    // Stepping by 5 ms can overshoot the wanted time by about one step, which moves the bonus by
    // at most 0.005 / 0.75, or about 0.007. The tolerance has to be wider than that.
    EXPECT_NEAR(a->GetBonusSprintAmount(), c.bonus, 0.01f) << c.at;
  }
}

TEST_F(Actors, ABotIsPlacedWithItsHitZonesOffAndBackOn) {
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3());
  a->SetPositionAndRotation(Vector3(3, 2, 1), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(a->transform()->position(), Vector3(3, 2, 1));
  // For a bot the bob height is taken from the new position's y, here 2. The player's actor below
  // keeps 0 although it is placed at height 1.
  EXPECT_FLOAT_EQ(a->lastBobHeight, 2);
  EXPECT_TRUE(a->HitboxCollidersAreEnabled());
  // The player's actor is placed by its controller.
  Actor* p = Create("Player Soldier Eagle");
  p->SetPositionAndRotation(Vector3(7, 1, 0), Quaternion::identity());
  EXPECT_EQ(p->transform()->position(), Vector3(7, 1, 0));
  EXPECT_FLOAT_EQ(p->lastBobHeight, 0);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

TEST_F(Actors, DistanceCullingHidesAFarOrBehindBotsWeapon) {
  FlatGround(0, 1000);
  auto* pc = GameObject::Create("Player Controller")->AddComponent<FpsActorController>();
  pc->lqDistance = 100;
  // The camera at the origin looking along +z: its space is the world's.
  Actor* bot = SpawnSoldier("Soldier Vorn", Vector3(0, 0, 50));
  Weapon* rifle = GameObject::Create("rifle")->AddComponent<Weapon>();
  bot->activeWeapon = rifle;
  // With the limit at 100, a bot at 150 is culled, and so is one at -6 behind the camera, while -4
  // is still shown. The last three rows repeat 150 and change one flag each: attract mode, a
  // disallowed third-person camera or photo mode is enough to stop the culling.
  struct Case {
    float z;
    bool attract, tpAllowed, photo;
    bool culled;
  } cases[] = {
      {50, false, true, false, false},  {150, false, true, false, true},  {-6, false, true, false, true},
      {-4, false, true, false, false},  {150, true, true, false, false},  {150, false, false, false, false},
      {150, false, true, true, false},
  };
  for (const Case& c : cases) {
    pc->attractMode = c.attract;
    pc->allowPlayerControlledTpCamera = c.tpAllowed;
    pc->inPhotoMode = c.photo;
    bot->SetPositionAndRotation(Vector3(0, 0, c.z), Quaternion::identity());
    // The flag is read only after frames have run with the new position and settings.
    Step(2);
    // The same bot goes through all rows, so the weapon hidden at -6 must also come back at -4.
    EXPECT_EQ(bot->distanceCull, c.culled) << c.z;
    EXPECT_EQ(rifle->IsHidden(), c.culled) << c.z;
  }
  // The player's actor is never culled.
  Actor* you = Create("Player Soldier Vorn");
  you->SpawnAt(Vector3(0, 0, 500), Quaternion::identity());
  Step(2);
  EXPECT_FALSE(you->distanceCull);
}

}  // namespace
}  // namespace fp::test
