// Scene queries: layer masks, ordering, buffers, triggers, shape casts and overlaps.
#include <array>

#include "physics_fixture.h"

namespace fp::test {
namespace {

// Three boxes on layers 8, 9 and 10 along +z, and a trigger in front of them.
class RayThroughLayers : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    near_ = StaticBox(Vector3(0, 0, 5), Vector3::one(), 8, "near");
    middle_ = StaticBox(Vector3(0, 0, 10), Vector3::one(), 9, "middle");
    far_ = StaticBox(Vector3(0, 0, 15), Vector3::one(), 10, "far");
    trigger_ = StaticBox(Vector3(0, 0, 2), Vector3::one(), 8, "trigger");
    trigger_->SetIsTrigger(true);
  }
  BoxCollider *near_, *middle_, *far_, *trigger_;
};

TEST_F(RayThroughLayers, HitsOnlyMaskedLayersNearestFirst) {
  const Ray ray(Vector3::zero(), Vector3::forward());
  struct Case {
    int mask;
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {(1 << 8) | (1 << 9) | (1 << 10), {"near", "middle", "far"}},
      {(1 << 9) | (1 << 10), {"middle", "far"}},
      {1 << 10, {"far"}},
      {1 << 3, {}},
  };
  for (const Case& c : cases) {
    auto hits = Physics::RaycastAll(ray, 100.0f, c.mask, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(hits.size(), c.expected.size()) << "mask " << c.mask;
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider->gameObject()->name(), c.expected[i]);
    RaycastHit hit;
    bool any = Physics::Raycast(ray, hit, 100.0f, c.mask, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(any, !c.expected.empty());
    if (any) {
      EXPECT_EQ(hit.collider->gameObject()->name(), c.expected.front());
    }
  }
}

TEST_F(RayThroughLayers, HitCarriesPointNormalDistanceAndTransform) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100.0f, 1 << 9));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR((hit.point - Vector3(0, 0, 9.5f)).magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR((hit.normal - Vector3::back()).magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(hit.collider, middle_);
  EXPECT_EQ(hit.transform, middle_->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_FALSE(hit.isTerrain);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 9.0f, 1 << 9));
}

TEST_F(RayThroughLayers, NonAllocFillsAtMostTheBufferWithTheNearest) {
  const Ray ray(Vector3::zero(), Vector3::forward());
  std::array<RaycastHit, 2> small;
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, small, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore), 2);
  EXPECT_EQ(small[0].collider, near_);
  EXPECT_EQ(small[1].collider, middle_);
  std::array<RaycastHit, 8> big;
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, big, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore), 3);
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, std::span<RaycastHit>(), 100.0f), 0);
}

TEST_F(RayThroughLayers, TriggerIsHitOnlyWhenAsked) {
  const Ray ray(Vector3::zero(), Vector3::forward());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, trigger_);
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, near_);
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f));
  EXPECT_EQ(hit.collider, near_);
  Physics::SetQueriesHitTriggers(true);
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f));
  EXPECT_EQ(hit.collider, trigger_);
}

TEST_F(RayThroughLayers, LinecastAndUnlimitedLength) {
  EXPECT_FALSE(Physics::Linecast(Vector3::zero(), Vector3(0, 0, 4), Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::Linecast(Vector3::zero(), Vector3(0, 0, 6), Physics::AllLayers, QueryTriggerInteraction::Ignore));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -9999000), Vector3::forward(), hit, Mathf::Infinity, 1 << 10));
  EXPECT_NEAR(hit.point.z, 14.5f, 0.01f);
}

// The forms that only ask whether anything is hit stop at the first hit they find: they must give
// the same answer as the forms that look for the nearest, whatever the mask, trigger rule or length.
TEST_F(RayThroughLayers, AnswerOnlyFormsAgreeWithTheNearestHitForms) {
  const int masks[] = {Physics::AllLayers, 1 << 8, (1 << 9) | (1 << 10), 1 << 10, 1 << 3};
  const QueryTriggerInteraction rules[] = {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide};
  const float lengths[] = {1.0f, 1.6f, 3.0f, 4.6f, 9.0f, 9.6f, 14.4f, 14.6f, 100.0f};
  int hitsSeen = 0, missesSeen = 0;
  for (int mask : masks)
    for (QueryTriggerInteraction rule : rules)
      for (float length : lengths) {
        RaycastHit hit;
        const bool nearest = Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, length, mask, rule);
        EXPECT_EQ(Physics::Raycast(Vector3::zero(), Vector3::forward(), length, mask, rule), nearest)
            << "mask " << mask << " length " << length;
        EXPECT_EQ(Physics::Linecast(Vector3::zero(), Vector3(0, 0, length), mask, rule), nearest)
            << "mask " << mask << " length " << length;
        (nearest ? hitsSeen : missesSeen)++;
      }
  EXPECT_GT(hitsSeen, 0);
  EXPECT_GT(missesSeen, 0);
}

TEST_F(PhysicsTest, ShapeCastsAndOverlaps) {
  BoxCollider* a = StaticBox(Vector3(0, 0, 5), Vector3::one(), 0, "a");
  BoxCollider* b = StaticBox(Vector3(3, 0, 0), Vector3::one(), 4, "b");
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vector3(0.9f, 0, 0), 0.5f, Vector3::forward(), hit, 20.0f));
  EXPECT_EQ(hit.collider, a);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.9f, 0, 0), Vector3::forward(), 20.0f));
  ASSERT_TRUE(Physics::BoxCast(Vector3::zero(), Vector3(0.25f, 0.25f, 0.25f), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
  ASSERT_TRUE(Physics::CapsuleCast(Vector3(0, -1, 0), Vector3(0, 1, 0), 0.3f, Vector3::right(), hit));
  EXPECT_EQ(hit.collider, b);
  EXPECT_NEAR(hit.distance, 2.2f, 0.02f);

  auto all = Physics::OverlapSphere(Vector3(1.5f, 0, 2.5f), 3.0f);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere(Vector3(1.5f, 0, 2.5f), 3.0f, 1 << 4), std::vector<Collider*>{b});
  std::array<Collider*, 1> one{};
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(1.5f, 0, 2.5f), Vector3(3, 3, 3), one), 1);
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 4.6f), 0.2f));
  EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0, 4.2f), 0.2f));
  EXPECT_TRUE(Physics::CheckCapsule(Vector3(3, -2, 0), Vector3(3, 2, 0), 0.1f));
}

TEST_F(PhysicsTest, BodyCollidersReportTheirBodyAndTerrainIsFlagged) {
  Rigidbody* rb = DynamicBox(Vector3(0, 5, 0), Vector3::one());
  rb->SetUseGravity(false);
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(rb->transform(), false);
  child->transform()->SetLocalPosition(Vector3(3, 0, 0));
  auto* sphere = child->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(3, 10, 0), Vector3::down(), hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, rb->transform());
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit));
  EXPECT_EQ(hit.collider, rb->GetComponent<BoxCollider>());

  GameObject* t = GameObject::Create("terrain");
  t->transform()->SetPosition(Vector3(-50, -10, -50));
  auto* terrain = t->AddComponent<TerrainCollider>();
  std::vector<float> heights(9, 0.5f);
  terrain->SetHeights(3, 3, heights, Vector3(100, 4, 100));
  ASSERT_TRUE(Physics::Raycast(Vector3(20, 0, 20), Vector3::down(), hit));
  EXPECT_TRUE(hit.isTerrain);
  EXPECT_EQ(hit.collider, terrain);
  EXPECT_NEAR(hit.point.y, -8.0f, 1e-3f);
}

TEST_F(PhysicsTest, MeshColliderAndBounds) {
  GameObject* go = GameObject::Create("ramp");
  auto* mesh = go->AddComponent<MeshCollider>();
  mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 1), Vector3::down(), hit));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_GE(hit.triangleIndex, 0);
  Bounds b = StaticBox(Vector3(1, 2, 3), Vector3(2, 4, 6))->bounds();
  EXPECT_NEAR((b.center - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR(b.extents.y, 2.0f, 0.05f);
  GameObject* bad = GameObject::Create("broken");
  LogCapture log;
  bad->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}}, {0, 1, 2});
  EXPECT_FALSE(Physics::Raycast(Vector3(-3, 5, -3), Vector3::down(), 4.0f));
  EXPECT_TRUE(log.Contains("broken"));
}

TEST_F(PhysicsTest, ClosestPointOnBoxSphereAndCapsule) {
  BoxCollider* box = StaticBox(Vector3(0, 0, 0), Vector3(2, 2, 2));
  EXPECT_NEAR((box->ClosestPoint(Vector3(5, 0.5f, 0)) - Vector3(1, 0.5f, 0)).magnitude(), 0.0f, 0.05f);
  EXPECT_NEAR((box->ClosestPoint(Vector3(0.2f, 0.1f, 0)) - Vector3(0.2f, 0.1f, 0)).magnitude(), 0.0f, 1e-4f);
  GameObject* s = GameObject::Create("s");
  s->transform()->SetPosition(Vector3(10, 0, 0));
  auto* sphere = s->AddComponent<SphereCollider>();
  EXPECT_NEAR((sphere->ClosestPoint(Vector3(10, 5, 0)) - Vector3(10, 0.5f, 0)).magnitude(), 0.0f, 1e-3f);
  auto* cap = GameObject::Create("c")->AddComponent<CapsuleCollider>();
  cap->transform()->SetPosition(Vector3(-10, 0, 0));
  EXPECT_NEAR((cap->ClosestPoint(Vector3(-10, 5, 0)) - Vector3(-10, 1, 0)).magnitude(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace fp::test
