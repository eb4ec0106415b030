// The world's constraint solver: Bullet's, with a pass over the joints that reads ahead and fills
// their rows itself, iterations that call only the joints with a solve of their own, and each row
// solved four lanes at a time; the same results.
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

// (x + y) + z of the lanes' products.
btScalar Dot(const btVector3& u, const btVector3& v) {
  const __m128 m = _mm_mul_ps(Lanes(u), Lanes(v));
  const __m128 xy = _mm_add_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1)));
  return _mm_cvtss_f32(_mm_add_ss(xy, _mm_movehl_ps(m, m)));
}

template <bool BOUNDED_ABOVE>
btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  const btScalar alongA = Dot(c.m_contactNormal1, a.internalGetDeltaLinearVelocity()) +
                         Dot(c.m_relpos1CrossNormal, a.internalGetDeltaAngularVelocity());
  const btScalar alongB = Dot(c.m_contactNormal2, b.internalGetDeltaLinearVelocity()) +
                          Dot(c.m_relpos2CrossNormal, b.internalGetDeltaAngularVelocity());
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

// Clears a row with ten plain stores: a string store (as a memset of a row compiles to) costs more
// to start than the row takes to clear.
static_assert(sizeof(btSolverConstraint) == 160);
void ClearRow(btSolverConstraint& row) {
  float* p = reinterpret_cast<float*>(&row);
  const __m128 zero = _mm_setzero_ps();
  _mm_storeu_ps(p, zero);
  _mm_storeu_ps(p + 4, zero);
  _mm_storeu_ps(p + 8, zero);
  _mm_storeu_ps(p + 12, zero);
  _mm_storeu_ps(p + 16, zero);
  _mm_storeu_ps(p + 20, zero);
  _mm_storeu_ps(p + 24, zero);
  _mm_storeu_ps(p + 28, zero);
  _mm_storeu_ps(p + 32, zero);
  _mm_storeu_ps(p + 36, zero);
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
      FillRows(&m_tmpSolverNonContactConstraintPool[row], c, rows.m_numConstraintRows, a, b, info);
    }
    row += rows.m_numConstraintRows;
  }
}

// Bullet's rows of a joint (its convertJoint), each row cleared by plain stores (see ClearRow):
// every row cleared and given its bodies, bounds and iterations, the joint's rows filled in, then
// each held to the joint's breaking impulse and given its response to an impulse and its target,
// with the same products and sums in the same order.
void JointSolver::FillRows(btSolverConstraint* rows, btTypedConstraint* c, int count, int a, int b,
                           const btContactSolverInfo& info) {
  const btRigidBody& rbA = c->getRigidBodyA();
  const btRigidBody& rbB = c->getRigidBodyB();
  const btSolverBody& bodyA = m_tmpSolverBodyPool[a];
  const btSolverBody& bodyB = m_tmpSolverBodyPool[b];
  const int iterations = c->getOverrideNumSolverIterations() > 0 ? c->getOverrideNumSolverIterations() : info.m_numIterations;
  if (iterations > m_maxOverrideNumSolverIterations) m_maxOverrideNumSolverIterations = iterations;
  for (int j = 0; j < count; ++j) {
    btSolverConstraint& row = rows[j];
    ClearRow(row);
    row.m_lowerLimit = -SIMD_INFINITY;
    row.m_upperLimit = SIMD_INFINITY;
    row.m_solverBodyIdA = a;
    row.m_solverBodyIdB = b;
    row.m_overrideNumSolverIterations = iterations;
  }
  btTypedConstraint::btConstraintInfo2 fill;
  fill.fps = 1.f / info.m_timeStep;
  fill.erp = info.m_erp;
  fill.m_J1linearAxis = rows->m_contactNormal1.m_floats;
  fill.m_J1angularAxis = rows->m_relpos1CrossNormal.m_floats;
  fill.m_J2linearAxis = rows->m_contactNormal2.m_floats;
  fill.m_J2angularAxis = rows->m_relpos2CrossNormal.m_floats;
  fill.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
  fill.m_constraintError = &rows->m_rhs;
  rows->m_cfm = info.m_globalCfm;  // the first row's only, as Bullet does
  fill.m_damping = info.m_damping;
  fill.cfm = &rows->m_cfm;
  fill.m_lowerLimit = &rows->m_lowerLimit;
  fill.m_upperLimit = &rows->m_upperLimit;
  fill.m_numIterations = info.m_numIterations;
  c->getInfo2(&fill);

  const btScalar breaking = c->getBreakingImpulseThreshold();
  const btVector3 zero(0, 0, 0);
  // The bodies' velocities with this step's external impulses (none for a body that cannot move).
  const btVector3 linearA = rbA.getLinearVelocity() + (bodyA.m_originalBody ? bodyA.m_externalForceImpulse : zero);
  const btVector3 turnA = rbA.getAngularVelocity() + (bodyA.m_originalBody ? bodyA.m_externalTorqueImpulse : zero);
  const btVector3 linearB = rbB.getLinearVelocity() + (bodyB.m_originalBody ? bodyB.m_externalForceImpulse : zero);
  const btVector3 turnB = rbB.getAngularVelocity() + (bodyB.m_originalBody ? bodyB.m_externalTorqueImpulse : zero);
  const btMatrix3x3& inertiaA = rbA.getInvInertiaTensorWorld();
  const btMatrix3x3& inertiaB = rbB.getInvInertiaTensorWorld();
  for (int j = 0; j < count; ++j) {
    btSolverConstraint& row = rows[j];
    if (row.m_upperLimit >= breaking) row.m_upperLimit = breaking;
    if (row.m_lowerLimit <= -breaking) row.m_lowerLimit = -breaking;
    row.m_originalContactPoint = c;
    const btVector3 responseA = inertiaA * row.m_relpos1CrossNormal;
    const btVector3 responseB = inertiaB * row.m_relpos2CrossNormal;
    row.m_angularComponentA = responseA * rbA.getAngularFactor();
    row.m_angularComponentB = responseB * rbB.getAngularFactor();
    btScalar sum = (row.m_contactNormal1 * rbA.getInvMass()).dot(row.m_contactNormal1);
    sum += responseA.dot(row.m_relpos1CrossNormal);
    sum += (row.m_contactNormal2 * rbB.getInvMass()).dot(row.m_contactNormal2);
    sum += responseB.dot(row.m_relpos2CrossNormal);
    row.m_jacDiagABInv = btFabs(sum) > SIMD_EPSILON ? 1.f / sum : 0.f;
    const btScalar along = row.m_contactNormal1.dot(linearA) + row.m_relpos1CrossNormal.dot(turnA) +
                           (row.m_contactNormal2.dot(linearB) + row.m_relpos2CrossNormal.dot(turnB));
    const btScalar velocityError = 0.f - along * fill.m_damping;
    row.m_rhs = row.m_rhs * row.m_jacDiagABInv + velocityError * row.m_jacDiagABInv;
    row.m_appliedImpulse = 0.f;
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
