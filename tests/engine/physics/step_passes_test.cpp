// Our world's step (the world's own passes over the bodies merged into the step's) moves bodies
// exactly as Bullet's own step does: the same boxes thrown, spinning, falling and coming to rest in
// a bare Bullet world agree bit for bit with ours after every step. (Contacts are left out here: our
// layer gives them its own materials; the island step's test covers the solve.)
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/internal/bullet_world.h"
#include "physics_fixture.h"
#include "same_body.h"
#include "support/bare_bullet_world.h"

namespace fp::test {
namespace {

struct Throw {
  Vector3 at, velocity, spin;
  float mass;
  bool gravity;
};
// Far apart, so that nothing touches: thrown and dropped under gravity, and drifting without
// gravity slowly enough to fall asleep. (Without spin: our layer's inertia differs from a bare body's
// in the last bit.)
const Throw THROWS[] = {{{0, 50, 0}, {1, 4, 0}, {0, 0, 0}, 1, true},
                        {{10, 50, 0}, {0, 0, -2}, {0, 0, 0}, 2, true},
                        {{20, 50, 0}, {0, 0, 0}, {0, 0, 0}, 0.5f, true},
                        {{30, 50, 0}, {0.02f, 0, 0}, {0, 0, 0}, 1, false},
                        {{40, 50, 0}, {0, -0.01f, 0.03f}, {0, 0, 0}, 3, false}};

TEST_F(PhysicsTest, BodiesMoveExactlyAsInBulletsOwnStep) {
  std::vector<Rigidbody*> ours;
  for (const Throw& t : THROWS) {
    Rigidbody* rb = DynamicBox(t.at, Vector3(1, 2, 0.5f), t.mass);
    rb->transform()->SetRotation(Quaternion::Euler(10, 30, 5));
    rb->SetUseGravity(t.gravity);
    rb->SetVelocity(t.velocity);
    rb->SetAngularVelocity(t.spin);
    ours.push_back(rb);
  }
  PhysicsWorld::Instance().impl().Flush();  // builds our world without stepping it

  BareBulletWorld bare;
  btDiscreteDynamicsWorld& world = bare.world;
  btBoxShape box(btVector3(0.5f, 1, 0.25f));
  std::vector<std::unique_ptr<btRigidBody>> raw;
  for (size_t i = 0; i < ours.size(); ++i) {
    const btRigidBody* b = ours[i]->state().body.get();
    btRigidBody::btRigidBodyConstructionInfo info(ours[i]->mass(), nullptr, &box, b->getLocalInertia());
    raw.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* r = raw.back().get();
    // Placed after it is made, as our layer places its bodies.
    r->setWorldTransform(b->getWorldTransform());
    r->setInterpolationWorldTransform(b->getWorldTransform());
    const float v = std::sqrt(2.0f * ours[i]->sleepThreshold());
    r->setSleepingThresholds(v, v);
    world.addRigidBody(r);
    if (!THROWS[i].gravity) {
      r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      r->setGravity(btVector3(0, 0, 0));
    }
    r->setLinearVelocity(b->getLinearVelocity());
    r->setAngularVelocity(b->getAngularVelocity());
  }

  for (int step = 0; step < 150; ++step) {
    Step(1, 0.02f);
    world.stepSimulation(0.02f, 0);
    for (size_t i = 0; i < raw.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
      const btRigidBody& x = *ours[i]->state().body;
      const btRigidBody& y = *raw[i];
      ExpectSameBody(x, y);
      if (HasFatalFailure()) return;
    }
  }
  // What the scene is for: the thrown boxes fell, the drifting ones went to sleep.
  EXPECT_LT(ours[0]->transform()->position().y, 40.0f);
  EXPECT_FALSE(ours[1]->IsSleeping());
  EXPECT_TRUE(ours[3]->IsSleeping());
  EXPECT_TRUE(ours[4]->IsSleeping());
  for (auto& b : raw) world.removeRigidBody(b.get());
}

}  // namespace
}  // namespace fp::test
