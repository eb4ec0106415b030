#pragma once
// Private to the physics library: the constraint behind a configurable joint.
#include <btBulletDynamicsCommon.h>

namespace fp::physics_detail {

// Bullet's 6-dof joint, whose angular axis limited on both sides always hands the solver two
// limit rows, each of which only pushes once the bodies turn towards its limit faster than the
// limit's error correction lets them close the gap in a step. An axis whose two gaps are wide
// enough that the bodies' present turn about it, doubled and with a margin, cannot reach that
// speed leaves its rows out for the step: those rows would push nothing, and every solver
// iteration would still go over them.
class SixDofJoint : public btGeneric6DofSpring2Constraint {
 public:
  using btGeneric6DofSpring2Constraint::btGeneric6DofSpring2Constraint;
  // The length of the coming step (until it is set, every row is kept).
  void SetStep(btScalar dt) { dt_ = dt; }
  void getInfo1(btConstraintInfo1* info) override;

  // The turn speed (radians per second) added to the present one before an axis counts as free.
  static constexpr btScalar TURN_MARGIN = 2.0f;

 private:
  btScalar dt_ = 0;
};

}  // namespace fp::physics_detail
