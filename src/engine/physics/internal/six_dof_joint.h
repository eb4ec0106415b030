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
// A joint of a ragdoll's shape (see UseOwnRows) also works out its frames and fills its rows
// itself, with the same equations as Bullet's joint, without its general path (a limit motor
// copied and tested branch by branch for every axis, springs and motors that are never on).
class SixDofJoint : public btGeneric6DofSpring2Constraint {
 public:
  using btGeneric6DofSpring2Constraint::btGeneric6DofSpring2Constraint;
  // Where the length of the coming step is kept (the world's solver info), read when the solver
  // asks for the rows: setting up a step then need not touch every joint, asleep ones too. Until
  // it is set, every row is kept.
  void SetStep(const btScalar* dt) { dt_ = dt; }
  // Call once the limits are set: the joint fills its rows itself from then on when every linear
  // axis is locked, no axis has a motor or a spring, the rotation order is x, y, z and no ERP or
  // CFM of its own is set. True when it does.
  bool UseOwnRows();
  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;

  // The turn speed (radians per second) added to the present one before an axis counts as free.
  static constexpr btScalar TURN_MARGIN = 2.0f;

 private:
  // Bullet's frames, axes, angles and limit states for the bodies' present poses.
  void Measure();
  // Leaves out the rows of the axes that cannot reach a limit in the coming step.
  void TrimRows(btConstraintInfo1* info);

  const btScalar* dt_ = nullptr;
  bool own_ = false;
};

}  // namespace fp::physics_detail
