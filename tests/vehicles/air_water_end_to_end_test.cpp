// The built-in aircraft and boats on a test map by the sea: a helicopter lifts off its pad and
// hovers, a plane takes off from a runway, and a boat planes at speed and sinks when destroyed.
#include <gtest/gtest.h>

#include "air_water_fixture.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "weapons/projectile.h"
#include "vehicles/boat.h"
#include "vehicles/helicopter.h"
#include "vehicles/mounted_weapon.h"
#include "vehicles/plane.h"
#include "vehicles/rotor.h"
#include "vehicles/water_planing.h"

namespace fp::test {
namespace {

using AirWaterEndToEnd = AirWaterTest;

TEST_F(AirWaterEndToEnd, AHelicopterLiftsOffItsPadByTheSeaAndHovers) {
  Sea(0.0f);
  FlatGround(1.0f, 30.0f);  // a landing pad on the shore
  // The pad's top is at 1, so the helicopter starts 0.2 above it. The 50 steps, one second, let it
  // settle before its resting height is taken.
  Helicopter* h = Spawn<Helicopter>("Transport Helicopter", Vector3(0, 1.2f, 0));
  ASSERT_NE(h, nullptr);
  Step(50);
  EXPECT_FALSE(h->isAirborne);
  const float padY = h->transform()->position().y;
  Pilot* pilot = Board(h);
  Step(150);  // the engine spools up
  EXPECT_GT(h->engine.power, 0.95f);
  Rotor* rotor = h->GetComponentInChildren<Rotor>();
  ASSERT_NE(rotor, nullptr);
  const Quaternion before = rotor->transform()->localRotation();
  Step(1);
  // The angle between two rotations is at most 180 degrees, so the turn is measured over a single
  // step; over many steps whole turns would be lost.
  EXPECT_GT(Quaternion::Angle(before, rotor->transform()->localRotation()), 5.0f);  // spinning

  // Climb out over the sea, then hold 25 m with the collective.
  pilot->stick = Vector4(0, 1, 0, 0);
  Step(100);
  EXPECT_TRUE(h->isAirborne);
  EXPECT_GT(h->transform()->position().y, padY + 3.0f);
  const float target = 25.0f;
  for (int i = 0; i < 1000; ++i) {
    const float vy = Body(h)->velocity().y;
    // The stick follows the height error and is damped by the climb speed. At 15 m and no climb it
    // is 0.1 + 1.0 = 1.1, cut to 1; at 25 m and still climbing at 1 m/s it is 0.1 - 0.5 = -0.4.
    // Without the speed term the helicopter would tend to swing around the target.
    pilot->stick.y = Mathf::Clamp(0.1f + (target - h->altitude) * 0.1f - vy * 0.5f, -1.0f, 1.0f);
    Step(1);
  }
  // The control has no term that adds up past errors, so it may settle a little off 25 m. If
  // hovering took a stick of 0, it would rest at 26 m, within the tolerance.
  EXPECT_NEAR(h->altitude, target, 1.5f);
  EXPECT_LT(std::fabs(Body(h)->velocity().y), 0.3f);
  EXPECT_GT(Vector3::Dot(h->transform()->up(), Vector3::up()), 0.99f);  // level
  EXPECT_FALSE(h->ShouldBeAvoided());
}

TEST_F(AirWaterEndToEnd, BothPlanesTakeOffFromARunwayAsLongAsTheCoastalAirstripAndRaiseTheirGear) {
  Sea(-2.0f);
  FlatGround(0.0f, 800.0f);  // the runway
  for (const char* name : {"Attack Plane", "Bomber Plane"}) {
    SCOPED_TRACE(name);
    // The two planes use lanes 80 m apart, since the first is not removed before the second
    // starts.
    const float x = name[0] == 'A' ? -40.0f : 40.0f;
    Plane* p = Spawn<Plane>(name, Vector3(x, 0.3f, -350));
    ASSERT_NE(p, nullptr);
    Step(50);
    EXPECT_FALSE(p->isAirborne);
    EXPECT_FALSE(p->gearsRetracted);
    Pilot* pilot = Board(p);
    pilot->stick.y = 1.0f;  // full throttle
    float liftOff = -1.0f;
    for (int i = 0; i < 1000 && liftOff < 0.0f; ++i) {
      Step(1);
      // The plane starts at z = -350, so adding 350 gives the length of its run. The loop ends at
      // the first airborne step or after 1000 steps, when the -1 remains.
      if (p->isAirborne) liftOff = p->transform()->position().z + 350.0f;
    }
    ASSERT_GT(liftOff, 0.0f) << "never left the runway";
    // The ground reaches to z = 400, far beyond this point, so the limit and not the end of the
    // ground is what demands a short run.
    EXPECT_LT(liftOff, 175.0f);
    EXPECT_NEAR(p->transform()->position().x, x, 1.0f);  // straight down the runway
    Step(250);
    EXPECT_GT(p->altitude, 25.0f);
    EXPECT_GT(p->LocalVelocity().z, 40.0f);
    EXPECT_TRUE(p->gearsRetracted);
    EXPECT_FALSE(p->transform()->Find("Gear Nose")->gameObject()->activeSelf());
    EXPECT_FALSE(p->dead);
  }
}

TEST_F(AirWaterEndToEnd, ABoatPlanesAboveItsThresholdSpeedAndSinksWhenDestroyed) {
  Sea(0.0f);
  // A fixed seed gives the engine's random generator the same start on each run.
  Random::InitState(3);
  Boat* b = Spawn<Boat>("Rhib", Vector3(0, 0.3f, 0));
  ASSERT_NE(b, nullptr);
  Step(400);
  EXPECT_TRUE(b->inWater);
  const float floatY = b->transform()->position().y;
  EXPECT_NEAR(floatY, 0.0f, 0.6f);  // afloat at the surface
  EXPECT_TRUE(b->IsInWater());

  WaterPlaning* planing = b->GetComponentInChildren<WaterPlaning>();
  ASSERT_NE(planing, nullptr);
  Pilot* pilot = Board(b);
  pilot->wheel = Vector2(0, 1);
  float maxLift = 0.0f, topSpeed = 0.0f;
  for (int i = 0; i < 600; ++i) {
    Step(1);
    // The highest values of the whole run are kept, since lift and speed may be lower again at the
    // last step.
    maxLift = Mathf::Max(maxLift, planing->lift);
    topSpeed = Mathf::Max(topSpeed, b->LocalVelocity().z);
  }
  EXPECT_GT(topSpeed, planing->speedThreshold + 2.0f);
  EXPECT_GT(maxLift, 0.5f);
  // The same call was true for the boat at rest, so it does not simply mean that the boat is on
  // water.
  EXPECT_FALSE(b->IsInWater());  // under way

  b->Damage(nullptr, b->maxHealth * 2.0f);
  // Even twice the full health does not set the dead flag at once, so the test waits for it, up to
  // 20 seconds of steps.
  for (int i = 0; i < 1000 && !b->dead; ++i) Step(1);  // it burns out first
  ASSERT_TRUE(b->dead);
  EXPECT_TRUE(b->sinking);
  // The timer's lifetime is in seconds and 50 steps make one; the extra 250 steps give five more
  // seconds. A lifetime of 10 would make 750 steps.
  Step(static_cast<int>(b->sinkTimer.lifetime * 50.0f) + 250);
  EXPECT_LT(b->transform()->position().y, floatY - 1.0f);
  EXPECT_FLOAT_EQ(b->buoyancy, b->sinkingFloatAcceleration);
}

TEST_F(AirWaterEndToEnd, EveryArmedSeatOfTheBuiltInAircraftAndBoatsDrawsItsGunAndFiresAlongItsMuzzle) {
  struct Case {
    const char* vehicle;
    int seat;
    const char* weapon;
  } cases[] = {{"Attack Helicopter", 0, "Rocket Pod L"}, {"Attack Helicopter", 1, "Chin Gun"},
               {"Transport Helicopter", 2, "Door Gun L"}, {"Transport Helicopter", 3, "Door Gun R"},
               {"Attack Plane", 0, "Cannon"}, {"Bomber Plane", 1, "Bomb Bay"},
               {"Rhib", 1, "Bow Gun"}, {"Attack Boat", 1, "Deck Gun"}};
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vehicle) + " " + c.weapon);
    // Each vehicle is placed 30 m further along x than the last, since the earlier ones stay in
    // the scene.
    Vehicle* v = Spawn<Vehicle>(c.vehicle, Vector3(x += 30.0f, 50, 0));
    ASSERT_NE(v, nullptr);
    // A kinematic body is not moved by gravity, so the vehicle hangs still in the air while the
    // gun is drawn and fired.
    Body(v)->SetIsKinematic(true);
    ASSERT_GT(static_cast<int>(v->seats.size()), c.seat);
    Seat* seat = v->seats[static_cast<size_t>(c.seat)].get();
    Actor* gunner = LightSoldier(0, v->transform()->position() + Vector3(3, 0, 0));
    ASSERT_TRUE(gunner->EnterSeat(seat, false));
    auto* weapon = dynamic_cast<MountedWeapon*>(seat->activeWeapon.get());
    ASSERT_NE(weapon, nullptr);
    bool underNamedPart = false;
    // The weapon may sit on a child of the named part, so the name is looked for on the weapon's
    // object and on all its parents up to the root.
    for (Transform* t = weapon->transform(); t; t = t->parent()) underNamedPart |= t->gameObject()->name() == c.weapon;
    EXPECT_TRUE(underNamedPart);
    // The gun is not ready at once after entering; these steps give it time to be drawn before it
    // fires.
    Step(30);
    ASSERT_TRUE(weapon->unholstered);
    std::vector<Vector3> shots;
    weapon->onSpawnProjectiles.AddListener([&](const std::vector<Projectile*>& ps) {
      for (Projectile* p : ps) shots.push_back(p->transform()->forward());
    });
    weapon->Fire(Vector3::forward(), false);
    ASSERT_EQ(shots.size(), 1u);
    // A dot product above 0.99 allows about 8 degrees between the shot and the muzzle. The
    // muzzle's direction counts here, not the one passed to Fire.
    EXPECT_GT(Vector3::Dot(shots[0], weapon->configuration.muzzles[0]->forward()), 0.99f);
  }
}

}  // namespace
}  // namespace fp::test
