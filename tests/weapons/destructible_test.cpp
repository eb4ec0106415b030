// Destructibles: the armour classes of shots and blasts, instant shattering, splash damage
// through walls, the debris thrown when they break, vehicle parts, and the damage zone's delay.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"
#include "projectile_fixture.h"
#include "support/registry_fixture.h"
#include "vehicles/vehicle.h"
#include "weapons/damage_zone.h"
#include "weapons/destructible.h"
#include "weapons/vehicle_destructible_hitbox.h"

namespace fp::test {
namespace {

using Rating = ArmorRating;

// Every crate in these tests starts with 300 health and each bullet takes 40 times the multiplier
// of its class, so expected values follow by subtraction.
class Destructibles : public ProjectileTest {
 protected:
  // A 2 m crate on the shots' line at z = 10.
  Destructible* Crate(float x = 0.0f) {
    // The centre sits at height 1, so the box spans z 9 to 11 and a shot fired level at height 1
    // meets the middle of its front face.
    BoxCollider* box = StaticBoxCollider(Vector3(x, 1, 10), Vector3(2, 2, 2), 0, "crate");
    return box->gameObject()->AddComponent<Destructible>();
  }
  // A bullet of the given class (40 damage) fired at the crate from x along +z.
  void Shoot(Rating rating, float x = 0.0f, int shots = 1) {
    for (int i = 0; i < shots; ++i) {
      Projectile* p = ProjectilePoolManager::InstantiateProjectile(TemplateLibrary::Find("Test Bullet"),
                                                                   Vector3(x, 1, 0), Quaternion::identity());
      // The class goes on the instance before it starts travelling, so each shot carries the
      // rating asked for and the template is left alone.
      p->armorDamage = rating;
      p->StartTravelling();
      // One step per shot has to be enough for the hit to land, because callers read the crate's
      // health straight after Shoot returns.
      Step();
    }
  }
};

TEST_F(Destructibles, ShotsWearItDownFromItsArmourClassOnAndBreakItAtZero) {
  Destructible* crate = Crate();
  Step();
  Shoot(Rating::SmallArms, 0.0f, 3);
  EXPECT_FLOAT_EQ(crate->health, 300);  // rifle fire does nothing by default
  // Seven hits of 40 take 280, leaving 20 of the 300.
  Shoot(Rating::HeavyArms, 0.0f, 7);
  EXPECT_FLOAT_EQ(crate->health, 20);
  EXPECT_FALSE(crate->isDead);
  // 20 - 20 gives exactly 0, which pins the limit as inclusive: reaching zero already breaks the
  // crate.
  crate->Damage(nullptr, 20);  // exactly to 0
  EXPECT_TRUE(crate->isDead);
  // Later damage still counts but breaks nothing again.
  crate->Damage(nullptr, 5);
  EXPECT_FLOAT_EQ(crate->health, -5);

  // Placed 30 m aside so the first crate, 1 m to either side of x = 0, is out of this shot's way.
  // One hit takes 40 * 0.5 = 20.
  Destructible* soft = Crate(30);
  soft->armorDamagedBy = Rating::SmallArms;
  soft->smallArmsMultiplier = 0.5f;
  Shoot(Rating::SmallArms, 30);
  EXPECT_FLOAT_EQ(soft->health, 280);
}

TEST_F(Destructibles, AHighEnoughClassShattersAtOnceWhileLowerOnesWearItDown) {
  Destructible* crate = Crate();
  crate->canInstantShatter = true;
  crate->armorInstantShatteredBy = Rating::AntiTank;
  // Stands 10 m behind the crate on the same line, so it would record a bullet that got through
  // the crate.
  RecordingHurtable* behind = Target(Vector3(0, 1, 20), 1);
  Step();
  // HeavyArms ranks below the AntiTank threshold, so this is an ordinary hit: 300 - 40 = 260.
  Shoot(Rating::HeavyArms);
  EXPECT_FLOAT_EQ(crate->health, 260);
  EXPECT_FALSE(crate->isDead);
  EXPECT_TRUE(behind->hits.empty());
  // Shattering skips the health sum, so isDead can be true with 260 health left. Code that needs
  // to know whether a crate is broken must read the flag, not the health.
  Shoot(Rating::AntiTank);
  EXPECT_TRUE(crate->isDead);
  EXPECT_FLOAT_EQ(crate->health, 260);  // shattered, not damaged
}

TEST_F(Destructibles, SplashReachesThroughWallsScaledByTheBlastsClassOnlyWhenTaken) {
  Destructible* taker = Crate();
  taker->takeSplashDamage = true;
  taker->heavyArmsMultiplier = 0.5f;
  // About 8.5 m from the blast and well inside its 20 m range, so this crate's unchanged health
  // comes from takeSplashDamage being off, not from distance.
  Destructible* ignorer = Crate(6);
  Wall(7.0f);  // between the blast and both crates
  Step();
  ActorManager::ExplosionConfiguration blast;
  blast.damage = 100;
  blast.damageRange = 20;
  // A flat curve at 1 removes distance from the sum, so what the taker loses is damage times class
  // multiplier: 100 * 0.5 = 50.
  blast.damageFalloff = AnimationCurve::Constant(0, 1, 1);
  ActorManager::Explode(nullptr, Vector3(0, 1, 4), blast, Rating::SmallArms, false);
  EXPECT_FLOAT_EQ(taker->health, 300);  // below its class
  ActorManager::Explode(nullptr, Vector3(0, 1, 4), blast, Rating::HeavyArms, false);
  EXPECT_FLOAT_EQ(taker->health, 250);
  EXPECT_FLOAT_EQ(ignorer->health, 300);
  blast.damage = 1000;
  ActorManager::Explode(nullptr, Vector3(0, 1, 4), blast, Rating::AntiTank, false);
  EXPECT_TRUE(taker->isDead);
  // Broken, it listens no more.
  const float left = taker->health;
  // Unlike a direct Damage call, which still lowers the health of a broken crate, a blast must no
  // longer reach it at all. The value is compared with itself because the exact remainder is not
  // the point.
  ActorManager::Explode(nullptr, Vector3(0, 1, 4), blast, Rating::AntiTank, false);
  EXPECT_FLOAT_EQ(taker->health, left);
}

TEST_F(Destructibles, BreakingSwapsTheModelsAndThrowsOnlyLooseDynamicDebris) {
  Destructible* crate = Crate();
  // Each child starts inactive and is listed in activateOnDeath, so breaking has to switch it on;
  // the body argument then decides whether it may be thrown.
  auto child = [&](const char* name, int body) {  // 0 none, 1 dynamic, 2 kinematic
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(crate->transform(), false);
    go->transform()->SetLocalPosition(Vector3(0, 2, 0));
    if (body) {
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetUseGravity(false);
      rb->SetIsKinematic(body == 2);
    }
    go->SetActive(false);
    crate->activateOnDeath.emplace_back(go);
    return go;
  };
  GameObject* intact = GameObject::Create("intact");
  intact->transform()->SetParent(crate->transform(), false);
  crate->disableOnDeath.emplace_back(intact);
  GameObject* plain = child("plain", 0);
  GameObject* loose = child("loose", 1);
  GameObject* fixed = child("fixed", 2);
  // Taken while still parented, to show that detaching keeps the world position rather than
  // reusing the local offset.
  const Vector3 where = loose->transform()->position();
  Step();
  // Called directly, without canInstantShatter or a shot. No step follows, so everything checked
  // below must have happened inside this call.
  crate->Shatter();
  EXPECT_FALSE(intact->activeSelf());
  for (GameObject* go : {plain, loose, fixed}) EXPECT_TRUE(go->activeSelf()) << go->name();
  EXPECT_EQ(plain->transform()->parent(), crate->transform());
  EXPECT_EQ(fixed->transform()->parent(), crate->transform());
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  EXPECT_EQ(loose->transform()->position(), where);
  // The spin is checked as a range: at most 3, with a little room for rounding, and above zero to
  // prove that some was given.
  const Vector3 spin = loose->GetComponent<Rigidbody>()->angularVelocity();
  EXPECT_LE(spin.magnitude(), 3.0f + 1e-4f);
  EXPECT_GT(spin.magnitude(), 0.0f);
}

TEST_F(Destructibles, AVehiclePartPassesDamageToItsVehicleAndBreaksOnlyWhenAllowed) {
  GameObject* carGo = GameObject::Create("car");
  auto* car = carGo->AddComponent<Vehicle>();
  car->armorDamagedBy = Rating::SmallArms;
  BoxCollider* box = StaticBoxCollider(Vector3(0, 1, 10), Vector3(2, 2, 2), Vehicle::LAYER, "door");
  // The box joins the car's hierarchy before the hitbox is added, because the hitbox must already
  // know its vehicle on the next check, with no step between.
  box->transform()->SetParent(carGo->transform(), true);
  auto* door = box->gameObject()->AddComponent<VehicleDestructibleHitbox>();
  door->armorDamagedBy = Rating::HeavyArms;
  EXPECT_EQ(door->vehicle.get(), car);
  Step();
  // Hit as a destructible, not as the vehicle: the vehicle's own small-arms factor plays no part.
  Shoot(Rating::HeavyArms);
  EXPECT_FLOAT_EQ(car->health, 960);
  EXPECT_FALSE(door->isDead);
  // The full 500 goes on to the car, 960 - 500 = 460, while the part itself cannot break as long
  // as canBeDestroyed is off.
  door->Damage(nullptr, 500);
  EXPECT_FALSE(door->isDead);
  door->canBeDestroyed = true;
  // With passing on switched off, the next 300 stays with the door; otherwise the car would end at
  // 160 instead of 460.
  door->propagateDamage = false;
  door->Damage(nullptr, 300);
  EXPECT_TRUE(door->isDead);
  EXPECT_FLOAT_EQ(car->health, 460);
}

class DamageZones : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    registry = MakeRegistry();
  }
  ActorManager* registry = nullptr;
};

TEST_F(DamageZones, AZoneHurtsFromATenthOfASecondAfterItIsEnabledAndLeavesAtOnceWhenDisabled) {
  using Victim = RecordingDamage<Actor>;
  GameObject* zoneGo = GameObject::Create("Zone");
  zoneGo->transform()->SetLocalScale(Vector3(4, 4, 4));
  zoneGo->AddComponent<DamageZone>();  // 1000 per second
  Victim* victim = LightSoldier<Victim>(0, Vector3(0, -1, 0));
  // Sums all recorded hits, so the checks depend on total damage and not on how many portions the
  // zone deals it in.
  auto health = [&] {
    float sum = 0;
    for (const Hit& h : victim->hits) sum += h.health;
    return sum;
  };
  Step(4, 0.02f);  // 0.08 s: not yet
  EXPECT_TRUE(registry->damageZones.empty());
  EXPECT_EQ(health(), 0.0f);
  // Now 0.12 s in, past the delay of 0.1 s, so the zone must be registered exactly once.
  Step(2, 0.02f);
  ASSERT_EQ(registry->damageZones.size(), 1u);
  // Drops what the zone dealt in the steps just after it joined, so the next sum covers a known
  // time: 5 * 0.05 s at 1000 per second is 250.
  victim->hits.clear();
  Step(5, 0.05f);  // a quarter of a second
  EXPECT_NEAR(health(), 250.0f, 1e-3f);

  zoneGo->SetActive(false);
  // Checked without a step in between: leaving the registry must happen during SetActive itself,
  // not on the next update.
  EXPECT_TRUE(registry->damageZones.empty());
  zoneGo->SetActive(true);
  victim->hits.clear();
  // Enabling again starts the delay afresh, so 0.08 s must still pass without harm.
  Step(4, 0.02f);
  EXPECT_EQ(health(), 0.0f);
  // Switched off again before it registered: it never joins.
  zoneGo->SetActive(false);
  zoneGo->SetActive(true);
  zoneGo->SetActive(false);
  // 0.2 s is twice the delay, so a registration left pending by either short activation would have
  // shown up by now.
  Step(10, 0.02f);
  EXPECT_TRUE(registry->damageZones.empty());
}

}  // namespace
}  // namespace fp::test
