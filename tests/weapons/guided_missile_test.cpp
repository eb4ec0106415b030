// Lock-on and guided missiles: the tracker's cone, timer, preference and tap rules, countermeasures
// breaking a lock, the seeking missile's phases, miss rule, diving damage and the AI's
// phase-through, the wire-guided missile's line and control distance, and a missile shot at a
// flying helicopter with and without flares.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "engine/object/template_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "engine/serial/template_loader.h"
#include "support/physics_helpers.h"
#include "vehicles/vehicle_fixture.h"
#include "weapons/flare_effect.h"
#include "weapons/flare_flicker.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/target_seeking_missile.h"
#include "weapons/target_tracker.h"
#include "weapons/weapon.h"
#include "weapons/wire_guided_missile.h"

namespace fp::test {
namespace {

// Answers what the test sets: where the user looks and whether it has spotted a target.
class LockController : public ScriptedController {
 public:
  bool HasSpottedTarget() override { return spotted; }
  bool Aiming() override { return aim; }
  bool spotted = true;
  bool aim = false;
};

constexpr const char* LAUNCHER = R"({ "name": "Test Launcher", "components": [ { "type": "Weapon", "fields": {
    "configuration": { "ammo": 1, "spareAmmo": 10, "cooldown": 0, "unholsterTime": 0, "reloadTime": 0,
      "spread": 0, "kickback": 0, "randomKick": 0, "effArmored": "Preferred", "muzzles": ["/Muzzle"],
      "projectilePrefab": "Test Seeker" } } } ],
  "children": [ { "name": "Muzzle" }, { "name": "Tracker", "components": [ { "type": "TargetTracker",
      "fields": { "lockTime": 2, "scanFrequency": 5, "fieldOfView": 20, "lockOntoEmptyVehicles": true } } ] } ] })";

constexpr const char* SEEKER = R"({ "name": "Test Seeker", "components": [ { "type": "TargetSeekingMissile", "fields": {
    "ballistSimulation": true, "ejectSpeed": 10, "thrusterStartTime": 0.5,
    "configuration": { "speed": 120, "lifetime": 20, "gravityMultiplier": 0 },
    "explosionConfiguration": { "damage": 0, "damageRange": 1 } } } ] })";

constexpr const char* WIRE = R"({ "name": "Test Wire Missile", "components": [ { "type": "WireGuidedMissile", "fields": {
    "ballistSimulation": true, "configuration": { "speed": 100, "lifetime": 8, "gravityMultiplier": 1 } } } ] })";

constexpr const char* FLARE = R"({ "name": "Test Flare", "components": [ { "type": "Rigidbody", "fields": { "mass": 1 } },
    { "type": "FlareEffect", "fields": { "launchSpeed": 20, "launchRandomHorizontalSpeed": 5, "activationTime": 0.3 } } ] })";

class GuidedMissileTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    TemplateLoadResult r = TemplateLoader::LoadDocuments(
        {{"launcher.json", LAUNCHER}, {"seeker.json", SEEKER}, {"wire.json", WIRE}, {"flare.json", FLARE}});
    ASSERT_TRUE(r.ok()) << r.message();
    GameObject::Create("Pools")->AddComponent<ProjectilePoolManager>();
  }

  // A launcher drawn by a soldier of team 0 at the origin looking along +z.
  Weapon* Launcher(bool bot = false, const std::string& name = "Test Launcher") {
    user = Scripted(0, Vector3(), bot);
    controller = user->gameObject()->AddComponent<LockController>();
    controller->actor = user;
    user->controller = controller;
    controller->facingDirection = Vector3::forward();
    Weapon* w = Instantiate(TemplateLibrary::Find(name))->GetComponent<Weapon>();
    w->SetUser(user);
    user->activeWeapon = w;
    w->Unholster();
    Step(2);
    tracker = w->targetTracker.get();
    EXPECT_NE(tracker, nullptr);
    return w;
  }

  // An empty enemy vehicle with a 4 m box on the vehicle layer; owned by team 1.
  Vehicle* Target(const Vector3& at, ActorTargetType type = ActorTargetType::Unarmored) {
    Vehicle* v = MakeVehicle(1, at);
    v->targetType = type;
    v->ownerTeam = 1;
    v->gameObject()->SetLayer(Vehicle::LAYER);
    BoxCollider* box = v->gameObject()->AddComponent<BoxCollider>();
    box->SetSize(Vector3(4, 4, 4));
    Step();
    return v;
  }

  // A missile launched from `at` along `direction`, homing on `vehicle` (or flying free).
  TargetSeekingMissile* Seeker(const Vector3& at, const Vector3& direction, Vehicle* vehicle, Actor* shooter = nullptr) {
    auto* m = dynamic_cast<TargetSeekingMissile*>(ProjectilePoolManager::InstantiateProjectile(
        TemplateLibrary::Find("Test Seeker"), at, Quaternion::LookRotation(direction)));
    EXPECT_NE(m, nullptr);
    m->source = shooter;
    m->ClearTrackers();
    m->SetTrackerTarget(vehicle);
    m->StartTravelling();
    return m;
  }

  Actor* user = nullptr;
  LockController* controller = nullptr;
  TargetTracker* tracker = nullptr;
};

TEST_F(GuidedMissileTest, LockTakesTheTimerAndOnlyInsideTheCone) {
  Launcher();
  Vehicle* inside = Target(Vector3(0, 0, 100));
  Step(10);  // 0.2 s: the first scan takes the target
  EXPECT_EQ(tracker->vehicleTarget.get(), inside);
  EXPECT_FALSE(tracker->TargetIsLocked());
  EXPECT_TRUE(inside->IsBeingLocked());
  Step(110);  // 2.2 s held in the cone (the first scan came up to one scan period late)
  EXPECT_TRUE(tracker->TargetIsLocked());

  // 11 degrees off a 20-degree cone: not lockable by the player.
  const float a = 11.0f * Mathf::Deg2Rad;
  inside->transform()->SetPosition(Vector3(std::sin(a), 0, std::cos(a)) * 100.0f);
  Step(15);
  EXPECT_FALSE(tracker->HasVehicleTarget());
}

TEST_F(GuidedMissileTest, ABotOnAHandHeldLauncherLocksAnythingInFront) {
  Launcher(true);
  Vehicle* wide = Target(Vector3(80, 0, 20));  // 76 degrees off the view
  Step(15);
  EXPECT_EQ(tracker->vehicleTarget.get(), wide);
  controller->spotted = false;  // nothing spotted: no lock
  Step(15);
  EXPECT_FALSE(tracker->HasVehicleTarget());
}

TEST_F(GuidedMissileTest, APreferredTargetCountsFiveHundredMetresNearer) {
  Launcher();
  Target(Vector3(0, 0, 450));
  Vehicle* tank = Target(Vector3(0, 5, 900), ActorTargetType::Armored);
  Step(15);
  EXPECT_EQ(tracker->vehicleTarget.get(), tank);
}

TEST_F(GuidedMissileTest, CountermeasuresBreakTheLockAtTheNextScan) {
  Launcher();
  Vehicle* v = Target(Vector3(0, 0, 100));
  v->hasCountermeasures = true;
  Step(120);
  ASSERT_TRUE(tracker->TargetIsLocked());
  v->FireCountermeasures();
  Step(12);
  EXPECT_FALSE(tracker->HasVehicleTarget());
  // Protected for its whole active time (3 s), lockable again after.
  Step(100);
  EXPECT_FALSE(tracker->HasVehicleTarget());
  Step(60);
  EXPECT_TRUE(tracker->HasVehicleTarget());
}

TEST_F(GuidedMissileTest, RequireLockToFireGatesTheWeaponAndTheShotCarriesTheLock) {
  Weapon* w = Launcher();
  tracker->requireLockToFire = true;
  Vehicle* v = Target(Vector3(0, 0, 100));
  Step(15);
  EXPECT_FALSE(w->CanFire());
  Step(100);
  ASSERT_TRUE(w->CanFire());
  Projectile* p = w->SpawnProjectile(Vector3::forward(), Vector3());
  auto* missile = dynamic_cast<TargetSeekingMissile*>(p);
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->currentTarget.get(), v);
  EXPECT_TRUE(v->IsBeingTrackedByMissile());
}

TEST_F(GuidedMissileTest, AnAimTapShorterThanAThirdOfASecondLooksAlongTheWeapon) {
  Launcher();
  controller->aim = true;
  Step(25);
  EXPECT_FALSE(tracker->lookAlongWeapon);  // aiming at two scans in a row
  controller->aim = false;
  Step(12);
  EXPECT_FALSE(tracker->lookAlongWeapon);  // held about 0.5 s: not a tap
  controller->aim = true;
  for (int i = 0; i < 15 && !tracker->wasAiming; ++i) Step();
  ASSERT_TRUE(tracker->wasAiming);
  controller->aim = false;  // released before the next scan, 0.2 s later
  Step(12);
  EXPECT_TRUE(tracker->lookAlongWeapon);
}

TEST_F(GuidedMissileTest, PointTargetingFindsWhereTheUserLooksAndTheMissileFliesThere) {
  Weapon* w = Launcher();
  tracker->lockType = TargetTracker::LockType::Point;
  tracker->usePointTarget = true;
  tracker->useVehicleLock = false;
  tracker->requireLockToFire = true;
  StaticBoxCollider(Vector3(0, 0, 80), Vector3(40, 40, 1), 0, "wall");
  Step(15);
  EXPECT_TRUE(tracker->PointTargetIsAvailable());
  EXPECT_NEAR(tracker->pointTargetLos.z, 79.5f, 0.01f);
  EXPECT_TRUE(w->CanFire());
  // Looking 30 degrees aside: the point is out of the 20-degree range, so no shot.
  controller->facingDirection = Vector3(0.5f, 0, 0.866f);
  Step(15);
  EXPECT_FALSE(tracker->pointTargetInRange);
  EXPECT_FALSE(w->CanFire());

  controller->facingDirection = Vector3::forward();
  Step(15);
  auto* m = dynamic_cast<TargetSeekingMissile*>(w->SpawnProjectile(Vector3::forward(), Vector3(0, 1, 0)));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->pointTargetProvider.get(), tracker);
  EXPECT_FALSE(m->isTrackingTarget);
  Vector3 point;
  ASSERT_TRUE(m->TargetPoint(point));
  EXPECT_NEAR(point.z, 79.5f, 0.01f);
  EXPECT_FLOAT_EQ(m->targetAltitude, 1.0f + 200.0f);  // its own height + 200 without a vehicle
}

TEST_F(GuidedMissileTest, MissileCoastsThenClimbsThenDivesAndHitsHarderInASteepDive) {
  Vehicle* v = Target(Vector3(0, 0, 300));
  TargetSeekingMissile* m = Seeker(Vector3(0, 2, 0), Vector3::forward(), v);
  EXPECT_FLOAT_EQ(m->velocity.magnitude(), 10.0f);
  EXPECT_FLOAT_EQ(m->targetAltitude, v->TargetLockPoint().y + 200.0f);
  Step(20);  // 0.4 s: still coasting
  EXPECT_FALSE(m->thrustEnabled);
  Step(10);
  EXPECT_TRUE(m->thrustEnabled);
  Step(50);
  EXPECT_FALSE(m->diving);
  EXPECT_GT(m->velocity.y, 0.0f);  // climbing
  bool sawDivingDamage = false;
  for (int i = 0; i < 800 && m->InFlight(); ++i) {
    const bool wasDiving = m->diving;
    Step();
    if (!wasDiving && !m->diving) {
      EXPECT_FLOAT_EQ(m->configuration.damage, m->damage);
    }
    if (m->configuration.damage == m->divingDamage) sawDivingDamage = true;
  }
  EXPECT_TRUE(sawDivingDamage);
  EXPECT_FALSE(m->InFlight());
  EXPECT_LT(v->health, v->maxHealth);
  EXPECT_FALSE(v->IsBeingTrackedByMissile());
}

TEST_F(GuidedMissileTest, PassingTheTargetInTheDiveMissesOnlyAfterTheCannotMissTime) {
  Vehicle* v = Target(Vector3(0, 0, 30));
  TargetSeekingMissile* m = Seeker(Vector3(0, 2, 0), Vector3::forward(), v);
  v->gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);  // nothing to hit: it passes
  m->ForceDirectMode();
  m->cannotMissDiveAction.Start();
  Step(30);
  m->transform()->SetPosition(Vector3(0, 2, 60));  // beyond the target, flying away from it
  m->velocity = Vector3(0, 0, 120);
  Step(5);
  EXPECT_FALSE(m->missing);  // within the first second of the dive
  Step(30);
  EXPECT_TRUE(m->missing);
  EXPECT_FALSE(m->isTrackingTarget);
  const float vy = m->velocity.y;
  Step(10);
  EXPECT_LT(m->velocity.y, vy);  // it falls
}

TEST_F(GuidedMissileTest, AnAiLaunchAtAFarTargetPassesThroughWhatItMeetsInTheFirstFifteenMetres) {
  Actor* bot = Scripted(0, Vector3(), true);
  Vehicle* v = Target(Vector3(0, 0, 200));
  BoxCollider* wall = StaticBoxCollider(Vector3(0, 2, 8), Vector3(20, 20, 1), 0, "wall");
  TargetSeekingMissile* m = Seeker(Vector3(0, 2, 0), Vector3::forward(), v, bot);
  EXPECT_TRUE(m->phaseThroughCollisionsAtStart);
  m->ForceDirectMode();
  m->thrustStartAction.Stop();
  Step(20);
  EXPECT_TRUE(m->InFlight());
  EXPECT_GT(m->transform()->position().z, 9.0f);
  (void)wall;

  // The player's own launch stops on the wall.
  TargetSeekingMissile* own = Seeker(Vector3(0, 2, 0), Vector3::forward(), v, nullptr);
  EXPECT_FALSE(own->phaseThroughCollisionsAtStart);
  own->ForceDirectMode();
  own->thrustStartAction.Stop();
  Step(20);
  EXPECT_FALSE(own->InFlight());
}

TEST_F(GuidedMissileTest, WireGuidedMissileFollowsTheMuzzleUntilFourHundredMetres) {
  Weapon* w = Launcher();
  w->configuration.projectilePrefab = TemplateLibrary::Find("Test Wire Missile");
  w->OnProjectilePrefabChanged();
  EXPECT_TRUE(w->isWireGuided);
  Transform* muzzle = w->CurrentMuzzle();
  auto* m = dynamic_cast<WireGuidedMissile*>(w->SpawnProjectile(Vector3::forward(), muzzle->position()));
  ASSERT_NE(m, nullptr);
  Step(10);
  // The launcher turns right: the missile follows its line without gravity.
  w->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  Step(100);
  EXPECT_LT(m->travelDistance, 400.0f);
  const Vector3 dir = m->velocity.normalized();
  EXPECT_NEAR(Vector3::Dot(dir, muzzle->forward()), 1.0f, 1e-3f);
  EXPECT_NEAR(m->velocity.y, 0.0f, 1e-3f);
  // Past its control distance it flies on ballistically along its last direction.
  Step(120);
  EXPECT_GT(m->travelDistance, 400.0f);
  w->transform()->SetRotation(Quaternion::Euler(0, -60, 0));
  const Vector3 before = m->velocity;
  Step(10);
  EXPECT_LT(m->velocity.y, before.y);
  EXPECT_GT(Vector3::Dot(m->velocity.normalized(), before.normalized()), 0.99f);
}

TEST_F(GuidedMissileTest, FlareIgnitesThenSinksWithDrag) {
  GameObject* go = Instantiate(TemplateLibrary::Find("Test Flare"), Vector3(0, 100, 0), Quaternion::identity());
  auto* flare = go->GetComponent<FlareEffect>();
  Rigidbody* body = go->GetComponent<Rigidbody>();
  Step(1);
  const Vector3 v0 = body->velocity();
  EXPECT_NEAR(std::sqrt(v0.x * v0.x + v0.z * v0.z), 5.0f, 0.05f);
  EXPECT_NEAR(v0.y, 20.0f, 0.5f);
  Step(10);
  EXPECT_FALSE(flare->activated);
  Step(10);
  EXPECT_TRUE(flare->activated);
  EXPECT_FLOAT_EQ(body->drag(), FlareEffect::BURNING_DRAG);
  for (int i = 0; i < 300 && body->velocity().y >= 0.0f; ++i) Step();
  Step();
  EXPECT_FLOAT_EQ(body->drag(), FlareEffect::FALLING_DRAG);
  // Sinking under 8 % of gravity with drag 2: slow.
  Step(100);
  EXPECT_GT(body->velocity().y, -1.0f);
}

TEST_F(GuidedMissileTest, FlareLightFadesInHoldsAndFadesOut) {
  GameObject* go = GameObject::Create("Flare light");
  go->SetActive(false);
  Light* light = go->AddComponent<Light>();
  light->intensity = 2.0f;
  FlareFlicker* flicker = go->AddComponent<FlareFlicker>();
  go->SetActive(true);
  EXPECT_FLOAT_EQ(flicker->maxIntensity, 2.0f);
  Step(1);
  EXPECT_LT(light->intensity, 0.05f);  // fade-in starts at 0
  light->intensity = 2.0f;
  flicker->startTime = Time::time() - 20.0f;  // burning steadily
  Step(1);
  EXPECT_FLOAT_EQ(light->intensity, 2.0f);  // no flicker with amount and speed 0
  flicker->startTime = Time::time() - 50.0f;  // half-way through the fade-out
  Step(1);
  EXPECT_NEAR(light->intensity, 1.0f, 0.02f);
  flicker->startTime = Time::time() - 60.0f;
  Step(1);
  EXPECT_FLOAT_EQ(light->intensity, 0.0f);
}

// The built-in attack helicopter 120 m up, flying sideways at 10 m/s, with countermeasures that
// throw the built-in flare; a bot fires the built-in lock-on launcher's missile at it.
class MissileVersusHelicopterTest : public GuidedMissileTest {
 protected:
  Vehicle* Helicopter() {
    // The built-in attack helicopter, its body moved by the test instead of its flight model.
    GameObject* go = Instantiate(TemplateLibrary::Find("Attack Helicopter"), Vector3(0, 120, 350), Quaternion::identity());
    Vehicle* heli = go->GetComponent<Vehicle>();
    EXPECT_NE(heli, nullptr);
    go->GetComponent<Rigidbody>()->SetIsKinematic(true);
    EXPECT_TRUE(heli->hasCountermeasures);
    EXPECT_NE(heli->countermeasureSpawnPrefab.get(), nullptr);
    // A pilot of the other team: the built-in tracker locks only manned enemy vehicles.
    Actor* pilot = Scripted(1, heli->transform()->position(), true);
    EXPECT_TRUE(pilot->EnterVehicle(heli));
    EXPECT_EQ(heli->ownerTeam, 1);
    return heli;
  }
  // Steps one frame, moving the helicopter at 10 m/s along x.
  void Fly(Vehicle* heli) {
    Rigidbody* body = heli->gameObject()->GetComponent<Rigidbody>();
    body->MovePosition(heli->transform()->position() + Vector3(10, 0, 0) * 0.02f);
    Step();
  }
  TargetSeekingMissile* Fire(Weapon* w, Vehicle* heli) {
    controller->facingDirection = (heli->transform()->position() - tracker->transform()->position()).normalized();
    for (int i = 0; i < 300 && !tracker->TargetIsLocked(); ++i) Fly(heli);  // drawn, then locked
    EXPECT_TRUE(tracker->TargetIsLocked());
    auto* m = dynamic_cast<TargetSeekingMissile*>(w->SpawnProjectile(controller->facingDirection, Vector3(0, 1, 0)));
    EXPECT_TRUE(m && m->currentTarget.get() == heli);
    return m;
  }
};

TEST_F(MissileVersusHelicopterTest, ALockedMissileHitsAFlyingHelicopter) {
  Weapon* w = Launcher(true, "Guided Missile Launcher");
  Vehicle* heli = Helicopter();
  TargetSeekingMissile* m = Fire(w, heli);
  ASSERT_NE(m, nullptr);
  for (int i = 0; i < 1000 && m->InFlight(); ++i) Fly(heli);
  EXPECT_FALSE(m->missing);
  EXPECT_LE(heli->health, heli->maxHealth - 800.0f);
}

TEST_F(MissileVersusHelicopterTest, FlaresReleasedWhileTheMissileClimbsMakeItMiss) {
  Weapon* w = Launcher(true, "Guided Missile Launcher");
  Vehicle* heli = Helicopter();
  TargetSeekingMissile* m = Fire(w, heli);
  ASSERT_NE(m, nullptr);
  for (int i = 0; i < 1000 && m->InFlight(); ++i) {
    if (i == 60) heli->FireCountermeasures();
    Fly(heli);
  }
  EXPECT_TRUE(m->missing);
  EXPECT_FLOAT_EQ(heli->health, heli->maxHealth);
  std::vector<FlareEffect*> flares = FindObjectsOfType<FlareEffect>();
  ASSERT_FALSE(flares.empty());
  EXPECT_TRUE(flares[0]->activated);
}

}  // namespace
}  // namespace fp::test
