// The special-operations scenarios: their defenders, alert, flares, roaming, texts and completion.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "missions/raid/assassinate_scenario.h"
#include "missions/raid/clear_scenario.h"
#include "missions/raid/destroy_scenario.h"
#include "missions/raid/sabotage_scenario.h"
#include "modes/vehicle_spawner.h"
#include "raid_fixture.h"
#include "vehicles/vehicle.h"
#include "weapons/destructible.h"
#include "weapons/resupply_crate.h"

namespace fp {
namespace {

// Runs a single scenario at one point without StartGame, so SetUp supplies the teams and the
// player's control that the start would give. The point begins closed to capture, which lets a
// test see a scenario open it.
class ScenarioTest : public test::SpecOpsTest {
 protected:
  void SetUp() override {
    SpecOpsTest::SetUp();
    mode->attackingTeam = 0;
    mode->defendingTeam = 1;
    mode->playerHasControl = true;
    point = AddPoint<CapturePoint>("Bravo", 1, Vector3(100, 0, 0));
    point->canCapture = false;
  }
  template <class S>
  S* Start(int difficulty = 1) {
    // The difficulty has to be in place before the scenario is initialized, since the number of
    // defenders depends on it.
    mode->difficulty = difficulty;
    auto owned = std::make_unique<S>();
    // The plain pointer is taken before the move, which leaves owned empty. From then on the mode
    // owns the scenario, and the pointer is handed out only if the set-up succeeded; after a
    // failure the test gets null.
    S* s = owned.get();
    return mode->TryInitializeScenario(std::move(owned), point) ? s : nullptr;
  }
  CapturePoint* point = nullptr;
};

TEST(SpecOpsScenarioRules, DefendersAreThreeFourOrSixPlusZeroOrOne) {
  const int base[] = {3, 4, 6};
  for (int d = 0; d < 3; ++d) {
    EXPECT_EQ(SpecOpsScenario::BaseDefenderCount(d), base[d]);
    // Fixed seeds make the run repeatable, and 200 draws make it very unlikely that either of the
    // two counts fails to appear.
    RandomGenerator r(static_cast<uint32_t>(d + 1));
    bool sawBase = false, sawExtra = false;
    for (int i = 0; i < 200; ++i) {
      const int n = SpecOpsScenario::DefenderCount(d, r);
      ASSERT_TRUE(n == base[d] || n == base[d] + 1) << n;
      (n == base[d] ? sawBase : sawExtra) = true;
    }
    EXPECT_TRUE(sawBase && sawExtra);
  }
}

TEST(SpecOpsScenarioRules, ObjectiveTexts) {
  EXPECT_EQ(DestroyScenario::OrderText(), "PLANT EXPLOSIVE (30s)");
  EXPECT_EQ(SabotageScenario::ObjectiveText(1, 3), "Destroy Ammo Crates 1/3");
  // A negative requirement is printed as it stands. It arises when no crate could be placed, as in
  // SabotageWithFewerThanThreeCratesCompletesAtOnce.
  EXPECT_EQ(SabotageScenario::ObjectiveText(0, -2), "Destroy Ammo Crates 0/-2");
}

TEST(SpecOpsScenarioRules, TheChargeFliesUpAt20AndAcrossInTheRiseAndFallTime) {
  // 10 m across on flat ground: the apex 1 m up, a fall of sqrt(2 / 9.81) s after the 1 s rise.
  const Vector3 v = DestroyScenario::ThrowVelocity(Vector3(0, 0, 0), Vector3(10, 0, 0), -9.81f);
  EXPECT_FLOAT_EQ(v.y, 20.0f);
  // The flight time is 1 s plus the root of 2 / 9.81, about 1.45 s in all, so 10 metres need about
  // 6.9 metres per second across.
  EXPECT_NEAR(v.x, 10.0f / (1.0f + std::sqrt(2.0f / 9.81f)), 1e-3f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
  // A target 3 m above: the apex 1 m over the target, so the fall is again 1 m.
  const Vector3 up = DestroyScenario::ThrowVelocity(Vector3(0, 0, 0), Vector3(0, 3, 8), -9.81f);
  EXPECT_FLOAT_EQ(up.y, 20.0f);
  // The 3 metre height leaves the flight time at about 1.45 s, so 8 metres need about 5.5 metres
  // per second.
  EXPECT_NEAR(up.z, 8.0f / (1.0f + std::sqrt(2.0f / 9.81f)), 1e-3f);
}

TEST(SpecOpsScenarioRules, OfficerIsInViewOnlyNearlyAheadSeeingThePlayerAndWithin300Metres) {
  const Vector3 cam(0, 0, 0), fwd(0, 0, 1), ahead(0, 0, 50), aside(10, 0, 50);
  EXPECT_TRUE(AssassinateScenario::OfficerInView(cam, fwd, ahead, true, 50));
  EXPECT_FALSE(AssassinateScenario::OfficerInView(cam, fwd, aside, true, 50));   // cosine 0.98
  EXPECT_FALSE(AssassinateScenario::OfficerInView(cam, fwd, ahead, false, 50));  // does not see the player
  // The distance is a separate argument and is not worked out from the two positions, which here
  // are still 50 metres apart. Exactly 300 is already too far.
  EXPECT_FALSE(AssassinateScenario::OfficerInView(cam, fwd, ahead, true, 300));
}

TEST_F(ScenarioTest, DefendersPatrolThePointUnalertWithSlowDetection) {
  ClearScenario* s = Start<ClearScenario>(2);
  ASSERT_NE(s, nullptr);
  // Hard difficulty has a base of six defenders and may add one.
  ASSERT_GE(s->actors.size(), 6u);
  ASSERT_LE(s->actors.size(), 7u);
  for (const Ref<Actor>& a : s->actors) {
    EXPECT_EQ(a->team, 1);
    EXPECT_FALSE(a->dead);
    AiActorController* ai = test::BotOf(a.get());
    EXPECT_FLOAT_EQ(ai->modifier.maxDetectionDistance, 100.0f);
    EXPECT_TRUE(ai->slowTargetDetection);
  }
  Squad* squad = s->squad.get();
  ASSERT_NE(squad, nullptr);
  EXPECT_EQ(squad->order->type, Order::OrderType::PatrolBase);
  EXPECT_EQ(squad->order->source.get(), point);
  EXPECT_EQ(squad->order->target.get(), point);
  // The squad may not ask for new orders, which keeps it at its point until the scenario lets it
  // roam.
  EXPECT_FALSE(squad->allowRequestNewOrders);
  EXPECT_FALSE(squad->isAlert);
  EXPECT_FALSE(s->HasBeenDetected());
  // SetUp closed the point to capture, so the scenario must have opened it. Taking the point is
  // one of the two ways to complete this objective.
  EXPECT_TRUE(point->canCapture);
  ASSERT_NE(s->objective.get(), nullptr);
  EXPECT_EQ(s->objective->text->text(), "Clear Bravo");
}

TEST_F(ScenarioTest, NightDefendersDetectOutTo60Metres) {
  // Night has to be set before the scenario starts, because the defenders get their detection
  // range while they are being set up.
  params().nightMode = true;
  ClearScenario* s = Start<ClearScenario>(0);
  ASSERT_NE(s, nullptr);
  EXPECT_GE(s->actors.size(), 3u);
  EXPECT_LE(s->actors.size(), 4u);
  for (const Ref<Actor>& a : s->actors) EXPECT_FLOAT_EQ(test::BotOf(a.get())->modifier.maxDetectionDistance, 60.0f);
}

TEST_F(ScenarioTest, AnAlertSquadDetectsTo500MetresAndDefendsThePoint) {
  ClearScenario* s = Start<ClearScenario>();
  ASSERT_NE(s, nullptr);
  s->squad->SetAlert(true);
  // SetAlert only marks the squad. The scenario's Update notices the mark, widens the range from
  // 100 to 500 metres, ends the slow detection and replaces the patrol order.
  s->Update();
  EXPECT_TRUE(s->alertHandled);
  for (const Ref<Actor>& a : s->actors) {
    AiActorController* ai = test::BotOf(a.get());
    EXPECT_FLOAT_EQ(ai->modifier.maxDetectionDistance, 500.0f);
    EXPECT_FALSE(ai->slowTargetDetection);
  }
  EXPECT_EQ(s->squad->order->type, Order::OrderType::Defend);
  EXPECT_TRUE(s->HasBeenDetected());
}

TEST_F(ScenarioTest, TheDetectionTestAlertsTheSquad) {
  ClearScenario* s = Start<ClearScenario>();
  ASSERT_NE(s, nullptr);
  // The first Update is the control: while the defenders hold the point, Update must not raise the
  // alert by itself.
  s->Update();
  EXPECT_FALSE(s->squad->isAlert);
  point->owner = -1;  // no longer the defenders'
  s->Update();
  EXPECT_TRUE(s->squad->isAlert);
}

TEST_F(ScenarioTest, AfterTenSecondsAlertAMemberWithoutATargetFiresTheFlare) {
  ClearScenario* s = Start<ClearScenario>();
  ASSERT_NE(s, nullptr);
  s->Update();  // unalert: the 10 s alert timer restarts
  s->squad->SetAlert(true);
  s->Update();
  Actor* enemy = test::LightSoldier(0, Vector3(120, 0, 0));
  AiActorController* spotter = test::BotOf(s->actors.front().get());
  // The target is set by hand, so the test does not depend on what the bot would notice in the
  // meantime.
  spotter->target = enemy;
  ASSERT_TRUE(spotter->HasSpottedTarget());
  s->Update();  // alert for less than 10 s: no flare
  EXPECT_EQ(mode->lastFlare.get(), nullptr);
  Wait(10.1f);
  spotter->target = enemy;  // the bots thought meanwhile
  ASSERT_TRUE(s->squad->isAlert);
  ASSERT_TRUE(spotter->HasSpottedTarget());
  s->Update();
  ASSERT_NE(mode->lastFlare.get(), nullptr);
  // The flare rose over the second member, the first one without a target of its own.
  const Vector3 expected = s->actors[1]->CenterPosition() + Vector3(0, 0.3f, 0);
  EXPECT_NEAR((mode->lastFlare->transform()->position() - expected).magnitude(), 0.0f, 1e-3f);
  EXPECT_TRUE(mode->FlareIsOnCooldown());
}

TEST_F(ScenarioTest, NoFlareUnderARoofNorFromASquadThatDied) {
  GameObject* roof = GameObject::Create("Roof");
  // The roof hangs 8 metres above the point and is 60 metres wide. The steps up to the alert and
  // the spotted enemy follow the flare test above, so the cover overhead is what holds the flare
  // back.
  roof->transform()->SetPosition(point->transform()->position() + Vector3(0, 8, 0));
  roof->AddComponent<BoxCollider>()->SetSize(Vector3(60, 1, 60));
  ClearScenario* s = Start<ClearScenario>();
  ASSERT_NE(s, nullptr);
  s->Update();
  s->squad->SetAlert(true);
  s->Update();
  Wait(10.1f);
  Actor* enemy = test::LightSoldier(0, Vector3(120, 0, 0));
  test::BotOf(s->actors.front().get())->target = enemy;
  s->Update();
  EXPECT_EQ(mode->lastFlare.get(), nullptr);
  // Without the roof but with every defender dead: still none, and no roaming either.
  Object::Destroy(roof);
  for (const Ref<Actor>& a : s->actors) Kill(a.get());
  Step();
  point->owner = 0;
  // Forty seconds outlast both the 10 second alert delay and the 30 second wait before roaming.
  // With the point taken as well, only the squad's death can explain the silence.
  for (int i = 0; i < 40; ++i) {
    s->Update();
    Wait(1.0f);
  }
  EXPECT_EQ(mode->lastFlare.get(), nullptr);
  EXPECT_FALSE(mode->dialog->Heard("OnEnemiesStartRoaming"));
}

TEST_F(ScenarioTest, SabotagePlacesFiveCratesOnTheGroundAndClearsTheResupplyCrates) {
  GameObject* ground = GameObject::Create("Ground");
  // The box is 1 metre high and its centre lies half a metre below the point, so its upper face is
  // level with the point. Crates set on the ground must therefore have a height offset of zero.
  ground->transform()->SetPosition(point->transform()->position() + Vector3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 100));
  GameObject* resupply = GameObject::Create("Resupply");
  resupply->transform()->SetPosition(point->transform()->position() + Vector3(50, 0, 0));
  Ref<ResupplyCrate> near(resupply->AddComponent<ResupplyCrate>());
  GameObject* distant = GameObject::Create("Distant Resupply");
  distant->transform()->SetPosition(point->transform()->position() + Vector3(250, 0, 0));
  Ref<ResupplyCrate> far(distant->AddComponent<ResupplyCrate>());
  GameObject* crate = GameObject::Create("Crate");
  crate->SetActive(false);
  crate->AddComponent<Destructible>();
  mode->sabotagePrefab = crate;
  Step();
  SabotageScenario* s = Start<SabotageScenario>();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->targets.size(), 5u);
  // Two of the placed crates may survive: five placed, less two, makes three required.
  EXPECT_EQ(s->requiredCount, 3);
  EXPECT_EQ(s->objective->text->text(), "Destroy Ammo Crates 0/3");
  for (const Ref<Destructible>& d : s->targets) {
    const Vector3 at = d->transform()->position() - point->transform()->position();
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    EXPECT_LE(Vector3(at.x, 0, at.z).magnitude(), 20.0f);
  }
  // Removed objects are checked only after a frame has passed. A Ref tests false once its object
  // is gone, so the resupply crate at 50 metres must be cleared and the one at 250 metres must
  // remain.
  Step();
  EXPECT_FALSE(near);
  EXPECT_TRUE(far);
}

TEST_F(ScenarioTest, DefendersRoamThirtySecondsAfterCompletion) {
  ClearScenario* s = Start<ClearScenario>();
  ASSERT_NE(s, nullptr);
  // The changed owner completes the objective in the next Update, and the 30 seconds run from
  // there. The checks at 29.8 and 30.1 seconds each need their own Update, since waiting alone
  // does not advance the scenario.
  point->owner = 0;  // taken by the attackers
  s->Update();
  EXPECT_TRUE(s->objective->isCompleted);
  Wait(29.8f);
  s->Update();
  EXPECT_FALSE(s->squad->allowRequestNewOrders);
  Wait(0.3f);
  s->Update();
  EXPECT_TRUE(s->squad->allowRequestNewOrders);
  for (const Ref<Actor>& a : s->actors) EXPECT_FALSE(test::BotOf(a.get())->modifier.canSprint);
  EXPECT_TRUE(mode->dialog->Heard("OnEnemiesStartRoaming"));
  for (const Ref<Actor>& a : s->actors) EXPECT_TRUE(a->IsHighlighted());
}

TEST_F(ScenarioTest, ClearCompletesWhenTheDefendersAreDeadOrThePointIsTaken) {
  ClearScenario* s = Start<ClearScenario>();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->IsCompletedTest());
  for (const Ref<Actor>& a : s->actors) Kill(a.get());
  // The completion test reads the state of the defenders directly, so it answers before any Update
  // has run.
  EXPECT_TRUE(s->IsCompletedTest());  // the point still the defenders'
  s->Update();
  EXPECT_TRUE(s->allDefendersDeadHandled);
  EXPECT_FALSE(mode->dialog->Heard("PlayAreaClearDialog"));  // clearing is the objective itself
}

TEST_F(ScenarioTest, AssassinationNamesTheLastDefenderLieutenantAndCompletesOnHisDeath) {
  AssassinateScenario* s = Start<AssassinateScenario>();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->officer.get(), s->actors.back().get());
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the name begins with the rank.
  EXPECT_EQ(s->officer->gameObject()->name().rfind("Lt. ", 0), 0u);
  EXPECT_EQ(s->objective->text->text(), "Neutralize Comm. Officer");
  EXPECT_FALSE(s->IsCompletedTest());
  Kill(s->officer.get());
  EXPECT_TRUE(s->IsCompletedTest());
  // Other defenders still alive: the area-clear line waits for all of them.
  for (const Ref<Actor>& a : s->actors) Kill(a.get());
  s->Update();
  EXPECT_TRUE(mode->dialog->Heard("PlayAreaClearDialog"));
}

TEST_F(ScenarioTest, DestroyWithoutSpawnersIsAFailedObjectiveCompletedAtOnce) {
  // A point without vehicle spawners does not count as a failed set-up: the scenario is still
  // returned, with an objective already completed so that it cannot hold up the end of the match.
  // Compare the next test, where a spawner exists but yields nothing.
  DestroyScenario* s = Start<DestroyScenario>();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->objective.get(), nullptr);
  EXPECT_EQ(s->objective->text->text(), "Oops this objective failed");
  EXPECT_TRUE(s->objective->isCompleted);
  EXPECT_TRUE(s->IsDone());
}

TEST_F(ScenarioTest, AScenarioWhoseSetUpThrowsTakesItsSoldiersWithIt) {
  // A spawner without any template gives no vehicle: the destroy scenario throws.
  GameObject* go = GameObject::Create("Spawner");
  go->SetActive(false);
  VehicleSpawner* spawner = go->AddComponent<VehicleSpawner>();
  spawner->typeToSpawn = VehicleSpawner::VehicleSpawnType::Tank;
  spawner->spawnPoint = point;
  point->vehicleSpawners.emplace_back(spawner);
  // The team list keeps its dead soldiers, so the entries from this index on are the ones the
  // scenario added. They must end up both dead and inactive.
  const size_t registered = ActorManager::ActorsOnTeam(1).size();
  EXPECT_EQ(Start<DestroyScenario>(), nullptr);
  Step();
  EXPECT_TRUE(ActorManager::AliveActorsOnTeam(1).empty());
  const auto& team = ActorManager::ActorsOnTeam(1);
  ASSERT_GE(team.size(), registered + 4);  // normal difficulty: 4 or 5 were set down
  for (size_t i = registered; i < team.size(); ++i) {
    EXPECT_TRUE(team[i]->dead);
    EXPECT_FALSE(team[i]->gameObject()->activeSelf());
  }
  // Neither the scenario nor an objective may stay registered; an objective left behind could not
  // be completed and would keep the match open.
  EXPECT_TRUE(mode->activeScenarios.empty());
  EXPECT_TRUE(mode->activeObjectives.empty());
}

TEST_F(ScenarioTest, DestroyLocksTheVehicleAndRefusesTheC4OrderWhileCoolingDown) {
  GameObject* vehicleTemplate = GameObject::Create("Enemy Tank");
  vehicleTemplate->SetActive(false);
  Vehicle* v = vehicleTemplate->AddComponent<Vehicle>();
  v->name = "TANK";
  GameObject* go = GameObject::Create("Spawner");
  go->SetActive(false);
  VehicleSpawner* spawner = go->AddComponent<VehicleSpawner>();
  spawner->typeToSpawn = VehicleSpawner::VehicleSpawnType::Tank;
  spawner->prefab = vehicleTemplate;
  spawner->spawnPoint = point;
  point->vehicleSpawners.emplace_back(spawner);
  DestroyScenario* s = Start<DestroyScenario>();
  ASSERT_NE(s, nullptr);
  Vehicle* target = s->targetVehicle.get();
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->isLocked);
  EXPECT_EQ(s->objective->text->text(), "Destroy TANK");
  EXPECT_FALSE(s->DetectionTest());
  // The scenario takes damage to its vehicle as detection: at 85 percent of full health the test
  // already holds, while at full health it did not.
  target->health = 0.85f * target->maxHealth;
  EXPECT_TRUE(s->DetectionTest());
  // The squad's nearest bot carries the charge; a second order while he walks is ignored.
  Actor* player = test::LightSoldier(0, target->transform()->position() + Vector3(0, 0, -30), false);
  Actor* nearMate = test::LightSoldier(0, target->transform()->position() + Vector3(0, 0, -12));
  Actor* farMate = test::LightSoldier(0, target->transform()->position() + Vector3(0, 0, -25));
  // The nearer bot is listed last, so he can be chosen only by distance, 12 metres against 25. The
  // player leads the squad but is no bot and cannot be sent.
  mode->attackerSquad = Squad::CreateFromActors({player, farMate, nearMate});
  s->C4Order();
  ASSERT_EQ(s->c4Carrier.get(), test::BotOf(nearMate));
  EXPECT_TRUE(test::BotOf(nearMate)->isDefaultMovementOverridden);
  EXPECT_FALSE(s->c4Thrown);
  Kill(nearMate);
  s->Update();
  EXPECT_EQ(s->c4Carrier.get(), nullptr);  // a dead carrier is forgotten
  s->C4Order();
  EXPECT_EQ(s->c4Carrier.get(), test::BotOf(farMate));
  EXPECT_FALSE(mode->dialog->Heard("OnC4OrderCannotComply"));
  // While the charge cools down the order is refused.
  s->c4Carrier = nullptr;
  // The cooldown is started directly, with no charge planted. The carrier had to be cleared first,
  // because with one on his way the order would be ignored and no refusal heard.
  mode->c4Cooldown.Start();
  s->C4Order();
  EXPECT_TRUE(mode->dialog->Heard("OnC4OrderCannotComply"));
  EXPECT_FALSE(s->IsCompletedTest());
  target->dead = true;
  EXPECT_TRUE(s->IsCompletedTest());
}

TEST_F(ScenarioTest, SabotageWithFewerThanThreeCratesCompletesAtOnce) {
  SabotageScenario* s = Start<SabotageScenario>();  // no crate template: nothing placed
  ASSERT_NE(s, nullptr);
  // The same rule of placed crates less two gives 0 - 2 = -2. Zero destroyed crates already meet
  // that, so the scenario is complete without an alert.
  EXPECT_EQ(s->requiredCount, -2);
  EXPECT_EQ(s->objective->text->text(), "Destroy Ammo Crates 0/-2");
  EXPECT_TRUE(s->IsCompletedTest());
  EXPECT_FALSE(s->DetectionTest());
}

TEST_F(ScenarioTest, SabotageCountsDestroyedCratesInItsText) {
  SabotageScenario* s = Start<SabotageScenario>();
  ASSERT_NE(s, nullptr);
  std::vector<Destructible*> crates;
  for (int i = 0; i < 5; ++i) {
    Destructible* d = GameObject::Create("Crate")->AddComponent<Destructible>();
    crates.push_back(d);
    // With no crate template the start places nothing, so the test supplies five crates and sets
    // the requirement to 3 itself. Both must happen before the first Update, which would otherwise
    // find -2 already met.
    s->targets.emplace_back(d);
  }
  s->requiredCount = 3;
  EXPECT_FALSE(s->IsCompletedTest());
  crates[0]->isDead = crates[1]->isDead = true;
  s->Update();
  EXPECT_EQ(s->destroyedCount, 2);
  // Counted crates leave the target list, so five become three and a destroyed crate cannot be
  // counted again in a later Update.
  EXPECT_EQ(s->targets.size(), 3u);
  EXPECT_EQ(s->objective->text->text(), "Destroy Ammo Crates 2/3");
  EXPECT_TRUE(s->DetectionTest());
  crates[2]->isDead = true;
  s->Update();  // counted after this frame's completion test
  EXPECT_FALSE(s->objective->isCompleted);
  // The third crate raises the count only after the completion test of the previous Update, so it
  // takes this second call to see 3 of 3.
  s->Update();
  EXPECT_TRUE(s->objective->isCompleted);
}

}  // namespace
}  // namespace fp
