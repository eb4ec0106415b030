#include "engine/physics/internal/island_step.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <typeinfo>

#include "engine/physics/internal/lookahead.h"

namespace fp::physics_detail {
namespace {

// The island a contact belongs to: its first object's, or the second's when the first is static
// or kinematic (such objects belong to no island).
int IslandOf(const btPersistentManifold* m) {
  int tag = m->getBody0()->getIslandTag();
  return tag >= 0 ? tag : m->getBody1()->getIslandTag();
}
// The same for a joint and its two bodies.
int IslandOf(const btTypedConstraint* c) {
  int tag = c->getRigidBodyA().getIslandTag();
  return tag >= 0 ? tag : c->getRigidBodyB().getIslandTag();
}

// A record's island and place in its list in one word, the island (offset to order as a signed
// number does) in the upper half; and the order of such words by island only, as the island manager
// and the world order contacts and joints. Bullet's own quick sort is used with it on purpose: it
// is not stable, and records that carry the same keys through the same sort come out in the order
// the contacts and joints themselves would.
uint64_t PackedRecord(int island, int place) {
  return static_cast<uint64_t>(static_cast<uint32_t>(island) ^ 0x80000000u) << 32 | static_cast<uint32_t>(place);
}
struct ByPackedIsland {
  bool operator()(uint64_t a, uint64_t b) const { return a >> 32 < b >> 32; }
};

// The scans of the quick sort below, four words at a time: the first word from `i` on that is not
// below `below`, and the last one up to `j` that is not above `above`. Each takes the first such
// word of a group of four by its mask, where a scan word by word would guess at every word whether
// the scan goes on (and, the words being in no order, guess wrong about once a scan).
int FirstNotBelow(const int32_t* words, int i, __m128i below) {
  for (;; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
    const int less = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(v, below)));
    if (less != 0xF) return i + __builtin_ctz(~less & 0xF);
  }
}
int LastNotAbove(const int32_t* words, int j, __m128i above) {
  for (;; j -= 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + j - 3));
    const int greater = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, above)));
    if (greater != 0xF) return j - 3 + (31 - __builtin_clz(~greater & 0xF));
  }
}

constexpr int SHORT_SCAN = 16;

void QuickSortByRank(int32_t* words, int lo, int hi) {
  // Two words: the partition below swaps them unless the second's rank is the higher.
  if (hi - lo == 1) {
    if (words[hi] >> 16 <= words[lo] >> 16) std::swap(words[lo], words[hi]);
    return;
  }
  int i = lo, j = hi;
  const int32_t pivot = words[(lo + hi) / 2];
  // A word's rank is below the pivot's when the word is below the pivot's rank with place 0, and
  // above it when the word is above the pivot's rank with the largest place.
  const __m128i below = _mm_set1_epi32(pivot & ~0xFFFF), above = _mm_set1_epi32(pivot | 0xFFFF);
  do {
    // Words just swapped are read back one by one: a load of four right after a store of one waits
    // for the store to reach the cache.
    if (j - i < SHORT_SCAN) {
      while (words[i] < (pivot & ~0xFFFF)) ++i;
      while (words[j] > (pivot | 0xFFFF)) --j;
    } else {
      i = FirstNotBelow(words, i, below);
      j = LastNotAbove(words, j, above);
    }
    if (i <= j) {
      std::swap(words[i], words[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) QuickSortByRank(words, lo, j);
  if (i < hi) QuickSortByRank(words, i, hi);
}

// The order of contacts when the world asks for deterministic pairs: by island, then by the two
// objects' broadphase ids.
struct ByIslandAndObjects {
  template <class K>
  bool operator()(const K& a, const K& b) const {
    if (a.island != b.island) return a.island < b.island;
    auto* x = static_cast<const btPersistentManifold*>(a.item);
    auto* y = static_cast<const btPersistentManifold*>(b.item);
    int x0 = x->getBody0()->getBroadphaseHandle()->m_uniqueId, y0 = y->getBody0()->getBroadphaseHandle()->m_uniqueId;
    if (x0 != y0) return x0 < y0;
    return x->getBody1()->getBroadphaseHandle()->m_uniqueId < y->getBody1()->getBroadphaseHandle()->m_uniqueId;
  }
};

// The line of a collision object that holds its flags, island and activation state, which is all
// the island passes read of it.
const char* StateLine(const btCollisionObject* o) { return reinterpret_cast<const char*>(o) + 192; }

// How far ahead the island passes ask for the objects they are about to read.
constexpr size_t AHEAD = 16;

// Asks for the state lines of objects [from, to) of a list, clipped to its end.
void FetchStates(const std::vector<btCollisionObject*>& list, size_t& from, size_t to) {
  to = std::min(to, list.size());
  for (; from < to; ++from) PrefetchLine(StateLine(list[from]));
}

// What the contact pass reads of each contact, link by link: the contact's own fields (after its
// points), then the state lines of its two objects.
constexpr auto FetchContact = [](int stage, const btPersistentManifold* m) {
  if (stage == 0) return Prefetch(reinterpret_cast<const char*>(m) + sizeof(btPersistentManifold) - 128, 128);
  PrefetchLine(StateLine(m->getBody0()));
  PrefetchLine(StateLine(m->getBody1()));
};
using ContactRun = ArrayRun<btPersistentManifold* const>;
using ContactLookahead = Lookahead<ContactRun, decltype(FetchContact), 2, 8>;

// The world's list of joints, read directly (its accessor is a call per joint).
struct JointList : btDiscreteDynamicsWorld {
  static constexpr auto list = &JointList::m_constraints;
};
// What the island pass reads of each joint, link by link: its own first line (whether it is on,
// its bodies), then the state lines of its two bodies.
constexpr auto FetchJoint = [](int stage, const btTypedConstraint* c) {
  if (stage == 0) return PrefetchLine(c);
  PrefetchLine(StateLine(&c->getRigidBodyA()));
  PrefetchLine(StateLine(&c->getRigidBodyB()));
};
using JointRun = ArrayRun<btTypedConstraint* const>;
using JointLookahead = Lookahead<JointRun, decltype(FetchJoint), 2, 8>;

}  // namespace

void QuickSortByRank(int32_t* words, int n) {
  if (n < 2) return;
  std::fill(words - 4, words, 0);
  std::fill(words + n, words + n + 4, std::numeric_limits<int32_t>::max());
  QuickSortByRank(words, 0, n - 1);
}

btScalar TwiceEnergyPerMass(const btRigidBody& b) {
  btScalar energy = b.getLinearVelocity().length2();
  const btVector3& w = b.getAngularVelocity();
  if (w.isZero() || b.getInvMass() == 0) return energy;
  // The spin in the body's own axes, where its inertia tensor is diagonal (a locked axis has no
  // inverse inertia and adds nothing).
  const btVector3 local = w * b.getWorldTransform().getBasis();
  const btVector3& inverse = b.getInvInertiaDiagLocal();
  btScalar spin = 0;
  for (int k = 0; k < 3; ++k)
    if (inverse[k] != 0) spin += local[k] * local[k] / inverse[k];
  return energy + spin * b.getInvMass();
}

// Bullet's clock and sleep wish (btRigidBody::updateDeactivation and wantsSleeping) with the test
// on the energy instead of on the linear and the angular speed each.
void UpdateBodySleep(btRigidBody& b, btScalar dt) {
  const int state = b.getActivationState();
  if (state != ISLAND_SLEEPING && state != DISABLE_DEACTIVATION) {
    const btScalar threshold = b.getLinearSleepingThreshold();
    if (TwiceEnergyPerMass(b) < threshold * threshold) {
      b.setDeactivationTime(b.getDeactivationTime() + dt);
    } else {
      b.setDeactivationTime(0);
      b.setActivationState(0);
    }
  }
  if (b.wantsSleeping()) {
    if (b.isStaticOrKinematicObject()) {
      b.setActivationState(ISLAND_SLEEPING);
    } else {
      if (b.getActivationState() == ACTIVE_TAG) b.setActivationState(WANTS_DEACTIVATION);
      if (b.getActivationState() == ISLAND_SLEEPING) {
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
      }
    }
  } else if (b.getActivationState() != DISABLE_DEACTIVATION) {
    b.setActivationState(ACTIVE_TAG);
  }
}

// With no island twice among the records, the ids alone fix their order, so one pass places each
// record by its id (as when every island holds at most one contact, or one joint).
// Otherwise Bullet's quick sort, whose order among records of one island is its own. The sort runs
// on one word per record, its island above its place in the list: the quick sort compares only the
// islands and moves records by their places alone, so the words end in the order the records would,
// at a fraction of the bytes moved and without a load to compare. Where islands and places fit,
// the words are 32 bits and sorted by QuickSortByRank.
void IslandStep::SortByIsland(btAlignedObjectArray<Keyed>& list) {
  const int n = list.size();
  if (n < 2) return;
  slot_.assign(objects_.size() + 1, -1);
  bool repeated = false;
  for (int i = 0; i < n && !repeated; ++i) {
    int& at = slot_[list[i].island + 1];
    repeated = at >= 0;
    at = i;
  }
  sorted_.resize(0);
  if (repeated && objects_.size() < RANKS && static_cast<size_t>(n) <= PLACES) {
    // Each record's rank (its island + 1) and place in one 32-bit word (see QuickSortByRank).
    words_.resize(n + 8);
    int32_t* words = words_.data() + 4;
    for (int i = 0; i < n; ++i) words[i] = (list[i].island + 1) << 16 | i;
    QuickSortByRank(words, n);
    for (int i = 0; i < n; ++i) sorted_.push_back(list[words[i] & 0xFFFF]);
  } else if (repeated) {
    packed_.resizeNoInitialize(n);
    for (int i = 0; i < n; ++i) packed_[i] = PackedRecord(list[i].island, i);
    packed_.quickSort(ByPackedIsland());
    for (int i = 0; i < n; ++i) sorted_.push_back(list[static_cast<uint32_t>(packed_[i])]);
  } else {
    for (int at : slot_)
      if (at >= 0) sorted_.push_back(list[at]);
  }
  for (int i = 0; i < n; ++i) list[i] = sorted_[i];
}

bool IslandStep::FindIslands(btDiscreteDynamicsWorld& world, const btAlignedObjectArray<btPersistentManifold*>& predictive) {
  btSimulationIslandManager* manager = world.getSimulationIslandManager();
  if (typeid(*manager) != typeid(btSimulationIslandManager)) return false;
  btCollisionObjectArray& all = world.getCollisionObjectArray();
  const int n = all.size();
  // Every dynamic object is numbered, in world order.
  int index = 0;
  for (int i = 0; i < n; ++i) {
    if (i + static_cast<int>(AHEAD) < n) PrefetchLine(StateLine(all[i + AHEAD]));
    btCollisionObject* o = all[i];
    if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
    o->setCompanionId(-1);
    o->setHitFraction(1.0f);
  }
  manager->initUnionFind(index);
  btUnionFind& islands = manager->getUnionFind();
  // Objects in contact join one island, unless one of them is static, kinematic or a trigger. Two
  // bodies whose boxes only overlap are apart: a sleeping one stays asleep next to an awake one
  // until they touch. Every contact handed to the solver (a manifold with points) lies within one
  // island this way.
  btDispatcher* dispatcher = world.getDispatcher();
  const int numManifolds = dispatcher->getNumManifolds();
  btPersistentManifold* const* manifolds = numManifolds ? dispatcher->getInternalManifoldPointer() : nullptr;
  ContactLookahead contactsAhead(ContactRun{manifolds, manifolds + numManifolds}, FetchContact);
  for (int k = 0; k < numManifolds; ++k) {
    contactsAhead.Next();
    const btPersistentManifold* m = manifolds[k];
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (o0->mergesSimulationIslands() && o1->mergesSimulationIslands()) islands.unite(o0->getIslandTag(), o1->getIslandTag());
  }
  // So do two dynamic objects with a predictive contact, and the two dynamic bodies of a joint.
  for (int k = 0; k < predictive.size(); ++k) {
    const btCollisionObject* o0 = predictive[k]->getBody0();
    const btCollisionObject* o1 = predictive[k]->getBody1();
    if (o0 && !o0->isStaticOrKinematicObject() && o1 && !o1->isStaticOrKinematicObject())
      islands.unite(o0->getIslandTag(), o1->getIslandTag());
  }
  const int numJoints = world.getNumConstraints();
  btTypedConstraint* const* joints = numJoints ? &(world.*JointList::list)[0] : nullptr;
  JointLookahead jointsAhead(JointRun{joints, joints + numJoints}, FetchJoint);
  for (int k = 0; k < numJoints; ++k) {
    jointsAhead.Next();
    const btTypedConstraint* c = joints[k];
    if (!c->isEnabled()) continue;
    const btRigidBody& a = c->getRigidBodyA();
    const btRigidBody& b = c->getRigidBodyB();
    if (!a.isStaticOrKinematicObject() && !b.isStaticOrKinematicObject()) islands.unite(a.getIslandTag(), b.getIslandTag());
  }
  // Each dynamic object takes its island's id, and its entry notes where the object is in the world.
  index = 0;
  for (int i = 0; i < n; ++i) {
    if (i + static_cast<int>(AHEAD) < n) PrefetchLine(StateLine(all[i + AHEAD]));
    btCollisionObject* o = all[i];
    if (!o->isStaticOrKinematicObject()) {
      o->setIslandTag(islands.find(index));
      islands.getElement(index).m_sz = i;
      o->setCompanionId(-1);
      ++index;
    } else {
      o->setIslandTag(-1);
      o->setCompanionId(-2);
    }
  }
  return true;
}

bool IslandStep::Solve(btDiscreteDynamicsWorld& world, btContactSolverInfo& info) {
  btSimulationIslandManager* manager = world.getSimulationIslandManager();
  if (!manager->getSplitIslands()) return false;
  btConstraintSolver* solver = world.getConstraintSolver();
  GroupBodies(world, manager->getUnionFind());
  solver->prepareSolve(world.getNumCollisionObjects(), world.getDispatcher()->getNumManifolds());
  UpdateSleep();
  GatherContacts(world);  // which may wake objects
  SortJoints(world);
  batchIterations_ = info.m_numIterations;
  SolveIslands(world, info);
  SolveBatch(world, info);  // what is left, even when empty (as the solver expects once per step)
  solver->allSolved(info, world.getDebugDrawer());
  return true;
}

// The joints of the islands that are awake, by island, each island's in the world's order: one
// counting pass over the island ids. A joint of an island asleep, or of no island (both its bodies
// static or kinematic), is never solved, so it is left out.
void IslandStep::SortJoints(btDiscreteDynamicsWorld& world) {
  const size_t numIslands = objects_.size();
  awake_.assign(numIslands, 0);
  for (size_t k = 0; k < islandIds_.size(); ++k) {
    char awake = 0;
    for (int b = islandStart_[k]; b < islandStart_[k + 1] && !awake; ++b) awake = objects_[b]->isActive();
    awake_[islandIds_[k]] = awake;
  }
  const int n = world.getNumConstraints();
  btTypedConstraint* const* all = n ? &(world.*JointList::list)[0] : nullptr;
  // Each joint's island, found once: the second pass reads the joints' bodies no more.
  jointIsland_.resize(n);
  jointStart_.assign(numIslands + 1, 0);
  JointLookahead ahead(JointRun{all, all + n}, FetchJoint);
  for (int i = 0; i < n; ++i) {
    ahead.Next();
    const int island = IslandOf(all[i]);
    jointIsland_[i] = island >= 0 && awake_[island] ? island : -1;
    if (jointIsland_[i] >= 0) ++jointStart_[island + 1];
  }
  for (size_t k = 0; k < numIslands; ++k) jointStart_[k + 1] += jointStart_[k];
  joints_.resize(jointStart_[numIslands]);
  for (int i = 0; i < n; ++i)
    if (const int island = jointIsland_[i]; island >= 0) joints_[jointStart_[island]++] = {island, all[i]};
}

// The union-find holds, for the k-th dynamic object, its island (the root it finds) and the
// object's index in the world. A counting pass over the roots groups the objects by island in
// increasing island order, each island's objects in world order.
void IslandStep::GroupBodies(btCollisionWorld& world, btUnionFind& islands) {
  const int n = islands.getNumElements();
  btCollisionObjectArray& all = world.getCollisionObjectArray();
  count_.assign(static_cast<size_t>(n) + 1, 0);
  for (int k = 0; k < n; ++k) {
    const int root = islands.find(k);
    islands.getElement(k).m_id = root;
    ++count_[root + 1];
  }
  islandIds_.clear();
  islandStart_.clear();
  for (int r = 0; r < n; ++r) {
    if (count_[r + 1]) {
      islandIds_.push_back(r);
      islandStart_.push_back(count_[r]);
    }
    count_[r + 1] += count_[r];
  }
  islandStart_.push_back(n);
  objects_.resize(n);
  for (int k = 0; k < n; ++k) {
    const btElement& e = islands.getElement(k);
    objects_[count_[e.m_id]++] = all[e.m_sz];  // m_id is the root now
  }
}

// An island none of whose objects is awake (or kept awake) goes to sleep; any other island wakes
// its sleeping objects, which then start counting towards sleep again.
void IslandStep::UpdateSleep() {
  size_t fetched = 0;
  for (size_t k = 0; k < islandIds_.size(); ++k) {
    FetchStates(objects_, fetched, islandStart_[k + 1] + AHEAD);
    const int id = islandIds_[k];
    btCollisionObject* const* first = objects_.data() + islandStart_[k];
    btCollisionObject* const* last = objects_.data() + islandStart_[k + 1];
    bool asleep = true;
    for (auto* p = first; p != last && asleep; ++p) {
      const int state = (*p)->getActivationState();
      if ((*p)->getIslandTag() == id && (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION)) asleep = false;
    }
    for (auto* p = first; p != last; ++p) {
      btCollisionObject* o = *p;
      if (o->getIslandTag() != id) continue;
      if (asleep) {
        o->setActivationState(ISLAND_SLEEPING);
      } else if (o->getActivationState() == ISLAND_SLEEPING) {
        o->setActivationState(WANTS_DEACTIVATION);
        o->setDeactivationTime(0.0f);
      }
    }
  }
}

// A kinematic object that pushes (not a trigger) and moves in this step wakes what it touches (and
// keeps it from falling asleep); one standing still leaves a body against it to sleep.
bool IslandStep::WakesWhatItTouches(const btCollisionObject* o) const {
  return o->isKinematicObject() && o->getActivationState() != ISLAND_SLEEPING && o->hasContactResponse() &&
         (!moved_ || moved_(o));
}

// The contacts with an object awake: a moving kinematic object wakes what it touches, and the
// contacts that need a response take part in the solve, sorted by island.
void IslandStep::GatherContacts(btCollisionWorld& world) {
  btDispatcher* dispatcher = world.getDispatcher();
  const bool deterministic = world.getDispatchInfo().m_deterministicOverlappingPairs;
  const int n = dispatcher->getNumManifolds();
  contacts_.resize(0);
  if (n == 0) return;
  btPersistentManifold* const* all = dispatcher->getInternalManifoldPointer();
  ContactLookahead ahead(ContactRun{all, all + n}, FetchContact);
  for (int i = 0; i < n; ++i) {
    ahead.Next();
    btPersistentManifold* m = all[i];
    if (deterministic && m->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (o0->getActivationState() == ISLAND_SLEEPING && o1->getActivationState() == ISLAND_SLEEPING) continue;
    if (WakesWhatItTouches(o0)) o1->activate();
    if (WakesWhatItTouches(o1)) o0->activate();
    if (dispatcher->needsResponse(o0, o1)) contacts_.push_back({IslandOf(m), m});
  }
  if (deterministic) contacts_.quickSort(ByIslandAndObjects());
  else SortByIsland(contacts_);
}

// The islands in id order, each with its run of contacts and of joints (both sorted by island, so
// one cursor each walks them once), those with an object awake handed to the solver.
void IslandStep::SolveIslands(btDiscreteDynamicsWorld& world, btContactSolverInfo& info) {
  btConstraintSolver* solver = world.getConstraintSolver();
  const int numContacts = contacts_.size(), numJoints = joints_.size();
  int contact = 0, joint = 0;
  batchBodies_.clear();
  batchContacts_.clear();
  batchJoints_.clear();
  size_t fetched = 0;
  for (size_t k = 0; k < islandIds_.size(); ++k) {
    FetchStates(objects_, fetched, islandStart_[k + 1] + AHEAD);
    const int id = islandIds_[k];
    btCollisionObject** first = objects_.data() + islandStart_[k];
    const int numBodies = islandStart_[k + 1] - islandStart_[k];
    const bool asleep = !awake_[id];
    // This island's contacts, when the next unused ones are its own.
    int contactEnd = contact;
    if (contact < numContacts && contacts_[contact].island == id)
      while (contactEnd < numContacts && contacts_[contactEnd].island == id) ++contactEnd;
    if (!asleep) {
      const int iterations = IslandIterations(first, numBodies, info.m_numIterations);
      while (joint < numJoints && joints_[joint].island < id) ++joint;
      int jointEnd = joint;
      while (jointEnd < numJoints && joints_[jointEnd].island == id) ++jointEnd;
      if (info.m_minimumSolverBatchSize <= 1) {
        batchContacts_.clear();
        batchJoints_.clear();
        for (int c = contact; c < contactEnd; ++c) batchContacts_.push_back(static_cast<btPersistentManifold*>(contacts_[c].item));
        for (int j = joint; j < jointEnd; ++j) batchJoints_.push_back(static_cast<btTypedConstraint*>(joints_[j].item));
        const int worldIterations = info.m_numIterations;
        info.m_numIterations = iterations;
        solver->solveGroup(first, numBodies, batchContacts_.empty() ? nullptr : batchContacts_.data(),
                           static_cast<int>(batchContacts_.size()), batchJoints_.empty() ? nullptr : batchJoints_.data(),
                           static_cast<int>(batchJoints_.size()), info, world.getDebugDrawer(), world.getDispatcher());
        info.m_numIterations = worldIterations;
        batchContacts_.clear();
        batchJoints_.clear();
      } else {
        if (iterations != batchIterations_ && !batchBodies_.empty()) SolveBatch(world, info);
        batchIterations_ = iterations;
        batchBodies_.insert(batchBodies_.end(), first, first + numBodies);
        for (int c = contact; c < contactEnd; ++c) batchContacts_.push_back(static_cast<btPersistentManifold*>(contacts_[c].item));
        for (int j = joint; j < jointEnd; ++j) batchJoints_.push_back(static_cast<btTypedConstraint*>(joints_[j].item));
        if (static_cast<int>(batchJoints_.size() + batchContacts_.size()) > info.m_minimumSolverBatchSize)
          SolveBatch(world, info);
      }
    }
    contact = contactEnd;
  }
}

int IslandStep::IslandIterations(btCollisionObject* const* first, int count, int fallback) const {
  if (!iterationsOf_) return fallback;
  int most = 0;
  for (int b = 0; b < count; ++b) most = std::max(most, iterationsOf_(first[b]));
  return most > 0 ? most : fallback;
}

void IslandStep::SolveBatch(btDiscreteDynamicsWorld& world, btContactSolverInfo& info) {
  const int worldIterations = info.m_numIterations;
  info.m_numIterations = batchIterations_;
  world.getConstraintSolver()->solveGroup(
      batchBodies_.empty() ? nullptr : batchBodies_.data(), static_cast<int>(batchBodies_.size()),
      batchContacts_.empty() ? nullptr : batchContacts_.data(), static_cast<int>(batchContacts_.size()),
      batchJoints_.empty() ? nullptr : batchJoints_.data(), static_cast<int>(batchJoints_.size()), info,
      world.getDebugDrawer(), world.getDispatcher());
  info.m_numIterations = worldIterations;
  batchBodies_.clear();
  batchContacts_.clear();
  batchJoints_.clear();
}

}  // namespace fp::physics_detail
