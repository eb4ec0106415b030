// The physics, transform and water-side components placed on templates and scene objects:
// buoyancy and water drag, ripples, splashes, the underwater tint, grounding, the fail-safe and
// the transform followers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "world/copy_rotation.h"
#include "world/floating_rigidbody.h"
#include "world/force_height.h"
#include "world/independent_rotation.h"
#include "world/inherit_delta_position.h"
#include "world/inherit_delta_rotation.h"
#include "world/keep_scale.h"
#include "world/lifetime.h"
#include "world/move_to_and_set_parent.h"
#include "world/move_to_layer.h"
#include "world/raycast_to_ground.h"
#include "world/rigidbody_failsafe.h"
#include "world/rotate.h"
#include "world/sine_hover.h"
#include "world/spin_when_burning.h"
#include "world/water/deactivate_underwater.h"
#include "world/water/splash_move.h"
#include "world/water/splash_spawn_props.h"
#include "world/water/underwater_camera.h"
#include "world/water/water_ripples.h"
#include "world/water_level.h"

namespace fp {
namespace {

// Places small world components on bare objects, steps the engine and reads transforms, bodies and
// counters back. The sea made here has no waves, so whether a point is wet depends on its height
// alone, and expected values can be worked out by hand. Settings that a component reads on
// creation or activation are put in place beforehand, in some tests by keeping the object inactive
// meanwhile; the others are set before the first step. A plain step lasts 0.02 s, which the timing
// checks build on.
class Components : public test::EngineTest {
 protected:
  WaterLevel* Sea(float y = 0.0f) {
    GameObject* go = GameObject::Create("Sea");
    go->transform()->SetPosition({0, y, 0});
    WaterLevel* w = go->AddComponent<WaterLevel>();
    // With no wave offset the surface lies exactly at y, so a sampler at -0.01 is wet and one at
    // 0.05 is dry.
    w->waveAmplitude = 0.0f;
    return w;
  }
  // The position is a world position even with a parent, because it is set after parenting. Tests
  // can therefore give sampler and corner heights relative to the sea directly.
  static GameObject* At(const char* name, const Vector3& p, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(p);
    return go;
  }
};

// ---- buoyancy

TEST_F(Components, FourSamplersTwoQuarterMetreDeepGiveTwoForcesOfOnePointTwoFiveAndWaterDrag) {
  Sea(0.0f);
  GameObject* go = At("Crate", {0, 0, 0});
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // Both drags are set before FloatingRigidbody is added, because it takes them as its dry values
  // on creation and puts them back when the body leaves the water.
  rb->SetDrag(0.1f);
  rb->SetAngularDrag(0.3f);
  std::vector<Transform*> samplers;
  const float ys[] = {-0.25f, -0.25f, 1.0f, 2.0f};
  // The list's size before each push gives x = 0, 1, 2 and 3, so the samplers stand one metre
  // apart and the force points can be told from each other.
  for (float y : ys) samplers.push_back(At("Sampler", {samplers.size() * 1.0f, y, 0}, go->transform())->transform());
  std::vector<Vector3> forces, points;
  const int wet = FloatingRigidbody::ApplyFloatingPhysics(
      samplers, [&](const Vector3& a, const Vector3& at) { forces.push_back(a), points.push_back(at); }, 0.5f, 10.0f);
  EXPECT_EQ(wet, 2);
  ASSERT_EQ(forces.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // A sampler 0.25 m deep with a float depth of 0.5 m is half under, which gives half of the
    // acceleration of 10. That is shared among all four samplers, not just the two wet ones: 10 x
    // 0.5 / 4 = 1.25.
    EXPECT_FLOAT_EQ(forces[i].y, 10.0f * 0.5f / 4.0f);
    // The push acts one metre above the sampler, not at the sampler itself.
    EXPECT_TRUE(points[i] == samplers[i]->position() + Vector3::up());
  }

  auto* f = go->AddComponent<FloatingRigidbody>();
  EXPECT_FLOAT_EQ(f->dryDrag, 0.1f);
  EXPECT_FLOAT_EQ(f->dryAngularDrag, 0.3f);
  for (Transform* s : samplers) f->floatingSamplers.emplace_back(s);
  rb->SetIsKinematic(true);  // keep the samplers where they are
  Step(1);
  EXPECT_EQ(f->samplersInWater, 2);
  EXPECT_TRUE(f->waterDragApplied);  // 2 of 4 reach the threshold
  EXPECT_FLOAT_EQ(rb->drag(), 2.0f);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 2.0f);

  // The samplers move with their parent: -0.25 + 0.3 = 0.05, just above the surface.
  go->transform()->SetPosition({0, 0.3f, 0});  // the two wet samplers rise out of the water
  Step(1);
  EXPECT_EQ(f->samplersInWater, 0);
  EXPECT_FALSE(f->waterDragApplied);
  EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 0.3f);
}

TEST_F(Components, ABodyWithOneSamplerTakesWaterDragAsSoonAsItIsWetAndOneWithoutNeverDoes) {
  Sea(0.0f);
  GameObject* go = At("Buoy", {0, 0.5f, 0});
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  auto* f = go->AddComponent<FloatingRigidbody>();
  // With one sampler the threshold is min(2, 1) = 1, so a single wet sampler is enough for water
  // drag.
  f->floatingSamplers.emplace_back(At("Sampler", {0, 0.5f, 0}, go->transform())->transform());
  // Placed 5 m under the sea, so that its missing samplers, and not a dry position, are what keeps
  // water drag off.
  GameObject* dry = At("No samplers", {0, -5, 0});
  dry->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* none = dry->AddComponent<FloatingRigidbody>();
  Step(1);
  EXPECT_FALSE(f->waterDragApplied);
  go->transform()->SetPosition({0, -0.01f, 0});
  Step(1);
  EXPECT_TRUE(f->waterDragApplied);
  EXPECT_FLOAT_EQ(rb->drag(), f->waterDrag);
  EXPECT_FALSE(none->waterDragApplied);  // min(2, 0) samplers would be none at all
}

TEST_F(Components, AFloatingBodyWithFourCornersComesToRestAtTheSurface) {
  Sea(0.0f);
  GameObject* go = At("Crate", {0, 3, 0});
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(50.0f);
  go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  auto* f = go->AddComponent<FloatingRigidbody>();
  // About twice gravity, so lift and weight balance when the samplers are roughly half the float
  // depth under water.
  f->floatAcceleration = 20.0f;
  // The body starts at y = 3 and the samplers at 2.5, level with the underside of the 1 m box and
  // 0.1 m in from its sides.
  for (float x : {-0.4f, 0.4f})
    for (float z : {-0.4f, 0.4f}) f->floatingSamplers.emplace_back(At("Corner", {x, 2.5f, z}, go->transform())->transform());
  // 600 steps are 12 s, time for the crate to drop, bob and settle under water drag.
  Step(600);
  // The samplers sit 0.5 m below the centre and come to rest about 0.25 m deep, which leaves the
  // centre near y = 0.25. The tolerance allows for gravity not being exactly half of 20.
  EXPECT_NEAR(go->transform()->position().y, 0.5f - 0.25f, 0.15f);  // half the float depth under
  EXPECT_LT(rb->velocity().magnitude(), 0.1f);
  EXPECT_TRUE(f->waterDragApplied);
}

// ---- ripples, splashes, the underwater tint

TEST_F(Components, RipplesComeOnlyFromMovingBodiesInWaterAtTheParticleRate) {
  Sea(0.0f);
  GameObject* boat = At("Boat", {0, -0.2f, 0});
  Rigidbody* rb = boat->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  GameObject* fx = At("Ripples", {0, -0.2f, 0}, boat->transform());
  auto* ps = fx->AddComponent<ParticleSystem>();
  // The rate has to be set before WaterRipples is added, which derives its timer on creation: 1 /
  // 5 per second = 0.2 s.
  ps->rateOverTime = 5.0f;
  auto* ripples = fx->AddComponent<WaterRipples>();
  EXPECT_FLOAT_EQ(ripples->emitTimer.lifetime, 0.2f);
  // One second is five times the timer's length, so lack of movement is what holds the particles
  // back here, not the timer.
  Step(50);
  EXPECT_EQ(ps->particleCount(), 0);  // standing still
  rb->SetVelocity({5, 0, 0});
  Step(1);
  ASSERT_EQ(ps->particleCount(), 1);
  Step(5);  // 0.1 s: the timer has not run out yet
  EXPECT_EQ(ps->particleCount(), 1);

  // Without a body it emits whenever it is in water and its timer allows.
  GameObject* lone = At("Ripples", {10, -1, 0});
  auto* ps2 = lone->AddComponent<ParticleSystem>();
  ps2->rateOverTime = 0.0f;  // the rate floor of 0.1 per second
  auto* r2 = lone->AddComponent<WaterRipples>();
  // The floor keeps the interval finite when the rate is zero: 1 / 0.1 = 10 s.
  EXPECT_FLOAT_EQ(r2->emitTimer.lifetime, 10.0f);
  Step(1);
  // The first particle comes within one step despite the 10 s interval, so a new timer does not
  // have to run out first.
  EXPECT_EQ(ps2->particleCount(), 1);
}

TEST_F(Components, ASplashSpawnerSpawnsEverySecondFromThreeSecondsAndStopsAtTwenty) {
  GameObject* debris = GameObject::Create("Debris");
  // The template is inactive, so it takes no part in the scene itself.
  debris->SetActive(false);
  GameObject* go = At("Splash", {0, 0, 0});
  auto* s = go->AddComponent<SplashSpawnProps>();
  s->spawnTemplates = {Ref<GameObject>(debris)};
  s->spawnRandomPositionMagnitude = {1, 0, 1};
  // Spawns fall at 3, 4, ... 19 s, which makes 17 in all; the one due at 20 s no longer happens.
  // At 10.1 s those from 3 to 10 have come, which is 8.
  struct Check {
    float at;
    int spawned;
  } checks[] = {{2.9f, 0}, {3.1f, 1}, {4.1f, 2}, {10.1f, 8}, {19.9f, 17}, {25.0f, 17}};
  // Time only runs forward, so the checks must stay in ascending order. Each lies 0.1 s off a
  // whole second, or well past the end, so that rounding in the summed steps cannot move a spawn
  // across it.
  for (const Check& c : checks) {
    while (Time::time() < c.at) Step(1, 0.05f);
    EXPECT_EQ(s->spawned, c.spawned) << c.at;
  }
}

TEST_F(Components, SplashesMoveAlongTheirLocalVelocity) {
  GameObject* go = At("Splash", {0, 0, 0});
  go->AddComponent<SplashMove>()->localVelocity = {0, 2, 0};
  // 50 steps of 0.02 s make 1 s, and at 2 m/s that is 2 m.
  Step(50);
  EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-3f);
}

TEST_F(Components, DeactivateUnderwaterKeepsWhatStartsInWaterOrWithInvertWhatStartsDry) {
  Sea(0.0f);
  // An object stays active when being under water differs from invert: y = -1 stays without invert
  // and goes with it, y = 1 the other way round.
  struct Case {
    float y;
    bool invert, active;
  } cases[] = {{-1, false, true}, {1, false, false}, {-1, true, false}, {1, true, true}};
  std::vector<GameObject*> objects;
  for (const Case& c : cases) {
    GameObject* go = At("Weed", {0, c.y, 0});
    // Setting invert after the component is added still counts, because the decision falls in the
    // first step and not on creation.
    go->AddComponent<DeactivateUnderwater>()->invert = c.invert;
    objects.push_back(go);
  }
  Step(1);
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->activeSelf(), cases[i].active) << i;
}

TEST_F(Components, TheUnderwaterTintShowsOnlyForAnEnabledCameraUnderWater) {
  Sea(0.0f);
  GameObject* go = At("Camera", {0, -1, 0});
  Camera* cam = go->AddComponent<Camera>();
  auto* tint = go->AddComponent<UnderwaterCamera>();
  // No step is run in this test: ShowsOverlay works from the camera's state and position at the
  // moment it is asked.
  EXPECT_TRUE(tint->ShowsOverlay());
  cam->SetEnabled(false);
  EXPECT_FALSE(tint->ShowsOverlay());
  cam->SetEnabled(true);
  go->transform()->SetPosition({0, 1, 0});
  EXPECT_FALSE(tint->ShowsOverlay());
}

// ---- grounding and the fail-safe

TEST_F(Components, RaycastToGroundSearchesFiveMetresTheFirstFrameAndOneMetreAfter) {
  test::StaticBoxCollider({0, -0.5f, 0}, {100, 1, 100});  // ground top at 0
  GameObject* go = At("Prop", {0, 4, 0});
  // Not parented to the prop, so it moves only through offsetChildren. It is shifted by the same 4
  // m as the prop, from 6 to 2, and not set on the ground itself.
  GameObject* child = At("Shadow", {3, 6, 0});
  auto* g = go->AddComponent<RaycastToGround>();
  g->offsetChildren = {Ref<Transform>(child->transform())};
  Step(1);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 0.0f);  // found 4 m below
  EXPECT_FLOAT_EQ(child->transform()->position().y, 2.0f);
  EXPECT_FALSE(g->isFirstRay);
  go->transform()->SetPosition({0, 1.5f, 0});  // 1.5 m up: out of the regular search
  Step(1);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 1.5f);
  // 0.9 m lies within the one metre of the regular search, so the prop snaps down again.
  go->transform()->SetPosition({0, 0.9f, 0});
  Step(1);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 0.0f);
  EXPECT_FLOAT_EQ(g->lastGroundHeight, 0.0f);

  // From the last ground height it follows a step of 1.5 m down that the regular search misses.
  test::StaticBoxCollider({50, -2, 0}, {10, 1, 10});  // top at -1.5
  GameObject* walker = At("Walker", {50, 0, 0});
  auto* follow = walker->AddComponent<RaycastToGround>();
  follow->allowIncrementalRayOrigin = true;
  // Turns off the five-metre first search, which would reach the step 1.5 m down by itself and
  // leave the incremental origin untested.
  follow->isFirstRay = false;
  Step(1);
  // From the walker's height of 0 one metre reaches only -1. Searched from -1, the top at -1.5 is
  // half a metre away.
  follow->lastGroundHeight = -1.0f;  // as if it had come down a slope
  walker->transform()->SetPosition({50, 0, 0});
  Step(1);
  EXPECT_FLOAT_EQ(walker->transform()->position().y, -1.5f);
}

TEST_F(Components, ANonFiniteBodyIsPutBackAtRestWithItsCollidersAsTheyWere) {
  LogCapture log;
  GameObject* car = At("jeep", {5, 5, 5});
  Rigidbody* rb = car->AddComponent<Rigidbody>();
  // Without gravity the car stays where it was put, so nothing but the test's own writes disturbs
  // it.
  rb->SetUseGravity(false);
  BoxCollider* hull = car->AddComponent<BoxCollider>();
  GameObject* wheel = At("wheel", {6, 5, 5}, car->transform());
  BoxCollider* off = wheel->AddComponent<BoxCollider>();
  // A collider that was already off shows that the reset brings back each collider's earlier state
  // rather than turning all of them on.
  off->SetEnabled(false);
  car->AddComponent<RigidbodyFailsafe>();
  Step(1);
  // A step with finite values must not trigger the fail-safe, so the warning below belongs to the
  // broken position alone.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  rb->SetVelocity({3, 0, 0});
  rb->SetAngularVelocity({0, 2, 0});
  // One NaN coordinate is enough; x and z stay finite.
  car->transform()->SetPosition({1, std::numeric_limits<float>::quiet_NaN(), 1});
  car->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  Step(1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rigidbody failsafe triggered on jeep"));
  EXPECT_TRUE(car->transform()->position() == Vector3(0, 10, 0));
  // The wheel ends at the very same point as the car, not at its former offset of one metre, which
  // would be (1, 10, 0).
  EXPECT_TRUE(wheel->transform()->position() == Vector3(0, 10, 0));
  EXPECT_NEAR(Quaternion::Angle(car->transform()->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
  EXPECT_LT(rb->velocity().magnitude(), 1e-3f);
  EXPECT_LT(rb->angularVelocity().magnitude(), 1e-3f);
  EXPECT_TRUE(hull->enabled());
  EXPECT_FALSE(off->enabled());
}

// ---- transform followers

TEST_F(Components, KeepScaleUndoesItsParentsScale) {
  GameObject* parent = At("Parent", {0, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* go = At("Label", {0, 0, 0}, parent->transform());
  go->AddComponent<KeepScale>();
  Step(1);
  EXPECT_TRUE(go->transform()->localScale() == Vector3(0.5f, 0.5f, 0.5f));
  go->GetComponent<KeepScale>()->scaleMultiplier = {3, 1, 1};
  parent->transform()->SetLocalScale({4, 0.5f, 1});
  Step(1);
  // Worked out for each axis as multiplier over parent scale: 3 / 4 = 0.75, 1 / 0.5 = 2 and 1 / 1
  // = 1.
  EXPECT_TRUE(go->transform()->localScale() == Vector3(0.75f, 2, 1));
}

TEST_F(Components, IndependentRotationHoldsItsHeadingUnlessItsSeatIsEmpty) {
  GameObject* hull = At("Hull", {0, 0, 0});
  GameObject* turret = At("Turret", {0, 1, 0}, hull->transform());
  auto* hold = turret->AddComponent<IndependentRotation>();
  EXPECT_TRUE(hold->isHolding);  // no seat: it holds from creation
  hull->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Step(1);
  EXPECT_NEAR(Vector3::Angle(turret->transform()->forward(), Vector3::forward()), 0.0f, 0.1f);
  hold->Deactivate();
  hull->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  Step(1);
  // While held, the turret was turned -90 degrees relative to the hull at 90. Once released it
  // keeps that local turn, so with the hull at 45 it faces -45, which is 45 degrees off forward.
  EXPECT_NEAR(Vector3::Angle(turret->transform()->forward(), Vector3::forward()), 45.0f, 0.1f);

  // Bound to an empty seat it leaves the rotation to its parent.
  GameObject* hull2 = At("Hull 2", {10, 0, 0});
  GameObject* turret2 = GameObject::Create("Turret 2");
  // Kept inactive until the seat is assigned: without a seat the component would hold from
  // creation, as the first turret does.
  turret2->SetActive(false);
  turret2->transform()->SetParent(hull2->transform(), false);
  auto* seated = turret2->AddComponent<IndependentRotation>();
  seated->onlyWhenSeatTaken = At("Seat", {10, 0, 0}, hull2->transform())->AddComponent<Seat>();
  turret2->SetActive(true);
  EXPECT_FALSE(seated->isHolding);
  hull2->transform()->SetRotation(Quaternion::Euler(0, 60, 0));
  Step(1);
  EXPECT_FALSE(seated->isHolding);
  EXPECT_NEAR(Vector3::Angle(turret2->transform()->forward(), hull2->transform()->forward()), 0.0f, 0.1f);
}

TEST_F(Components, InheritedMovementAndRotationFollowTheTargetScaled) {
  GameObject* root = At("Root", {0, 0, 0});
  GameObject* target = At("Target", {1, 0, 0}, root->transform());
  GameObject* go = At("Follower", {0, 0, 2}, root->transform());
  auto* pos = go->AddComponent<InheritDeltaPosition>();
  pos->target = target->transform();
  pos->multiplier = {2, 1, 0};
  auto* rot = go->AddComponent<InheritDeltaRotation>();
  rot->target = target->transform();
  rot->multiplier = {1, 0.5f, 1};
  // The first step lets both followers take the target's starting pose as reference, so that only
  // the change made afterwards counts.
  Step(1);
  target->transform()->SetLocalPosition({2, 3, 4});  // moved (1, 3, 4)
  target->transform()->SetLocalEulerAngles({0, 40, 0});
  Step(1);
  // The movement (1, 3, 4) times (2, 1, 0) is (2, 3, 0), added to the follower's own start at (0,
  // 0, 2). A zero multiplier leaves that axis where it was.
  EXPECT_TRUE(go->transform()->localPosition() == Vector3(2, 3, 2));
  // Half of the target's 40 degrees about y.
  EXPECT_NEAR(go->transform()->localEulerAngles().y, 20.0f, 1e-3f);
}

TEST_F(Components, CopiesMoversAndLayers) {
  GameObject* a = At("A", {0, 0, 0});
  GameObject* b = At("B", {5, 0, 0});
  b->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  a->AddComponent<CopyRotation>()->target = b->transform();
  auto* mover = At("Mag", {9, 9, 9})->AddComponent<MoveToAndSetParent>();
  // An odd scale and a far position, so that the reset to the target's origin and to scale one can
  // be seen.
  mover->transform()->SetLocalScale({3, 3, 3});
  mover->targets = {Ref<Transform>(b->transform())};
  auto* layered = GameObject::Create("Shell");
  // Inactive while the layer is chosen, so the value is in place before the component first
  // becomes active.
  layered->SetActive(false);
  layered->AddComponent<MoveToLayer>()->layer = 12;
  layered->SetActive(true);
  Step(1);
  EXPECT_NEAR(Quaternion::Angle(a->transform()->rotation(), b->transform()->rotation()), 0.0f, 1e-3f);
  mover->MoveToTargetIndex(0);
  // The checks after this call also show that a bad index does not undo the earlier move.
  mover->MoveToTargetIndex(5);  // out of range: nothing
  EXPECT_EQ(mover->transform()->parent(), b->transform());
  EXPECT_TRUE(mover->transform()->localPosition() == Vector3::zero());
  EXPECT_TRUE(mover->transform()->localScale() == Vector3::one());
  EXPECT_EQ(layered->layer(), 12);
}

TEST_F(Components, ForceHeightSineHoverRotateAndLifetime) {
  GameObject* go = At("Buoy", {3, 7, 3});
  go->AddComponent<ForceHeight>()->height = 2.0f;
  GameObject* parent = At("Hover base", {0, 0, 0});
  GameObject* hover = At("Hover", {0, 0, 0}, parent->transform());
  auto* s = hover->AddComponent<SineHover>();
  s->amplitude = 2.0f;
  s->frequency = 1.0f;
  auto* spin = At("Fan", {0, 0, 0})->AddComponent<Rotate>();
  spin->speed = {0, 90, 0};
  // speed is changed after the component was created, so actualSpeed is brought in line by hand.
  spin->actualSpeed = spin->speed;
  GameObject* shortLived = At("Spark", {0, 0, 0});
  shortLived->AddComponent<Lifetime>()->lifetime = 0.5f;
  // A Ref turns false once its object is destroyed, while the plain pointer would dangle and could
  // not be tested.
  Ref<GameObject> spark(shortLived);
  Step(20);  // 0.4 s
  EXPECT_TRUE(go->transform()->position() == Vector3(3, 2, 3));
  // At amplitude 2 and frequency 1 the height changes by at most 2 x 0.02 = 0.04 in a step, so the
  // tolerance covers a lag of one step.
  EXPECT_NEAR(hover->transform()->localPosition().y, std::sin(Time::time()) * 2.0f, 0.05f);
  // 90 degrees per second for 0.4 s is 36.
  EXPECT_NEAR(spin->transform()->eulerAngles().y, 36.0f, 0.1f);
  EXPECT_TRUE(spark);
  // Brings the total to 0.6 s, past the lifetime of 0.5 s.
  Step(10);
  EXPECT_FALSE(spark);
}

TEST_F(Components, ABurningVehicleSpinsOnlyWhileItBurnsAndLivesAndFlipsGiveBothSigns) {
  // A fixed seed makes the random torques the same on each run, so the check for both signs cannot
  // fail by chance now and then.
  Random::InitState(7);
  auto make = [&](const Vector3& at) {
    GameObject* go = GameObject::Create("Wreck");
    // The torque is drawn on activation, so the object stays inactive until its limits and flip
    // flag are set.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Without angular drag the spin lasts once the torque ends, which the final comparison needs.
    rb->SetAngularDrag(0.0f);
    Vehicle* v = go->AddComponent<Vehicle>();
    v->rigidbody = rb;
    v->SetEnabled(false);  // its state is what the test sets
    auto* spin = go->AddComponent<SpinWhenBurning>();
    spin->minTorque = {1, 1, 1};
    spin->maxTorque = {2, 2, 2};
    spin->allowFlipY = true;
    go->SetActive(true);
    return spin;
  };
  int positive = 0, negative = 0;
  for (int i = 0; i < 40; ++i) {
    SpinWhenBurning* s = make({i * 10.0f, 100, 0});
    // x has no flip allowed and must stay between its limits of 1 and 2, while y may come out
    // negative.
    EXPECT_GE(s->spinTorque.x, 1.0f);
    EXPECT_LE(s->spinTorque.x, 2.0f);
    (s->spinTorque.y > 0 ? positive : negative)++;
  }
  EXPECT_GT(positive, 0);
  EXPECT_GT(negative, 0);

  SpinWhenBurning* s = make({0, 200, 0});
  Vehicle* v = s->vehicle.get();
  ASSERT_NE(v, nullptr);
  Rigidbody* rb = v->rigidbody.get();
  v->engine.power = 1.0f;
  v->dead = false;
  Step(10);
  EXPECT_LT(rb->angularVelocity().magnitude(), 1e-4f);  // not burning
  // Nothing but the burning flag changes between the two runs of ten steps, so the spin must come
  // from it.
  v->burning = true;
  Step(10);
  const float spun = rb->angularVelocity().magnitude();
  EXPECT_GT(spun, 0.1f);
  v->dead = true;
  Step(10);
  // Torque for ten more steps would have raised the spin well above this value; an unchanged speed
  // means that it stopped, not that the body was braked.
  EXPECT_NEAR(rb->angularVelocity().magnitude(), spun, 0.05f);  // no more torque once dead
}

}  // namespace
}  // namespace fp
