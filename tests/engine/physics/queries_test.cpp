// Scene queries: layer masks, ordering, buffers, triggers, shape casts and overlaps.
#include <array>
#include <string>
#include <vector>

#include "engine/math/random.h"

#include "engine/math/random.h"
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

// A mixed scene for comparing the ray forms: two terrains, static boxes on several layers, static
// and moving triggers, falling bodies of two colliders on two layers, and bodiless colliders the
// game moves every frame (as animated hit zones are).
class MixedRayScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    RandomGenerator rng(5);
    AddTerrain(rng, Vector3(-40, -6, -40), Vector3(80, 6, 80), 0);
    AddTerrain(rng, Vector3(-10, -4, -10), Vector3(20, 5, 20), 3);
    for (int i = 0; i < 80; ++i) {
      BoxCollider* box = StaticBox(RandomPoint(rng, 0.0f, 8.0f), Vector3(rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f)),
                                   LAYERS[i % 4]);
      if (i % 7 == 0) box->SetIsTrigger(true);
    }
    for (int i = 0; i < 12; ++i) {
      Rigidbody* rb = DynamicBox(RandomPoint(rng, 4.0f, 12.0f), Vector3(1, 0.6f, 1.4f));
      GameObject* child = GameObject::Create("part");
      child->SetLayer(8);
      child->transform()->SetParent(rb->transform(), false);
      child->transform()->SetLocalPosition(Vector3(0, 0.8f, 0));
      child->AddComponent<SphereCollider>()->SetIsTrigger(i % 3 == 0);
    }
    Rigidbody* carrier = DynamicBox(Vector3(5, 3, 5), Vector3(2, 1, 2));
    carrier->SetIsKinematic(true);
    GameObject* zone = GameObject::Create("zone");
    zone->transform()->SetParent(carrier->transform(), false);
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize(Vector3(3, 2, 3));
    zoneBox->SetIsTrigger(true);
    for (int i = 0; i < 30; ++i) {
      GameObject* go = GameObject::Create("hitzone");
      go->SetLayer(8);
      go->transform()->SetPosition(RandomPoint(rng, 0.0f, 3.0f));
      go->AddComponent<CapsuleCollider>();
      hitZones_.push_back(go->transform());
    }
  }
  void AddTerrain(RandomGenerator& rng, const Vector3& at, const Vector3& size, int layer) {
    GameObject* go = GameObject::Create("terrain");
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    std::vector<float> heights(33 * 33);
    for (float& h : heights) h = rng.Range(0.0f, 1.0f);
    go->AddComponent<TerrainCollider>()->SetHeights(33, 33, heights, size);
  }
  static Vector3 RandomPoint(RandomGenerator& rng, float low, float high) {
    return Vector3(rng.Range(-15.0f, 15.0f), rng.Range(low, high), rng.Range(-15.0f, 15.0f));
  }
  void MoveHitZones(RandomGenerator& rng) {
    for (Transform* t : hitZones_) t->SetPosition(t->position() + Vector3(rng.Range(-1.0f, 1.0f), 0, rng.Range(-1.0f, 1.0f)));
  }
  static constexpr int LAYERS[] = {0, 1, 2, 8};
  std::vector<Transform*> hitZones_;
};

// The nearest-hit form and the answer-only form walk the broadphase with shortcuts (the terrain
// first, an early end, a shrinking reach); RaycastAll walks it as Bullet does and gives each
// collider's nearest hit. Over random rays, masks, trigger rules and lengths, before the first step
// and while things move, the nearest hit must be RaycastAll's first, exactly, and the answer-only
// form must agree.
TEST_F(MixedRayScene, ShortcutRaysAgreeWithTheFullWalk) {
  const int masks[] = {Physics::AllLayers, 1, (1 << 0) | (1 << 8), (1 << 1) | (1 << 2), 1 << 3, 1 << 8, 1 << 5};
  const QueryTriggerInteraction rules[] = {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide};
  RandomGenerator rng(17);
  int hits = 0, terrainHits = 0, misses = 0;
  for (int phase = 0; phase < 4; ++phase) {
    for (int i = 0; i < 600; ++i) {
      const Vector3 origin = RandomPoint(rng, -2.0f, 14.0f);
      Vector3 dir(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 0.5f), rng.Range(-1.0f, 1.0f));
      if (i % 5 == 0) dir = Vector3::down();
      const float lengths[] = {rng.Range(0.5f, 4.0f), rng.Range(4.0f, 60.0f), Mathf::Infinity};
      const float length = lengths[i % 3];
      const int mask = masks[i % 7];
      const QueryTriggerInteraction rule = rules[(i / 7) % 2];
      RaycastHit hit;
      const bool nearest = Physics::Raycast(origin, dir, hit, length, mask, rule);
      const auto all = Physics::RaycastAll(origin, dir, length, mask, rule);
      const std::string what = "phase " + std::to_string(phase) + " ray " + std::to_string(i);
      ASSERT_EQ(nearest, !all.empty()) << what;
      EXPECT_EQ(Physics::Raycast(origin, dir, length, mask, rule), nearest) << what;
      if (!nearest) {
        ++misses;
        continue;
      }
      ++hits;
      terrainHits += hit.isTerrain;
      const RaycastHit& first = all.front();
      EXPECT_EQ(hit.collider, first.collider) << what;
      EXPECT_EQ(hit.distance, first.distance) << what;
      EXPECT_EQ(hit.point, first.point) << what;
      EXPECT_EQ(hit.normal, first.normal) << what;
      EXPECT_EQ(hit.triangleIndex, first.triangleIndex) << what;
      EXPECT_EQ(hit.rigidbody, first.rigidbody) << what;
    }
    MoveHitZones(rng);
    Step(10);
  }
  EXPECT_GT(terrainHits, 200);
  EXPECT_GT(hits - terrainHits, 100);
  EXPECT_GT(misses, 200);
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

namespace fp::test {
namespace {

// A chain of capsules on the bones of a moving skeleton, one of which then changes: the queries
// (rays, sphere casts, overlaps) find the changed one as it now is and the others as before, at once
// and after more steps.
TEST_F(PhysicsTest, QueriesFollowAChangedBoneOfAMovingSkeleton) {
  struct Case {
    const char* name;
    void (*change)(CapsuleCollider*);
    int layer;       // where a query finds it afterwards (-1: nowhere)
    bool trigger;    // found only by queries that hit triggers
  };
  const Case cases[] = {
      {"to another layer", [](CapsuleCollider* c) { c->gameObject()->SetLayer(9); }, 9, false},
      {"switched off", [](CapsuleCollider* c) { c->SetEnabled(false); }, -1, false},
      {"made a trigger", [](CapsuleCollider* c) { c->SetIsTrigger(true); }, 8, true},
      {"destroyed", [](CapsuleCollider* c) { Object::DestroyImmediate(c); }, -1, false},
  };
  constexpr int BONES = 5, CHANGED = 2;
  for (const Case& k : cases) {
    Engine::Reset();
    GameObject* root = GameObject::Create("skeleton");
    std::vector<CapsuleCollider*> bones;
    Transform* parent = root->transform();
    for (int b = 0; b < BONES; ++b) {
      GameObject* bone = GameObject::Create("bone");
      bone->SetLayer(8);
      bone->transform()->SetParent(parent, false);
      bone->transform()->SetLocalPosition(Vector3(0, 1, 0));
      auto* capsule = bone->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.2f);
      capsule->SetHeight(0.8f);
      bones.push_back(capsule);
      parent = bone->transform();
    }
    GameObject* changedObject = bones[CHANGED]->gameObject();
    int frame = 0;
    auto walk = [&](int steps) {
      for (int i = 0; i < steps; ++i, ++frame) {
        root->transform()->SetPosition(Vector3(0.1f * frame, 0, 0));
        root->transform()->SetRotation(Quaternion::Euler(0, 0, 2.0f * frame));
        Step(1);
      }
    };
    walk(4);
    k.change(bones[CHANGED]);
    for (int after = 0; after < 2; ++after) {
      for (int b = 0; b < BONES; ++b) {
        SCOPED_TRACE(std::string(k.name) + ", bone " + std::to_string(b) + (after ? ", later" : ", at once"));
        const Vector3 centre = b == CHANGED ? changedObject->transform()->position() : bones[b]->transform()->position();
        const bool changed = b == CHANGED;
        const int layer = changed ? k.layer : 8;
        for (int mask : {1 << 8, 1 << 9}) {
          for (QueryTriggerInteraction q : {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore}) {
            const bool expect = layer >= 0 && mask == (1 << layer) && (!changed || !k.trigger || q == QueryTriggerInteraction::Collide);
            RaycastHit hit;
            const bool any = Physics::Raycast(centre + Vector3(0, 0, -3), Vector3::forward(), hit, 5.0f, mask, q);
            EXPECT_EQ(any && hit.collider && hit.collider->gameObject() == changedObject ? changed : !changed && any, expect)
                << "mask " << mask;
            if (expect) {
              EXPECT_EQ(hit.collider->gameObject(), changed ? changedObject : bones[b]->gameObject());
              EXPECT_LT((hit.point - centre).magnitude(), 0.25f);
              EXPECT_EQ(hit.transform, hit.collider->transform());
            }
            const auto found = Physics::OverlapSphere(centre, 0.05f, mask, q);
            EXPECT_EQ(found.size(), expect ? 1u : 0u) << "mask " << mask;
            RaycastHit swept;
            const bool sweptAny = Physics::SphereCast(centre + Vector3(0, 0, -3), 0.05f, Vector3::forward(), swept, 5.0f, mask, q);
            EXPECT_EQ(sweptAny && swept.collider->gameObject() == (changed ? changedObject : bones[b]->gameObject()), expect)
                << "mask " << mask;
          }
        }
      }
      walk(3);
    }
    // Along the chain from above: every bone on layer 8, nearest first.
    const Vector3 first = bones[0]->transform()->position(), last = bones[BONES - 1]->transform()->position();
    const Vector3 down = (first - last).normalized();
    const Vector3 top = last - down * 2.0f;
    const auto all = Physics::RaycastAll(top, down, 20.0f, 1 << 8, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(all.size(), static_cast<size_t>(k.layer == 8 && !k.trigger ? BONES : BONES - 1)) << k.name;
    for (size_t i = 0; i + 1 < all.size(); ++i) EXPECT_LT(all[i].distance, all[i + 1].distance) << k.name;
    EXPECT_EQ(all.front().collider, bones[BONES - 1]) << k.name;
  }
}

}  // namespace
}  // namespace fp::test
