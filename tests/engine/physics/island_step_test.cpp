// The island step (islands found and solved in batches by our own passes) leaves every body exactly
// as Bullet's own island manager and solver callback do, given the same islands: two bare Bullet
// worlds with the same scene, one of them with the island step, agree bit for bit after every step.
// Both join objects into an island where they touch (a contact with points); Bullet's own manager
// joins them wherever their boxes overlap, so the reference world's manager does that part the
// island step's way.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/internal/island_step.h"
#include "same_body.h"

namespace fp::test {
namespace {

// Bullet's island manager, joining two objects into one island where they touch rather than
// wherever their boxes overlap (the rest of the island pass is its own).
struct TouchIslandManager : btSimulationIslandManager {
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    btCollisionObjectArray& all = world->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < all.size(); ++i) {
      if (!all[i]->isStaticOrKinematicObject()) all[i]->setIslandTag(index++);
      all[i]->setCompanionId(-1);
      all[i]->setHitFraction(1.0f);
    }
    initUnionFind(index);
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (m->getNumContacts() > 0 && a->mergesSimulationIslands() && b->mergesSimulationIslands())
        getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
  }
};

// Bullet's own world with that island manager.
class ReferenceWorld : public btDiscreteDynamicsWorld {
 public:
  ReferenceWorld(btDispatcher* d, btBroadphaseInterface* bp, btConstraintSolver* s, btCollisionConfiguration* c)
      : btDiscreteDynamicsWorld(d, bp, s, c) {
    // The world owns its manager and frees it as it made it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(TouchIslandManager), 16)) TouchIslandManager();
  }
};

class IslandStepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void calculateSimulationIslands() override {
    if (islands.FindIslands(*this, m_predictiveManifolds)) ++found;
    else btDiscreteDynamicsWorld::calculateSimulationIslands();
  }
  void solveConstraints(btContactSolverInfo& info) override {
    if (islands.Solve(*this, info)) ++solved;
    else btDiscreteDynamicsWorld::solveConstraints(info);
  }
  physics_detail::IslandStep islands;
  int found = 0, solved = 0;
};

// A world with piles of boxes (islands of several contacts), a chain of boxes on point joints (every
// other one switched off), a kinematic box sweeping through a pile (it wakes what it touches), a
// static trigger box the piles fall through, and boxes far apart that land alone and fall asleep.
struct Scene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape groundShape{btVector3(40, 1, 40)};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape triggerShape{btVector3(3, 0.5f, 3)};
  btCollisionObject ground, trigger;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  btRigidBody* sweeper = nullptr;

  Scene(bool ourIslands, int batch) {
    if (ourIslands) world = std::make_unique<IslandStepWorld>(&dispatcher, &broadphase, &solver, &config);
    else world = std::make_unique<ReferenceWorld>(&dispatcher, &broadphase, &solver, &config);
    world->getSolverInfo().m_minimumSolverBatchSize = batch;
    world->setGravity(btVector3(0, -9.81f, 0));
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    world->addCollisionObject(&ground);
    trigger.setCollisionShape(&triggerShape);
    trigger.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    trigger.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-8, 2, 0)));
    world->addCollisionObject(&trigger);
    for (int pile = 0; pile < 3; ++pile)
      for (int k = 0; k < 5; ++k) Add(btVector3(-8.0f + pile * 0.3f + k * 0.07f, 0.5f + k * 1.02f, pile * 1.2f), 1.0f + k);
    btRigidBody* previous = nullptr;
    for (int k = 0; k < 6; ++k) {
      btRigidBody* link = Add(btVector3(4.0f + k * 1.1f, 4.0f + k * 0.5f, 0), 1.0f);
      if (previous) {
        auto joint = std::make_unique<btPoint2PointConstraint>(*previous, *link, btVector3(0.55f, 0.25f, 0),
                                                               btVector3(-0.55f, -0.25f, 0));
        // Every other joint is off, so each island of the chain has one joint on: the order of an
        // island's joints is our step's own (see below), and with one on it changes no result.
        if (k % 2 == 0) joint->setEnabled(false);
        world->addConstraint(joint.get(), true);
        joints.push_back(std::move(joint));
      }
      previous = link;
    }
    for (int k = 0; k < 12; ++k) Add(btVector3(-20.0f + k * 3.0f, 1.0f + (k % 4) * 0.6f, 12.0f), 1.0f);
    sweeper = Add(btVector3(-14, 0.6f, 1.2f), 0.0f);
    sweeper->setCollisionFlags(sweeper->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    sweeper->setActivationState(DISABLE_DEACTIVATION);
  }
  ~Scene() {
    for (auto& j : joints) world->removeConstraint(j.get());
    for (auto& b : bodies) world->removeRigidBody(b.get());
    world->removeCollisionObject(&trigger);
    world->removeCollisionObject(&ground);
  }
  btRigidBody* Add(const btVector3& at, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) box.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &box, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion(btVector3(0, 1, 0), at.x() * 0.1f), at);
    auto body = std::make_unique<btRigidBody>(info);
    world->addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }
  void Step(int i) {
    // The kinematic box moves through the first pile and back out of the world's way.
    btTransform t = sweeper->getWorldTransform();
    t.setOrigin(t.getOrigin() + btVector3(i < 150 ? 0.05f : 0.0f, 0, 0));
    sweeper->setWorldTransform(t);
    world->stepSimulation(1.0f / 60.0f, 0);
  }
};

void ExpectSame(const Scene& a, const Scene& b, int step) {
  ASSERT_EQ(a.bodies.size(), b.bodies.size());
  for (size_t i = 0; i < a.bodies.size(); ++i) {
    const btRigidBody& x = *a.bodies[i];
    const btRigidBody& y = *b.bodies[i];
    SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
    ExpectSameBody(x, y);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(IslandStepTest, EveryBodyEndsExactlyAsWithBulletsOwnIslandsInBatchesOrOneIslandAtATime) {
  for (int batch : {128, 1}) {
    SCOPED_TRACE(testing::Message() << "minimum batch " << batch);
    Scene bullet(false, batch), ours(true, batch);
    int asleep = 0;
    for (int i = 0; i < 360; ++i) {
      bullet.Step(i);
      ours.Step(i);
      ExpectSame(bullet, ours, i);
      if (HasFatalFailure()) return;
    }
    for (auto& b : ours.bodies) asleep += b->getActivationState() == ISLAND_SLEEPING;
    auto* world = static_cast<IslandStepWorld*>(ours.world.get());
    EXPECT_EQ(world->found, 360);
    EXPECT_EQ(world->solved, 360);
    // The scene did what it is for: the lone boxes went to sleep, the kinematic box pushed the
    // second pile's bottom box along.
    EXPECT_GE(asleep, 12);
    EXPECT_GT(ours.bodies[5]->getWorldTransform().getOrigin().x(), -7.7f + 0.5f);
  }
}

// A solver that notes, for every group it is handed, the bodies in it and the iterations asked for.
struct CountingSolver : btSequentialImpulseConstraintSolver {
  struct Group {
    std::vector<const btCollisionObject*> bodies;
    int iterations;
  };
  std::vector<Group> groups;
  std::vector<const btTypedConstraint*> joints;  // every joint handed over, in order
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* draw, btDispatcher* dispatcher) override {
    if (numBodies) groups.push_back({{bodies, bodies + numBodies}, info.m_numIterations});
    joints.insert(joints.end(), constraints, constraints + numConstraints);
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                           numConstraints, info, draw, dispatcher);
  }
};

// A bare world with the island step and a counting solver, batching islands up to `batch`.
struct CountingWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  CountingSolver solver;
  IslandStepWorld world{&dispatcher, &broadphase, &solver, &config};
  explicit CountingWorld(int batch) { world.getSolverInfo().m_minimumSolverBatchSize = batch; }
};

// Each island is solved with the largest count its bodies ask for (here a body's second user
// index; 0 asks for none, so the world's count holds), and a batch only joins islands of one count.
TEST(IslandStepTest, AnIslandIsSolvedWithTheLargestIterationCountOfItsBodies) {
  struct Island {
    std::vector<int> asks;
    int solvedWith;
  };
  // In world order; the last two share a count, so batching joins them.
  const std::vector<Island> islands = {
      {{0, 0}, 10}, {{6, 6}, 6}, {{6, 12}, 12}, {{3, 0}, 3}, {{20}, 20}, {{6, 4, 6}, 6}, {{5, 6}, 6},
  };
  for (int batch : {128, 1}) {
    SCOPED_TRACE(testing::Message() << "minimum batch " << batch);
    CountingWorld counting(batch);
    IslandStepWorld& world = counting.world;
    CountingSolver& solver = counting.solver;
    world.islands = physics_detail::IslandStep([](const btCollisionObject* o) { return o->getUserIndex2(); });
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::map<const btCollisionObject*, int> expected;
    for (size_t k = 0; k < islands.size(); ++k) {
      btRigidBody* previous = nullptr;
      for (size_t b = 0; b < islands[k].asks.size(); ++b) {
        btVector3 inertia;
        box.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(k * 10.0f, 5, b * 2.0f));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies.back().get();
        body->setUserIndex2(islands[k].asks[b]);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body);
        expected[body] = islands[k].solvedWith;
        if (previous) {
          joints.push_back(std::make_unique<btPoint2PointConstraint>(*previous, *body, btVector3(0, 0, 1),
                                                                     btVector3(0, 0, -1)));
          world.addConstraint(joints.back().get(), true);
        }
        previous = body;
      }
    }
    world.stepSimulation(1.0f / 60.0f, 0);
    EXPECT_EQ(world.getSolverInfo().m_numIterations, 10);  // the world's own count is left as it was
    size_t seen = 0;
    for (const auto& g : solver.groups) {
      for (const btCollisionObject* o : g.bodies) {
        ASSERT_TRUE(expected.count(o));
        EXPECT_EQ(g.iterations, expected[o]);
      }
      seen += g.bodies.size();
    }
    EXPECT_EQ(seen, bodies.size());
    // One group per island alone, one per run of equal counts in batches.
    EXPECT_EQ(solver.groups.size(), batch == 1 ? islands.size() : islands.size() - 1);
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
}

// The solver gets each island's joints in the world's order, and none of an island asleep or of
// bodies that are all static: three chains whose joints are added to the world interleaved, the
// second chain asleep, plus a joint between the static world and a kinematic box.
TEST(IslandStepTest, AnIslandsJointsComeInWorldOrderAndThoseOfIslandsAsleepNotAtAll) {
  for (int batch : {128, 1}) {
    SCOPED_TRACE(testing::Message() << "minimum batch " << batch);
    CountingWorld counting(batch);
    IslandStepWorld& world = counting.world;
    CountingSolver& solver = counting.solver;
    world.setGravity(btVector3(0, 0, 0));
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](const btVector3& at, btScalar mass) {
      btVector3 inertia(0, 0, 0);
      if (mass > 0) box.calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &box, inertia);
      info.m_startWorldTransform.setOrigin(at);
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get());
      return bodies.back().get();
    };
    constexpr int CHAINS = 3, LINKS = 4;
    btRigidBody* chain[CHAINS][LINKS];
    for (int c = 0; c < CHAINS; ++c)
      for (int l = 0; l < LINKS; ++l) chain[c][l] = add(btVector3(c * 10.0f, 5, l * 2.0f), 1);
    btRigidBody* kinematic = add(btVector3(-10, 5, 0), 0);
    kinematic->setCollisionFlags(kinematic->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    for (int l = 0; l < LINKS; ++l) {
      chain[1][l]->setActivationState(ISLAND_SLEEPING);
      chain[0][l]->setActivationState(DISABLE_DEACTIVATION);
      chain[2][l]->setActivationState(DISABLE_DEACTIVATION);
    }
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<const btTypedConstraint*> expected[CHAINS];
    for (int l = 1; l < LINKS; ++l)
      for (int c = CHAINS - 1; c >= 0; --c) {
        joints.push_back(std::make_unique<btPoint2PointConstraint>(*chain[c][l - 1], *chain[c][l], btVector3(0, 0, 1),
                                                                   btVector3(0, 0, -1)));
        world.addConstraint(joints.back().get(), true);
        expected[c].push_back(joints.back().get());
      }
    joints.push_back(std::make_unique<btPoint2PointConstraint>(*kinematic, btVector3(0, 0, 0)));
    world.addConstraint(joints.back().get(), true);
    world.stepSimulation(1.0f / 60.0f, 0);
    // The islands go in id order, which follows the world's order of their bodies here.
    std::vector<const btTypedConstraint*> handed = expected[0];
    handed.insert(handed.end(), expected[2].begin(), expected[2].end());
    EXPECT_EQ(solver.joints, handed);
    EXPECT_EQ(chain[1][0]->getActivationState(), ISLAND_SLEEPING);
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
}

// The 32-bit sort of records by island leaves them in the order Bullet's quick sort of the 64-bit
// words leaves them in, records of one island included, for lists of every shape the step meets:
// many records on few islands (as in a match), one island, islands in or against order, two
// islands in turn, lists shorter than a scan's group of four and around the length where the scans
// go word by word, and the largest rank a word holds.
TEST(IslandStepTest, TheSortByRankLeavesRecordsInBulletsQuickSortOrder) {
  struct Case {
    const char* name;
    int n;
    int (*rank)(int i, std::mt19937& random);
  };
  const Case cases[] = {
      {"many on few islands", 757, [](int, std::mt19937& r) { return static_cast<int>(r() % 34) * 7; }},
      {"many on many islands", 1600, [](int, std::mt19937& r) { return static_cast<int>(r() % 400); }},
      {"one island", 37, [](int, std::mt19937&) { return 5; }},
      {"in order, each twice", 64, [](int i, std::mt19937&) { return i / 2; }},
      {"against order", 50, [](int i, std::mt19937&) { return 100 - i; }},
      {"two in turn", 41, [](int i, std::mt19937&) { return i % 2; }},
      {"two records", 2, [](int i, std::mt19937&) { return 1 - i; }},
      {"three records", 3, [](int i, std::mt19937&) { return i == 1 ? 0 : 3; }},
      {"around word by word", 17, [](int, std::mt19937& r) { return static_cast<int>(r() % 3); }},
      {"around word by word, longer", 18, [](int, std::mt19937& r) { return static_cast<int>(r() % 4); }},
      {"largest ranks", 300, [](int, std::mt19937& r) { return 32767 - static_cast<int>(r() % 3); }},
  };
  struct ByUpperHalf {
    bool operator()(uint64_t a, uint64_t b) const { return a >> 32 < b >> 32; }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(17);
    btAlignedObjectArray<uint64_t> bullet;
    std::vector<int32_t> words(c.n + 8);
    for (int i = 0; i < c.n; ++i) {
      const int rank = c.rank(i, random);
      bullet.push_back(static_cast<uint64_t>(rank) << 32 | static_cast<uint32_t>(i));
      words[i + 4] = rank << 16 | i;
    }
    bullet.quickSort(ByUpperHalf());
    physics_detail::QuickSortByRank(words.data() + 4, c.n);
    for (int i = 0; i < c.n; ++i) {
      ASSERT_EQ(words[i + 4] & 0xFFFF, static_cast<int>(static_cast<uint32_t>(bullet[i]))) << "at " << i;
      ASSERT_EQ(words[i + 4] >> 16, static_cast<int>(bullet[i] >> 32)) << "at " << i;
    }
  }
}

}  // namespace
}  // namespace fp::test
