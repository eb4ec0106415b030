/*
 * Checks two bodies with exact equality and no tolerance, stopping at the first difference.
 */
#pragma once
// Bit-for-bit comparison of two Bullet bodies: pose, velocities and sleep bookkeeping.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

namespace fp::test {

// A failed ASSERT returns from this helper only; the calling test runs on unless it checks
// HasFatalFailure.
inline void ExpectSameBody(const btRigidBody& x, const btRigidBody& y) {
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(x.getWorldTransform().getOrigin()[c], y.getWorldTransform().getOrigin()[c]);
    // Indexing the basis gives a whole row, so three passes cover all nine rotation elements.
    ASSERT_EQ(x.getWorldTransform().getBasis()[c], y.getWorldTransform().getBasis()[c]);
    ASSERT_EQ(x.getLinearVelocity()[c], y.getLinearVelocity()[c]);
    ASSERT_EQ(x.getAngularVelocity()[c], y.getAngularVelocity()[c]);
  }
  ASSERT_EQ(x.getActivationState(), y.getActivationState());
  ASSERT_EQ(x.getDeactivationTime(), y.getDeactivationTime());
}

}  // namespace fp::test
