#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// The world pose computed afresh from the local poses up the chain, the way a transform without
// any cache would.
Quaternion ChainRotation(const Transform* t) {
  return t->parent() ? ChainRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Matrix4x4 ChainMatrix(const Transform* t) {
  Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  return t->parent() ? ChainMatrix(t->parent()) * local : local;
}

void ExpectFresh(const Transform* t, const std::string& where) {
  SCOPED_TRACE(where + ": " + t->gameObject()->name());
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
    for (Transform* x : {t.leaf, t.mid, t.other, t.root}) ExpectFresh(x, c.name);
  }
}

TEST_F(TransformTest, AChangeMarksTheTransformAndEverythingBelowChanged) {
  Tree t = MakeTree();
  ReadAll(t);
  for (Transform* x : {t.root, t.mid, t.leaf, t.other}) x->hasChanged = false;
  t.mid->SetLocalPosition({0, 2, 0});
  EXPECT_FALSE(t.root->hasChanged);
  EXPECT_TRUE(t.mid->hasChanged);
  EXPECT_TRUE(t.leaf->hasChanged);
  EXPECT_FALSE(t.other->hasChanged);
}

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
  const Quaternion fromMid = t.mid->localRotation() * t.leaf->localRotation();
  Object::DestroyImmediate(t.mid->gameObject());
  EXPECT_EQ(g_seenOnDestroy.x, fromMid.x);
  EXPECT_EQ(g_seenOnDestroy.y, fromMid.y);
  EXPECT_EQ(g_seenOnDestroy.z, fromMid.z);
  EXPECT_EQ(g_seenOnDestroy.w, fromMid.w);
}

}  // namespace
}  // namespace fp
