// The character controller and wheel colliders.
#include <cmath>

#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/joints.h"
#include "engine/physics/wheel_collider.h"
#include "physics_fixture.h"

namespace fp::test {
namespace {

class ControllerTest : public PhysicsTest {
 protected:
  CharacterController* Walker(const Vector3& feet) {
    GameObject* go = GameObject::Create("walker");
    go->transform()->SetPosition(feet + Vector3(0, 1.0f + 0.08f, 0));
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetHeight(2.0f);
    cc->SetRadius(0.4f);
    cc->stepOffset = 0.3f;
    return cc;
  }
  // Walks along +x at 2 m/s with gravity for n frames.
  void Walk(CharacterController* cc, int frames, Vector3 dir = Vector3::right()) {
    for (int i = 0; i < frames; ++i) {
      cc->Move(dir * (2.0f * 0.02f) + Vector3(0, -9.81f * 0.02f * 0.02f - 0.01f, 0));
      Step(1);
    }
  }
};

TEST_F(ControllerTest, GroundedOnFlatGround) {
  Ground();
  CharacterController* cc = Walker(Vector3(0, 0.2f, 0));
  Walk(cc, 30);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_TRUE(cc->collisionFlags() & CollisionFlagsBelow);
  EXPECT_NEAR(cc->transform()->position().x, 1.2f, 0.05f);
  float feet = cc->transform()->position().y - 1.0f;
  EXPECT_NEAR(feet, 0.0f, 0.1f);
  EXPECT_NEAR(cc->velocity().x, 2.0f, 0.1f);
}

TEST_F(ControllerTest, ClimbsALowStepAndIsStoppedByAHighOne) {
  Ground();
  StaticBox(Vector3(3, 0.1f, 0), Vector3(2, 0.2f, 4));  // 0.2 m: below the step offset
  CharacterController* low = Walker(Vector3(0, 0, 0));
  Walk(low, 100);
  EXPECT_GT(low->transform()->position().x, 3.0f);
  EXPECT_NEAR(low->transform()->position().y - 1.0f, 0.2f, 0.12f);

  StaticBox(Vector3(3, 0.3f, 10), Vector3(2, 0.6f, 4));  // 0.6 m: above it
  CharacterController* high = Walker(Vector3(0, 0, 10));
  Walk(high, 100);
  EXPECT_LT(high->transform()->position().x, 2.0f - 0.4f + 0.05f);
  EXPECT_TRUE(high->collisionFlags() & CollisionFlagsSides);
  EXPECT_NEAR(high->transform()->position().y - 1.0f, 0.0f, 0.12f);
}

TEST_F(ControllerTest, SlidesDownASlopeSteeperThanItsLimit) {
  GameObject* slope = GameObject::Create("slope");
  slope->transform()->SetRotation(Quaternion::Euler(0, 0, 60));  // 60 degrees, rising towards -x
  slope->AddComponent<BoxCollider>()->SetSize(Vector3(20, 0.5f, 10));
  CharacterController* cc = Walker(Vector3(0, 2.5f, 0));
  cc->slopeLimit = 45.0f;
  Walk(cc, 5, Vector3::zero());
  Vector3 before = cc->transform()->position();
  Walk(cc, 40, Vector3::zero());
  Vector3 after = cc->transform()->position();
  EXPECT_LT(after.y, before.y - 0.2f);
  EXPECT_FALSE(cc->isGrounded());

  // The same slope at 30 degrees holds it.
  Engine::Reset();
  GameObject* gentle = GameObject::Create("gentle");
  gentle->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
  gentle->AddComponent<BoxCollider>()->SetSize(Vector3(20, 0.5f, 10));
  CharacterController* stays = Walker(Vector3(0, 1.0f, 0));
  Walk(stays, 150, Vector3::zero());
  before = stays->transform()->position();
  Walk(stays, 40, Vector3::zero());
  EXPECT_TRUE(stays->isGrounded());
  EXPECT_NEAR(stays->transform()->position().y, before.y, 0.02f);
}

TEST_F(ControllerTest, ReportsHitsAndAcceptsNewSizes) {
  struct HitRecorder : MonoBehaviour {
    int hits = 0;
    Collider* last = nullptr;
    void OnControllerColliderHit(const ControllerColliderHit& h) override {
      ++hits;
      last = h.collider;
    }
  };
  BoxCollider* ground = Ground();
  CharacterController* cc = Walker(Vector3(0, 0.1f, 0));
  auto* rec = cc->gameObject()->AddComponent<HitRecorder>();
  Walk(cc, 20);
  EXPECT_GT(rec->hits, 0);
  EXPECT_EQ(rec->last, ground);
  cc->SetHeight(1.0f);
  cc->SetRadius(0.3f);
  Walk(cc, 60);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->transform()->position().y, 0.5f, 0.12f);
}

// A 1,200 kg box on four wheels.
class CarTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Ground();
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition(Vector3(0, 1.0f, 0));
    car->AddComponent<BoxCollider>()->SetSize(Vector3(1.8f, 0.5f, 4.0f));
    body = car->AddComponent<Rigidbody>();
    body->SetMass(1200.0f);
    body->SetCenterOfMass(Vector3(0, -0.3f, 0));
    const Vector3 spots[] = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = GameObject::Create("wheel");
      w->transform()->SetParent(car->transform(), false);
      w->transform()->SetLocalPosition(spots[i]);
      auto* wc = w->AddComponent<WheelCollider>();
      wc->radius = 0.4f;
      wc->suspensionDistance = 0.3f;
      wheels[i] = wc;
    }
  }
  void Drive(float motor, float steer, float brake, int frames) {
    for (int i = 0; i < frames; ++i) {
      for (int w = 0; w < 4; ++w) {
        wheels[w]->motorTorque = w >= 2 ? motor : 0.0f;
        wheels[w]->steerAngle = w < 2 ? steer : 0.0f;
        wheels[w]->brakeTorque = brake;
      }
      Step(1);
    }
  }
  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};
};

TEST_F(CarTest, AcceleratesTurnsAndStops) {
  Drive(0, 0, 0, 100);  // settle on the suspension
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded());
  WheelHit hit;
  ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
  EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 600.0f);
  Vector3 start = body->transform()->position();

  Drive(800, 0, 0, 150);
  float speed = Vector3::Dot(body->velocity(), body->transform()->forward());
  EXPECT_GT(speed, 3.0f);
  EXPECT_GT(body->transform()->position().z - start.z, 3.0f);
  EXPECT_GT(wheels[2]->rpm(), 50.0f);
  Vector3 pose;
  Quaternion rot;
  wheels[0]->GetWorldPose(pose, rot);
  EXPECT_NEAR(pose.y, 0.4f, 0.15f);

  float headingBefore = body->transform()->eulerAngles().y;
  Drive(400, 25, 0, 100);
  float turned = Mathf::DeltaAngle(headingBefore, body->transform()->eulerAngles().y);
  EXPECT_GT(std::fabs(turned), 15.0f);

  Drive(0, 0, 3000, 250);
  EXPECT_LT(body->velocity().magnitude(), 0.1f);
  EXPECT_NEAR(wheels[2]->rpm(), 0.0f, 1.0f);
}

using JointsTest = PhysicsTest;

// A joint on the limb's object, locked in place, whose slerp drive turns the limb `degrees` about z
// (against the connected body when there is one).
ConfigurableJoint* SlerpDriven(Rigidbody* limb, Rigidbody* connected, const JointDrive& drive, float degrees,
                               bool inSolver = false) {
  auto* j = limb->gameObject()->AddComponent<ConfigurableJoint>();
  if (connected) j->SetConnectedBody(connected);
  j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
  j->rotationDriveMode = RotationDriveMode::Slerp;
  j->slerpDrive = drive;
  j->driveInSolver = inSolver;
  j->targetRotation = Quaternion::Inverse(Quaternion::Euler(0, 0, degrees));
  return j;
}

// The step sets the joints up in instance-id order, whatever order they came, went and came back in.
TEST_F(JointsTest, TheStepTakesTheJointsInInstanceIdOrderAsTheyComeAndGo) {
  std::vector<Joint*> joints;
  auto add = [&](float x) {
    Rigidbody* bob = DynamicBox(Vector3(x, 5, 0), Vector3(0.2f, 0.2f, 0.2f));
    auto* hinge = bob->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor(Vector3(0, 1, 0));
    joints.push_back(hinge);
    return hinge;
  };
  auto expectOrder = [&](const char* when) {
    std::vector<Joint*> live;
    for (Joint* j : joints)
      if (j && j->gameObject()->activeSelf()) live.push_back(j);
    std::sort(live.begin(), live.end(), [](Joint* a, Joint* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    EXPECT_EQ(PhysicsWorld::Instance().impl().JointsInStepOrder(), live) << when;
  };
  for (int i = 0; i < 4; ++i) add(3.0f * i);
  Step(1);
  expectOrder("built");
  joints[1]->gameObject()->SetActive(false);
  Step(1);
  expectOrder("one switched off");
  Object::Destroy(joints[2]);
  joints[2] = nullptr;
  add(20);
  Step(1);
  expectOrder("one destroyed, one added");
  joints[1]->gameObject()->SetActive(true);  // older than the newest: back in its place
  Step(1);
  expectOrder("switched on again");
}

// Two bodies a joint links do not collide unless the joint asks for it; once the joint is gone
// they do.
TEST_F(JointsTest, LinkedBodiesCollideOnlyWhenTheJointAllowsItOrIsGone) {
  for (bool enableCollision : {false, true}) {
    SCOPED_TRACE(enableCollision ? "collision enabled" : "collision disabled");
    const float z = enableCollision ? 10.0f : 0.0f;
    Rigidbody* a = DynamicBox(Vector3(0, 5, z), Vector3::one());
    Rigidbody* b = DynamicBox(Vector3(0, 5.6f, z), Vector3::one());  // overlapping a
    for (Rigidbody* rb : {a, b}) rb->SetUseGravity(false);
    auto* seen = b->gameObject()->AddComponent<ContactRecorder>();
    auto* joint = b->gameObject()->AddComponent<FixedJoint>();
    joint->enableCollision = enableCollision;
    joint->SetConnectedBody(a);
    Step(20);
    EXPECT_EQ(seen->collisionEnter, enableCollision ? 1 : 0);
    if (!enableCollision) {
      EXPECT_NEAR(b->transform()->position().y - a->transform()->position().y, 0.6f, 1e-3f);
    }
    Object::Destroy(joint);
    Step(20);
    EXPECT_EQ(seen->collisionEnter, 1);
    EXPECT_GT(b->transform()->position().y - a->transform()->position().y, 0.9f);
  }
}

// The pair filter never lets parts a joint keeps from colliding into the broadphase's pairs: a
// joint that comes drops the pair its bodies already had (and a rebuilt joint does not bring it
// back), and once the joint is destroyed or broken the pair comes back while the bodies still
// overlap; a joint that lets them collide keeps the pair.
TEST_F(JointsTest, AJointDropsAndRemakesTheBroadphasePairOfTheBodiesItKeepsApart) {
  auto paired = [](Rigidbody* x, Rigidbody* y) {
    btBroadphaseProxy* p = x->state().body->getBroadphaseHandle();
    btBroadphaseProxy* q = y->state().body->getBroadphaseHandle();
    return physics_detail::World().world->getPairCache()->findPair(p, q) != nullptr;
  };
  enum class End { Destroyed, Broken, LetsThemCollide };
  for (End end : {End::Destroyed, End::Broken, End::LetsThemCollide}) {
    SCOPED_TRACE(static_cast<int>(end));
    const float z = 5.0f * static_cast<int>(end);
    Rigidbody* a = DynamicBox(Vector3(0, 5, z), Vector3::one());
    Rigidbody* b = DynamicBox(Vector3(0, 5.6f, z), Vector3::one());  // overlapping a
    for (Rigidbody* rb : {a, b}) {
      rb->SetUseGravity(false);
      rb->SetConstraints(RigidbodyConstraints::FreezeAll);  // still overlapping once the joint lets go
    }
    Step(1);
    EXPECT_TRUE(paired(a, b)) << "before the joint";
    auto* joint = b->gameObject()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(a);
    joint->enableCollision = end == End::LetsThemCollide;
    Step(1);
    EXPECT_EQ(paired(a, b), end == End::LetsThemCollide) << "with the joint";
    joint->SetAnchor(Vector3(0, 0.1f, 0));  // rebuilt before the next step
    Step(3);
    EXPECT_EQ(paired(a, b), end == End::LetsThemCollide) << "rebuilt";
    if (end == End::Broken) joint->breakForce = -1.0f;  // any force at all breaks it
    else Object::Destroy(joint);
    Step(1);
    EXPECT_TRUE(b->GetComponent<FixedJoint>() == nullptr);
    EXPECT_TRUE(paired(a, b)) << "once the joint is gone";
  }
}

// A chain of ragdoll-like links (linear axes locked, angular axes limited), bent and dropped on
// the ground, comes to rest and sleeps with the bodies' default of 6 solver iterations as with
// 10: every joint holds within a centimetre, and each link ends within 5 cm of its twin (the
// landing slides the chains a little differently).
TEST_F(JointsTest, AJointedChainSettlesWithSixSolverIterationsAsWithTen) {
  Ground();
  const int counts[] = {10, 6};
  std::vector<Rigidbody*> chains[2];
  for (int c = 0; c < 2; ++c) {
    const float z = 10.0f * c;
    Rigidbody* previous = nullptr;
    for (int k = 0; k < 6; ++k) {
      Rigidbody* link = DynamicBox(Vector3(k * 0.8f, 1.0f + 0.1f * k, z), Vector3(0.7f, 0.2f, 0.2f), 2.0f);
      link->transform()->SetRotation(Quaternion::Euler(0, 0, 7.0f));
      link->solverIterations = counts[c];
      if (previous) {
        auto* j = link->gameObject()->AddComponent<ConfigurableJoint>();
        j->SetConnectedBody(previous);
        j->SetAnchor(Vector3(-0.4f, 0, 0));
        j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
        j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Limited;
        j->lowAngularXLimit.limit = -20;
        j->highAngularXLimit.limit = 20;
        j->angularYLimit.limit = 30;
        j->angularZLimit.limit = 40;
      }
      chains[c].push_back(link);
      previous = link;
    }
  }
  Step(500);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(testing::Message() << "link " << k);
    for (int c = 0; c < 2; ++c) {
      Rigidbody* link = chains[c][k];
      EXPECT_TRUE(link->IsSleeping()) << counts[c] << " iterations";
      EXPECT_LT(link->transform()->position().y, 0.2f) << counts[c] << " iterations";
      if (k > 0) {
        // The joint's two anchors: this link's left end and the previous link's right end.
        const Vector3 own = link->transform()->TransformPoint(Vector3(-0.4f, 0, 0));
        const Vector3 other = chains[c][k - 1]->transform()->TransformPoint(Vector3(0.4f, 0, 0));
        EXPECT_LT(Vector3::Distance(own, other), 0.01f) << counts[c] << " iterations";
      }
    }
    const Vector3 six = chains[1][k]->transform()->position() - Vector3(0, 0, 10.0f);
    EXPECT_LT(Vector3::Distance(six, chains[0][k]->transform()->position()), 0.05f);
  }
}

TEST_F(JointsTest, HingeHoldsAPendulumWithinItsLimits) {
  Rigidbody* bob = DynamicBox(Vector3(1, 5, 0), Vector3(0.2f, 0.2f, 0.2f));
  auto* hinge = bob->gameObject()->AddComponent<HingeJoint>();
  hinge->SetAnchor(Vector3(-5, 0, 0));
  hinge->SetAxis(Vector3(0, 0, 1));
  hinge->SetUseLimits(true);
  hinge->SetLimits({-30, 30, 0});
  Step(100);
  Vector3 p = bob->transform()->position();
  // The anchor is in the object's space: the pivot is at (-4, 5, 0).
  EXPECT_NEAR(Vector3::Distance(p, Vector3(-4, 5, 0)), 5.0f, 0.05f);
  EXPECT_LE(std::fabs(hinge->angle()), 31.0f);
}

TEST_F(JointsTest, FixedJointCarriesABodyAndBreaks) {
  Rigidbody* a = DynamicBox(Vector3(0, 5, 0), Vector3::one());
  a->SetIsKinematic(true);
  Rigidbody* b = DynamicBox(Vector3(0, 3.9f, 0), Vector3::one(), 10.0f);
  auto* joint = b->gameObject()->AddComponent<FixedJoint>();
  joint->SetConnectedBody(a);
  Step(50);
  EXPECT_NEAR(b->transform()->position().y, 3.9f, 0.05f);
  joint->breakForce = 50.0f;  // less than its weight
  Step(5);
  EXPECT_TRUE(b->GetComponent<FixedJoint>() == nullptr);
  Step(20);
  EXPECT_LT(b->transform()->position().y, 3.5f);
}

TEST_F(JointsTest, ConfigurableSlerpDriveTurnsTheLimbToItsTarget) {
  Rigidbody* limb = DynamicBox(Vector3(0, 5, 0), Vector3(0.2f, 1.0f, 0.2f), 3.0f);
  limb->SetUseGravity(false);
  auto* j = SlerpDriven(limb, nullptr, JointDrive{1000.0f, 3.0f, 1e6f}, 40);
  Step(150);
  float angle = Quaternion::Angle(limb->transform()->rotation(), Quaternion::Euler(0, 0, 40));
  EXPECT_LT(angle, 3.0f);
  EXPECT_NEAR(Vector3::Distance(limb->transform()->position(), Vector3(0, 5, 0)), 0.0f, 0.02f);
  // Destroying the joint frees the limb.
  Object::Destroy(j);
  Step(1);
  limb->SetVelocity(Vector3(1, 0, 0));
  Step(10);
  EXPECT_GT(limb->transform()->position().x, 0.1f);
}

TEST_F(JointsTest, ASlerpDriveLeavesSleepingBodiesAsleepUntilItsTargetChanges) {
  // A limb hanging from a second body; the drive pulls towards a turn it has not reached when both
  // are put to sleep.
  Rigidbody* base = DynamicBox(Vector3(0, 5, 0), Vector3(0.5f, 0.5f, 0.5f), 10.0f);
  Rigidbody* limb = DynamicBox(Vector3(0, 4, 0), Vector3(0.2f, 1.0f, 0.2f), 3.0f);
  for (Rigidbody* rb : {base, limb}) rb->SetUseGravity(false);
  auto* j = SlerpDriven(limb, base, JointDrive{50.0f, 1.0f, 1e6f}, 40);
  Step(2);
  const Quaternion turned = limb->transform()->rotation();
  EXPECT_GT(Quaternion::Angle(turned, Quaternion::identity()), 0.1f) << "the drive acts on awake bodies";
  for (Rigidbody* rb : {base, limb}) rb->Sleep();
  Step(20);
  EXPECT_TRUE(limb->IsSleeping());
  EXPECT_TRUE(base->IsSleeping());
  EXPECT_EQ(limb->transform()->rotation(), turned);
  // A new target wakes them and the drive turns the limb on.
  j->targetRotation = Quaternion::Inverse(Quaternion::Euler(0, 0, 60));
  Step(2);
  EXPECT_FALSE(limb->IsSleeping());
  EXPECT_GT(Quaternion::Angle(limb->transform()->rotation(), turned), 0.1f);
}

TEST_F(JointsTest, ASolvedDriveTurnsAFreeLimbAndLetsAGroundedOneComeToRest) {
  // In free space the drive solved with the contacts turns the limb like the one applied before
  // the step.
  Rigidbody* free = DynamicBox(Vector3(0, 5, 0), Vector3(0.2f, 1.0f, 0.2f), 3.0f);
  free->SetUseGravity(false);
  SlerpDriven(free, nullptr, JointDrive{1000.0f, 3.0f, 1e6f}, 40, true);
  Step(150);
  EXPECT_LT(Quaternion::Angle(free->transform()->rotation(), Quaternion::Euler(0, 0, 40)), 3.0f);

  // Two planks lying on the ground, jointed end to end, the drive bending the limb down into the
  // ground: it cannot reach its target, and the bodies settle and fall asleep where they lie.
  Ground();
  Rigidbody* base = DynamicBox(Vector3(-1.0f, 0.1f, 20), Vector3(2.0f, 0.2f, 0.4f), 10.0f);
  Rigidbody* limb = DynamicBox(Vector3(1.0f, 0.1f, 20), Vector3(2.0f, 0.2f, 0.4f), 3.0f);
  SlerpDriven(limb, base, JointDrive{50.0f, 1.0f, 5000.0f}, -40, true)->SetAnchor(Vector3(-1.0f, 0, 0));
  Step(200);
  for (Rigidbody* rb : {base, limb}) {
    EXPECT_TRUE(rb->IsSleeping()) << rb->gameObject()->name() << " at " << rb->velocity().magnitude() << " m/s";
    EXPECT_NEAR(rb->transform()->position().y, 0.1f, 0.02f);
  }
  const Vector3 at = limb->transform()->position();
  Step(50);
  EXPECT_TRUE(limb->IsSleeping());
  EXPECT_EQ(limb->transform()->position(), at);
}

TEST_F(JointsTest, SpringJointPullsBack) {
  Rigidbody* a = DynamicBox(Vector3(0, 5, 0), Vector3::one());
  a->SetUseGravity(false);
  auto* s = a->gameObject()->AddComponent<SpringJoint>();
  s->spring = 50.0f;
  s->damper = 5.0f;
  Step(1);
  a->SetVelocity(Vector3(3, 0, 0));
  Step(200);
  EXPECT_NEAR(a->transform()->position().x, 0.0f, 0.2f);
}

}  // namespace
}  // namespace fp::test
