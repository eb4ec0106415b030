#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_world.h"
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
      {"the root moved on", [&] { root->SetPosition(root->position() + Vector3(0.5f, 0, 0)); }},
      {"the physics world was made anew, then the root moved", [&] {
         physics_detail::World().Clear();
         root->SetPosition(root->position() + Vector3(0, 0, 0.5f));
       }},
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

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0; }
bool SameBits(const btTransform& a, const btTransform& b) {
  for (int i = 0; i < 3; ++i)
    if (!SameBits(a.getBasis()[i], b.getBasis()[i])) return false;
  return SameBits(a.getOrigin(), b.getOrigin());
}

// Every group of hit zones as Bullet itself would make it from its members' poses, bit for bit:
// each member's object and compound child at its pose, the member's box that of its shape there,
// the group's broadphase box around the box a compound of those children computes; and a collider that left its
// group keeps the same pose as its object's motion start, as every object in the world does.
void ExpectGroupsAsBulletMakesThem(const std::string& where) {
  physics_detail::WorldImpl& world = physics_detail::World();
  for (auto& [key, g] : world.groups) {
    btCompoundShape fresh(false);
    for (size_t i = 0; i < g->members.size(); ++i) {
      const physics_detail::ColliderState& s = g->members[i]->state();
      const btCompoundShapeChild& child = g->shape->getChildList()[i];
      ASSERT_TRUE(SameBits(s.object->getWorldTransform(), child.m_transform)) << where << ", member " << i;
      btVector3 mn, mx;
      child.m_childShape->getAabb(child.m_transform, mn, mx);
      EXPECT_TRUE(SameBits(mn, g->boxes[i].first) && SameBits(mx, g->boxes[i].second)) << where << ", member " << i;
      fresh.addChildShape(child.m_transform, child.m_childShape);
    }
    fresh.recalculateLocalAabb();
    // The group's broadphase box holds that compound's box, with the contact threshold around it.
    btVector3 freshMin, freshMax;
    fresh.getAabb(btTransform::getIdentity(), freshMin, freshMax);
    const btBroadphaseProxy* proxy = g->object->getBroadphaseHandle();
    ASSERT_NE(proxy, nullptr) << where;
    for (int k = 0; k < 3; ++k) {
      EXPECT_LE(proxy->m_aabbMin[k], freshMin[k]) << where << ", group of " << g->members.size();
      EXPECT_GE(proxy->m_aabbMax[k], freshMax[k]) << where << ", group of " << g->members.size();
      EXPECT_LT(freshMin[k] - proxy->m_aabbMin[k], 0.05f) << where << ", group of " << g->members.size();
    }
  }
  for (Collider* c : world.colliders) {
    const physics_detail::ColliderState& s = c->state();
    if (!s.group && s.inWorld) {
      EXPECT_TRUE(SameBits(s.object->getWorldTransform(), s.object->getInterpolationWorldTransform())) << where;
    }
  }
}

// Skeletons whose bones turn at random, some still in a frame, with a bone switched off and on, a
// bone moved to another layer and back, a bone added and a skeleton scaled: their groups stay
// exactly as Bullet makes them from the members' poses.
TEST_F(TransformSyncTest, GroupsOfHitZonesKeepBulletsOwnBoxesThroughRandomMoves) {
  RandomGenerator rng(7);
  std::vector<Transform*> roots;
  std::vector<std::vector<CapsuleCollider*>> chains;
  for (int i = 0; i < 6; ++i) {
    Transform* root = GameObject::Create("skeleton")->transform();
    root->SetPosition(Vector3(3.0f * i, 0, 0));
    roots.push_back(root);
    chains.push_back(test::CapsuleChain(root, 5, 0.15f));
    chains.back()[2]->SetCenter(Vector3(0.05f, 0.1f, 0));
  }
  for (int frame = 0; frame < 120; ++frame) {
    for (size_t i = 0; i < chains.size(); ++i) {
      if (rng.Range(0, 5) == 0) continue;  // this skeleton stands still
      roots[i]->SetPosition(roots[i]->position() + Vector3(rng.Range(-0.05f, 0.05f), 0, rng.Range(-0.05f, 0.05f)));
      for (CapsuleCollider* bone : chains[i])
        if (rng.Range(0, 3) != 0)
          bone->transform()->SetLocalRotation(Quaternion::Euler(rng.Range(-40.0f, 40.0f), rng.Range(-40.0f, 40.0f), 0));
    }
    if (frame == 20) chains[1][3]->SetEnabled(false);
    if (frame == 30) chains[1][3]->SetEnabled(true);
    if (frame == 40) chains[2][1]->gameObject()->SetLayer(9);
    if (frame == 50) chains[2][1]->gameObject()->SetLayer(8);
    if (frame == 60) {
      std::vector<CapsuleCollider*> more = test::CapsuleChain(chains[3].back()->transform(), 1, 0.1f);
      chains[3].push_back(more[0]);
    }
    if (frame == 70) roots[4]->SetLocalScale(Vector3(1.2f, 0.9f, 1.2f));
    Step(1);
    ExpectGroupsAsBulletMakesThem("frame " + std::to_string(frame));
    if (HasFailure()) return;
  }
  EXPECT_FALSE(physics_detail::World().groups.empty());
}

// The boxes the transform sync works out itself for the shapes of hit zones are those the shapes'
// own getAabb makes, bit for bit, at turned and far-off poses; any other shape is asked.
TEST_F(TransformSyncTest, ShapeBoxesAreTheShapesOwnBitForBit) {
  btBoxShape box(btVector3(0.16f, 0.1f, 0.3f));
  btBoxShape thinBox(btVector3(0.5f, 1e-3f, 0.02f));
  thinBox.setMargin(0.01f);
  btCapsuleShape capsule(0.07f, 0.26f);
  btCapsuleShapeX capsuleX(0.12f, 0.5f);
  btCapsuleShapeZ capsuleZ(0.05f, 0.0f);
  btSphereShape sphere(0.11f);
  btConvexHullShape hull;
  for (const btVector3& p : {btVector3(0, 0, 0), btVector3(0.3f, 0, 0), btVector3(0, 0.2f, 0.1f), btVector3(-0.1f, 0.1f, 0.4f)})
    hull.addPoint(p);
  const struct {
    const char* name;
    const btCollisionShape* shape;
  } shapes[] = {{"box", &box},         {"thin box with its own margin", &thinBox}, {"capsule", &capsule},
                {"capsule along X", &capsuleX}, {"capsule along Z without height", &capsuleZ},
                {"sphere", &sphere},   {"convex hull", &hull}};
  std::vector<btTransform> poses = {
      btTransform::getIdentity(),
      btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(1, 2, 3)),
      btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_PI), btVector3(-1e4f, 0.5f, 7e3f)),
      btTransform(btQuaternion(0.5f, -0.5f, 0.5f, 0.5f), btVector3(0.1f, -0.2f, 1e-6f)),
  };
  RandomGenerator rng(31);
  for (int i = 0; i < 200; ++i) {
    const Quaternion q = Quaternion::Euler(rng.Range(-180.0f, 180.0f), rng.Range(-180.0f, 180.0f), rng.Range(-180.0f, 180.0f));
    poses.emplace_back(physics_detail::ToBt(q), btVector3(rng.Range(-900.0f, 900.0f), rng.Range(-50.0f, 50.0f), rng.Range(-900.0f, 900.0f)));
  }
  for (const auto& [name, shape] : shapes) {
    const physics_detail::ShapeBox worked(shape);
    for (size_t i = 0; i < poses.size(); ++i) {
      btVector3 mn, mx, ownMin, ownMax;
      worked.Get(poses[i], mn, mx);
      shape->getAabb(poses[i], ownMin, ownMax);
      ASSERT_TRUE(SameBits(mn, ownMin) && SameBits(mx, ownMax)) << name << ", pose " << i;
    }
  }
}

}  // namespace
}  // namespace fp
