// The helicopter's rotor model and the plane's flight model, read from what they apply each
// physics step, and the two drag components.
#include <gtest/gtest.h>

#include <cmath>

#include "air_water_fixture.h"
#include "engine/math/animation_curve.h"
#include "engine/physics/physics.h"
#include "vehicles/aircraft_drag.h"
#include "vehicles/directional_drag_force.h"
#include "vehicles/engine_powered_particles.h"
#include "vehicles/helicopter.h"
#include "vehicles/plane.h"
#include "vehicles/rotor.h"
#include "engine/render/renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/log.h"

namespace fp::test {
namespace {

// Checks helicopters, planes and two drag components against hand-worked numbers. A test builds a
// craft, seats a pilot where input matters, sets stick, velocity or height, runs fixed steps of
// 0.02 s and compares the recorded appliedForce and appliedTorque with the expected values.
// appliedForce reads as an acceleration, so mass does not enter, and it is refreshed by a step, so
// an input has to be set before the Step that should see it. The helicopter tests use the plain
// fixture; the plane tests add helpers that hold the velocity and wait out the entry delay.
constexpr float BASE = 9.81f - 0.5f;  // the lift that cancels gravity less the hover deficit

using HelicopterModel = AirWaterTest;

// Calls LiftAcceleration directly, so no pilot, engine or physics step takes part. Each expected
// lift is a throttle share of 5 per unit plus BASE, with the ground effect or the falling boost
// added where the case calls for it.
TEST_F(HelicopterModel, LiftFollowsThrottleGroundEffectAndTheStoppingBoost) {
  Sea();
  Helicopter* h = Make<Helicopter>(Vector3(0, 100, 0));
  const Vector3 axis = h->RotorAxis();
  EXPECT_GT(axis.z, 0.0f);  // tilted forward
  EXPECT_NEAR(axis.y, 0.99862f, 1e-4f);
  // Worked rows: at 10 m the ground effect adds 2 x 0.99862, giving about 16.31. Falling at 10 m/s
  // against the axis multiplies just the throttle share by 1.3, so 6.5 + 9.31 = 15.81, while
  // climbing at the same speed leaves it at 14.31.
  struct Case {
    const char* what;
    float throttle, altitude;
    Vector3 velocity;
    float lift;
  } cases[] = {
      {"zero throttle", 0.0f, 100.0f, Vector3(), BASE},
      {"full throttle high up", 1.0f, 100.0f, Vector3(), 5.0f + BASE},
      {"full throttle at 20 m has no ground effect", 1.0f, 20.0f, Vector3(), 5.0f + BASE},
      {"full throttle at 10 m", 1.0f, 10.0f, Vector3(), 2.0f * 0.99862f + 5.0f + BASE},
      {"full negative throttle near the ground", -1.0f, 5.0f, Vector3(), -5.0f + BASE},
      {"falling into the rotor axis", 1.0f, 100.0f, axis * -10.0f, 1.3f * 5.0f + BASE},
      {"climbing along the rotor axis", 1.0f, 100.0f, axis * 10.0f, 5.0f + BASE},
  };
  for (const Case& c : cases) {
    // Altitude and last velocity are what a step would otherwise measure; writing them here lets
    // one helicopter serve all the rows.
    h->altitude = c.altitude;
    h->lastVelocity = c.velocity;
    EXPECT_NEAR(h->LiftAcceleration(axis, c.throttle), c.lift, 1e-3f) << c.what;
  }
}

// The masses also set x, 20 and 800, which keeps the two craft far apart in the same scene.
TEST_F(HelicopterModel, ALevelHelicopterAtZeroThrottleSinksAtHalfAMetrePerSecondSquaredWhateverItsMass) {
  Sea();
  for (float mass : {200.0f, 8000.0f}) {
    Helicopter* h = Make<Helicopter>(Vector3(mass / 10.0f, 200, 0), mass);
    Board(h);
    Step(50);
    // The first 50 steps let the pilot and engine take hold; clearing the velocity makes the next
    // second start from rest. The tilted axis leaves 9.31 x 0.99862 = 9.30 of lift upward, so the
    // fall is about 0.51 m/s, inside the tolerance of 0.02.
    Body(h)->SetVelocity(Vector3());
    Step(50);  // one second
    EXPECT_NEAR(Body(h)->velocity().y, -0.5f, 0.02f) << mass;
    EXPECT_NEAR(h->appliedForce.magnitude(), BASE, 0.01f);
    EXPECT_TRUE(h->isAirborne);
    EXPECT_FALSE(h->ShouldBeAvoided());
  }
}

// Compares the same full stick before, during and after a fire. The burn time of 100 s is far
// longer than the few steps run here, so the fire does not run its course during the test.
TEST_F(HelicopterModel, BurningKeepsThirtyPercentOfTheLiftAndATenthOfTheControl) {
  Sea();
  Helicopter* h = Make<Helicopter>(Vector3(0, 100, 0), [](Helicopter& x) { x.burnTime = 100.0f; });
  Pilot* p = Board(h);
  p->stick = Vector4(1, 1, 1, 1);
  Body(h)->SetUseGravity(false);
  Step(3);
  const Vector3 force = h->appliedForce, torque = h->appliedTorque;
  EXPECT_NEAR(torque.x, 0.35f, 1e-5f);
  // A positive roll stick gives a negative torque about z, while pitch keeps its sign.
  EXPECT_NEAR(torque.z, -0.35f, 1e-5f);
  // Damage equal to the full health sets the craft on fire, which the assertion confirms before
  // anything is compared.
  h->Damage(nullptr, h->maxHealth);
  ASSERT_TRUE(h->burning);
  Step(1);
  // Full throttle at this height gives about 5 + 9.31 = 14.31, so about 4.29 should remain. The
  // tolerance allows for the small change in speed between the compared steps.
  EXPECT_NEAR(h->appliedForce.magnitude(), 0.3f * force.magnitude(), 0.05f);
  EXPECT_NEAR(h->appliedTorque.y, 0.1f * torque.y, 1e-5f);
  // Put out, it flies as before.
  for (int i = 0; i < Vehicle::FIRE_REPAIRS; ++i) h->Repair(10.0f);
  // The recorded torque still holds the burning value until a new step works it out again.
  Step(1);
  EXPECT_NEAR(h->appliedTorque.y, torque.y, 1e-5f);
}

// The lift from forward speed changes the body's velocity but is not part of appliedForce, which
// is why the force reads zero while the craft still gains upward speed: 0.03 x 20 x 0.989 x 0.02 =
// 0.0119 m/s in one step.
TEST_F(HelicopterModel, WithoutADriverOnlyTheAerodynamicLiftActs) {
  Sea();
  Helicopter* h = Make<Helicopter>(Vector3(0, 100, 0));
  Body(h)->SetUseGravity(false);
  Body(h)->SetVelocity(Vector3(0, 0, 20));
  Step(1);
  EXPECT_EQ(h->appliedForce, Vector3());
  EXPECT_EQ(h->animatorInput, Vector4());
  // 0.03 per m/s along the slightly raised nose pushes up.
  EXPECT_NEAR(Body(h)->velocity().y, 0.03f * 20.0f * std::cos(std::atan(0.15f)) * 0.02f, 1e-4f);
}

// Altitude is taken from a point 1 m above the origin: 50 + 1 - 2 = 49 over the sea, then 50 + 1 -
// 10 = 41 once ground at height 10 lies above the water.
TEST_F(HelicopterModel, AltitudeIsAboveTheGroundOrElseAboveTheSea) {
  Sea(2.0f);
  Helicopter* overSea = Make<Helicopter>(Vector3(0, 50, 0));
  // A kinematic body stays at its height while stepping, so the readings differ only by what lies
  // below.
  Body(overSea)->SetIsKinematic(true);
  Step(1);
  EXPECT_NEAR(overSea->altitude, 50.0f + 1.0f - 2.0f, 1e-3f);
  FlatGround(10.0f);
  Step(1);
  EXPECT_NEAR(overSea->altitude, 41.0f, 1e-3f);
  // Below the sea the altitude never goes negative.
  overSea->transform()->SetPosition(Vector3(0, -30, 0));
  // The transform and the body are both moved, so the step starts from one agreed position.
  Body(overSea)->SetPosition(Vector3(0, -30, 0));
  Step(1);
  EXPECT_EQ(overSea->altitude, 0.0f);
}

// Uses the built-in template without a pilot; 60 steps, or 1.2 s, let it drop the half metre and
// come to rest before its airborne state is read.
TEST_F(HelicopterModel, OnItsPadItIsAvoidedLikeAnyVehicleInFlightItIsNot) {
  FlatGround();
  Helicopter* h = Spawn<Helicopter>("Attack Helicopter", Vector3(0, 0.5f, 0));
  ASSERT_NE(h, nullptr);
  Step(60);
  EXPECT_FALSE(h->isAirborne);
  EXPECT_TRUE(h->ShouldBeAvoided());
  EXPECT_NEAR(Body(h)->maxAngularVelocity(), 1.5f, 1e-6f);
  EXPECT_TRUE(h->IsAircraft());
}

TEST_F(HelicopterModel, RotorsAndEngineParticlesFollowTheEnginePower) {
  Sea();
  Helicopter* h = Make<Helicopter>(Vector3(0, 100, 0));
  Body(h)->SetIsKinematic(true);
  // Children are created inactive so that their components can be given renderers and rates before
  // they wake; the loop further down activates them together.
  auto child = [&](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform()->SetParent(h->transform(), false);
    return go;
  };
  GameObject* rotorObject = child("Rotor");
  MeshRenderer* solid = child("Solid")->AddComponent<MeshRenderer>();
  MeshRenderer* blurred = child("Blurred")->AddComponent<MeshRenderer>();
  Rotor* rotor = rotorObject->AddComponent<Rotor>();
  rotor->solidRotorRenderer = solid;
  rotor->blurredRotorRenderer = blurred;
  GameObject* exhaust = child("Exhaust");
  ParticleSystem* particles = exhaust->AddComponent<ParticleSystem>();
  // This rate is the base that engine power scales, so it has to be set before activation. At
  // power 0.8 the rate is 16, worked from 20 and not from the 10 left by the previous case.
  particles->rateOverTimeMultiplier = 20.0f;
  EnginePoweredParticles* epp = exhaust->AddComponent<EnginePoweredParticles>();
  epp->enginePowerControlsEmissionRate = true;
  for (GameObject* go : {rotorObject, solid->gameObject(), blurred->gameObject(), exhaust}) go->SetActive(true);
  // The test does not enable the engine again; the later cases write its power by hand, and that
  // power alone brings the emission back.
  h->engine.enabled = false;
  Step(1);
  EXPECT_FALSE(particles->emissionEnabled);
  struct Case {
    float power;
    bool shadowOnly, blurredShown;
  } cases[] = {{0.5f, false, false}, {0.8f, false, false}, {0.9f, true, true}};
  for (const Case& c : cases) {
    h->engine.power = c.power;
    // With no gain the power stays at the case's value through the step.
    h->engine.powerGainSpeed = 0.0f;
    const Vector3 before = rotorObject->transform()->localEulerAngles();
    Step(1);
    // The rotor turns 1000 degrees per second at full power, so power 0.9 gives 18 degrees in one
    // step. DeltaAngle keeps the comparison right when the angle wraps past 360.
    EXPECT_NEAR(Mathf::DeltaAngle(before.z, rotorObject->transform()->localEulerAngles().z), 1000.0f * c.power * 0.02f, 0.01f);
    EXPECT_EQ(blurred->enabled(), c.blurredShown) << c.power;
    EXPECT_TRUE(solid->enabled());
    // The switch to the blurred rotor lies between powers 0.8 and 0.9. Past it the solid blades
    // stay enabled but cast a shadow without being drawn.
    EXPECT_EQ(solid->shadowCastingMode == ShadowCastingMode::ShadowsOnly, c.shadowOnly) << c.power;
    EXPECT_TRUE(particles->emissionEnabled);
    EXPECT_NEAR(particles->rateOverTimeMultiplier, 20.0f * c.power, 1e-4f);
  }
  // Without the shadow option the solid blades simply hide at speed.
  rotor->renderSolidRendererShadow = false;
  // Power is still 0.9 from the last case, so the blurred state applies here too.
  Step(1);
  EXPECT_FALSE(solid->enabled());

  // The capture has to exist before the component is activated, because the error is logged on
  // waking, when the component also disables itself.
  LogCapture log;
  GameObject* bare = child("Bare");
  EnginePoweredParticles* lonely = bare->AddComponent<EnginePoweredParticles>();
  bare->SetActive(true);
  EXPECT_FALSE(lonely->enabled());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "EnginePoweredParticles has no ParticleSystem Component next to it."));
}

// Holds a plane at chosen velocities so that each force can be worked out by hand, free of gravity
// and of the speed gained in earlier steps.
class PlaneModel : public AirWaterTest {
 protected:
  // A plane with lift coefficient 0.4 at an angle of attack of 0 (0.04 more per degree) and full
  // control authority, its body free of gravity so each step's velocity is the test's.
  Plane* FlyingPlane(const Vector3& at, float drag = 0.0f, float angularDrag = 0.0f) {
    // The drags are set before the plane wakes, so they count as its normal values, the ones a
    // put-out fire must bring back. The lift curve ends at 0 for -10 degrees, which is what
    // steeper negative angles read.
    Plane* p = Make<Plane>(at, [&](Plane& x) {
      x.liftVsAngleOfAttack = AnimationCurve::Linear(-10.0f, 0.0f, 10.0f, 0.8f);
      x.controlVsAngleOfAttack = AnimationCurve::Constant(-90.0f, 90.0f, 1.0f);
      x.burnTime = 100.0f;
      x.template GetComponent<Rigidbody>()->SetDrag(drag);
      x.template GetComponent<Rigidbody>()->SetAngularDrag(angularDrag);
    });
    Body(p)->SetUseGravity(false);
    return p;
  }
  // One physics step at this velocity (world axes).
  void StepAt(Plane* p, const Vector3& velocity) {
    Body(p)->SetVelocity(velocity);
    // Clearing the spin stops torque from building up over repeated steps and turning the plane
    // away from the attitude the numbers assume. The position still moves, 1 m per step at 50 m/s.
    Body(p)->SetAngularVelocity(Vector3());
    Step(1);
  }
  // A pilot, the entry second and the lift ramp over.
  Pilot* Pilot_(Plane* p) {
    Pilot* c = Board(p);
    // 55 steps are 1.1 s, just past the entry second during which no force acts. Stopping the ramp
    // timer then gives full lift at once, so a test of the ramp has to start the timer itself.
    Step(55);
    p->liftGainTimer.Stop();
    return c;
  }
};

// Board is used instead of Pilot_, since Pilot_ would wait out the very second under test.
TEST_F(PlaneModel, NoForceActsInTheFirstSecondAfterEntryAndHoldingTheBrakeProlongsIt) {
  Sea();
  Plane* p = FlyingPlane(Vector3(0, 100, 0));
  Pilot* c = Board(p);
  c->stick.y = -1.0f;
  // Two seconds of held brake pass without force, twice the normal delay, so the brake must keep
  // restarting it.
  for (int i = 0; i < 100; ++i) {
    StepAt(p, Vector3(0, 0, 50));
    ASSERT_EQ(p->appliedForce, Vector3()) << i;
  }
  c->stick.y = 0.0f;
  StepAt(p, Vector3(0, 0, 50));
  EXPECT_EQ(p->appliedForce, Vector3());
  // With the step just above, this makes 51 steps, or 1.02 s, since the brake was let go.
  for (int i = 0; i < 50; ++i) StepAt(p, Vector3(0, 0, 50));
  EXPECT_NE(p->appliedForce, Vector3());
}

TEST_F(PlaneModel, TheGearGoesUpAfterTwoSecondsHighAndFastAndDownAfterTwoSecondsOfLanding) {
  Sea();
  Plane* p = FlyingPlane(Vector3(0, 100, 0));
  Pilot* c = Pilot_(p);
  EXPECT_FALSE(p->gearsRetracted);
  StepAt(p, Vector3(0, 0, 20));  // too slow to raise it
  // The slow step before restarts the wait. 99 steps are 1.98 s, just short of two seconds, and
  // three more make 2.04 s; the lowering below is bracketed the same way.
  for (int i = 0; i < 99; ++i) StepAt(p, Vector3(0, 0, 50));
  EXPECT_FALSE(p->gearsRetracted);
  for (int i = 0; i < 3; ++i) StepAt(p, Vector3(0, 0, 50));
  EXPECT_TRUE(p->gearsRetracted);
  // Braking below 50 m is landing.
  p->transform()->SetPosition(Vector3(0, 30, 0));
  Body(p)->SetPosition(Vector3(0, 30, 0));
  c->stick.y = -1.0f;
  for (int i = 0; i < 99; ++i) StepAt(p, Vector3(0, 0, 50));
  EXPECT_TRUE(p->gearsRetracted);
  for (int i = 0; i < 3; ++i) StepAt(p, Vector3(0, 0, 50));
  EXPECT_FALSE(p->gearsRetracted);
}

TEST_F(PlaneModel, AngleOfAttackSpeedFactorLiftAndTheDoubledForce) {
  Sea();
  Plane* p = FlyingPlane(Vector3(0, 100, 0));
  Pilot* c = Pilot_(p);
  c->stick.y = 1.0f;
  struct Case {
    Vector3 velocity;
    float aoa, speedFactor, lift;
  } cases[] = {
      {Vector3(0, 0, 20), 0.0f, 0.5f, 20 * 0.4f * 0.5f * 0.5f},
      {Vector3(0, 0, 5), 0.0f, 0.0f, 0.0f},
      {Vector3(0, 0, 40), 0.0f, 1.0f, 40 * 0.4f * 0.5f},
      {Vector3(0, -4, 40), 5.7106f, 1.0f, 40 * (0.4f + 0.04f * 5.7106f) * 0.5f},
      {Vector3(0, 40, 40), -45.0f, 1.0f, 0.0f},
  };
  for (const Case& k : cases) {
    StepAt(p, k.velocity);
    EXPECT_NEAR(p->angleOfAttack, k.aoa, 0.01f);
    EXPECT_NEAR(p->speedFactor, k.speedFactor, 1e-4f);
    EXPECT_NEAR(p->lift, k.lift, 0.01f);
  }
  // Level at 20 m/s: twice the lift up, twice the full-throttle thrust forward, no drag.
  StepAt(p, Vector3(0, 0, 20));
  EXPECT_NEAR(p->appliedForce.x, 0.0f, 0.01f);
  EXPECT_NEAR(p->appliedForce.y, 2.0f * 2.0f, 0.01f);
  EXPECT_NEAR(p->appliedForce.z, 2.0f * 12.0f, 0.01f);
  // Sideways and vertical motion are damped; below 10 m/s nothing damps the vertical.
  StepAt(p, Vector3(3, -2, 5));
  EXPECT_NEAR(p->appliedForce.x, -2.0f * 3.0f, 1e-3f);
  EXPECT_NEAR(p->appliedForce.y, 0.0f, 1e-3f);
}

// Lift and auto pitch grow with the square of the ramp's progress: 175 steps are 3.5 s of the 7 s,
// and 0.5 x 0.5 = 0.25, so a lift of 8 reads 2.
TEST_F(PlaneModel, HalfWayThroughTheLiftRampLiftAndAutoPitchAreAQuarter) {
  Sea();
  Plane* p = FlyingPlane(Vector3(0, 100, 0));
  Pilot_(p);
  StepAt(p, Vector3(0, 0, 40));
  const float lift = p->lift, autoPitch = p->appliedTorque.x;
  ASSERT_GT(lift, 0.0f);
  ASSERT_LT(autoPitch, 0.0f);
  p->liftGainTimer.StartLifetime(7.0f);
  for (int i = 0; i < 175; ++i) StepAt(p, Vector3(0, 0, 40));
  EXPECT_NEAR(p->lift, 0.25f * lift, 0.01f * lift);
  // Auto pitch is negative, so its sign is turned to give a positive tolerance.
  EXPECT_NEAR(p->appliedTorque.x, 0.25f * autoPitch, 0.01f * -autoPitch);
}

TEST_F(PlaneModel, TheAirbrakeCases) {
  Sea();
  Plane* p = FlyingPlane(Vector3(0, 5, 0));  // below 10 m over the sea
  Pilot* c = Pilot_(p);
  // Near the water the brake comes on somewhere between throttles -0.2 and -0.31, so a slightly
  // negative stick does not brake.
  for (auto [throttle, brake] : {std::pair{-0.2f, false}, {-0.31f, true}, {0.0f, false}}) {
    c->stick.y = throttle;
    StepAt(p, Vector3(0, 0, 20));
    EXPECT_EQ(p->airbrake, brake) << throttle;
  }
  // Rolling out at 20 m/s with the brake held: no thrust, 20 x 0.1 + 0.5 of braking, doubled,
  // and the lift ramp starts over.
  c->stick.y = -1.0f;
  StepAt(p, Vector3(0, 0, 20));
  EXPECT_NEAR(p->appliedForce.z, -2.0f * 2.5f, 1e-4f);
  EXPECT_FALSE(p->liftGainTimer.TrueDone());
  // High and fast the brake takes 5 % of the speed against half-reverse thrust.
  p->transform()->SetPosition(Vector3(0, 100, 0));
  Body(p)->SetPosition(Vector3(0, 100, 0));
  // Rolling out restarted the lift ramp, so it is ended again before the flight cases.
  p->liftGainTimer.Stop();
  c->stick.y = -0.5f;
  StepAt(p, Vector3(0, 0, 80));
  // The brake takes 80 x 0.05 = 4 from a thrust of 9, and the remaining 5 is doubled to 10.
  EXPECT_NEAR(p->appliedForce.z, 2.0f * (80 * -0.05f + 9.0f), 1e-3f);
  // High and slower than 60 m/s it does not brake.
  StepAt(p, Vector3(0, 0, 50));
  EXPECT_NEAR(p->appliedForce.z, 2.0f * 9.0f, 1e-3f);
}

// At a standstill with no throttle the torque is the stick's share alone: pitch 1, yaw 0.5 and
// roll 2, the roll with its sign turned.
TEST_F(PlaneModel, RollAuthorityIsTwiceThePitchAuthority) {
  Sea();
  Plane* p = FlyingPlane(Vector3(0, 100, 0));
  Pilot* c = Pilot_(p);
  c->stick = Vector4(1, 0, 1, 1);
  StepAt(p, Vector3());
  EXPECT_NEAR(p->appliedTorque.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p->appliedTorque.y, 0.5f, 1e-5f);
  EXPECT_NEAR(p->appliedTorque.z, -2.0f, 1e-5f);
}

// Burning swaps the plane's acceleration and both drags for other values, and putting the fire out
// must restore them.
TEST_F(PlaneModel, APlaneWhoseFireIsPutOutTwiceFliesAsBeforeItBurned) {
  Sea();
  Plane* p = FlyingPlane(Vector3(0, 100, 0), 0.2f, 0.7f);
  Pilot* c = Pilot_(p);
  c->stick = Vector4(0, 0.5f, 0, 0);
  StepAt(p, Vector3(4, 3, 40));
  const Vector3 force = p->appliedForce;
  // A second fire shows whether the normal values survive the first. If burning values were kept
  // as normal, the sideways drag would shrink to a hundredth instead of a tenth.
  for (int fire = 0; fire < 2; ++fire) {
    p->Damage(nullptr, p->maxHealth);
    ASSERT_TRUE(p->burning);
    StepAt(p, Vector3(4, 3, 40));
    EXPECT_EQ(p->EffectiveAcceleration(), Plane::BURNING_ACCELERATION);
    EXPECT_EQ(Body(p)->drag(), 0.0f);
    EXPECT_EQ(Body(p)->angularDrag(), 0.0f);
    EXPECT_NEAR(p->appliedForce.x, 0.1f * force.x, 1e-4f);  // a tenth of the sideways drag
    // The fire goes out after a set number of repairs; the helicopter test uses the same number
    // with a much smaller amount.
    for (int i = 0; i < Vehicle::FIRE_REPAIRS; ++i) p->Repair(p->maxHealth);
    ASSERT_FALSE(p->burning);
  }
  StepAt(p, Vector3(4, 3, 40));
  EXPECT_EQ(p->acceleration, 10.0f);
  EXPECT_EQ(p->perpendicularDrag, 1.0f);
  EXPECT_FLOAT_EQ(Body(p)->drag(), 0.2f);
  EXPECT_FLOAT_EQ(Body(p)->angularDrag(), 0.7f);
  EXPECT_NEAR((p->appliedForce - force).magnitude(), 0.0f, 0.01f);
}

// No pilot boards, so there is no entry second to wait out, and the first step already shows a
// tenth of the usual lift of 8, which is 0.8.
TEST_F(PlaneModel, AnEmptyPlaneKeepsATenthOfItsLiftAndAFifthOfItsThrust) {
  Sea();
  Plane* p = FlyingPlane(Vector3(0, 100, 0));
  StepAt(p, Vector3(0, 0, 40));
  EXPECT_FALSE(p->airbrake);
  EXPECT_NEAR(p->lift, 0.1f * 40 * 0.4f * 0.5f, 1e-4f);
  // The engine is off, so the fifth of no power is no thrust.
  EXPECT_NEAR(p->appliedForce.z, 0.0f, 1e-4f);
  EXPECT_TRUE(p->isAirborne);
  EXPECT_FALSE(p->ShouldBeAvoided());
}

using DragComponents = AirWaterTest;

// The drags set before activation are the base to which the speed terms are added. Speeds count by
// size, so moving down or to the left adds drag too, and the angular drag also grows with linear
// speed.
TEST_F(DragComponents, AircraftDragGrowsWithSpeedAlongEachAxis) {
  GameObject* go = GameObject::Create("Body");
  go->SetActive(false);
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->SetDrag(0.1f);
  rb->SetAngularDrag(0.05f);
  rb->SetUseGravity(false);
  AircraftDrag* d = go->AddComponent<AircraftDrag>();
  d->sideDragGain = 0.01f;
  d->upDragGain = 0.02f;
  d->forwardDragGain = 0.001f;
  d->sideAngularDragGain = 0.1f;
  d->upAngularDragGain = 0.2f;
  d->forwardAngularDragGain = 0.3f;
  go->SetActive(true);
  go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // local z is world x
  rb->SetRotation(Quaternion::Euler(0, 90, 0));
  rb->SetVelocity(Vector3(30, -2, 1));  // forward 30, up -2, side -1
  Step(1);
  // Worked out: 0.1 + 0.01 + 0.04 + 0.03 = 0.18, and for the angular drag 0.05 + 0.1 + 0.4 + 9 =
  // 9.55.
  EXPECT_NEAR(rb->drag(), 0.1f + 1 * 0.01f + 2 * 0.02f + 30 * 0.001f, 1e-3f);
  EXPECT_NEAR(rb->angularDrag(), 0.05f + 1 * 0.1f + 2 * 0.2f + 30 * 0.3f, 2e-2f);
}

// The default gains are 0.5 sideways and 0.1 upward and forward, so (2, 4, 10) is slowed by (1,
// 0.4, 1). One step takes 0.02 m/s off the forward speed for either mass.
TEST_F(DragComponents, DirectionalDragPushesAgainstTheVelocityPerAxisWhateverTheMass) {
  for (float mass : {1.0f, 500.0f}) {
    GameObject* go = GameObject::Create("Body");
    go->SetActive(false);
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(false);
    DirectionalDragForce* d = go->AddComponent<DirectionalDragForce>();
    go->SetActive(true);
    rb->SetVelocity(Vector3(2, 4, 10));
    EXPECT_NEAR((d->DragAcceleration() - Vector3(-1.0f, -0.4f, -1.0f)).magnitude(), 0.0f, 1e-5f);
    Step(1);
    EXPECT_NEAR(rb->velocity().z, 10.0f - 1.0f * 0.02f, 1e-3f) << mass;
    // Axes of another object: turned a quarter about y, its forward is world x.
    GameObject* axes = GameObject::Create("Axes");
    axes->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    d->directionMatrixOverride = axes->transform();
    // In the turned axes the 10 along world x is forward and the 2 along world z is sideways, so
    // each axis gives 1; without the override x would lose 5 and z 0.2.
    rb->SetVelocity(Vector3(10, 0, 2));
    EXPECT_NEAR((d->DragAcceleration() - Vector3(-1.0f, 0.0f, -1.0f)).magnitude(), 0.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace fp::test
