// The world's constraint solver, whose pass over the joints reads ahead and fills their rows
// itself, whose iterations call only the joints that solve something themselves and whose rows are
// solved four lanes at a time, leaves every body and every joint's feedback exactly as Bullet's own
// solver does: two bare Bullet worlds with the same scene of ragdoll-like chains (limits hit, rows
// left out, driven joints, a hinge with a motor, a joint switched off, one that breaks, one with
// its own iteration count, a link that turns less about an axis, dampers without rows that act in
// every iteration, contacts and friction against the ground), one of them solved by ours, agree
// bit for bit after every step while the chains fall, land, fall asleep and are woken again.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/internal/joint_solver.h"
#include "engine/physics/internal/six_dof_joint.h"
#include "same_body.h"

namespace fp::test {
namespace {

constexpr btScalar DT = 1.0f / 60.0f;
constexpr int CHAINS = 5, LINKS = 6, WAKE_AT = 330, STEPS = 420;

// A joint without rows that damps its bodies' turn against each other in each solver iteration,
// from the velocities the iteration has reached so far (as a drive solved in the iterations does).
class TurnDamper : public physics_detail::RowlessJoint {
 public:
  TurnDamper(btRigidBody& a, btRigidBody& b) : RowlessJoint(D6_SPRING_2_CONSTRAINT_TYPE, a, b) {}
  void solveConstraintObsolete(btSolverBody& a, btSolverBody& b, btScalar) override {
    btVector3 wa, wb;
    a.getAngularVelocity(wa);
    b.getAngularVelocity(wb);
    // Each body's turn moves a twentieth of the way towards the other's.
    const btVector3 change = (wb - wa) * 0.05f;
    a.internalApplyImpulse(btVector3(0, 0, 0), change, 1);
    b.internalApplyImpulse(btVector3(0, 0, 0), -change, 1);
    ++calls;
  }
  int calls = 0;
};

struct Scene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape groundShape{btVector3(40, 1, 40)};
  btBoxShape limb{btVector3(0.08f, 0.2f, 0.08f)};
  std::unique_ptr<btRigidBody> ground;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  std::vector<btJointFeedback> feedback;
  std::vector<physics_detail::SixDofJoint*> ragdollJoints;
  std::vector<std::unique_ptr<TurnDamper>> dampers;

  Scene(bool ours, int batch) : feedback(CHAINS * LINKS) {
    if (ours) solver = std::make_unique<physics_detail::JointSolver>();
    else solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
    world->getSolverInfo().m_minimumSolverBatchSize = batch;
    world->setGravity(btVector3(0, -9.81f, 0));
    ground = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    world->addRigidBody(ground.get());
    const btScalar rad = SIMD_PI / 180;
    for (int c = 0; c < CHAINS; ++c) {
      const btVector3 origin(c * 2.5f, 0.6f + c * 0.4f, 0);
      btRigidBody* previous = nullptr;
      for (int l = 0; l < LINKS; ++l) {
        const btQuaternion turn(btVector3(1, 0.3f * (c % 3), 0.2f).normalized(), 0.3f * l * (c % 2 ? 1 : -1));
        btRigidBody* body = Add(btTransform(turn, origin + btVector3(0.42f * l, 0.1f * l, 0)), 2.0f + l % 3);
        body->setAngularVelocity(btVector3(c % 5 - 2.0f, l % 3 - 1.0f, 3.0f));
        // A link of the fourth chain turns less about one axis.
        if (c == 3 && l == 4) body->setAngularFactor(btVector3(1, 0.5f, 1));
        if (previous) Join(c, l, *body, *previous, origin + btVector3(0.42f * l - 0.21f, 0.1f * l - 0.05f, 0), rad);
        previous = body;
      }
    }
  }
  ~Scene() {
    for (auto& d : dampers) world->removeConstraint(d.get());
    for (auto& j : joints) world->removeConstraint(j.get());
    for (auto& b : bodies) world->removeRigidBody(b.get());
    world->removeRigidBody(ground.get());
  }
  btRigidBody* Add(const btTransform& pose, btScalar mass) {
    btVector3 inertia;
    limb.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &limb, inertia);
    info.m_startWorldTransform = pose;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world->addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  // Chains 0 to 2 hang on ragdoll joints that fill their own rows and leave out those of axes far
  // from their limits; chain 3 on Bullet's 6-dof joints with a motor on one axis and a spring on
  // another; chain 4 on hinges with a motor, one of them switched off.
  void Join(int chain, int link, btRigidBody& body, btRigidBody& previous, const btVector3& at, btScalar rad) {
    const btTransform pivot(btQuaternion::getIdentity(), at);
    const btTransform onBody = body.getWorldTransform().inverse() * pivot;
    const btTransform onPrevious = previous.getWorldTransform().inverse() * pivot;
    std::unique_ptr<btTypedConstraint> joint;
    if (chain < 4) {
      std::unique_ptr<btGeneric6DofSpring2Constraint> six;
      if (chain < 3) {
        auto own = std::make_unique<physics_detail::SixDofJoint>(body, previous, onBody, onPrevious, RO_XYZ);
        own->SetStep(&world->getSolverInfo().m_timeStep);
        ragdollJoints.push_back(own.get());
        six = std::move(own);
      } else {
        six = std::make_unique<btGeneric6DofSpring2Constraint>(body, previous, onBody, onPrevious, RO_XYZ);
      }
      six->setLinearLowerLimit(btVector3(0, 0, 0));
      six->setLinearUpperLimit(btVector3(0, 0, 0));
      six->setAngularLowerLimit(btVector3(-40 * rad, -30 * rad, -60 * rad));
      six->setAngularUpperLimit(btVector3(40 * rad, 30 * rad, 20 * rad));
      if (chain < 3) {
        EXPECT_TRUE(static_cast<physics_detail::SixDofJoint*>(six.get())->UseOwnRows());
      } else {
        six->enableMotor(3, true);
        six->setTargetVelocity(3, 1.5f);
        six->setMaxMotorForce(3, 4.0f);
        six->enableSpring(5, true);
        six->setStiffness(5, 30.0f);
        six->setDamping(5, 2.0f);
        if (link == 2) six->setOverrideNumSolverIterations(12);
      }
      joint = std::move(six);
    } else {
      auto hinge = std::make_unique<btHingeConstraint>(body, previous, onBody, onPrevious);
      hinge->setLimit(-60 * rad, 45 * rad);
      hinge->enableAngularMotor(true, 2.0f, 0.5f);
      if (link == 3) hinge->setEnabled(false);
      // One hinge gives way once the chain lands hard enough.
      if (link == 2) hinge->setBreakingImpulseThreshold(2.0f);
      joint = std::move(hinge);
    }
    joint->setJointFeedback(&feedback[chain * LINKS + link]);
    world->addConstraint(joint.get(), true);
    joints.push_back(std::move(joint));
    // The ragdoll joints of the first and third chains are damped as well (the second is the one
    // that falls asleep and is kicked awake).
    if (chain == 0 || chain == 2) {
      dampers.push_back(std::make_unique<TurnDamper>(body, previous));
      world->addConstraint(dampers.back().get(), true);
    }
  }
  void Step(int i) {
    // The second chain's last link is kicked, which wakes its island.
    if (i == WAKE_AT) {
      btRigidBody& kicked = *bodies[2 * LINKS - 1];
      kicked.activate();
      kicked.applyCentralImpulse(btVector3(0, 12, 4));
      kicked.applyTorqueImpulse(btVector3(0, 0, 1));
    }
    world->stepSimulation(DT, 0);
  }
};

void ExpectSameVector(const btVector3& x, const btVector3& y) {
  for (int c = 0; c < 3; ++c) ASSERT_EQ(x[c], y[c]);
}

void ExpectSame(const Scene& a, const Scene& b, int step) {
  ASSERT_EQ(a.bodies.size(), b.bodies.size());
  for (size_t i = 0; i < a.bodies.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
    ExpectSameBody(*a.bodies[i], *b.bodies[i]);
    if (::testing::Test::HasFatalFailure()) return;
  }
  for (size_t j = 0; j < a.feedback.size(); ++j) {
    SCOPED_TRACE(testing::Message() << "step " << step << ", joint " << j);
    ExpectSameVector(a.feedback[j].m_appliedForceBodyA, b.feedback[j].m_appliedForceBodyA);
    ExpectSameVector(a.feedback[j].m_appliedTorqueBodyA, b.feedback[j].m_appliedTorqueBodyA);
    ExpectSameVector(a.feedback[j].m_appliedForceBodyB, b.feedback[j].m_appliedForceBodyB);
    ExpectSameVector(a.feedback[j].m_appliedTorqueBodyB, b.feedback[j].m_appliedTorqueBodyB);
  }
  for (size_t j = 0; j < a.joints.size(); ++j) ASSERT_EQ(a.joints[j]->getAppliedImpulse(), b.joints[j]->getAppliedImpulse());
}

TEST(JointSolverTest, EveryBodyAndJointEndsExactlyAsWithBulletsSolverInBatchesOrOneIslandAtATime) {
  for (int batch : {128, 1}) {
    SCOPED_TRACE(testing::Message() << "minimum batch " << batch);
    Scene bullet(false, batch), ours(true, batch);
    int pastLimit = 0, rowsLeftOut = 0, asleepBeforeKick = 0, awakeAfterKick = 0, damperCalls = 0;
    btTypedConstraint& weakHinge = *ours.joints[4 * (LINKS - 1) + 1];
    bool weakHingeHeldAtFirst = false;
    for (int i = 0; i < STEPS; ++i) {
      bullet.Step(i);
      ours.Step(i);
      ExpectSame(bullet, ours, i);
      if (HasFatalFailure()) return;
      for (physics_detail::SixDofJoint* j : ours.ragdollJoints) {
        for (int k = 0; k < 3; ++k) {
          const btRotationalLimitMotor2& axis = *j->getRotationalLimitMotor(k);
          rowsLeftOut += axis.m_currentLimit == 0;
          pastLimit += axis.m_currentLimit == 4 && (axis.m_currentLimitError < 0 || axis.m_currentLimitErrorHi > 0);
        }
      }
      if (i == 0) weakHingeHeldAtFirst = weakHinge.isEnabled();
      if (i == WAKE_AT - 1)
        for (int l = 0; l < LINKS; ++l) asleepBeforeKick += ours.bodies[LINKS + l]->getActivationState() == ISLAND_SLEEPING;
      if (i == WAKE_AT + 1)
        for (int l = 0; l < LINKS; ++l) awakeAfterKick += ours.bodies[LINKS + l]->isActive();
    }
    // The scene did what it is for: limits were reached and rows left out, the dampers acted in
    // the iterations, and the kicked chain had fallen asleep and woke.
    for (size_t d = 0; d < ours.dampers.size(); ++d) {
      EXPECT_EQ(ours.dampers[d]->calls, bullet.dampers[d]->calls);
      damperCalls += ours.dampers[d]->calls;
    }
    EXPECT_GT(damperCalls, 0);
    EXPECT_TRUE(weakHingeHeldAtFirst);
    EXPECT_FALSE(weakHinge.isEnabled());
    EXPECT_GT(pastLimit, 0);
    EXPECT_GT(rowsLeftOut, 0);
    EXPECT_EQ(asleepBeforeKick, LINKS);
    EXPECT_EQ(awakeAfterKick, LINKS);
  }
}

}  // namespace
}  // namespace fp::test
