// Steps per second of a world of ragdoll-like limb chains (boxes on joints whose linear axes are
// locked and angular axes limited) tumbling onto the ground and kept awake, with three kinds of
// joint doing the same work: Bullet's own 6-dof joint (the baseline), ours filling its rows itself
// with every row kept, and ours also leaving out the rows of axes far from their limits; and the
// last solved by the world's solver (the same results: its pass over the joints reads ahead and
// fills their rows itself, its iterations call only the joints that solve something themselves,
// its rows are solved four lanes at a time).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/internal/joint_solver.h"
#include "engine/physics/internal/six_dof_joint.h"

namespace {

constexpr btScalar DT = 0.02f;
constexpr int CHAINS = 60, LINKS = 10, STEPS = 200;

enum Kind { BULLETS = 0, OWN_ROWS = 1, OWN_ROWS_TRIMMED = 2, READ_AHEAD = 3 };

struct Chains {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  btDiscreteDynamicsWorld world;
  btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
  btBoxShape shape{btVector3(0.08f, 0.2f, 0.08f)};
  std::unique_ptr<btRigidBody> ground;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;

  explicit Chains(Kind kind)
      : solver(kind == READ_AHEAD ? std::make_unique<fp::physics_detail::JointSolver>()
                                  : std::make_unique<btSequentialImpulseConstraintSolver>()),
        world(&dispatcher, &broadphase, solver.get(), &config) {
    world.setGravity(btVector3(0, -9.81f, 0));
    ground = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    world.addRigidBody(ground.get());
    btVector3 inertia;
    shape.calculateLocalInertia(3, inertia);
    const btScalar rad = SIMD_PI / 180;
    for (int c = 0; c < CHAINS; ++c) {
      btRigidBody* previous = nullptr;
      const btVector3 origin((c % 10) * 3.0f, 1.0f + (c / 10) * 0.3f, (c / 10) * 3.0f);
      for (int l = 0; l < LINKS; ++l) {
        // Each link hangs from the one before, turned a little more about a chain's own axis.
        const btQuaternion turn(btVector3(1, 0.3f * (c % 3), 0.2f).normalized(), 0.25f * l * (c % 2 ? 1 : -1));
        btRigidBody::btRigidBodyConstructionInfo info(3, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(turn, origin + btVector3(0.42f * l, 0.1f * l, 0));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies.back().get();
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setAngularVelocity(btVector3(c % 5 - 2.0f, l % 3 - 1.0f, 1.5f));
        world.addRigidBody(body);
        if (previous) {
          const btTransform pivot(btQuaternion::getIdentity(), origin + btVector3(0.42f * l - 0.21f, 0.1f * l - 0.05f, 0));
          const btTransform onBody = body->getWorldTransform().inverse() * pivot;
          const btTransform onPrevious = previous->getWorldTransform().inverse() * pivot;
          std::unique_ptr<btGeneric6DofSpring2Constraint> j;
          if (kind == BULLETS) {
            j = std::make_unique<btGeneric6DofSpring2Constraint>(*body, *previous, onBody, onPrevious, RO_XYZ);
          } else {
            auto own = std::make_unique<fp::physics_detail::SixDofJoint>(*body, *previous, onBody, onPrevious, RO_XYZ);
            if (kind >= OWN_ROWS_TRIMMED) own->SetStep(&world.getSolverInfo().m_timeStep);
            j = std::move(own);
          }
          j->setLinearLowerLimit(btVector3(0, 0, 0));
          j->setLinearUpperLimit(btVector3(0, 0, 0));
          j->setAngularLowerLimit(btVector3(-40 * rad, -30 * rad, -60 * rad));
          j->setAngularUpperLimit(btVector3(40 * rad, 30 * rad, 20 * rad));
          if (kind != BULLETS) static_cast<fp::physics_detail::SixDofJoint*>(j.get())->UseOwnRows();
          world.addConstraint(j.get(), true);
          joints.push_back(std::move(j));
        }
        previous = body;
      }
    }
  }
  ~Chains() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(ground.get());
  }
};

void BM_RagdollJoints(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto chains = std::make_unique<Chains>(kind);
    state.ResumeTiming();
    for (int s = 0; s < STEPS; ++s) chains->world.stepSimulation(DT, 0);
    steps += STEPS;
    state.PauseTiming();
    chains.reset();
    state.ResumeTiming();
  }
  state.counters["steps_per_s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  const char* labels[] = {"bullets_joint", "own_rows", "own_rows_trimmed", "own_rows_trimmed_read_ahead"};
  state.SetLabel(labels[kind]);
}
BENCHMARK(BM_RagdollJoints)
    ->Arg(BULLETS)
    ->Arg(OWN_ROWS)
    ->Arg(OWN_ROWS_TRIMMED)
    ->Arg(READ_AHEAD)
    ->Unit(benchmark::kMillisecond);

// The same chains with the caches emptied before each step (not timed), as in a match, where the
// rest of the frame has pushed the joints and bodies out of them by the next step: ours with every
// row left out that may be (the baseline) and the same solved by the world's solver.
void BM_RagdollJointsCold(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  std::vector<char> other(64 << 20, 1);
  long sum = 0;
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto chains = std::make_unique<Chains>(kind);
    for (int s = 0; s < STEPS; ++s) {
      for (size_t at = 0; at < other.size(); at += 64) sum += ++other[at];
      state.ResumeTiming();
      chains->world.stepSimulation(DT, 0);
      state.PauseTiming();
    }
    steps += STEPS;
    chains.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["steps_per_s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  state.SetLabel(kind == READ_AHEAD ? "own_rows_trimmed_read_ahead" : "own_rows_trimmed");
}
BENCHMARK(BM_RagdollJointsCold)->Arg(OWN_ROWS_TRIMMED)->Arg(READ_AHEAD)->Unit(benchmark::kMillisecond);

}  // namespace
