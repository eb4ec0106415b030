#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "physics_fixture.h"

namespace fp {
namespace {

class TransformSyncTest : public test::PhysicsTest {};

constexpr int HIT_ZONES = 1 << 8;

// A ray along +X from 5 m before the capsule's centre must meet that capsule first, within its
// reach of the centre: the physics world holds it where its transform says.
void ExpectAtItsTransform(CapsuleCollider* c, const std::string& where) {
  const Vector3 centre = c->transform()->TransformPoint(c->center());
  RaycastHit hit;
  const bool found = Physics::Raycast(centre - Vector3(5, 0, 0), Vector3::right(), hit, 10.0f, HIT_ZONES);
  ASSERT_TRUE(found) << where;
  EXPECT_EQ(hit.collider, c) << where;
  EXPECT_GT(hit.distance, 5.0f - 0.45f) << where;
  EXPECT_LT(hit.distance, 5.0f) << where;
}

// Hit zones on bones (no body) follow every change of their pose, however it comes about, also once
// they share a broadphase entry, and stay put when nothing on their chain moved.
TEST_F(TransformSyncTest, HitZonesFollowEveryChangeOfTheirPoseAndStayWhenNothingMoved) {
  Transform* root = GameObject::Create("root")->transform();
  std::vector<CapsuleCollider*> chain = test::CapsuleChain(root, 3, 0.2f);
  Transform* middle = chain[1]->transform();
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"nothing moved", [] {}},
      {"the root moved", [&] { root->SetPosition({4, 0, 1}); }},
      {"the root moved again", [&] { root->SetPosition({4, 0, 3}); }},
      {"the middle bone turned, carrying the top one", [&] { middle->SetLocalRotation(Quaternion::Euler(90, 0, 0)); }},
      {"nothing moved after the turn", [] {}},
      {"the top capsule's centre moved, its bone did not", [&] { chain[2]->SetCenter({0, 0.3f, 0}); }},
      {"the root moved away and back in one frame",
       [&] {
         root->SetPosition({40, 0, 0});
         (void)chain[2]->transform()->position();
         root->SetPosition({4, 0, 3});
       }},
      {"the root turned and scaled", [&] {
         root->SetRotation(Quaternion::Euler(0, 30, 0));
         root->SetLocalScale({1, 1.5f, 1});
       }},
      {"the middle bone made a root keeping its world pose, then the old root moved", [&] {
         middle->SetParent(nullptr, true);
         root->SetPosition({-6, 0, 0});
       }},
      {"the middle bone moved under the root again", [&] { middle->SetParent(chain[0]->transform(), false); }},
  };
  for (const Case& c : cases) {
    c.change();
    Step(1);
    for (size_t i = 0; i < chain.size(); ++i) ExpectAtItsTransform(chain[i], std::string(c.name) + ", bone " + std::to_string(i));
    // Queries between steps see the change at once too.
    c.change();
    Physics::SyncTransforms();
    for (size_t i = 0; i < chain.size(); ++i)
      ExpectAtItsTransform(chain[i], std::string(c.name) + " (between steps), bone " + std::to_string(i));
  }
}

}  // namespace
}  // namespace fp
