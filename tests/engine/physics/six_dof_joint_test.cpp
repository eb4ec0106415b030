// The configurable joint's 6-dof constraint, which leaves out the limit rows of an angular axis
// that cannot reach either limit in a step, moves the bodies as Bullet's own 6-dof joint with all
// its rows does: a limb hanging from a fixed body by a joint with locked linear axes and limited
// angular axes, started in a table of poses and turns (and seeded random ones), swings and meets its
// limits, staying within a millimetre and a milliradian of the same limb on Bullet's joint
// (the rows left out would have pushed nothing, so here the two agree exactly). A joint of that
// shape fills its rows itself: over a table of poses, turns and limits (and seeded random ones) it
// hands the solver the same rows as Bullet's joint.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <algorithm>
#include <cmath>
#include <iterator>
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

  // Ours (filling its own rows) or Bullet's joint; ours leaves rows out when `trimmed`.
  enum Kind { BULLETS, OURS, TRIMMED };
  Limb(Kind kind, const btQuaternion& turn, const btVector3& spin) {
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
    if (kind != BULLETS) {
      auto j = std::make_unique<physics_detail::SixDofJoint>(*limb, *base, onLimb, onBase, RO_XYZ);
      if (kind == TRIMMED) j->SetStep(&world.getSolverInfo().m_timeStep);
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
    if (ours) EXPECT_TRUE(ours->UseOwnRows());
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

// The rows one joint hands the solver for the bodies' present state, in the layout the solver gives.
struct Rows {
  static constexpr int MAX = 9, SKIP = 4;
  btScalar j1l[MAX * SKIP] = {}, j1a[MAX * SKIP] = {}, j2l[MAX * SKIP] = {}, j2a[MAX * SKIP] = {};
  btScalar error[MAX * SKIP] = {}, lo[MAX * SKIP] = {}, hi[MAX * SKIP] = {}, cfm[MAX * SKIP] = {};
  int count = 0;
  explicit Rows(btTypedConstraint& joint) {
    btTypedConstraint::btConstraintInfo1 one;
    joint.getInfo1(&one);
    count = one.m_numConstraintRows;
    if (count > MAX) return;
    // As the solver does: no bounds, and every row starts with the solver's CFM.
    std::fill(std::begin(lo), std::end(lo), -SIMD_INFINITY);
    std::fill(std::begin(hi), std::end(hi), SIMD_INFINITY);
    std::fill(std::begin(cfm), std::end(cfm), 1e-4f);
    btTypedConstraint::btConstraintInfo2 two{};
    two.fps = 1 / DT;
    two.erp = 0.2f;
    two.m_J1linearAxis = j1l;
    two.m_J1angularAxis = j1a;
    two.m_J2linearAxis = j2l;
    two.m_J2angularAxis = j2a;
    two.rowskip = SKIP;
    two.m_constraintError = error;
    two.m_lowerLimit = lo;
    two.m_upperLimit = hi;
    two.cfm = cfm;
    two.m_numIterations = 10;
    two.m_damping = 1;
    joint.getInfo2(&two);
  }
};

void ExpectSameRows(const Rows& bullet, const Rows& ours) {
  ASSERT_EQ(bullet.count, ours.count);
  ASSERT_LE(bullet.count, Rows::MAX);
  const auto near = [](btScalar x, btScalar y) {
    return x == y || std::fabs(x - y) <= 1e-5f * std::max<btScalar>(1, std::fabs(x));
  };
  for (int r = 0; r < bullet.count; ++r) {
    SCOPED_TRACE(testing::Message() << "row " << r);
    for (int k = 0; k < 3; ++k) {
      const int at = r * Rows::SKIP + k;
      EXPECT_PRED2(near, bullet.j1l[at], ours.j1l[at]);
      EXPECT_PRED2(near, bullet.j1a[at], ours.j1a[at]);
      EXPECT_PRED2(near, bullet.j2l[at], ours.j2l[at]);
      EXPECT_PRED2(near, bullet.j2a[at], ours.j2a[at]);
    }
    const int at = r * Rows::SKIP;
    EXPECT_PRED2(near, bullet.error[at], ours.error[at]);
    EXPECT_EQ(bullet.lo[at], ours.lo[at]);
    EXPECT_EQ(bullet.hi[at], ours.hi[at]);
    EXPECT_EQ(bullet.cfm[at], ours.cfm[at]);
  }
}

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
    Limb all(Limb::BULLETS, turn, cases[c].spin), own(Limb::OURS, turn, cases[c].spin),
        trimmed(Limb::TRIMMED, turn, cases[c].spin);
    for (int step = 0; step < 150; ++step) {
      const int rows = trimmed.Rows();
      EXPECT_LE(rows, all.Rows());
      fewer += rows < all.Rows();
      for (Limb* l : {&all, &own, &trimmed}) l->world.stepSimulation(DT, 0);
      const btTransform& x = all.limb->getWorldTransform();
      // Our own rows are Bullet's, up to rounding.
      const btTransform& o = own.limb->getWorldTransform();
      ASSERT_LT(x.getOrigin().distance(o.getOrigin()), 1e-5f) << "step " << step;
      ASSERT_LT(x.getRotation().angleShortestPath(o.getRotation()), 1e-5f) << "step " << step;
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

TEST(SixDofJointTest, ARagdollJointFillsTheSameRowsAsBulletsJoint) {
  struct Pose {
    btVector3 turnA, turnB;  // of each joint frame from where they agreed: axis times radians
    btVector3 offset;        // of body b's frame origin from body a's, in the world
    btVector3 spinA, spinB;
  };
  struct Limits {
    btVector3 lo, hi;  // radians; lo above hi is free, lo equal to hi locked
    btScalar bounce;
  };
  std::vector<Pose> poses = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{0.3f, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{0, 0, 0.7f}, {0, 0.2f, 0}, {0.01f, 0, 0}, {0, 0, 6}, {0, 0, 0}},
      {{0.9f, 0.1f, 0}, {0, 0, 0}, {0, -0.02f, 0.01f}, {-5, 0, 0}, {1, 0, 0}},
      {{0, 1.4f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 2, 0}},  // near the singular pitch
      {{2.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0}, {3, 0, 0}, {0, 0, 0}},  // twisted past a half turn
  };
  std::mt19937 random(39);
  std::uniform_real_distribution<float> angle(-1.2f, 1.2f), speed(-6, 6), shift(-0.02f, 0.02f);
  auto vec = [&](auto& d) { return btVector3(d(random), d(random), d(random)); };
  for (int k = 0; k < 40; ++k) poses.push_back({vec(angle), vec(angle), vec(shift), vec(speed), vec(speed)});
  const btScalar rad = SIMD_PI / 180;
  const std::vector<Limits> limits = {
      {{-50 * rad, -35 * rad, -35 * rad}, {50 * rad, 35 * rad, 35 * rad}, 0},  // limited, as a ragdoll's
      {{0, -10 * rad, 1}, {0, 10 * rad, -1}, 0},                              // locked, limited, free
      {{-5 * rad, 0, 0}, {5 * rad, 0, 0}, 0.5f},                              // bouncy, locked, locked
      {{1, 1, 1}, {-1, -1, -1}, 0},                                           // free
  };
  for (bool staticB : {false, true})
    for (size_t l = 0; l < limits.size(); ++l)
      for (size_t p = 0; p < poses.size(); ++p) {
        SCOPED_TRACE(testing::Message() << (staticB ? "static" : "dynamic") << " b, limits " << l << ", pose " << p);
        const Pose& pose = poses[p];
        btBoxShape shape(btVector3(0.1f, 0.3f, 0.1f));
        auto rotation = [](const btVector3& t) {
          return t.length2() > 0 ? btQuaternion(t.normalized(), t.length()) : btQuaternion::getIdentity();
        };
        btVector3 inertia;
        shape.calculateLocalInertia(2, inertia);
        btRigidBody::btRigidBodyConstructionInfo infoA(2, nullptr, &shape, inertia);
        btRigidBody::btRigidBodyConstructionInfo infoB(staticB ? 0 : 3, nullptr, &shape, staticB ? btVector3(0, 0, 0) : inertia * 1.5f);
        infoA.m_startWorldTransform = btTransform(btQuaternion(btVector3(1, 2, 0).normalized(), 0.3f), btVector3(0.2f, 1.0f, -0.1f));
        infoB.m_startWorldTransform = btTransform(btQuaternion(btVector3(0, 1, 1).normalized(), -0.5f), btVector3(0.1f, 1.5f, 0.05f));
        btRigidBody a(infoA), b(infoB);
        a.setAngularVelocity(pose.spinA);
        if (!staticB) b.setAngularVelocity(pose.spinB);
        a.setLinearVelocity(btVector3(0.5f, -1, 0));
        // Frames that meet at a point between the bodies (apart by the pose's offset), each turned
        // with its body from where they agreed, so that frame b is turned from frame a by the pose.
        const btVector3 pivot(0.15f, 1.25f, 0);
        const btQuaternion frame(btVector3(0, 0, 1), 0.4f);
        const btTransform onA = a.getWorldTransform().inverse() * btTransform(rotation(pose.turnA) * frame, pivot);
        const btTransform onB = b.getWorldTransform().inverse() * btTransform(rotation(pose.turnB) * frame, pivot + pose.offset);
        btGeneric6DofSpring2Constraint bullet(a, b, onA, onB, RO_XYZ);
        physics_detail::SixDofJoint ours(a, b, onA, onB, RO_XYZ);
        for (btGeneric6DofSpring2Constraint* j : {&bullet, static_cast<btGeneric6DofSpring2Constraint*>(&ours)}) {
          j->setLinearLowerLimit(btVector3(0, 0, 0));
          j->setLinearUpperLimit(btVector3(0, 0, 0));
          j->setAngularLowerLimit(limits[l].lo);
          j->setAngularUpperLimit(limits[l].hi);
          for (int i = 0; i < 3; ++i) j->setBounce(i + 3, limits[l].bounce);
        }
        ASSERT_TRUE(ours.UseOwnRows());
        // Twice, so that what the first rows leave in the joints is read back too.
        for (int pass = 0; pass < 2; ++pass) {
          ExpectSameRows(Rows(bullet), Rows(ours));
          if (HasFailure()) return;
        }
      }
}

// A joint with a linear axis not locked, or a motor or spring on any axis, keeps Bullet's rows.
TEST(SixDofJointTest, OnlyARagdollsShapeOfJointFillsItsOwnRows) {
  btBoxShape shape(btVector3(0.1f, 0.3f, 0.1f));
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, btVector3(1, 1, 1));
  btRigidBody a(info), b(info);
  const std::vector<std::pair<const char*, void (*)(btGeneric6DofSpring2Constraint&)>> cases = {
      {"ragdoll", [](btGeneric6DofSpring2Constraint&) {}},
      {"linear limited", [](btGeneric6DofSpring2Constraint& j) { j.setLinearUpperLimit(btVector3(0.1f, 0, 0)); }},
      {"linear free", [](btGeneric6DofSpring2Constraint& j) { j.setLinearLowerLimit(btVector3(0, 1, 0)); }},
      {"angular motor", [](btGeneric6DofSpring2Constraint& j) { j.enableMotor(4, true); }},
      {"angular spring", [](btGeneric6DofSpring2Constraint& j) { j.enableSpring(5, true); }},
      {"linear spring", [](btGeneric6DofSpring2Constraint& j) { j.enableSpring(0, true); }},
      {"own ERP", [](btGeneric6DofSpring2Constraint& j) { j.setParam(BT_CONSTRAINT_STOP_ERP, 0.5f, 3); }},
      {"rotation order", [](btGeneric6DofSpring2Constraint& j) { j.setRotationOrder(RO_ZYX); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    physics_detail::SixDofJoint j(a, b, btTransform::getIdentity(), btTransform::getIdentity(), RO_XYZ);
    j.setLinearLowerLimit(btVector3(0, 0, 0));
    j.setLinearUpperLimit(btVector3(0, 0, 0));
    change(j);
    EXPECT_EQ(j.UseOwnRows(), std::string(name) == "ragdoll");
  }
}

}  // namespace
}  // namespace fp::test
