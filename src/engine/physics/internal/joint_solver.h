#pragma once
// Private to the physics library: the world's constraint solver.
#include <btBulletDynamicsCommon.h>

namespace fp::physics_detail {

// A joint without rows: what it does, it does in its own solve in each of the solver's iterations
// (which the joint solver below calls for it).
class RowlessJoint : public btTypedConstraint {
 public:
  using btTypedConstraint::btTypedConstraint;
  void getInfo1(btConstraintInfo1* info) override {
    info->m_numConstraintRows = 0;
    info->nub = 0;
  }
  void getInfo2(btConstraintInfo2*) override {}
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }
};

// Bullet's sequential impulse solver whose pass turning the joints into solver rows reads ahead.
// A ragdoll's joint is a large object (its frames, limits and the angles it measures fill some
// two dozen cache lines) that the step reaches only here, once, so a pass over a batch of joints
// would wait on memory at every one; this pass asks for the joints (and their bodies) some way
// ahead of the one it works on. Otherwise it is Bullet's pass: every joint is prepared, measured
// and filled in the same order, with the same calls, so the rows and the results are the same.
// Bullet's iterations also call every joint's own solve, looking up both its bodies first, in each
// iteration; nearly every joint's is empty (its rows are all it has). The iterations here are
// handed only the joints that may do something there: those of a kind with a solve of its own,
// and those without rows (whose bodies the lookup may still have to set up). The others' calls do
// nothing, so leaving them out changes no result.
// A joint's rows are filled as Bullet fills them, without its call per row to clear one (see
// FillRows). Each row's solve in the iterations is Bullet's, with its vector work four lanes at a
// time (the same products and sums in the same order, so the same results; see SolveRow).
class JointSolver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertJoints(btTypedConstraint** joints, int numJoints, const btContactSolverInfo& info) override;
  btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                             int numManifolds, btTypedConstraint** joints, int numJoints,
                                             const btContactSolverInfo& info, btIDebugDraw* draw) override;

 private:
  void FillRows(btSolverConstraint* rows, btTypedConstraint* c, int count, int a, int b, const btContactSolverInfo& info);

  btAlignedObjectArray<btTypedConstraint*> solving_;  // the joints the iterations call
};

}  // namespace fp::physics_detail
