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

// Whether a joint's solve in the iterations is Bullet's empty one: true for the kinds the world
// makes (and their bases) that do not have one of their own.
bool SolvesOnlyByRows(const btTypedConstraint* c) {
  const std::type_info& kind = typeid(*c);
  return kind == typeid(SixDofJoint) || kind == typeid(btGeneric6DofSpring2Constraint) ||
         kind == typeid(btFixedConstraint) || kind == typeid(btHingeConstraint) ||
         kind == typeid(btPoint2PointConstraint) || kind == typeid(btGeneric6DofConstraint) ||
         kind == typeid(btSliderConstraint);
}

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

btScalar JointSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                        btPersistentManifold** manifolds, int numManifolds,
                                                        btTypedConstraint** joints, int numJoints,
                                                        const btContactSolverInfo& info, btIDebugDraw* draw) {
  // The sizes convertJoints measured are by the same list.
  solving_.resize(0);
  for (int i = 0; i < numJoints; ++i)
    if (m_tmpConstraintSizesPool[i].m_numConstraintRows == 0 || !SolvesOnlyByRows(joints[i])) solving_.push_back(joints[i]);
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
      bodies, numBodies, manifolds, numManifolds, solving_.size() ? &solving_[0] : nullptr, solving_.size(), info, draw);
}

}  // namespace fp::physics_detail
