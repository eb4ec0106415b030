#pragma once
// A bare Bullet dynamics world on Bullet's default collision parts and solver, under the game's
// gravity: the reference that the physics layer's own step is compared with, in tests for its
// results and in benchmarks for its speed.
#include <btBulletDynamicsCommon.h>

namespace fp::test {

struct BareBulletWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  BareBulletWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
};

}  // namespace fp::test
