// The world's constraint solver: Bullet's, with a pass over the joints that reads ahead.
#include "engine/physics/internal/joint_solver.h"

#include <emmintrin.h>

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

// The solve of one row, Bullet's sequential impulse step with the vector work done four lanes at a
// time. Every product and sum is the one Bullet's own row solve makes, in the same order: each dot
// product is (x + y) + z, a body's two dot products are added, and an impulse scales the row's
// direction by the body's inverse mass, then by the impulse, then by the body's linear factor (the
// turn: the impulse by the angular factor, then by the row's angular part). So the impulses and the
// velocities come out the same to the bit. The fourth lane of every vector is left as it was.
__m128 Lanes(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
const __m128 XYZ = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));

void ApplyImpulse(btSolverBody& body, const btVector3& direction, const btVector3& angular, btScalar impulse) {
  if (!body.m_originalBody) return;
  const __m128 scale = _mm_set1_ps(impulse);
  const __m128 linear = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Lanes(direction), Lanes(body.internalGetInvMass())), scale),
                                   Lanes(body.m_linearFactor));
  const __m128 turn = _mm_mul_ps(Lanes(angular), _mm_mul_ps(scale, Lanes(body.m_angularFactor)));
  btVector3& v = body.internalGetDeltaLinearVelocity();
  btVector3& w = body.internalGetDeltaAngularVelocity();
  _mm_storeu_ps(v.m_floats, _mm_add_ps(Lanes(v), _mm_and_ps(linear, XYZ)));
  _mm_storeu_ps(w.m_floats, _mm_add_ps(Lanes(w), _mm_and_ps(turn, XYZ)));
}

template <bool BOUNDED_ABOVE>
btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  __m128 x = _mm_mul_ps(Lanes(c.m_contactNormal1), Lanes(a.internalGetDeltaLinearVelocity()));
  __m128 y = _mm_mul_ps(Lanes(c.m_relpos1CrossNormal), Lanes(a.internalGetDeltaAngularVelocity()));
  __m128 z = _mm_mul_ps(Lanes(c.m_contactNormal2), Lanes(b.internalGetDeltaLinearVelocity()));
  __m128 unused = _mm_mul_ps(Lanes(c.m_relpos2CrossNormal), Lanes(b.internalGetDeltaAngularVelocity()));
  // The four products by axis: lane k of x, y and z holds the k-th dot product's terms.
  _MM_TRANSPOSE4_PS(x, y, z, unused);
  const __m128 dots = _mm_add_ps(_mm_add_ps(x, y), z);
  // Lane 0: body a's two dot products summed; lane 2: body b's.
  const __m128 pairs = _mm_add_ps(dots, _mm_shuffle_ps(dots, dots, _MM_SHUFFLE(2, 3, 0, 1)));
  const btScalar alongA = _mm_cvtss_f32(pairs);
  const btScalar alongB = _mm_cvtss_f32(_mm_movehl_ps(pairs, pairs));
  btScalar delta = c.m_rhs - c.m_appliedImpulse * c.m_cfm;
  delta -= alongA * c.m_jacDiagABInv;
  delta -= alongB * c.m_jacDiagABInv;
  const btScalar sum = c.m_appliedImpulse + delta;
  if (sum < c.m_lowerLimit) {
    delta = c.m_lowerLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (BOUNDED_ABOVE && sum > c.m_upperLimit) {
    delta = c.m_upperLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  ApplyImpulse(a, c.m_contactNormal1, c.m_angularComponentA, delta);
  ApplyImpulse(b, c.m_contactNormal2, c.m_angularComponentB, delta);
  // The row's residual as Bullet reckons it (in double precision).
  return static_cast<btScalar>(delta * (1. / c.m_jacDiagABInv));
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
  // Bullet's setup picks its own row solves again whenever the solver mode changes.
  m_resolveSingleConstraintRowGeneric = &SolveRow<true>;
  m_resolveSingleConstraintRowLowerLimit = &SolveRow<false>;
  // The sizes convertJoints measured are by the same list.
  solving_.resize(0);
  for (int i = 0; i < numJoints; ++i)
    if (m_tmpConstraintSizesPool[i].m_numConstraintRows == 0 || !SolvesOnlyByRows(joints[i])) solving_.push_back(joints[i]);
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
      bodies, numBodies, manifolds, numManifolds, solving_.size() ? &solving_[0] : nullptr, solving_.size(), info, draw);
}

}  // namespace fp::physics_detail
