#pragma once
// Private to the physics library: the world's constraint solver.
#include <btBulletDynamicsCommon.h>

namespace fp::physics_detail {

// Bullet's sequential impulse solver whose pass turning the joints into solver rows reads ahead.
// A ragdoll's joint is a large object (its frames, limits and the angles it measures fill some
// two dozen cache lines) that the step reaches only here, once, so a pass over a batch of joints
// would wait on memory at every one; this pass asks for the joints (and their bodies) some way
// ahead of the one it works on. Otherwise it is Bullet's pass: every joint is prepared, measured
// and filled in the same order, with the same calls, so the rows and the results are the same.
class JointSolver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertJoints(btTypedConstraint** joints, int numJoints, const btContactSolverInfo& info) override;
};

}  // namespace fp::physics_detail
