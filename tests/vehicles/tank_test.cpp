// The wheel-collider drive models and the tank's gun: the car's torque, brakes and counter-brake,
// the tank's skid steer and idle brake, the turret's 5-degree step within the cannon's limits, the
// kick of a shot, and the wreck that throws its turret.
#include <gtest/gtest.h>

#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/time.h"
#include "turret_fixture.h"
#include "vehicles/car.h"
#include "vehicles/tank.h"
#include "vehicles/tank_turret.h"

namespace fp::test {
namespace {

// Adds to the turret fixture a tank made from its template, a car assembled by hand, and stepping
// at the physics rate. Gunner, inherited from the fixture, seats an actor whose carInput the tests
// then set directly.
class WheeledVehicles : public TurretTest {
 protected:
  Tank* SpawnTank(const Vector3& at = Vector3()) {
    GameObject* prefab = TemplateLibrary::Find("Tank");
    if (!prefab) {
      // A fatal ASSERT cannot be used in a function that returns a value, so a missing template is
      // recorded as a failure and null is returned.
      ADD_FAILURE() << "no template Tank";
      return nullptr;
    }
    return Instantiate(prefab, at, Quaternion::identity())->GetComponent<Tank>();
  }
  TankTurret* TurretOf(Tank* t) { return t->GetComponentInChildren<TankTurret>(); }

  // A 1200 kg car on four wheel colliders, rear-wheel drive, front-wheel steer.
  Car* MakeCar() {
    GameObject* root = GameObject::Create("Test Car");
    // Kept inactive while it is assembled, so the car wakes only once its seat and all four wheels
    // are in place.
    root->SetActive(false);
    root->transform()->SetPosition(Vector3(0, 0.6f, 0));
    root->AddComponent<Rigidbody>()->SetMass(1200.0f);
    BoxCollider* box = root->AddComponent<BoxCollider>();
    box->SetCenter(Vector3(0, 0.5f, 0));
    box->SetSize(Vector3(1.8f, 0.6f, 4.0f));
    Car* car = root->AddComponent<Car>();
    GameObject* s = GameObject::Create("Driver Seat");
    s->transform()->SetParent(root->transform(), false);
    car->seats.emplace_back(s->AddComponent<Seat>());
    for (int i = 0; i < 4; ++i) {
      GameObject* w = GameObject::Create("Wheel");
      w->transform()->SetParent(root->transform(), false);
      // Wheels 0 and 1 are in front and 2 and 3 at the back; even ones are on the left, odd ones
      // on the right. The tests index carWheels by this order.
      w->transform()->SetLocalPosition(Vector3(i % 2 ? 0.8f : -0.8f, 0.0f, i < 2 ? 1.3f : -1.3f));
      WheelCollider* c = w->AddComponent<WheelCollider>();
      c->radius = 0.35f;
      GameObject* model = GameObject::Create("Model");
      model->transform()->SetParent(w->transform(), false);
      // The first flag marks a motor wheel and the second a steering wheel, so 2 and 3 drive and 0
      // and 1 steer.
      car->carWheels.push_back({Ref<WheelCollider>(c), i >= 2, i < 2});
    }
    root->SetActive(true);
    return car;
  }
  // Makes each frame as long as one physics step, so n counts physics steps as well as frames.
  void Physics(int n = 1) { Step(n, Time::fixedDeltaTime()); }
};

TEST_F(WheeledVehicles, TheCarParksDrivesAndBrakesAgainstItsTurningWheels) {
  FlatGround();
  Car* car = MakeCar();
  // Read before any frame has run: the parking brake is already on when the car wakes, and below
  // it is released as soon as the driver sits down.
  for (auto& w : car->carWheels) EXPECT_FLOAT_EQ(w.collider->brakeTorque, Car::PARKING_BRAKE);
  Step(50);
  InputController* c = nullptr;
  Actor* driver = Gunner(car, &c);
  for (auto& w : car->carWheels) EXPECT_FLOAT_EQ(w.collider->brakeTorque, 0.0f);
  c->carInput = Vector2(0.5f, 1.0f);
  Step(60);
  for (auto& w : car->carWheels) {
    EXPECT_FLOAT_EQ(w.collider->motorTorque, w.motor ? car->maxTorque : 0.0f);
    if (w.steer) {
      EXPECT_NEAR(w.collider->steerAngle, 20.0f, 1e-3f);
    }
  }
  EXPECT_NEAR(car->engine.targetPitch, 0.6f + 0.5f, 1e-4f);
  // Guards the reverse check below: the counter-brake applies only while the wheels turn faster
  // than this, and wheel 2 is one of the driven pair.
  ASSERT_GT(car->carWheels[2].collider->rpm(), Car::COUNTER_BRAKE_RPM);
  EXPECT_GT(car->rigidbody->velocity().z, 1.0f);
  // Reverse while the wheels still turn forward: the motor wheels brake hard, pitch 0.5.
  c->carInput = Vector2(0, -1);
  // A single frame, so the wheels have no time to slow below the threshold before the brakes are
  // read.
  Step(1);
  for (auto& w : car->carWheels) EXPECT_FLOAT_EQ(w.collider->brakeTorque, w.motor ? Car::COUNTER_BRAKE : 0.0f);
  EXPECT_FLOAT_EQ(car->engine.targetPitch, 0.5f);
  driver->LeaveSeat(false);
  for (auto& w : car->carWheels) {
    EXPECT_FLOAT_EQ(w.collider->brakeTorque, Car::PARKING_BRAKE);
    EXPECT_FLOAT_EQ(w.collider->motorTorque, 0.0f);
  }
  EXPECT_TRUE(car->engine.enabled);  // the engine stays on
  Step(1);
  EXPECT_FLOAT_EQ(car->engine.targetPitch, 0.0f);
  // Each wheel's model follows its collider's pose.
  Vector3 p;
  Quaternion q;
  car->carWheels[0].collider->GetWorldPose(p, q);
  EXPECT_LT(Vector3::Distance(car->carWheels[0].collider->transform()->GetChild(0)->position(), p), 1e-3f);
  // Straight ahead passes at 5 although 8 to the side is refused, so distance alone does not
  // decide. To the side the point must lie beyond 11, which 12 does.
  EXPECT_TRUE(car->CanTurnTowards(Vector3(0, 0, 5)));
  EXPECT_FALSE(car->CanTurnTowards(Vector3(8, 0, 0)));  // 8 is not more than 10 × 1 + 1
  EXPECT_TRUE(car->CanTurnTowards(Vector3(12, 0, 0)));
}

TEST_F(WheeledVehicles, TheTankSkidSteersOnTheSpotAndBrakesLightlyWithoutInput) {
  FlatGround();
  Tank* tank = SpawnTank();
  ASSERT_NE(tank, nullptr);
  Step(100);
  EXPECT_NEAR(tank->transform()->position().y, 0.0f, 0.3f);
  InputController* c = nullptr;
  Gunner(tank, &c);
  Physics(1);
  for (const auto* side : {&tank->wheelCollidersLeft, &tank->wheelCollidersRight})
    for (const Ref<WheelCollider>& w : *side) {
      EXPECT_FLOAT_EQ(w->brakeTorque, Tank::IDLE_BRAKE);
      EXPECT_FLOAT_EQ(w->motorTorque, 0.0f);
      EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 1.0f);
    }
  // Full right with no throttle drives the left track forward and the right one backward with
  // equal torque, which turns the hull on the spot. Tyre stiffness changes from the idle 1 to
  // driveStiffness.
  c->carInput = Vector2(1, 0);
  Physics(1);
  EXPECT_FLOAT_EQ(tank->leftTorque, tank->maxTorque);
  EXPECT_FLOAT_EQ(tank->rightTorque, -tank->maxTorque);
  EXPECT_FLOAT_EQ(tank->wheelCollidersLeft[0]->forwardFriction.stiffness, tank->driveStiffness);
  EXPECT_FLOAT_EQ(tank->wheelCollidersRight[0]->brakeTorque, 0.0f);
  const Vector3 start = tank->transform()->position();
  float turned = 0.0f;
  for (int i = 0; i < 150; ++i) {
    const float yaw = tank->transform()->eulerAngles().y;
    Physics(1);
    // Summing the signed change of each frame keeps the total right when the yaw passes 360: from
    // 359 to 1 counts as 2, not -358.
    turned += Mathf::DeltaAngle(yaw, tank->transform()->eulerAngles().y);
  }
  EXPECT_GT(tank->rigidbody->angularVelocity().y, 0.05f);  // turning right, about where it stood
  EXPECT_GT(turned, 30.0f);
  EXPECT_LT(Vector3::Distance(tank->transform()->position(), start), 3.0f);
  c->carInput = Vector2(0, 1);
  Physics(150);
  // Measured along the hull's own forward, since the turn above has left it facing away from +z.
  EXPECT_GT(Vector3::Dot(tank->rigidbody->velocity(), tank->transform()->forward()), 1.0f);
  EXPECT_FLOAT_EQ(tank->engine.targetPitch, 1.0f);
}

// Each Aim call moves the stored joint target by at most 5 degrees per axis. No frame is stepped
// here, so the test reads the targets and not where the turret has swung to.
TEST_F(WheeledVehicles, TheTankTurretStepsFiveDegreesAFrameWithinTheCannonLimits) {
  FlatGround();
  Tank* tank = SpawnTank();
  TankTurret* gun = TurretOf(tank);
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(gun->towerJoint);
  const float yaw = gun->towerJoint->targetRotation.eulerAngles().z;
  // The yaw target runs against the input: 30 is cut to 5 and gives -5, then an input of -2 is
  // small enough to pass whole and brings it back to -3.
  gun->Aim(Vector2(30, 0));
  EXPECT_NEAR(Mathf::DeltaAngle(yaw, gun->towerJoint->targetRotation.eulerAngles().z), -5.0f, 1e-3f);
  gun->Aim(Vector2(-2, 0));
  EXPECT_NEAR(Mathf::DeltaAngle(yaw, gun->towerJoint->targetRotation.eulerAngles().z), -3.0f, 1e-3f);
  const JointLimits limits = gun->cannonJoint->limits();
  for (int i = 0; i < 10; ++i) gun->Aim(Vector2(0, -30));
  EXPECT_FLOAT_EQ(gun->cannonJoint->spring.targetPosition, limits.max);
  // One step back lands exactly 5 below the maximum, which shows that the surplus calls above did
  // not pile up beyond the limit.
  gun->Aim(Vector2(0, 30));
  EXPECT_FLOAT_EQ(gun->cannonJoint->spring.targetPosition, limits.max - 5.0f);
  // With the call above this makes eleven steps, 55 degrees in all, so the cannon's range must be
  // no wider than that for the minimum to be reached.
  for (int i = 0; i < 10; ++i) gun->Aim(Vector2(0, 30));
  EXPECT_FLOAT_EQ(gun->cannonJoint->spring.targetPosition, limits.min);
}

TEST_F(WheeledVehicles, AShotKicksTheHullAndTheExplodingWreckThrowsItsTurret) {
  FlatGround();
  Tank* tank = SpawnTank();
  TankTurret* gun = TurretOf(tank);
  Step(100);
  InputController* c = nullptr;
  // The driver has to board first, so that the next soldier to enter is given seat 1, the
  // gunner's.
  Gunner(tank, &c);  // the driver's seat
  Actor* gunner = LightSoldier(0, Vector3(4, 0, 0));
  ASSERT_TRUE(gunner->EnterVehicle(tank));
  ASSERT_EQ(tank->seats[1]->occupant.get(), gunner);
  // Leaves time for the gun to unholster, which is asserted before the shot.
  Step(30);
  ASSERT_TRUE(gun->unholstered);
  // Any leftover motion is cleared so that the velocity read after the shot is the recoil alone.
  // The old lastFireTime keeps the cooldown from holding the shot back.
  tank->rigidbody->SetVelocity(Vector3());
  gun->lastFireTime = -100.0f;
  gun->Fire(Vector3::forward(), true);
  // An impulse of 8000 N·s back against 24 t: about a third of a metre per second.
  EXPECT_LT(Vector3::Dot(tank->rigidbody->velocity(), gun->CurrentMuzzle()->forward()), -0.1f);

  tank->Damage(nullptr, 100000.0f);
  tank->Die(nullptr);
  ASSERT_TRUE(tank->dead);
  // One frame longer than the delay carries the wreck past its explosion; the two physics steps
  // after it let the throw show in the tower's velocity.
  Step(1, Vehicle::EXPLOSION_DELAY + 0.05f);
  Physics(2);
  EXPECT_FALSE(gun->towerJoint);
  EXPECT_GT(tank->towerRigidbody->velocity().y, 10.0f);
  // With the joint gone the gun no longer turns.
  const Quaternion before = gun->transform()->rotation();
  // No frame runs between the two readings, so the tumbling of the thrown turret cannot be
  // mistaken for aiming.
  gun->Aim(Vector2(30, 30));
  EXPECT_LT(Quaternion::Angle(before, gun->transform()->rotation()), 1e-3f);
}

}  // namespace
}  // namespace fp::test
