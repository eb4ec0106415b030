/*
 * Knocks a spawned soldier over and prints its ragdoll state as the steps run; the one assertion
 * covers the spawn, and the rest is output to read.
 */
#include <gtest/gtest.h>

#include "actors/active_raggy.h"
#include "support/soldier_fixture.h"
#include "engine/runtime/time.h"

namespace fp::test {
namespace {

class Smoke : public SoldierTest {};

TEST_F(Smoke, SoldierStandsFallsAndGetsUp) {
  FlatGround();
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3(0, 0.5f, 0));
  ASSERT_NE(a, nullptr);
  Step(10);
  std::printf("pos %f %f %f dead %d rag state %d transforms a=%zu r=%zu joints %zu bodies %zu\n", a->transform()->position().x,
              a->transform()->position().y, a->transform()->position().z, a->dead, (int)a->ragdoll->state,
              a->ragdoll->animatedTransforms.size(), a->ragdoll->ragdollTransforms.size(), a->ragdoll->joints.size(),
              a->ragdoll->rigidbodies.size());
  // The push is mostly along +z, 200 against 50 upwards.
  a->KnockOver(Vector3(0, 50, 200));
  for (int i = 0; i < 300; ++i) {
    Step(1);
    // Samples at i = 0, 25, up to 275 give twelve lines, the first one step after the push.
    if (i % 25 == 0)
      std::printf("t %.2f state %d hips %f %f %f fallen %d getting %d\n", Time::time(), (int)a->ragdoll->state,
                  a->ragdoll->Position().x, a->ragdoll->Position().y, a->ragdoll->Position().z, a->fallenOver, a->isGettingUp);
  }
  // The loop printed the ragdoll's position; this is the actor's own transform after the last
  // step.
  std::printf("root %f %f %f\n", a->transform()->position().x, a->transform()->position().y, a->transform()->position().z);
}

}  // namespace
}  // namespace fp::test
