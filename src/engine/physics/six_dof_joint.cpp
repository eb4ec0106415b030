// The configurable joint's constraint: Bullet's 6-dof joint that leaves out the limit rows an axis
// cannot reach in a step, and that fills the rows of a ragdoll's joint itself.
#include "engine/physics/internal/six_dof_joint.h"

#include <algorithm>
#include <cmath>

namespace fp::physics_detail {
namespace {

// The state Bullet's limit test gives an axis for a position: 0 free (the lower limit above the
// upper one), 3 locked (both equal), 4 limited on both sides.
template <class Error, class ErrorHi>
int TestLimit(btScalar lo, btScalar hi, btScalar at, Error& error, ErrorHi& errorHi) {
  if (lo > hi) {
    error = 0;
    return 0;
  }
  error = at - lo;
  if (lo == hi) return 3;
  errorHi = at - hi;
  return 4;
}

// One row: the Jacobian of body a (linear, angular) and of body b, the error to correct and the
// impulse's bounds.
struct Row {
  btTypedConstraint::btConstraintInfo2* info;
  int at;  // the row's first element in the arrays
  void Set(const btVector3& linA, const btVector3& angA, const btVector3& linB, const btVector3& angB, btScalar error,
           btScalar lo, btScalar hi, btScalar cfm) const {
    for (int k = 0; k < 3; ++k) {
      if (info->m_J1linearAxis) info->m_J1linearAxis[at + k] = linA[k];
      info->m_J1angularAxis[at + k] = angA[k];
      if (info->m_J2linearAxis) info->m_J2linearAxis[at + k] = linB[k];
      info->m_J2angularAxis[at + k] = angB[k];
    }
    info->m_constraintError[at] = error;
    info->m_lowerLimit[at] = lo;
    info->m_upperLimit[at] = hi;
    info->cfm[at] = cfm;
  }
};

}  // namespace

bool SixDofJoint::UseOwnRows() {
  own_ = m_rotateOrder == RO_XYZ && (m_flags & ~BT_6DOF_FLAGS_USE_INFINITE_ERROR) == 0;
  for (int i = 0; i < 3 && own_; ++i) {
    const btTranslationalLimitMotor2& lin = m_linearLimits;
    const btRotationalLimitMotor2& ang = m_angularLimits[i];
    own_ = lin.m_lowerLimit[i] == lin.m_upperLimit[i] && !lin.m_enableMotor[i] && !lin.m_enableSpring[i] &&
           !ang.m_enableMotor && !ang.m_enableSpring;
  }
  return own_;
}

// Bullet's calculateTransforms and limit tests, for the rotation order x, y, z.
void SixDofJoint::Measure() {
  const btTransform& transA = m_rbA.getCenterOfMassTransform();
  const btTransform& transB = m_rbB.getCenterOfMassTransform();
  m_calculatedTransformA = transA * m_frameInA;
  m_calculatedTransformB = transB * m_frameInB;
  const btMatrix3x3 inverseA = m_calculatedTransformA.getBasis().inverse();
  m_calculatedLinearDiff = inverseA * (m_calculatedTransformB.getOrigin() - m_calculatedTransformA.getOrigin());
  btTranslationalLimitMotor2& lin = m_linearLimits;
  for (int i = 0; i < 3; ++i) {
    lin.m_currentLinearDiff[i] = m_calculatedLinearDiff[i];
    lin.m_currentLimit[i] = TestLimit(lin.m_lowerLimit[i], lin.m_upperLimit[i], m_calculatedLinearDiff[i],
                                      lin.m_currentLimitError[i], lin.m_currentLimitErrorHi[i]);
  }
  matrixToEulerXYZ(inverseA * m_calculatedTransformB.getBasis(), m_calculatedAxisAngleDiff);
  const btVector3 axis0 = m_calculatedTransformB.getBasis().getColumn(0);
  const btVector3 axis2 = m_calculatedTransformA.getBasis().getColumn(2);
  m_calculatedAxis[1] = axis2.cross(axis0);
  m_calculatedAxis[0] = m_calculatedAxis[1].cross(axis2);
  m_calculatedAxis[2] = axis0.cross(m_calculatedAxis[1]);
  for (btVector3& axis : m_calculatedAxis) axis.normalize();
  const btScalar miA = m_rbA.getInvMass(), miB = m_rbB.getInvMass();
  m_hasStaticBody = miA < SIMD_EPSILON || miB < SIMD_EPSILON;
  const btScalar miS = miA + miB;
  m_factA = miS > 0 ? miB / miS : btScalar(0.5f);
  m_factB = 1 - m_factA;
  for (int i = 0; i < 3; ++i) {
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    limit.m_currentPosition = btAdjustAngleToLimits(m_calculatedAxisAngleDiff[i], limit.m_loLimit, limit.m_hiLimit);
    limit.m_currentLimit = TestLimit(limit.m_loLimit, limit.m_hiLimit, limit.m_currentPosition,
                                     limit.m_currentLimitError, limit.m_currentLimitErrorHi);
  }
}

void SixDofJoint::getInfo1(btConstraintInfo1* info) {
  if (!own_) {
    btGeneric6DofSpring2Constraint::getInfo1(info);  // poses, angles and which limits take part
  } else {
    Measure();
    info->nub = 0;
    info->m_numConstraintRows = 3;  // the locked linear axes
    for (const btRotationalLimitMotor2& limit : m_angularLimits)
      info->m_numConstraintRows += limit.m_currentLimit == 4 ? 2 : (limit.m_currentLimit != 0 ? 1 : 0);
  }
  TrimRows(info);
}

void SixDofJoint::TrimRows(btConstraintInfo1* info) {
  const btScalar dt = dt_ ? *dt_ : 0;
  if (dt <= 0) return;
  const btVector3 turn = m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity();
  for (int i = 0; i < 3; ++i) {
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    // Limited on both sides (4), nothing else on the axis; a bouncy limit keeps its rows.
    if (limit.m_currentLimit != 4 || limit.m_enableMotor || limit.m_enableSpring || limit.m_bounce != 0) continue;
    const btScalar gap = std::min(limit.m_currentLimitError, -limit.m_currentLimitErrorHi);
    const btScalar closing = 2 * std::fabs(turn.dot(m_calculatedAxis[i])) + TURN_MARGIN;
    if (gap * limit.m_stopERP <= closing * dt) continue;
    limit.m_currentLimit = 0;  // getInfo2 then writes no rows for the axis
    info->m_numConstraintRows -= 2;
  }
}

// Bullet's rows, angular ones first: for each angular axis in x, y, z order its limit rows (a
// locked axis one, a limited one two), then one row for each locked linear axis.
void SixDofJoint::getInfo2(btConstraintInfo2* info) {
  if (!own_) return btGeneric6DofSpring2Constraint::getInfo2(info);
  const btVector3 zero(0, 0, 0);
  const btScalar fps = info->fps, erp = info->erp, cfm = info->cfm[0];
  const btVector3 wA = m_rbA.getAngularVelocity(), wB = m_rbB.getAngularVelocity();
  int row = 0;
  for (int i = 0; i < 3; ++i) {
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    if (limit.m_currentLimit == 0) continue;
    // Without a stop ERP or CFM of its own an axis takes the solver's.
    limit.m_stopCFM = cfm;
    limit.m_stopERP = erp;
    const btVector3 axis = m_calculatedAxis[i];
    const btScalar vel = wA.dot(axis) - wB.dot(axis);
    const btScalar scale = fps * erp;
    if (limit.m_currentLimit == 3) {
      Row{info, row++ * info->rowskip}.Set(zero, axis, zero, -axis, -scale * limit.m_currentLimitError, -SIMD_INFINITY,
                                          SIMD_INFINITY, cfm);
      continue;
    }
    btScalar low = -scale * limit.m_currentLimitError;
    if (low - vel * erp > 0) low = std::max(low, -limit.m_bounce * vel);
    Row{info, row++ * info->rowskip}.Set(zero, axis, zero, -axis, low, 0, SIMD_INFINITY, cfm);
    btScalar high = -scale * limit.m_currentLimitErrorHi;
    if (high - vel * erp < 0) high = std::min(high, -limit.m_bounce * vel);
    Row{info, row++ * info->rowskip}.Set(zero, axis, zero, -axis, high, -SIMD_INFINITY, 0, cfm);
  }
  // A locked linear axis along frame a's axis, holding the two frames' origins together.
  const btVector3 relA = m_calculatedTransformA.getOrigin() - m_rbA.getCenterOfMassTransform().getOrigin();
  const btVector3 relB = m_calculatedTransformB.getOrigin() - m_rbB.getCenterOfMassTransform().getOrigin();
  for (int i = 0; i < 3; ++i) {
    const btVector3 axis = m_calculatedTransformA.getBasis().getColumn(i);
    btVector3 angA = relA.cross(axis), angB = relB.cross(axis);
    if (m_hasStaticBody) {
      // Against a static body, Bullet weights the row's turn by the bodies' masses once both other
      // angular axes are past a limit (by more than a milliradian).
      auto violated = [&](int k) {
        const btRotationalLimitMotor2& l = m_angularLimits[k];
        constexpr btScalar PAST = 1e-3f;
        return (l.m_currentLimit == 3 && std::fabs(l.m_currentLimitError) > PAST) ||
               (l.m_currentLimit == 4 && (l.m_currentLimitError < -PAST || l.m_currentLimitErrorHi > PAST));
      };
      if (violated((i + 1) % 3) && violated((i + 2) % 3)) {
        angA *= m_factA;
        angB *= m_factB;
      }
    }
    Row{info, row++ * info->rowskip}.Set(axis, angA, -axis, -angB, fps * erp * m_linearLimits.m_currentLimitError[i],
                                        -SIMD_INFINITY, SIMD_INFINITY, cfm);
  }
}

}  // namespace fp::physics_detail
