// When bodies fall asleep (their linear and angular speeds below those of their threshold energy
// for Bullet's deactivation time) and what wakes them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/object.h"
#include "engine/physics/joints.h"
#include "physics_fixture.h"

namespace fp::test {
namespace {

constexpr float DT = 0.02f;  // the fixture's step
constexpr float SETTLE = 2.0f;  // Bullet's deactivation time
constexpr float GAME_DT = 1.0f / 60.0f;  // the game's physics step
const Vector3 BOX(1, 1, 1), LIMB(0.1f, 0.5f, 0.1f);

class SleepTest : public PhysicsTest {
 protected:
  // Frames of the game's physics step, one step each.
  void GameSteps(int n) {
    Time::SetFixedDeltaTime(GAME_DT);
    Step(n, GAME_DT);
  }
  // A unit box on the ground, stepped until it sleeps there.
  Rigidbody* BoxAsleepOnGround(BoxCollider*& ground) {
    ground = Ground();
    Rigidbody* box = DynamicBox(Vector3(0, 0.5f, 0), BOX);
    GameSteps(180);
    EXPECT_TRUE(box->IsSleeping());
    return box;
  }
};

// Bodies alone in free space without gravity. A body may sleep while its linear speed stays below
// sqrt(2 t) for its threshold t (0.1 m/s at the ragdoll threshold 0.005, 0.32 at a vehicle's
// 0.05) and its turn below the speed at which rotation about its axis of largest inertia has the
// energy t per unit mass: a limb is 0.1 x 0.5 x 0.1 m, 0.0217 m^2 per unit mass across, so at the
// ragdoll threshold it may sleep turning below 0.68 rad/s about any axis.
struct Case {
  const char* what;
  Vector3 size, velocity, spin;  // spin in the body's axes, rad/s
  float threshold;
  bool sleeps;
};
const Case CASES[] = {
    {"still box", BOX, {}, {}, 0.005f, true},
    {"box drifting at 0.05 m/s", BOX, {0.05f, 0, 0}, {}, 0.005f, true},
    {"box sliding at 0.3 m/s", BOX, {0.3f, 0, 0}, {}, 0.005f, false},
    {"limb turning across at 0.5 rad/s", LIMB, {}, {0.5f, 0, 0}, 0.005f, true},
    {"limb turning across at 1 rad/s", LIMB, {}, {1.0f, 0, 0}, 0.005f, false},
    {"limb spinning along itself at 0.6 rad/s", LIMB, {}, {0, 0.6f, 0}, 0.005f, true},
    {"limb spinning along itself at 1.5 rad/s", LIMB, {}, {0, 1.5f, 0}, 0.005f, false},
    {"limb drifting at 0.09 m/s and turning at 0.6 rad/s", LIMB, {0.09f, 0, 0}, {0, 0, 0.6f}, 0.005f, true},
    {"box at 0.2 m/s with a vehicle's threshold 0.05", BOX, {0.2f, 0, 0}, {}, 0.05f, true},
    {"still box with no threshold", BOX, {}, {}, 0.0f, false},
};

TEST_F(SleepTest, BodiesSleepOnceTheirSpeedsStayBelowTheThresholdForTheDeactivationTime) {
  std::vector<Rigidbody*> bodies;
  float x = 0;
  for (const Case& c : CASES) {
    Rigidbody* rb = DynamicBox(Vector3(x += 10, 5, 0), c.size);
    rb->SetUseGravity(false);
    rb->SetSleepThreshold(c.threshold);
    rb->SetVelocity(c.velocity);
    rb->SetAngularVelocity(rb->rotation() * c.spin);
    bodies.push_back(rb);
  }
  const auto below = [](const Rigidbody* rb, float threshold) {
    const Vector3 size = rb->GetComponent<BoxCollider>()->size();
    const float across = (std::max({size.x, size.y, size.z}) * std::max({size.x, size.y, size.z}) +
                          std::min({size.x, size.y, size.z}) * std::min({size.x, size.y, size.z})) / 12;
    return rb->velocity().magnitude() < std::sqrt(2 * threshold) &&
           rb->angularVelocity().magnitude() < std::sqrt(2 * threshold / across);
  };
  // The speeds agree with each case's expectation at the start.
  for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(below(bodies[i], CASES[i].threshold), CASES[i].sleeps) << CASES[i].what;
  // Awake through the deactivation time; asleep within two steps after it (one to want sleep, one
  // for the island pass).
  Step(static_cast<int>(SETTLE / DT) - 2);
  for (size_t i = 0; i < bodies.size(); ++i) EXPECT_FALSE(bodies[i]->IsSleeping()) << CASES[i].what;
  Step(4);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(CASES[i].what);
    EXPECT_EQ(bodies[i]->IsSleeping(), CASES[i].sleeps);
    // A sleeping body stands still; an awake one kept its motion.
    if (CASES[i].sleeps) {
      EXPECT_EQ(bodies[i]->velocity(), Vector3());
      EXPECT_EQ(bodies[i]->angularVelocity(), Vector3());
    } else if (CASES[i].threshold > 0) {
      EXPECT_FALSE(below(bodies[i], CASES[i].threshold));
    }
  }
  Step(100);
  for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(bodies[i]->IsSleeping(), CASES[i].sleeps) << CASES[i].what;
}

TEST_F(SleepTest, ABodyThatSlowsDownSleepsTheDeactivationTimeAfterItDropsBelowTheThreshold) {
  // Braked by drag from 1 m/s: below 0.1 m/s (the threshold's speed) after about 2.3 s.
  Rigidbody* rb = DynamicBox(Vector3(0, 5, 0), BOX);
  rb->SetUseGravity(false);
  rb->SetDrag(1.0f);
  rb->SetVelocity(Vector3(1, 0, 0));
  float below = -1, asleep = -1;
  for (int step = 1; step <= 400 && asleep < 0; ++step) {
    Step(1);
    if (below < 0 && TwiceEnergyPerMass(rb) < 2 * rb->sleepThreshold()) below = step * DT;
    if (rb->IsSleeping()) asleep = step * DT;
  }
  ASSERT_GT(below, 2.0f);
  ASSERT_GT(asleep, 0.0f) << "never slept";
  EXPECT_GE(asleep - below, SETTLE);
  EXPECT_LE(asleep - below, SETTLE + 2 * DT + 1e-4f);
}

// A box asleep on the ground, then one event (and, for some, something done before every step):
// whether it wakes and moves. What does not act on it leaves it asleep in every step, where it was.
struct WakeCase {
  const char* what;
  std::function<void(Rigidbody* box, BoxCollider* ground)> event;
  bool wakes;
  std::function<void(Rigidbody* box, BoxCollider* ground, int step)> everyStep = nullptr;
};

TEST_F(SleepTest, ASleepingBodyWakesWhenSomethingActsOnItOrItsSupportGoes) {
  const WakeCase cases[] = {
      {"nothing", [](Rigidbody*, BoxCollider*) {}, false},
      {"a sleeping box put down beside it",
       [this](Rigidbody* box, BoxCollider*) {
         Rigidbody* other = DynamicBox(box->position() + Vector3(1.0f, 0, 0), BOX);
         other->Sleep();
       },
       false},
      // Neither a setting the step reads only while it is awake, nor reading it.
      {"drag and angular drag set and its motion read before every step", [](Rigidbody*, BoxCollider*) {}, false,
       [](Rigidbody* box, BoxCollider*, int step) {
         box->SetDrag(step % 2 ? 8.0f : 0.0f);
         box->SetAngularDrag(step % 2 ? 30.0f : 0.05f);
         EXPECT_EQ(box->velocity(), Vector3());
         EXPECT_EQ(box->angularVelocity(), Vector3());
       }},
      {"a wall without a body slid up against it",
       [this](Rigidbody* box, BoxCollider*) { StaticBox(box->position() + Vector3(1.5f, 0, 0), BOX, 0, "wall"); }, false,
       [](Rigidbody* box, BoxCollider*, int step) {
         Transform* wall = GameObject::Find("wall")->transform();
         wall->SetPosition(box->position() + Vector3(1.0f + std::max(12 - step, 0) * 0.04f, 0, 0));
       }},
      // As a living soldier's hit zones brush a body asleep on the ground and move on: they held
      // nothing, so losing their touch leaves the body asleep.
      {"a wall without a body slid up against it and away again",
       [this](Rigidbody* box, BoxCollider*) { StaticBox(box->position() + Vector3(1.5f, 0, 0), BOX, 0, "wall"); }, false,
       [](Rigidbody* box, BoxCollider*, int step) {
         Transform* wall = GameObject::Find("wall")->transform();
         const float gap = step < 6 ? (6 - step) * 0.1f : step < 10 ? 0.0f : (step - 9) * 0.3f;
         wall->SetPosition(box->position() + Vector3(1.0f + gap, 0, 0));
       }},
      {"a hit", [](Rigidbody* box, BoxCollider*) {
         box->AddForceAtPosition(Vector3(2, 0, 0), box->position() + Vector3(0, 0.4f, 0), ForceMode::Impulse);
       }, true},
      {"a force", [](Rigidbody* box, BoxCollider*) { box->AddForce(Vector3(0, 0, 30)); }, true},
      {"a box thrown against it",
       [this](Rigidbody* box, BoxCollider*) {
         Rigidbody* other = DynamicBox(box->position() + Vector3(-1.3f, 0, 0), BOX);
         other->SetVelocity(Vector3(5, 0, 0));
       },
       true},
      {"a kinematic box moved against it",
       [this](Rigidbody* box, BoxCollider*) {
         Rigidbody* pusher = DynamicBox(box->position() + Vector3(-1.05f, 0, 0), BOX);
         pusher->SetIsKinematic(true);
         pusher->MovePosition(pusher->position() + Vector3(0.1f, 0, 0));
       },
       true},
      {"the ground switched off", [](Rigidbody*, BoxCollider* ground) { ground->SetEnabled(false); }, true},
      {"the ground destroyed", [](Rigidbody*, BoxCollider* ground) { Object::Destroy(ground->gameObject()); }, true},
      {"the ground no longer colliding with its layer",
       [](Rigidbody*, BoxCollider* ground) {
         Physics::IgnoreLayerCollision(0, 14);
         ground->gameObject()->SetLayer(14);
       },
       true},
      // The step passes over a body asleep while its transform keeps its pose: a pose set by the
      // game, even one step later, is still seen.
      {"moved by the game", [](Rigidbody* box, BoxCollider*) { box->transform()->SetPosition(box->position() + Vector3(3, 1, 0)); },
       true},
      {"moved by the game after a step", [](Rigidbody*, BoxCollider*) {}, true,
       [](Rigidbody* box, BoxCollider*, int step) {
         if (step == 1) box->transform()->SetPosition(box->position() + Vector3(3, 1, 0));
       }},
      {"the ground moved away",
       [](Rigidbody*, BoxCollider* ground) { ground->transform()->SetPosition(Vector3(0, -0.5f, 200)); }, true},
  };
  for (const WakeCase& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* ground = nullptr;
    Rigidbody* box = BoxAsleepOnGround(ground);
    ASSERT_TRUE(box->IsSleeping());
    const Vector3 at = box->position();
    c.event(box, ground);
    for (int step = 0; step < 18; ++step) {
      if (c.everyStep) c.everyStep(box, ground, step);
      GameSteps(1);
      if (!c.wakes && !box->IsSleeping()) {
        ADD_FAILURE() << "woken at step " << step;
        break;
      }
    }
    EXPECT_EQ(!box->IsSleeping(), c.wakes);
    if (c.wakes) EXPECT_GT(Vector3::Distance(box->position(), at), 0.01f);
    else EXPECT_EQ(box->position(), at);
    TearDown();
    SetUp();
  }
}

// A box asleep on the ground on a hinge to the world, then a change of its mass or of its joints:
// whether it wakes.
TEST_F(SleepTest, ASleepingBodyWakesWhenItsMassOrAJointOnItChanges) {
  struct MassCase {
    const char* what;
    std::function<void(Rigidbody* box, HingeJoint* hinge)> event;
    bool wakes;
  };
  const MassCase cases[] = {
      {"its mass set to the mass it has", [](Rigidbody* box, HingeJoint*) { box->SetMass(box->mass()); }, false},
      {"its mass set", [](Rigidbody* box, HingeJoint*) { box->SetMass(3.0f); }, true},
      {"its centre of mass set", [](Rigidbody* box, HingeJoint*) { box->SetCenterOfMass(Vector3(0, -0.2f, 0)); }, true},
      {"its inertia set", [](Rigidbody* box, HingeJoint*) { box->SetInertiaTensor(Vector3(0.5f, 0.5f, 0.5f)); }, true},
      {"a joint added to it",
       [](Rigidbody* box, HingeJoint*) { box->gameObject()->AddComponent<FixedJoint>(); }, true},
      {"its joint's anchor moved", [](Rigidbody*, HingeJoint* hinge) { hinge->SetAnchor(Vector3(0, 0.3f, 0)); }, true},
  };
  for (const MassCase& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* ground = nullptr;
    Rigidbody* box = BoxAsleepOnGround(ground);
    // The hinge wakes it; it falls asleep again on it.
    auto* hinge = box->gameObject()->AddComponent<HingeJoint>();
    GameSteps(180);
    ASSERT_TRUE(box->IsSleeping());
    c.event(box, hinge);
    GameSteps(1);
    EXPECT_EQ(!box->IsSleeping(), c.wakes);
    TearDown();
    SetUp();
  }
}

TEST_F(SleepTest, ABodyHangingAsleepFromAJointFallsOnceTheJointGoes) {
  for (const bool breaks : {false, true}) {
    SCOPED_TRACE(breaks ? "the joint breaks" : "the joint is destroyed");
    Rigidbody* hook = DynamicBox(Vector3(0, 5, 0), BOX);
    hook->SetIsKinematic(true);
    Rigidbody* box = DynamicBox(Vector3(0, 3.9f, 0), BOX);
    auto* joint = box->gameObject()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(hook);
    Step(130);
    ASSERT_TRUE(box->IsSleeping());
    if (breaks) joint->breakForce = 1.0f;  // less than the weight it held
    else Object::Destroy(joint);
    Step(10);
    EXPECT_FALSE(box->IsSleeping());
    EXPECT_LT(box->position().y, 3.8f);
    TearDown();
    SetUp();
  }
}

// A body on a child object asleep, then its parent moved by the game: the body wakes where the
// move put it (its own transform kept its local pose, so only the chain says it moved).
TEST_F(SleepTest, ABodyAsleepBelowAMovedParentWakesWhereTheParentTookIt) {
  Ground();
  GameObject* carrier = GameObject::Create("carrier");
  Rigidbody* box = DynamicBox(Vector3(0, 0.5f, 0), BOX);
  box->transform()->SetParent(carrier->transform(), true);
  GameSteps(180);
  ASSERT_TRUE(box->IsSleeping());
  GameSteps(3);  // asleep for a few steps, its pose unchanged
  carrier->transform()->SetPosition(Vector3(6, 2, 0));
  GameSteps(1);
  EXPECT_FALSE(box->IsSleeping());
  EXPECT_NEAR(box->position().x, 6.0f, 1e-4f);
  GameSteps(120);
  EXPECT_NEAR(box->position().x, 6.0f, 1e-3f);
  EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
}

// A box set gliding (no gravity, clear of the ground) from just inside a box asleep, so that they
// touch in the first step, while the sleeper still sleeps: the sleeper's collision
// names the glider's velocity before the step as the relative one, exactly (a body asleep has
// none), and the glider's the same turned round.
TEST_F(SleepTest, ABoxAsleepHitByAGlidingBoxHasNoVelocityOfItsOwnInTheContact) {
  BoxCollider* ground = nullptr;
  Rigidbody* sleeper = BoxAsleepOnGround(ground);
  auto* rec = sleeper->gameObject()->AddComponent<ContactRecorder>();
  GameSteps(2);
  ASSERT_TRUE(sleeper->IsSleeping());
  Rigidbody* glider = DynamicBox(sleeper->position() + Vector3(-0.99f, 0.1f, 0), BOX);
  glider->SetUseGravity(false);
  glider->SetVelocity(Vector3(4, 0, 0));
  auto* gliderRec = glider->gameObject()->AddComponent<ContactRecorder>();
  Vector3 before;  // the glider's velocity before the step in which the two touched
  bool sleptBefore = false;
  for (int step = 0; step < 30 && rec->collisionEnter == 0; ++step) {
    before = glider->velocity();
    sleptBefore = sleeper->IsSleeping();
    GameSteps(1);
  }
  ASSERT_EQ(rec->collisionEnter, 1);
  EXPECT_TRUE(sleptBefore);
  EXPECT_EQ(rec->lastCollision.rigidbody, glider);
  EXPECT_EQ(rec->lastCollision.relativeVelocity, before);
  EXPECT_NEAR(before.x, 4.0f, 1e-3f);
  ASSERT_EQ(gliderRec->collisionEnter, 1);
  EXPECT_EQ(gliderRec->lastCollision.relativeVelocity, -before);
}

TEST_F(SleepTest, SwitchingGravityWakesASleepingBody) {
  Rigidbody* box = DynamicBox(Vector3(0, 5, 0), BOX);
  box->SetUseGravity(false);
  Step(130);
  ASSERT_TRUE(box->IsSleeping());
  box->SetUseGravity(false);  // no change: it sleeps on
  Step(2);
  EXPECT_TRUE(box->IsSleeping());
  box->SetUseGravity(true);
  Step(10);
  EXPECT_FALSE(box->IsSleeping());
  EXPECT_LT(box->position().y, 4.9f);
}

}  // namespace
}  // namespace fp::test
