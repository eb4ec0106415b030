// Rigid bodies on colliders: resting, sleeping, force modes, constraints, kinematic motion.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/joints.h"
#include "physics_fixture.h"

namespace fp::test {
namespace {

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, DroppedBoxRestsOnThePlaneAndSleeps) {
  Ground();
  Rigidbody* rb = DynamicBox(Vector3(0, 3, 0), Vector3(1, 1, 1));
  Step(250);
  float bottom = rb->transform()->position().y - 0.5f;
  EXPECT_NEAR(bottom, 0.0f, 0.01f);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_LT(rb->velocity().magnitude(), 0.05f);
}

// A capsule dropped on a box rests on its top, whichever of the two the world holds first (the
// pair's test then sees the box as its first or its second shape), lying along it, across it,
// and standing on its end; and on a dynamic box resting on the ground, both stay put.
TEST_F(BodiesTest, ACapsuleDroppedOnABoxRestsOnItsTop) {
  const struct {
    const char* name;
    bool capsuleFirst, boxMoves;
    int direction;  // the capsule's axis: 0 x, 1 y, 2 z
  } cases[] = {
      {"lying along it, box first", false, false, 0},
      {"lying along it, capsule first", true, false, 0},
      {"across it, capsule first", true, false, 2},
      {"standing on its end, box first", false, false, 1},
      {"on a dynamic box, capsule first", true, true, 0},
      {"on a dynamic box, box first", false, true, 2},
  };
  Ground();
  float x = -40;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    x += 8;
    const float top = 0.3f;  // the box's top, over the ground
    auto makeCapsule = [&] {
      GameObject* go = GameObject::Create("capsule");
      go->transform()->SetPosition(Vector3(x, top + 0.4f, 0.1f));
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.06f);
      capsule->SetHeight(0.5f);
      capsule->SetDirection(k.direction);
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetMass(1.0f);
      return rb;
    };
    auto makeBox = [&]() -> Transform* {
      const Vector3 centre(x, top / 2, 0), size(0.6f, top, 0.4f);
      if (k.boxMoves) return DynamicBox(centre, size, 5.0f)->transform();
      return StaticBox(centre, size)->transform();
    };
    Rigidbody* capsule = nullptr;
    Transform* box = nullptr;
    if (k.capsuleFirst) {
      capsule = makeCapsule();
      box = makeBox();
    } else {
      box = makeBox();
      capsule = makeCapsule();
    }
    // On a box that gives under it a capsule lying across creeps as it would roll (Bullet has no
    // rolling friction): it is checked once it landed, before it could roll off.
    Step(k.boxMoves ? 40 : 300);
    const Vector3 p = capsule->transform()->position();
    const float rest = k.direction == 1 ? 0.25f : 0.06f;  // half the height standing, else the radius
    EXPECT_NEAR(p.y, top + rest, 0.01f) << "on the box, not in it";
    EXPECT_NEAR(p.x, x, 0.05f);
    EXPECT_NEAR(box->position().y, top / 2, 0.01f);
    if (!k.boxMoves) EXPECT_TRUE(capsule->IsSleeping()) << "still moving at " << capsule->velocity().magnitude() << " m/s";
    else EXPECT_LT(capsule->velocity().magnitude(), 0.05f);
  }
}

TEST_F(BodiesTest, AccelerationModeIgnoresMassWhileForceModeDoesNot) {
  Rigidbody* light = DynamicBox(Vector3(0, 10, 0), Vector3::one(), 1.0f);
  Rigidbody* heavy = DynamicBox(Vector3(5, 10, 0), Vector3::one(), 50.0f);
  Rigidbody* pushed = DynamicBox(Vector3(10, 10, 0), Vector3::one(), 50.0f);
  for (Rigidbody* rb : {light, heavy, pushed}) rb->SetUseGravity(false);
  for (int i = 0; i < 10; ++i) {
    light->AddForce(Vector3(2, 0, 0), ForceMode::Acceleration);
    heavy->AddForce(Vector3(2, 0, 0), ForceMode::Acceleration);
    pushed->AddForce(Vector3(2, 0, 0), ForceMode::Force);
    Step(1);
  }
  // 10 steps of 0.02 s at 2 m/s^2.
  EXPECT_NEAR(light->velocity().x, 0.4f, 1e-3f);
  EXPECT_NEAR(heavy->velocity().x, 0.4f, 1e-3f);
  EXPECT_NEAR(pushed->velocity().x, 0.4f / 50.0f, 1e-4f);
}

TEST_F(BodiesTest, ImpulseAndVelocityChange) {
  Rigidbody* a = DynamicBox(Vector3(0, 10, 0), Vector3::one(), 4.0f);
  Rigidbody* b = DynamicBox(Vector3(5, 10, 0), Vector3::one(), 4.0f);
  a->SetUseGravity(false);
  b->SetUseGravity(false);
  a->AddForce(Vector3(0, 0, 8), ForceMode::Impulse);
  b->AddForce(Vector3(0, 0, 8), ForceMode::VelocityChange);
  EXPECT_NEAR(a->velocity().z, 2.0f, 1e-4f);
  EXPECT_NEAR(b->velocity().z, 8.0f, 1e-4f);
  Step(5);
  EXPECT_NEAR(a->transform()->position().z, 2.0f * 0.1f, 1e-3f);
}

TEST_F(BodiesTest, FrozenAxesDoNotMove) {
  Rigidbody* rb = DynamicBox(Vector3(0, 10, 0), Vector3::one());
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->AddForceAtPosition(Vector3(0, 0, 5), Vector3(0.5f, 10.5f, 0), ForceMode::Impulse);
  Step(10);
  EXPECT_NEAR(rb->transform()->position().y, 10.0f, 1e-4f);
  EXPECT_GT(rb->transform()->position().z, 0.5f);
  EXPECT_LT(rb->angularVelocity().magnitude(), 1e-4f);
}

TEST_F(BodiesTest, PointVelocityAndCentreOfMass) {
  Rigidbody* rb = DynamicBox(Vector3(0, 10, 0), Vector3(2, 1, 1));
  rb->SetUseGravity(false);
  EXPECT_NEAR((rb->worldCenterOfMass() - Vector3(0, 10, 0)).magnitude(), 0.0f, 1e-5f);
  rb->SetAngularVelocity(Vector3(0, 1, 0));
  Vector3 v = rb->GetPointVelocity(Vector3(1, 10, 0));
  EXPECT_NEAR(v.magnitude(), 1.0f, 1e-4f);
  rb->SetCenterOfMass(Vector3(0.5f, 0, 0));
  EXPECT_NEAR((rb->worldCenterOfMass() - Vector3(0.5f, 10, 0)).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR((rb->transform()->position() - Vector3(0, 10, 0)).magnitude(), 0.0f, 1e-4f);
}

// A vehicle sets its handling's centre of mass in every step. Setting the value the body already has
// must leave the body in the world as it is (the same broadphase entry, its resting contact kept);
// a new value still moves the centre.
TEST_F(BodiesTest, TheSameCentreOfMassAgainKeepsTheBodyAndItsContacts) {
  Ground();
  Rigidbody* rb = DynamicBox(Vector3(0, 0.6f, 0), Vector3(2, 1, 1));
  const Vector3 lowered(0, -0.3f, 0);
  rb->SetCenterOfMass(lowered);
  Step(20);
  const btRigidBody* body = rb->state().body.get();
  ASSERT_NE(body, nullptr);
  const int entry = body->getBroadphaseHandle()->m_uniqueId;
  const auto manifoldsOfBody = [&] {
    int n = 0;
    btDispatcher* d = physics_detail::World().dispatcher.get();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
      const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
      if ((m->getBody0() == body || m->getBody1() == body) && m->getNumContacts() > 0) ++n;
    }
    return n;
  };
  ASSERT_EQ(manifoldsOfBody(), 1);
  for (int i = 0; i < 10; ++i) {
    rb->SetCenterOfMass(lowered);
    Step();
    EXPECT_EQ(body->getBroadphaseHandle()->m_uniqueId, entry) << "step " << i;
    EXPECT_EQ(manifoldsOfBody(), 1) << "step " << i;
  }
  rb->SetCenterOfMass(Vector3(0.5f, 0, 0));
  Step();
  EXPECT_NEAR((rb->worldCenterOfMass() - rb->transform()->TransformPoint(Vector3(0.5f, 0, 0))).magnitude(), 0.0f, 1e-4f);
}

TEST_F(BodiesTest, KinematicBodyFollowsMovePositionAndPushesBodies) {
  Ground();
  BoxCollider* pusherBox = StaticBox(Vector3(-3, 0.5f, 0), Vector3::one());
  auto* pusher = pusherBox->gameObject()->AddComponent<Rigidbody>();
  pusher->SetIsKinematic(true);
  Rigidbody* crate = DynamicBox(Vector3(0, 0.5f, 0), Vector3::one());
  for (int i = 0; i < 100; ++i) {
    pusher->MovePosition(Vector3(-3 + 0.05f * (i + 1), 0.5f, 0));
    Step(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_GT(crate->transform()->position().x, 2.5f);
}

// A kinematic body moved with MovePosition moves in the solver too: a crate resting on a platform
// that slides at 1 m/s is carried along by friction instead of staying where it was while the
// platform slides out from under it. A platform set to a new place with SetPosition jumps there
// and gives no push.
TEST_F(BodiesTest, KinematicPlatformMovedWithMovePositionCarriesWhatRestsOnIt) {
  BoxCollider* deck = StaticBox(Vector3(0, 0.25f, 0), Vector3(6, 0.5f, 6));
  auto* platform = deck->gameObject()->AddComponent<Rigidbody>();
  platform->SetIsKinematic(true);
  Rigidbody* crate = DynamicBox(Vector3(0, 1.0f, 0), Vector3::one());
  Step(30);  // settles on the deck
  const float start = crate->transform()->position().x;
  constexpr int STEPS = 50;  // 1 s at 0.02 s
  for (int i = 0; i < STEPS; ++i) {
    platform->MovePosition(Vector3(0.02f * static_cast<float>(i + 1), 0.25f, 0));
    Step(1);
  }
  EXPECT_NEAR(platform->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(crate->transform()->position().x - start, 1.0f, 0.1f);
  EXPECT_NEAR(crate->velocity().x, 1.0f, 0.1f);
  EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.02f);

  // A jump of the platform (0.5 m in one step, 25 m/s as a motion) is not a motion: what rests on
  // it is not flung.
  platform->transform()->SetPosition(Vector3(1.5f, 0.25f, 0));
  crate->SetVelocity(Vector3::zero());
  Step(1);
  EXPECT_LT(std::fabs(crate->velocity().x), 0.5f);
}

TEST_F(BodiesTest, SameInputsGiveTheSameWorld) {
  auto run = [&] {
    Engine::Reset();
    Ground();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) bodies.push_back(DynamicBox(Vector3(0.3f * i, 1.0f + 1.2f * i, 0.1f * i), Vector3::one()));
    Step(120);
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
      Vector3 p = rb->transform()->position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

// A collider on a child object that the game moves on its body goes along: rays find it at its
// new place after the next step, whether the body has a collider of its own beside it or not (then
// the body uses the child's shape directly until the child first moves), and on a body that keeps
// still (a kinematic one) after steps in which nothing moved.
TEST_F(BodiesTest, AChildColliderMovedOnItsBodyIsFoundAtItsNewPlace) {
  struct Case {
    float x;
    bool ownCollider;
    bool kinematic;
    BoxCollider* child = nullptr;
  };
  Case cases[] = {{0.0f, true, false}, {50.0f, false, false}, {100.0f, true, true}, {150.0f, false, true}};
  for (Case& c : cases) {
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition(Vector3(c.x, 5, 0));
    if (c.ownCollider) body->AddComponent<BoxCollider>()->SetSize(Vector3::one());
    GameObject* arm = GameObject::Create("arm");
    arm->transform()->SetParent(body->transform(), false);
    c.child = arm->AddComponent<BoxCollider>();
    c.child->SetSize(Vector3::one());
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetIsKinematic(c.kinematic);
  }
  Step(2);
  // The child's place on its body, step after step (none: nothing moves in that step).
  const std::optional<float> places[] = {3.0f, std::nullopt, -2.0f, std::nullopt, std::nullopt, 3.0f, 3.0f, -4.0f};
  float place = 0.0f;
  for (size_t step = 0; step < std::size(places); ++step) {
    if (places[step]) {
      place = *places[step];
      for (Case& c : cases) c.child->transform()->SetLocalPosition(Vector3(place, 0, 0));
    }
    Step(1);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.ownCollider ? "beside the body's own collider" : "the body's only collider") +
                   (c.kinematic ? ", kinematic" : "") + ", step " + std::to_string(step));
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(Vector3(c.x + place, 20, 0), Vector3::down(), hit, 40.0f));
      EXPECT_EQ(hit.collider, c.child);
      EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
      EXPECT_EQ(Physics::Raycast(Vector3(c.x, 20, 0), Vector3::down(), 40.0f), c.ownCollider);
    }
  }
}

TEST_F(BodiesTest, DestroyedBodyLeavesItsColliderStatic) {
  Rigidbody* rb = DynamicBox(Vector3(0, 5, 0), Vector3::one());
  GameObject* go = rb->gameObject();
  Step(5);
  Object::Destroy(rb);
  Step(1);
  float y = go->transform()->position().y;
  Step(10);
  EXPECT_EQ(go->transform()->position().y, y);
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down()));
}

// A stack of boxes settles and sleeps as well with the bodies' default of 6 solver iterations as
// with 10 (a step is solved with the most its awake bodies ask for, so each stack has a world of
// its own): each box ends resting on the one below, within 4 cm of where its twin in the stack of
// 10 ends (the boxes, placed a little askew, slide a little differently).
TEST_F(BodiesTest, AStackSettlesWithSixSolverIterationsAsWithTen) {
  const int counts[] = {10, 6};
  std::vector<Vector3> ends[2];
  for (int c = 0; c < 2; ++c) {
    Ground();
    std::vector<Rigidbody*> stack;
    for (int k = 0; k < 6; ++k) {
      Rigidbody* box = DynamicBox(Vector3(0.03f * (k % 2), 0.52f + 1.02f * k, 0), Vector3::one(), 1.0f + k % 3);
      box->solverIterations = counts[c];
      stack.push_back(box);
    }
    Step(400);
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(testing::Message() << "box " << k << ", " << counts[c] << " iterations");
      EXPECT_TRUE(stack[k]->IsSleeping());
      EXPECT_NEAR(stack[k]->transform()->position().y, 0.5f + k, 0.02f);
      ends[c].push_back(stack[k]->transform()->position());
    }
    TearDown();
    SetUp();
  }
  for (int k = 0; k < 6; ++k) EXPECT_LT(Vector3::Distance(ends[1][k], ends[0][k]), 0.04f) << "box " << k;
}

// A body rebuilt or gone takes out the constraints of the joints that hold it now, and only
// those: a joint moved from one connected body to another follows its new body.
TEST_F(BodiesTest, ARebuiltBodyTakesOutTheConstraintsOfTheJointsHoldingItNow) {
  struct Case {
    const char* what;
    int changed;  // 0: the joint's own body, 1: its first connected body, 2: the one it holds now
    bool remove;  // the body's object switched off, else its mass changed (the body is rebuilt)
    bool dropped;
  };
  const Case cases[] = {{"own body rebuilt", 0, false, true},
                        {"first connected body switched off", 1, true, false},
                        {"first connected body rebuilt", 1, false, false},
                        {"connected body switched off", 2, true, true},
                        {"connected body rebuilt", 2, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rigidbody* bodies[3] = {DynamicBox(Vector3(0, 5, 0), Vector3(0.5f, 0.5f, 0.5f)),
                            DynamicBox(Vector3(0, 6, 0), Vector3(0.5f, 0.5f, 0.5f)),
                            DynamicBox(Vector3(1, 5, 0), Vector3(0.5f, 0.5f, 0.5f))};
    for (Rigidbody* rb : bodies) rb->SetUseGravity(false);
    auto* joint = bodies[0]->gameObject()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(bodies[1]);
    Step(1);
    joint->SetConnectedBody(bodies[2]);
    Step(1);
    auto& world = physics_detail::World();
    ASSERT_EQ(world.world->getNumConstraints(), 1);
    if (c.remove) bodies[c.changed]->gameObject()->SetActive(false);
    else bodies[c.changed]->SetMass(2.0f);
    world.Flush();
    EXPECT_EQ(world.world->getNumConstraints(), c.dropped ? 0 : 1);
    EXPECT_EQ(joint->state().constraint == nullptr, c.dropped);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace fp::test
