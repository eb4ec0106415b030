// The arcade car on its ray-cast wheels (the built-in jeep and APC on flat ground): suspension and
// load, the wheel stride, the braking sign rule, the reverse shift and its pause, the turn, the
// stop assist, the spawn lock, air and water handling and the AI's turn test.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"
#include "turret_fixture.h"
#include "vehicles/arcade_car.h"
#include "vehicles/car_wheel.h"
#include "world/floating_rigidbody.h"

namespace fp::test {

// Drives template cars through fixed physics steps and compares their wheel, brake, gear and lock
// state with hand-worked cases. Tests that need a car at rest start from Settled. Some then write
// state such as localVelocity or tankTurning straight into the car and call one method, so that no
// step can overwrite it; others hold an input and step until the car reacts. Gunner seats the
// driver and hands back the controller whose carInput holds steering in x and throttle in y. A
// driver's entry starts a gear-change pause, so a test that measures drive has to outlast it.
class ArcadeCars : public TurretTest {
 protected:
  // A missing template is recorded as a test failure and gives null, which names the template in
  // the output. The car is placed without rotation, so its local forward is world z.
  ArcadeCar* Spawn(const std::string& name, const Vector3& at = Vector3()) {
    GameObject* prefab = TemplateLibrary::Find(name);
    if (!prefab) {
      ADD_FAILURE() << "no template " << name;
      return nullptr;
    }
    return Instantiate(prefab, at, Quaternion::identity())->GetComponent<ArcadeCar>();
  }
  // One physics step.
  void Physics(int n = 1) { Step(n, Time::fixedDeltaTime()); }
  // The ground has to exist before the car so that the wheels find it. 150 steps are 3 s, which
  // also outlasts the two-second spawn lock.
  ArcadeCar* Settled() {
    FlatGround();
    ArcadeCar* car = Spawn("Jeep");
    Step(150);
    return car;
  }
};

namespace {

TEST_F(ArcadeCars, FourWheelsCarryTheCarAtTheLoadThatBalancesGravity) {
  ArcadeCar* car = Settled();
  ASSERT_EQ(car->wheels.size(), 4u);
  float load = 0.0f;
  for (const Ref<CarWheel>& w : car->wheels) {
    EXPECT_TRUE(w->isTouchingGround);
    load += w->suspensionLoad;
  }
  // 4 × load × 10 m/s² = 9.81 m/s²; the load is 1 − distance / (suspension + radius).
  EXPECT_NEAR(load / 4.0f, 9.81f / 40.0f, 0.02f);
  const CarWheel* w = car->wheels[0].get();
  // The drawn wheel hangs below its rest position by the ground distance less the radius. The
  // distance comes from turning the load formula round: (1 - load) x (suspension + radius).
  EXPECT_NEAR(w->transform()->localPosition().y,
              w->restPosition.y - ((1.0f - w->suspensionLoad) * (w->suspensionHeight + w->wheelRadius) - w->wheelRadius),
              1e-3f);
  EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.05f);
  EXPECT_LT(car->rigidbody->velocity().magnitude(), 0.05f);
}

// The body is woken first, since a car at rest may be asleep and skip its work.
TEST_F(ArcadeCars, WithoutThePlayerHalfTheWheelsCastEachStep) {
  ArcadeCar* car = Settled();
  car->rigidbody->WakeUp();
  auto castThisStep = [&](bool playerInside) {
    car->playerIsInside = playerInside;
    // The contact flags are cleared by hand, so a flag that is set after the step belongs to a
    // wheel that cast in that step.
    for (const Ref<CarWheel>& w : car->wheels) w->isTouchingGround = false;
    Physics();
    int n = 0;
    for (const Ref<CarWheel>& w : car->wheels) n += w->isTouchingGround ? 1 : 0;
    return n;
  };
  EXPECT_EQ(castThisStep(false), 2);
  EXPECT_EQ(castThisStep(false), 2);
  EXPECT_EQ(castThisStep(true), 4);
}

// Zero throttle counts as forward, so letting go brakes a car rolling back but not one rolling
// ahead. Near a standstill, at 0.2 m/s, no throttle brakes in either case, and steering prevents
// that just for a car that turns on the spot. A forced stop brakes even at full throttle.
TEST_F(ArcadeCars, BrakingFollowsTheSignOfThrottleAgainstTheRoll) {
  ArcadeCar* car = Settled();
  InputController* c = nullptr;
  Gunner(car, &c);
  struct Case {
    float vz, x, y;
    bool tankTurning, forceStop, braking;
  } cases[] = {
      {5, 0, 0, false, false, false},     // rolling forward, let go: coasts
      {-5, 0, 0, false, false, true},     // rolling backward, let go: brakes
      {5, 0, -1, false, false, true},     {-5, 0, 1, false, false, true}, {5, 0, 1, false, false, false},
      {0.2f, 0, 0, false, false, true},   {0.2f, 0, 0.5f, false, false, false},
      {0.2f, 0.5f, 0, false, false, true}, {0.2f, 0.5f, 0, true, false, false},
      {5, 0, 1, false, true, true},
  };
  for (const Case& k : cases) {
    // ApplyDriveInput reads this stored velocity, so each row needs no physics step, which would
    // measure it anew.
    car->localVelocity = Vector3(0, 0, k.vz);
    car->tankTurning = k.tankTurning;
    c->carInput = Vector2(k.x, k.y);
    c->forceStop = k.forceStop;
    car->ApplyDriveInput();
    EXPECT_EQ(car->braking, k.braking) << k.vz << " " << k.x << " " << k.y;
  }
}

TEST_F(ArcadeCars, HoldingReverseDrivesBackAtOnceThenShiftsAfterAFifthOfASecondAndPauses) {
  ArcadeCar* car = Settled();
  InputController* c = nullptr;
  Gunner(car, &c);
  EXPECT_TRUE(car->IsChangingGears());  // a driver's entry shifts to forward
  // 30 steps are 0.6 s, past the 0.5 s pause that the driver's entry begins.
  Physics(30);
  ASSERT_FALSE(car->IsChangingGears());
  c->carInput = Vector2(0, -1);
  car->rigidbody->SetVelocity(Vector3());  // at a standstill
  Physics(1);
  EXPECT_LT(car->rigidbody->velocity().z, -0.05f);  // pushed back before it rolls
  EXPECT_FALSE(car->inReverseGear);
  // A negative value means no shift yet. The loop gives up after 30 steps, or 0.6 s, and the check
  // below then fails instead of the test hanging.
  float shiftedAt = -1.0f;
  const float start = Time::time();
  for (int i = 0; i < 30 && shiftedAt < 0.0f; ++i) {
    Physics(1);
    if (car->inReverseGear) shiftedAt = Time::time() - start;
  }
  EXPECT_NEAR(shiftedAt, 0.2f, 0.05f);
  EXPECT_TRUE(car->IsChangingGears());
  const float during = car->localVelocity.z;
  Physics(20);  // 0.4 s of the 0.5 s pause: no drive
  EXPECT_GT(car->localVelocity.z, during - 0.05f);
  Physics(30);
  EXPECT_LT(car->localVelocity.z, during - 0.3f);  // reverse gear drives back
  // Forward while rolling back faster than 0.1 m/s pushes forward without shifting.
  c->carInput = Vector2(0, 1);
  Physics(1);
  EXPECT_TRUE(car->inReverseGear);
  // The shift back to forward has to wait until the car has slowed to less than 0.1 m/s backward,
  // which the final check confirms; the limit is 2 s of steps.
  for (int i = 0; i < 100 && car->inReverseGear; ++i) Physics(1);
  EXPECT_FALSE(car->inReverseGear);
  EXPECT_GT(car->localVelocity.z, -0.1f);
}

// The torque adds a speed part, a quarter of the speed up to 16 m/s, and a throttle part of at
// most 2.5. At 0.25 m/s that is 0.0625 + 1.25, and at 40 m/s 4 + 2.5 = 6.5. At rest it is zero
// unless the car can turn on the spot. In reverse, the Never type keeps the sign.
TEST_F(ArcadeCars, TheTurnGrowsWithSpeedUpToItsCapAndInvertsInReverse) {
  ArcadeCar* car = Settled();
  // Ends a gear change that may still be running, so that its pause cannot affect the torque.
  car->gearChangeAction.Stop();
  struct Case {
    float vz, y;
    bool tank, reverse;
    ArcadeCar::ReverseTurnType type;
    float e;
  } cases[] = {
      {0, 1, false, false, ArcadeCar::ReverseTurnType::ReverseSpeed, 0.0f},
      {0.25f, 1, false, false, ArcadeCar::ReverseTurnType::ReverseSpeed, 0.0625f + 1.25f},
      {10, 1, false, false, ArcadeCar::ReverseTurnType::ReverseSpeed, 2.5f + 2.5f},
      {40, 1, false, false, ArcadeCar::ReverseTurnType::ReverseSpeed, 4.0f + 2.5f},  // capped at 16 × 0.25
      {-10, -1, false, true, ArcadeCar::ReverseTurnType::ReverseSpeed, -5.0f},
      {-10, -1, false, true, ArcadeCar::ReverseTurnType::ReverseThrottle, -5.0f},
      {-10, -1, false, true, ArcadeCar::ReverseTurnType::Never, 5.0f},
      {0, 0, true, false, ArcadeCar::ReverseTurnType::ReverseSpeed, 2.5f},
  };
  for (const Case& k : cases) {
    car->tankTurning = k.tank;
    car->inReverseGear = k.reverse;
    car->reverseTurnType = k.type;
    EXPECT_NEAR(car->TurnTorque(k.vz, k.y), k.e, 1e-4f) << k.vz;
  }
}

TEST_F(ArcadeCars, AStillCarWithNoInputHasItsVelocityHalvedEachStep) {
  ArcadeCar* car = Settled();
  ASSERT_FALSE(car->spawnLocked);
  car->rigidbody->WakeUp();
  // This velocity is 0.5 m/s across the ground, slow enough to count as standing still.
  car->rigidbody->SetVelocity(Vector3(0.3f, 0, 0.4f));
  Physics(1);  // the step reads the velocity it starts with
  const float before = Vector3(car->rigidbody->velocity().x, 0, car->rigidbody->velocity().z).magnitude();
  Physics(1);
  const float after = Vector3(car->rigidbody->velocity().x, 0, car->rigidbody->velocity().z).magnitude();
  EXPECT_TRUE(car->braking);
  EXPECT_LT(after / before, 0.5f);  // halved, and the drag of 50 on top
  EXPECT_FLOAT_EQ(car->rigidbody->drag(), ArcadeCar::STOP_ASSIST_DRAG);
}

TEST_F(ArcadeCars, ANewCarIsHeldInPlaceForTwoSecondsOrUntilADriverEnters) {
  FlatGround();
  ArcadeCar* car = Spawn("Jeep");
  EXPECT_TRUE(car->spawnLocked);
  // Only x and z are frozen, so the car can still drop and settle on its suspension.
  EXPECT_EQ(car->rigidbody->constraints(),
            RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  // 90 steps are 1.8 s, still locked, and 20 more make 2.2 s, past the limit.
  Step(90);
  EXPECT_TRUE(car->spawnLocked);
  Step(20);
  EXPECT_FALSE(car->spawnLocked);
  EXPECT_EQ(car->rigidbody->constraints(), RigidbodyConstraints::None);

  ArcadeCar* other = Spawn("Jeep", Vector3(10, 0, 0));
  Step(5);
  // The second car is 0.1 s old here, so its release comes from the driver and not from time.
  Gunner(other, nullptr);
  EXPECT_FALSE(other->spawnLocked);
}

TEST_F(ArcadeCars, InTheAirThereIsNoDriveAndAfloatOnlyAnAmphibiousCarDrives) {
  ArcadeCar* car = Spawn("Jeep", Vector3(0, 50, 0));  // no ground below
  InputController* c = nullptr;
  Gunner(car, &c);
  c->carInput = Vector2(0, 1);
  Physics(60);
  EXPECT_NEAR(car->rigidbody->velocity().z, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(car->rigidbody->drag(), car->airDrag);
  EXPECT_FLOAT_EQ(car->rigidbody->angularDrag(), car->airAngularDrag);

  for (bool amphibious : {true, false}) {
    ArcadeCar* apc = Spawn("APC", Vector3(amphibious ? 20.0f : 40.0f, 50, 0));
    ASSERT_TRUE(apc->floatingBody);
    apc->isAmphibious = amphibious;
    // Without gravity the car stays at its height with no ground under the wheels, so any forward
    // speed must come from driving in water.
    apc->rigidbody->SetUseGravity(false);
    InputController* d = nullptr;
    Gunner(apc, &d);
    d->carInput = Vector2(0, 1);
    // The floating component is switched off before the flag is written, so that it cannot update
    // the flag during the steps.
    apc->floatingBody->SetEnabled(false);  // afloat as far as the car can tell, whatever the water
    apc->floatingBody->waterDragApplied = true;
    EXPECT_TRUE(apc->IsInWater());
    Physics(60);
    if (amphibious) {
      EXPECT_GT(apc->rigidbody->velocity().z, 3.0f);
    } else {
      EXPECT_NEAR(apc->rigidbody->velocity().z, 0.0f, 0.01f);
    }
  }
}

// Closer than 4 m any direction is accepted, even straight behind. From there on a point to the
// side must lie more than 3 x 1 + 1 = 4 m away, so exactly 4 m passes neither test and is refused,
// unless the car turns on the spot.
TEST_F(ArcadeCars, TheAiDriverTurnsToNearWaypointsAndToFarOnesItsCircleAllows) {
  ArcadeCar* car = Settled();
  struct Case {
    Vector3 offset;
    bool tank, reachable;
  } cases[] = {
      {{3.9f, 0, 0}, false, true},  // near
      {{5, 0, 0}, false, true},    // 5 > 3 × 1 + 1
      {{0, 0, -3.9f}, false, true},
      {{0, 0, 10}, false, true},   // straight ahead
      {{4, 0, 0}, false, false},   // 4 is not more than 3 × 1 + 1
      {{4, 0, 0}, true, true},     // turns on the spot
  };
  for (const Case& k : cases) {
    car->tankTurning = k.tank;
    EXPECT_EQ(car->CanTurnTowards(k.offset), k.reachable) << k.offset.x << " " << k.offset.z;
  }
}

}  // namespace
}  // namespace fp::test
