// Colliders follow changes of their transforms' scale (on the object or a parent) made after they
// were registered: rays, overlaps and contacts meet them at their new size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_world.h"
#include "physics_fixture.h"

namespace fp {
namespace {

class RescaleTest : public test::PhysicsTest {};

// The distance a ray along -X from x = 10 at height y and depth z travels to its first hit, or -1.
float HitFromTheRight(float y, float z) {
  RaycastHit hit;
  if (!Physics::Raycast(Vector3(10, y, z), Vector3::left(), hit, 20.0f)) return -1.0f;
  return hit.distance;
}
// Whether a ray straight down from (x, 10, 0) hits anything.
bool HitFromAbove(float x) { return Physics::Raycast(Vector3(x, 10, 0), Vector3::down(), 20.0f); }

// A unit box at the origin, on an object of its own under a parent, scaled after registration in
// the ways a game scales things; the ray meets it at its new half width and misses just beyond it.
TEST_F(RescaleTest, ABoxScaledAfterRegistrationIsHitAtItsNewExtentAndMissedBeyondIt) {
  struct Case {
    const char* name;
    const char* body;  // "" none, "kinematic", "dynamic"
    std::function<void(Transform* parent, Transform* box)> scale;
    float halfWidth;  // along x after the change
  };
  const std::vector<Case> cases = {
      {"the object scaled", "", [](Transform*, Transform* b) { b->SetLocalScale({3, 1, 1}); }, 1.5f},
      {"the parent scaled", "", [](Transform* p, Transform*) { p->SetLocalScale({4, 1, 1}); }, 2.0f},
      {"both scaled", "", [](Transform* p, Transform* b) { p->SetLocalScale({2, 1, 1}); b->SetLocalScale({1.5f, 1, 1}); }, 1.5f},
      {"scaled and set back in one frame", "",
       [](Transform*, Transform* b) {
         b->SetLocalScale({3, 1, 1});
         b->SetLocalScale({1, 1, 1});
       },
       0.5f},
      {"the object of a kinematic body scaled", "kinematic", [](Transform*, Transform* b) { b->SetLocalScale({3, 1, 1}); }, 1.5f},
      {"the parent of a kinematic body scaled", "kinematic", [](Transform* p, Transform*) { p->SetLocalScale({4, 1, 1}); }, 2.0f},
      {"the object of a body without gravity scaled", "dynamic", [](Transform*, Transform* b) { b->SetLocalScale({3, 1, 1}); }, 1.5f},
      {"the parent of a body without gravity scaled", "dynamic", [](Transform* p, Transform*) { p->SetLocalScale({4, 1, 1}); }, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("parent");
    BoxCollider* box = StaticBox(Vector3::zero(), Vector3::one());
    box->transform()->SetParent(parent->transform(), true);
    if (std::string(c.body) != "") {
      auto* rb = box->gameObject()->AddComponent<Rigidbody>();
      rb->SetIsKinematic(std::string(c.body) == "kinematic");
      rb->SetUseGravity(false);
    }
    Step(1);
    EXPECT_NEAR(HitFromTheRight(0, 0), 9.5f, 1e-4f) << "at its first size";
    c.scale(parent->transform(), box->transform());
    Step(1);
    EXPECT_NEAR(HitFromTheRight(0, 0), 10.0f - c.halfWidth, 1e-4f);
    EXPECT_TRUE(HitFromAbove(c.halfWidth - 0.05f)) << "just inside its new extent";
    EXPECT_FALSE(HitFromAbove(c.halfWidth + 0.05f)) << "just beyond its new extent";
    EXPECT_NEAR(box->bounds().extents.x, c.halfWidth, 1e-4f);
    Object::DestroyImmediate(parent);
  }
}

// A sphere on a body (dynamic, without gravity) scaled on the body's object, on a child object of
// its own, and set back: the ray, an overlap and a body resting on it meet its new radius.
TEST_F(RescaleTest, ASphereUnderABodyFollowsItsScaleAndItsScaleSetBack) {
  GameObject* go = GameObject::Create("ball");
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  GameObject* child = GameObject::Create("part");
  child->transform()->SetParent(go->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 3});
  auto* onBody = go->AddComponent<SphereCollider>();
  auto* apart = child->AddComponent<SphereCollider>();
  Step(1);
  EXPECT_NEAR(HitFromTheRight(0, 0), 9.5f, 1e-4f);
  EXPECT_NEAR(HitFromTheRight(0, 3), 9.5f, 1e-4f);
  struct Case {
    const char* name;
    Vector3 bodyScale, childScale;
    float radius, apartRadius, apartZ;
  };
  // A sphere takes the largest of its scale's axes; the child's place on the body scales too.
  for (const Case& c : {Case{"the body's object scaled", {2, 2, 2}, {1, 1, 1}, 1.0f, 1.0f, 6.0f},
                        Case{"the child scaled", {2, 2, 2}, {1.5f, 1, 1}, 1.0f, 1.5f, 6.0f},
                        Case{"the body's object set back", {1, 1, 1}, {1.5f, 1, 1}, 0.5f, 0.75f, 3.0f},
                        Case{"both set back", {1, 1, 1}, {1, 1, 1}, 0.5f, 0.5f, 3.0f}}) {
    SCOPED_TRACE(c.name);
    go->transform()->SetLocalScale(c.bodyScale);
    child->transform()->SetLocalScale(c.childScale);
    Step(1);
    EXPECT_NEAR(HitFromTheRight(0, 0), 10.0f - c.radius, 1e-3f);
    EXPECT_NEAR(HitFromTheRight(0, c.apartZ), 10.0f - c.apartRadius, 1e-3f);
    EXPECT_TRUE(Physics::CheckSphere(Vector3(c.radius + 0.05f, 0, 0), 0.1f)) << "an overlap at its new radius";
    EXPECT_FALSE(Physics::CheckSphere(Vector3(c.radius + 0.15f, 0, 0), 0.1f)) << "and none beyond it";
    EXPECT_NEAR(onBody->bounds().extents.y, c.radius, 1e-3f);
    EXPECT_NEAR(apart->bounds().extents.x, c.apartRadius, 1e-3f);
  }
  EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-5f) << "the rescale gave the body no push";
}

// A box body dropped on a static slab grown under it after registration comes to rest on the
// slab's new top, not its old one.
TEST_F(RescaleTest, ABodyRestsOnTheNewTopOfASlabGrownUnderIt) {
  BoxCollider* slab = StaticBox(Vector3(0, -0.5f, 0), Vector3(10, 1, 10), 0, "slab");
  Step(1);
  slab->transform()->SetLocalScale({1, 3, 1});  // top from y = 0 to y = 1
  Rigidbody* body = DynamicBox(Vector3(0, 3, 0), Vector3::one());
  Step(150);
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.05f);
}

// Bones of a skeleton that keeps moving (which share one broadphase entry) follow a new scale too.
TEST_F(RescaleTest, MovingHitZonesFollowANewScaleOfTheirRoot) {
  Transform* root = GameObject::Create("root")->transform();
  std::vector<CapsuleCollider*> chain = test::CapsuleChain(root, 2, 0.2f);
  auto capsuleHitFromTheRight = [&](float y, float z) {
    RaycastHit hit;
    if (!Physics::Raycast(Vector3(10, y, z), Vector3::left(), hit, 20.0f, 1 << 8)) return -1.0f;
    return hit.distance;
  };
  for (int f = 0; f < 4; ++f) {  // moving in every frame, as animated bones do
    root->SetPosition({0, 0, 0.1f * static_cast<float>(f)});
    Step(1);
  }
  const float z = 0.3f;
  EXPECT_NEAR(capsuleHitFromTheRight(1, z), 9.8f, 1e-3f) << "the lower bone at its first radius";
  root->SetLocalScale({2, 2, 2});
  root->SetPosition({0, 0, z});
  Step(1);
  // The lower bone is 2 m up now, the upper one 4 m up, each 0.4 m in radius.
  EXPECT_NEAR(capsuleHitFromTheRight(2, z), 9.6f, 1e-3f);
  EXPECT_NEAR(capsuleHitFromTheRight(4, z), 9.6f, 1e-3f);
  root->SetLocalScale({1, 1, 1});
  Step(1);
  EXPECT_NEAR(capsuleHitFromTheRight(1, z), 9.8f, 1e-3f) << "set back";
  EXPECT_NEAR(capsuleHitFromTheRight(2, z), 9.8f, 1e-3f);
}

// Moving or turning a collider keeps its shape; only a new scale builds it again.
TEST_F(RescaleTest, OnlyANewScaleBuildsTheShapeAgain) {
  BoxCollider* still = StaticBox(Vector3(0, 0, 0), Vector3::one(), 0, "still");
  BoxCollider* moved = StaticBox(Vector3(0, 0, 5), Vector3::one(), 0, "moved");
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 0, -5});
  auto* sphere = ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>()->SetUseGravity(false);
  Step(1);
  auto shapeOf = [](const Collider* c) { return c->state().built.shape.get(); };
  const btCollisionShape* shapes[] = {shapeOf(still), shapeOf(moved), shapeOf(sphere)};
  for (int f = 1; f <= 3; ++f) {
    moved->transform()->SetPosition({0, 0, 5.0f + static_cast<float>(f)});
    moved->transform()->SetRotation(Quaternion::Euler(0, f < 3 ? 10.0f * static_cast<float>(f) : 0.0f, 0));
    ball->transform()->SetPosition({0, 0, -5.0f - static_cast<float>(f)});
    ball->transform()->SetLocalScale({1, 1, 1});  // the same scale set again
    Step(1);
  }
  EXPECT_EQ(shapeOf(still), shapes[0]);
  EXPECT_EQ(shapeOf(moved), shapes[1]);
  EXPECT_EQ(shapeOf(sphere), shapes[2]);
  EXPECT_NEAR(HitFromTheRight(0, 8), 9.5f, 1e-4f) << "the moved box is where it went";
  moved->transform()->SetLocalScale({2, 1, 1});
  Step(1);
  EXPECT_NE(shapeOf(moved), shapes[1]);
  EXPECT_EQ(shapeOf(still), shapes[0]) << "the others keep theirs";
  EXPECT_EQ(shapeOf(sphere), shapes[2]);
}

}  // namespace
}  // namespace fp
