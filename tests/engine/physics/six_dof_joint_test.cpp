// The configurable joint's 6-dof constraint, which leaves out the limit rows of an angular axis
// that cannot reach either limit in a step, moves the bodies as Bullet's own 6-dof joint with all
// its rows does: a limb hanging from a fixed body by a joint with locked linear axes and limited
// angular axes, started in a table of poses and turns (and seeded random ones), swings and meets its
// limits, staying within a millimetre and a milliradian of the same limb on Bullet's joint
// (the rows left out would have pushed nothing, so here the two agree exactly).
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/internal/six_dof_joint.h"

namespace fp::test {
namespace {

constexpr btScalar DT = 0.02f;

struct Limb {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape shape{btVector3(0.1f, 0.3f, 0.1f)};
  std::unique_ptr<btRigidBody> base, limb;
  std::unique_ptr<btGeneric6DofSpring2Constraint> joint;
  physics_detail::SixDofJoint* ours = nullptr;

  Limb(bool trimmed, const btQuaternion& turn, const btVector3& spin) {
    world.setGravity(btVector3(0, -9.81f, 0));
    btRigidBody::btRigidBodyConstructionInfo fixed(0, nullptr, &shape);
    fixed.m_startWorldTransform.setOrigin(btVector3(0, 2, 0));
    base = std::make_unique<btRigidBody>(fixed);
    btVector3 inertia;
    shape.calculateLocalInertia(2, inertia);
    btRigidBody::btRigidBodyConstructionInfo moving(2, nullptr, &shape, inertia);
    // The limb hangs from the base's bottom (the joint's pivot at y = 1.7) turned by `turn`.
    const btVector3 pivot(0, 1.7f, 0);
    moving.m_startWorldTransform = btTransform(turn, pivot + quatRotate(turn, btVector3(0, -0.3f, 0)));
    limb = std::make_unique<btRigidBody>(moving);
    limb->setAngularVelocity(spin);
    limb->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(base.get());
    world.addRigidBody(limb.get());
    // The joint frame: x along the limb, as a ragdoll's; the frames agree in the straight pose.
    const btQuaternion frame(btVector3(0, 0, 1), -SIMD_HALF_PI);
    const btTransform onBase(frame, btVector3(0, -0.3f, 0));
    const btTransform straight(btQuaternion::getIdentity(), pivot + btVector3(0, -0.3f, 0));
    const btTransform onLimb = straight.inverse() * base->getWorldTransform() * onBase;
    if (trimmed) {
      auto j = std::make_unique<physics_detail::SixDofJoint>(*limb, *base, onLimb, onBase, RO_XYZ);
      j->SetStep(DT);
      ours = j.get();
      joint = std::move(j);
    } else {
      joint = std::make_unique<btGeneric6DofSpring2Constraint>(*limb, *base, onLimb, onBase, RO_XYZ);
    }
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    const btScalar rad = SIMD_PI / 180;
    joint->setAngularLowerLimit(btVector3(-50 * rad, -35 * rad, -35 * rad));
    joint->setAngularUpperLimit(btVector3(50 * rad, 35 * rad, 35 * rad));
    world.addConstraint(joint.get(), true);
  }
  ~Limb() {
    world.removeConstraint(joint.get());
    world.removeRigidBody(limb.get());
    world.removeRigidBody(base.get());
  }
  int Rows() {
    btTypedConstraint::btConstraintInfo1 info;
    joint->getInfo1(&info);
    return info.m_numConstraintRows;
  }
};

struct Case {
  btVector3 turn;  // axis times radians, from the straight pose
  btVector3 spin;  // radians per second
};

TEST(SixDofJointTest, LeavingOutRowsOfAxesFarFromTheirLimitsMovesTheBodiesAsAllRowsDo) {
  std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},           // straight, still: only the locked axes' rows
      {{0.3f, 0, 0}, {0, 0, 0}},        // turned within every limit
      {{0, 0, 0.55f}, {0, 0, 0}},       // near a swing limit
      {{0, 0, 0.7f}, {0, 0, 0}},        // past it
      {{0.8f, 0, 0}, {0, 0, 0}},        // near the twist limit
      {{0, 0, 0}, {0, 0, 6}},           // swinging fast towards a limit
      {{0, 0, 0}, {5, 0, 0}},           // twisting fast
      {{0.2f, 0.3f, -0.2f}, {1, -2, 3}},
      {{0, 0.4f, 0}, {0, 0, -1}},
  };
  std::mt19937 random(39);
  std::uniform_real_distribution<float> angle(-0.8f, 0.8f), speed(-6, 6);
  for (int k = 0; k < 24; ++k)
    cases.push_back({{angle(random), angle(random), angle(random)}, {speed(random), speed(random), speed(random)}});
  int fewer = 0;
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(testing::Message() << "case " << c);
    const btVector3& t = cases[c].turn;
    const btQuaternion turn = t.length2() > 0 ? btQuaternion(t.normalized(), t.length()) : btQuaternion::getIdentity();
    Limb all(false, turn, cases[c].spin), trimmed(true, turn, cases[c].spin);
    for (int step = 0; step < 150; ++step) {
      const int rows = trimmed.Rows();
      EXPECT_LE(rows, all.Rows());
      fewer += rows < all.Rows();
      all.world.stepSimulation(DT, 0);
      trimmed.world.stepSimulation(DT, 0);
      const btTransform& x = all.limb->getWorldTransform();
      const btTransform& y = trimmed.limb->getWorldTransform();
      ASSERT_LT(x.getOrigin().distance(y.getOrigin()), 1e-3f) << "step " << step;
      ASSERT_LT(x.getRotation().angleShortestPath(y.getRotation()), 1e-3f) << "step " << step;
    }
    // The joint holds the limb's end at the pivot either way.
    const btVector3 end = trimmed.limb->getWorldTransform() * btVector3(0, 0.3f, 0);
    EXPECT_LT(end.distance(btVector3(0, 1.7f, 0)), 0.01f);
  }
  EXPECT_GT(fewer, 0);  // the rows are left out in the many steps that allow it
}

}  // namespace
}  // namespace fp::test
