/*
 * Checks that the world poses transforms report stay equal to what their local poses give,
 * whatever was read or changed before. ChainRotation and ChainMatrix work out the expected pose by
 * walking up the parents, and ExpectFresh compares it with what the transform returns. The tests
 * build a small hierarchy, read it so that earlier results exist to go stale, change it, and
 * compare again. They cover fixed sequences of steps, a long random run, the hasChanged flag and
 * pose version that announce a change, and reads made during destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// The world pose computed afresh from the local poses up the chain, the way a transform without
// any cache would.
Quaternion ChainRotation(const Transform* t) {
  // The product is grouped from the root down, as in (root * mid) * leaf. ExpectFresh compares
  // floats exactly, so another grouping could round differently and fail even where the pose is
  // right.
  return t->parent() ? ChainRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Matrix4x4 ChainMatrix(const Transform* t) {
  Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  return t->parent() ? ChainMatrix(t->parent()) * local : local;
}

void ExpectFresh(const Transform* t, const std::string& where) {
  SCOPED_TRACE(where + ": " + t->gameObject()->name());
  // The expected value is built from local poses alone, so working it out asks for no world pose
  // that might refresh the one under test.
  Quaternion want = ChainRotation(t), got = t->rotation();
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.z, want.z);
  EXPECT_EQ(got.w, want.w);
  Matrix4x4 wantM = ChainMatrix(t);
  const Matrix4x4& gotM = t->localToWorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(gotM.m[i], wantM.m[i]) << "matrix entry " << i;
}

// root -> mid -> leaf, and a sibling of mid under root.
struct Tree {
  Transform* root;
  Transform* mid;
  Transform* leaf;
  Transform* other;
};

Tree MakeTree() {
  Tree t;
  t.root = GameObject::Create("root")->transform();
  t.mid = GameObject::Create("mid")->transform();
  t.leaf = GameObject::Create("leaf")->transform();
  t.other = GameObject::Create("other")->transform();
  // Passing false keeps the local pose rather than the world pose. The parents are set first, so
  // the values given below are relative to them.
  t.mid->SetParent(t.root, false);
  t.leaf->SetParent(t.mid, false);
  t.other->SetParent(t.root, false);
  t.root->SetLocalPosition({1, 2, 3});
  t.root->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  t.mid->SetLocalPosition({0, 1, 0});
  t.mid->SetLocalRotation(Quaternion::Euler(0, 45, 0));
  t.mid->SetLocalScale({2, 2, 2});
  t.leaf->SetLocalPosition({0, 0, 1});
  t.leaf->SetLocalRotation(Quaternion::Euler(5, 0, 15));
  t.other->SetLocalRotation(Quaternion::Euler(0, -90, 0));
  return t;
}

// The results are thrown away; what matters is that each pose has been read once, so a later
// change has an earlier result to make stale.
void ReadAll(const Tree& t) {
  for (Transform* x : {t.root, t.mid, t.leaf, t.other}) {
    (void)x->rotation();
    (void)x->position();
  }
}

class TransformTest : public test::EngineTest {};

// Whatever was read before and whatever changed since, every transform's world pose reads the
// same as one computed afresh from the local poses.
TEST_F(TransformTest, WorldPoseReadsAsTheLocalChainAfterEveryKindOfChange) {
  struct Case {
    const char* name;
    std::function<void(const Tree&)> steps;
  };
  const std::vector<Case> cases = {
      {"root turned after everything was read", [](const Tree& t) { t.root->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
      {"root turned twice, the leaf's rotation read between",
       [](const Tree& t) {
         t.root->SetRotation(Quaternion::Euler(0, 90, 0));
         (void)t.leaf->rotation();  // the matrices below stay stale, the rotations do not
         t.root->SetRotation(Quaternion::Euler(30, 0, 0));
       }},
      {"root moved only, then turned",
       [](const Tree& t) {
         t.root->SetPosition({5, 0, 5});
         (void)t.leaf->rotation();
         t.root->Rotate(Vector3(0, 10, 0));
       }},
      {"mid scaled, turned in world space",
       [](const Tree& t) {
         t.mid->SetLocalScale({1, 3, 1});
         t.mid->Rotate(Vector3::up(), 25.0f, Space::World);
       }},
      {"leaf moved under the sibling keeping its world pose",
       [](const Tree& t) {
         (void)t.leaf->rotation();
         // Keeping the world pose means the leaf gets new local values under its new parent. The
         // check compares the world reads with the chain of those new values, not with the pose
         // from before the move.
         t.leaf->SetParent(t.other, true);
       }},
      {"leaf moved under the sibling keeping its local pose", [](const Tree& t) { t.leaf->SetParent(t.other, false); }},
      {"mid made a root, then the old root turned",
       [](const Tree& t) {
         t.mid->SetParent(nullptr, true);
         t.root->SetLocalRotation(Quaternion::Euler(0, 0, 80));
       }},
      {"leaf set in world terms under a turned parent",
       [](const Tree& t) {
         t.mid->SetLocalRotation(Quaternion::Euler(0, 0, 60));
         t.leaf->SetPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 30, 0));
         t.root->LookAt(Vector3(10, 0, 10));
       }},
  };
  for (const Case& c : cases) {
    Tree t = MakeTree();
    ReadAll(t);
    c.steps(t);
    // The leaf is checked first, while its ancestors have not yet been read by the check. Starting
    // at the root could refresh the chain from above and hide a leaf that fails to notice a stale
    // parent.
    for (Transform* x : {t.leaf, t.mid, t.other, t.root}) ExpectFresh(x, c.name);
  }
}

TEST_F(TransformTest, AChangeMarksTheTransformAndEverythingBelowChanged) {
  Tree t = MakeTree();
  ReadAll(t);
  // Clearing the flags here keeps the changes made while building the tree from counting. After
  // mid moves, only mid and leaf may be marked: root lies above it and other beside it.
  for (Transform* x : {t.root, t.mid, t.leaf, t.other}) x->hasChanged = false;
  t.mid->SetLocalPosition({0, 2, 0});
  EXPECT_FALSE(t.root->hasChanged);
  EXPECT_TRUE(t.mid->hasChanged);
  EXPECT_TRUE(t.leaf->hasChanged);
  EXPECT_FALSE(t.other->hasChanged);
}

// A skeleton-like hierarchy: a root with a body whose mesh is never read, an arm with a hand below
// it, a switched-off ragdoll copy, and a second root to move things under.
struct Rig {
  Transform* root;
  Transform* body;
  Transform* mesh;
  Transform* arm;
  Transform* hand;
  Transform* ragdoll;
  Transform* other;
  // The order matters: ReadAndClear stores its results in this order, and the test pairs entry i
  // of this list with entry i of the stored ones.
  std::vector<Transform*> All() const { return {root, body, mesh, arm, hand, ragdoll, other}; }
};

Rig MakeRig() {
  Rig r;
  auto make = [](const char* name, Transform* parent, Vector3 p, Vector3 euler) {
    Transform* t = GameObject::Create(name)->transform();
    if (parent) t->SetParent(parent, false);
    t->SetLocalPosition(p);
    t->SetLocalRotation(Quaternion::Euler(euler));
    return t;
  };
  r.root = make("root", nullptr, {3, 0, -2}, {0, 35, 0});
  r.body = make("body", r.root, {0, 1, 0}, {5, 0, 0});
  r.mesh = make("mesh", r.body, {0, 0.2f, 0}, {0, 0, 0});
  r.arm = make("arm", r.body, {0.4f, 0.3f, 0}, {0, 0, -40});
  r.hand = make("hand", r.arm, {0, -0.5f, 0}, {10, 20, 30});
  r.ragdoll = make("ragdoll", r.root, {0, 1, 0}, {0, 0, 0});
  // Being switched off does not excuse the ragdoll from the checks: its pose and change marks must
  // follow the root like the others.
  r.ragdoll->gameObject()->SetActive(false);
  r.other = make("other", nullptr, {-4, 2, 7}, {0, -60, 10});
  return r;
}

// What a reader of each pose saw last (the rig's state before the steps under test).
struct Seen {
  std::vector<Matrix4x4> matrices;
  std::vector<uint32_t> versions;
};
Seen ReadAndClear(const Rig& r, bool readMesh) {
  Seen s;
  for (Transform* t : r.All()) {
    // With readMesh false only the mesh's rotation goes unread. Its matrix is still taken below,
    // because the later comparison needs a starting value for each transform.
    if (t != r.mesh || readMesh) (void)t->rotation();
    s.matrices.push_back(t->localToWorldMatrix());
    s.versions.push_back(t->poseVersion());
    // The flag is lowered last, after the reads, so a flag found raised later comes from the steps
    // under test.
    t->hasChanged = false;
  }
  return s;
}

// Between reads, transforms move in every way the hierarchy allows; afterwards every pose reads as
// the chain of local poses, and every transform whose pose changed says so (hasChanged, and a new
// pose version for the physics sync).
TEST_F(TransformTest, EveryPoseIsFreshAndEveryMovedTransformSaysSoAfterAnyChange) {
  struct Case {
    const char* name;
    bool readMesh;  // whether the never-read mesh was read before the steps
    std::function<void(const Rig&)> steps;
    bool armGone = false;  // the steps destroyed the arm and the hand
  };
  const std::vector<Case> cases = {
      {"root moved, then turned in the same frame", false,
       [](const Rig& r) {
         r.root->SetPosition({1, 0, 1});
         r.root->SetRotation(Quaternion::Euler(0, 80, 0));
       }},
      {"root moved, the hand read, the root turned", false,
       [](const Rig& r) {
         r.root->SetPosition({1, 0, 1});
         (void)r.hand->position();
         // The read just before brings the hand and its ancestors up to date while the mesh and
         // the ragdoll still have the move pending. The turn must reach both kinds.
         r.root->SetRotation(Quaternion::Euler(0, 80, 0));
       }},
      {"the hand read after its grandparent moved twice", true,
       [](const Rig& r) {
         r.body->SetLocalRotation(Quaternion::Euler(20, 0, 0));
         (void)r.body->rotation();
         r.body->SetLocalPosition({0, 1.5f, 0});
         (void)r.hand->rotation();
       }},
      {"the arm turned on its own, then the root moved", false,
       [](const Rig& r) {
         r.arm->SetLocalRotation(Quaternion::Euler(0, 0, 70));
         // The arm and the hand already have an unread change when the root moves, while the body,
         // mesh and ragdoll do not. A walk down from the root must not stop early because part of
         // the tree is already marked.
         r.root->SetPositionAndRotation({0, 0, 5}, Quaternion::Euler(0, -20, 0));
       }},
      {"the arm read, turned, read again, then the body moved", false,
       [](const Rig& r) {
         (void)r.arm->rotation();
         r.arm->SetLocalRotation(Quaternion::Euler(0, 0, 70));
         (void)r.arm->rotation();
         r.body->SetLocalPosition({0, 2, 0});
       }},
      {"the hand moved under the other root keeping its world pose, then the root moved", false,
       [](const Rig& r) {
         r.hand->SetParent(r.other, true);
         // The hand no longer hangs below the root, so this move must leave it alone, while
         // turning its new parent on the next line must carry it along.
         r.root->SetPosition({9, 9, 9});
         r.other->Rotate(Vector3(0, 15, 0));
       }},
      {"the arm moved under the other root keeping its local pose, then both roots moved", true,
       [](const Rig& r) {
         r.arm->SetParent(r.other, false);
         (void)r.hand->position();
         r.other->SetPosition({0, -1, 0});
         r.root->SetPosition({2, 2, 2});
       }},
      {"the body made a root, then the old root turned", false,
       [](const Rig& r) {
         // From here the body, mesh, arm and hand form a tree of their own; of the old root's
         // children only the ragdoll still turns with it.
         r.body->SetParent(nullptr, true);
         r.root->SetRotation(Quaternion::Euler(0, 10, 0));
       }},
      {"the ragdoll switched on and off while the root moved", false,
       [](const Rig& r) {
         r.ragdoll->gameObject()->SetActive(true);
         r.root->SetPosition({0, 3, 0});
         (void)r.ragdoll->position();
         r.ragdoll->gameObject()->SetActive(false);
         // The ragdoll sits one unit above the root, so it was at height 4 when read with the root
         // at 3. This move happens while it is off, yet it must then read 5.
         r.root->SetPosition({0, 4, 0});
       }},
      {"the arm moved first among its siblings, then the body turned", false,
       [](const Rig& r) {
         r.arm->SetAsFirstSibling();
         r.body->SetLocalRotation(Quaternion::Euler(0, 90, 0));
         // The arm went ahead of the mesh above, and this puts the mesh first again. Reordering
         // moves nothing by itself, but the changes before and after it must still reach both
         // children.
         r.mesh->SetSiblingIndex(0);
         r.root->SetLocalPosition({1, 1, 1});
       }},
      {"the body scaled, the hand read, the root scaled", true,
       [](const Rig& r) {
         r.body->SetLocalScale({1, 2, 0.5f});
         (void)r.hand->rotation();
         r.root->SetLocalScale({3, 3, 3});
       }},
      {"the arm destroyed after it was read, then the body moved", false,
       [](const Rig& r) {
         // The hand goes first because destroying the arm takes its children with it, and r.hand
         // could then no longer be asked for its object.
         Object::DestroyImmediate(r.hand->gameObject());
         Object::DestroyImmediate(r.arm->gameObject());
         r.body->SetLocalPosition({0, 0, 1});
       },
       true},
      {"the body's children detached, then the body moved", false,
       [](const Rig& r) {
         // The mesh and the arm become roots, the hand stays under the arm, and the body's next
         // move must affect none of them.
         r.body->DetachChildren();
         r.body->SetLocalPosition({0, 0, 1});
         r.root->SetPosition({5, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    Rig r = MakeRig();
    Seen before = ReadAndClear(r, c.readMesh);
    c.steps(r);
    const std::vector<Transform*> all = r.All();
    for (size_t i = 0; i < all.size(); ++i) {
      Transform* t = all[i];
      // These pointers are only compared, never followed, since their transforms are destroyed.
      // Skipping inside the loop keeps i in step with the stored matrices.
      if (c.armGone && (t == r.arm || t == r.hand)) continue;
      // The version and the flag are taken before ExpectFresh reads this transform, so a mark
      // raised only by that read cannot satisfy the checks below.
      const uint32_t versionNow = t->poseVersion();
      const bool flagNow = t->hasChanged;
      ExpectFresh(t, c.name);
      bool moved = false;
      for (int k = 0; k < 16; ++k) moved |= t->localToWorldMatrix().m[k] != before.matrices[i].m[k];
      // The rule runs one way: a changed matrix requires a raised flag and a new version, but a
      // transform whose matrix came out the same may be marked or not. When only the root moves,
      // nothing is asked of other.
      if (moved) {
        EXPECT_TRUE(flagNow) << c.name << ": " << t->gameObject()->name();
        EXPECT_NE(versionNow, before.versions[i]) << c.name << ": " << t->gameObject()->name();
      }
    }
  }
}

// A long seeded run of moves, turns, scalings, reparentings, reorderings and reads of random
// transforms: after every operation the transform it touched and a random other one read as the
// chain of local poses.
TEST_F(TransformTest, RandomChangesAndReadsKeepEveryPoseFresh) {
  // The fixed seed makes the run repeatable, so a failure at a given step can be reached again.
  RandomGenerator rng(5);
  std::vector<Transform*> ts;
  for (int i = 0; i < 24; ++i) {
    Transform* t = GameObject::Create(std::to_string(i))->transform();
    // The upper bound of an integer Range is excluded, so Range(0, i) is a valid index into the i
    // transforms made so far. The first is a root, and later ones get an earlier transform as
    // parent three times in four, which rules out cycles.
    if (i > 0 && rng.Range(0, 4) != 0) t->SetParent(ts[static_cast<size_t>(rng.Range(0, i))], false);
    t->SetLocalPosition({rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)});
    ts.push_back(t);
  }
  auto pick = [&] { return ts[static_cast<size_t>(rng.Range(0, static_cast<int>(ts.size())))]; };
  for (int step = 0; step < 3000; ++step) {
    Transform* t = pick();
    // The draw is 0 to 6 and the default takes both 5 and 6, so about two steps in seven only
    // read.
    switch (rng.Range(0, 7)) {
      case 0: t->SetLocalPosition({rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)}); break;
      case 1: t->SetRotation(Quaternion::Euler(rng.Range(-90.0f, 90.0f), rng.Range(-180.0f, 180.0f), 0)); break;
      case 2: t->SetLocalScale({rng.Range(0.5f, 2.0f), 1, rng.Range(0.5f, 2.0f)}); break;
      case 3: {
        Transform* p = pick();
        // A transform must not go under itself or one of its descendants: the cycle would make
        // ChainRotation recurse without end. One draw in five makes t a root instead.
        if (p != t && !p->IsChildOf(t)) t->SetParent(rng.Range(0, 5) == 0 ? nullptr : p, rng.Range(0, 2) == 1);
        break;
      }
      case 4: t->SetSiblingIndex(rng.Range(0, 3)); break;
      default: (void)t->rotation(); break;
    }
    const std::string where = std::to_string(step);
    ExpectFresh(t, where);
    ExpectFresh(pick(), where);
    // Stopping at the first failure keeps the step that broke the pose visible; later steps would
    // mostly report the same stale pose again.
    if (HasFailure()) return;
  }
}

// The value is kept outside the component because the component is gone by the time
// DestroyImmediate returns and the test looks at it.
Quaternion g_seenOnDestroy;

// A component that reads its world rotation when it is destroyed.
class RotationOnDestroy : public MonoBehaviour {
 public:
  void OnDestroy() override { g_seenOnDestroy = transform()->rotation(); }
};

// Once unhooked from its parent, a subtree being destroyed reads its world rotations from its
// own top, as it reads them from the local poses.
TEST_F(TransformTest, ADestroyedSubtreeReadsItsRotationFromItsOwnTopInOnDestroy) {
  Tree t = MakeTree();
  t.leaf->gameObject()->AddComponent<RotationOnDestroy>();
  ReadAll(t);
  // Worked out before the destruction, while both transforms still exist. The root's turn of (10,
  // 20, 30) is left out on purpose: mid is expected to be unhooked from it before OnDestroy runs
  // on the leaf.
  const Quaternion fromMid = t.mid->localRotation() * t.leaf->localRotation();
  Object::DestroyImmediate(t.mid->gameObject());
  EXPECT_EQ(g_seenOnDestroy.x, fromMid.x);
  EXPECT_EQ(g_seenOnDestroy.y, fromMid.y);
  EXPECT_EQ(g_seenOnDestroy.z, fromMid.z);
  EXPECT_EQ(g_seenOnDestroy.w, fromMid.w);
}

}  // namespace
}  // namespace fp
