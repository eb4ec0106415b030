// The world's constraint solver: Bullet's, with a pass over the joints that reads ahead.
#include "engine/physics/internal/joint_solver.h"

#include <typeinfo>

#include "engine/physics/internal/lookahead.h"
#include "engine/physics/internal/six_dof_joint.h"

namespace fp::physics_detail {
namespace {

// What the passes read of a joint, link by link: its first line (its type and its bodies), then
// the rest of a ragdoll's joint (the head of any other) and its two bodies.
constexpr size_t JOINT_HEAD = 128;
void FetchJoint(int stage, const btTypedConstraint* c) {
  if (stage == 0) return PrefetchLine(c);
  Prefetch(c, typeid(*c) == typeid(SixDofJoint) ? sizeof(SixDofJoint) : JOINT_HEAD);
  Prefetch(&c->getRigidBodyA(), sizeof(btRigidBody));
  Prefetch(&c->getRigidBodyB(), sizeof(btRigidBody));
}
using JointRun = ArrayRun<btTypedConstraint* const>;
constexpr auto FETCH_JOINT = [](int stage, const btTypedConstraint* c) { FetchJoint(stage, c); };
using JointLookahead = Lookahead<JointRun, decltype(FETCH_JOINT), 2, 4>;

}  // namespace

void JointSolver::convertJoints(btTypedConstraint** joints, int numJoints, const btContactSolverInfo& info) {
  const JointRun all{joints, joints + numJoints};
  // Bullet's three passes: every joint prepared, then measured (its row count), then filled.
  for (int i = 0; i < numJoints; ++i) {
    if (i + 8 < numJoints) PrefetchLine(joints[i + 8]);
    btTypedConstraint* c = joints[i];
    c->buildJacobian();
    c->internalSetAppliedImpulse(0.0f);
  }
  m_tmpConstraintSizesPool.resizeNoInitialize(numJoints);
  int totalRows = 0;
  {
    JointLookahead ahead(all, FETCH_JOINT);
    for (int i = 0; i < numJoints; ++i) {
      ahead.Next();
      btTypedConstraint::btConstraintInfo1& rows = m_tmpConstraintSizesPool[i];
      if (btJointFeedback* fb = joints[i]->getJointFeedback()) {
        fb->m_appliedForceBodyA.setZero();
        fb->m_appliedTorqueBodyA.setZero();
        fb->m_appliedForceBodyB.setZero();
        fb->m_appliedTorqueBodyB.setZero();
      }
      if (joints[i]->isEnabled()) {
        joints[i]->getInfo1(&rows);
      } else {
        rows.m_numConstraintRows = 0;
        rows.nub = 0;
      }
      totalRows += rows.m_numConstraintRows;
    }
  }
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(totalRows);
  int row = 0;
  for (int i = 0; i < numJoints; ++i) {
    const btTypedConstraint::btConstraintInfo1& rows = m_tmpConstraintSizesPool[i];
    if (rows.m_numConstraintRows) {
      btTypedConstraint* c = joints[i];
      const int a = getOrInitSolverBody(c->getRigidBodyA(), info.m_timeStep);
      const int b = getOrInitSolverBody(c->getRigidBodyB(), info.m_timeStep);
      convertJoint(&m_tmpSolverNonContactConstraintPool[row], c, rows, a, b, info);
    }
    row += rows.m_numConstraintRows;
  }
}

}  // namespace fp::physics_detail
