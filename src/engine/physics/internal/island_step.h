#pragma once
// Private to the physics library: the constraint solve of a dynamics world's step, island by island,
// with the bodies, contacts and joints grouped by island without walking memory more than needed.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace fp::physics_detail {

// How long a body's kinetic energy per unit mass must stay below its sleep threshold before the
// body may sleep; its island sleeps at the next step's island pass once every body in it may. The
// world makes this Bullet's deactivation time (a setting of the whole process).
constexpr btScalar SETTLE_TIME = 0.4f;

// Twice the body's kinetic energy per unit mass, linear and angular: |v|^2 + w.(I w) / m, with the
// rotation's part from the body's inertia tensor.
btScalar TwiceEnergyPerMass(const btRigidBody& b);
// A body's sleep threshold t, an energy per unit mass, is kept as Bullet's linear sleeping
// threshold sqrt(2 t) (the speed of a body whose whole energy is in its linear motion).
// After a step: the body's deactivation clock runs on while its energy stays below the threshold
// and starts again (the body awake) once it does not; a body whose clock has run past the settle
// time wants to sleep, and one put to sleep loses its velocities.
void UpdateBodySleep(btRigidBody& b, btScalar dt);

// Sorts words of a rank (below 2^15) in the upper 16 bits and a place in the lower 16 by their rank
// alone, leaving them in the order Bullet's quick sort (btAlignedObjectArray::quickSort) leaves them
// in, records of equal rank included: the same comparisons and swaps, each scan four words at a
// time. `words` has four words before its first and four after its last that the sort may write.
void QuickSortByRank(int32_t* words, int n);

// Builds the world's simulation islands from the union-find its island manager filled in this step
// (which puts islands to sleep and wakes them), then hands the islands to the constraint solver in
// batches: the islands in the order of their ids, each with its bodies, its contacts in the order
// the island manager sorts them, and its joints in the world's order, a batch closed once it holds
// more contacts and joints than the solver's minimum batch size. The solver sees the same groups of
// bodies and contacts as with the island manager's own build; only the joints of one island may
// come in another order than Bullet's unstable sort of the world's joints leaves them in. What
// differs besides is the work around it: the bodies are grouped by island in one counting pass, the
// contacts are sorted as small records that carry their island id, so the sort never reads a
// contact or an object (and, where no island comes twice, placed by their id in one pass), and the
// joints of the islands awake are placed by island in one counting pass.
// Each island is solved with as many solver iterations as the most demanding of its objects asks
// for (see IterationsOf); a batch only holds islands of one count, so a new count closes a batch.
class IslandStep {
 public:
  // The solver iterations an object asks for, or 0 when it asks for none of its own (then the
  // solver info's count holds for it).
  using IterationsOf = int (*)(const btCollisionObject*);
  // Whether a kinematic object moved in this step (only a moving one wakes what it touches).
  using Moved = bool (*)(const btCollisionObject*);
  explicit IslandStep(IterationsOf iterationsOf = nullptr, Moved moved = nullptr)
      : iterationsOf_(iterationsOf), moved_(moved) {}

  // Finds this step's islands as the island manager does, but for what joins them: objects that
  // touch (a contact with points), or that a joint or a predictive contact links, join one island
  // unless one of them is static or kinematic; objects whose boxes only overlap do not. Reads
  // ahead as it walks the objects and the contacts. False (and nothing done) when the world has an
  // island manager of another kind.
  bool FindIslands(btDiscreteDynamicsWorld& world, const btAlignedObjectArray<btPersistentManifold*>& predictive);
  // False (and nothing done) when the world does not split its islands; the caller then solves
  // the whole world as one group itself.
  bool Solve(btDiscreteDynamicsWorld& world, btContactSolverInfo& info);

 private:
  struct Keyed {
    int island;
    void* item;
  };
  void SortByIsland(btAlignedObjectArray<Keyed>& list);
  void GroupBodies(btCollisionWorld& world, btUnionFind& islands);
  void UpdateSleep();
  void GatherContacts(btCollisionWorld& world);
  bool WakesWhatItTouches(const btCollisionObject* o) const;
  void SortJoints(btDiscreteDynamicsWorld& world);
  void SolveIslands(btDiscreteDynamicsWorld& world, btContactSolverInfo& info);
  void SolveBatch(btDiscreteDynamicsWorld& world, btContactSolverInfo& info);
  // The iterations an island of these objects is solved with: the largest any of them asks for,
  // or `fallback` when none asks.
  int IslandIterations(btCollisionObject* const* first, int count, int fallback) const;

  IterationsOf iterationsOf_;
  Moved moved_;  // without it every kinematic object counts as moving
  int batchIterations_ = 0;  // the count the batch being filled is solved with

  // The dynamic objects by island: objects_[islandStart_[k] .. islandStart_[k + 1]) belong to the
  // island islandIds_[k]; islands in increasing id order.
  std::vector<btCollisionObject*> objects_;
  std::vector<int> islandIds_;
  std::vector<int> islandStart_;
  std::vector<int> count_;
  btAlignedObjectArray<Keyed> contacts_;  // the contacts that take part, by island once sorted
  btAlignedObjectArray<Keyed> joints_;    // the joints of the islands awake, by island
  std::vector<char> awake_;               // by island id: whether an object of the island is awake
  std::vector<int> jointStart_;           // SortJoints' count and then place of each island's joints
  std::vector<int> jointIsland_;          // SortJoints' island of each of the world's joints, or -1
  std::vector<int> slot_;                 // SortByIsland's record at each island, or -1
  btAlignedObjectArray<Keyed> sorted_;
  btAlignedObjectArray<uint64_t> packed_;  // SortByIsland's records as words (see there)
  std::vector<int32_t> words_;             // the same as 32-bit words, with room on both sides
  // The ranks and places a 32-bit word holds.
  static constexpr size_t RANKS = 1 << 15, PLACES = 1 << 16;
  // The batch being filled.
  std::vector<btCollisionObject*> batchBodies_;
  std::vector<btPersistentManifold*> batchContacts_;
  std::vector<btTypedConstraint*> batchJoints_;
};

}  // namespace fp::physics_detail
