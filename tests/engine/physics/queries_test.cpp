// Scene queries: layer masks, ordering, buffers, triggers, shape casts and overlaps.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/ray_reference.h"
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

// The part of a query inside the world's bounds, one axis after another: each axis the direction
// does not run along narrows [0, maxDistance] to its slab, and the query misses once it is empty.
bool ClipOneAxisAtATime(const btVector3& mn, const btVector3& mx, const Vector3& origin, const Vector3& dir,
                        float maxDistance, float margin, float& start, float& length) {
  const float grow = margin + 1.0f;
  float t0 = 0.0f, t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float lo = mn[i] - grow, hi = mx[i] + grow, o = origin[i], d = dir[i];
    if (std::fabs(d) < 1e-12f) {
      if (o < lo || o > hi) return false;
      continue;
    }
    float a = (lo - o) / d, b = (hi - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  start = t0;
  length = t1 - t0;
  return length > 0.0f;
}

// Every query starts by clipping itself to the world's bounds: the same answer, start and length,
// bit for bit, as the clip one axis at a time, for origins inside, outside and on the bounds'
// faces, directions along the axes, with parts around the threshold of running along an axis,
// with negative zeros, and lengths finite and unlimited.
TEST_F(RayThroughLayers, QueriesClipToTheWorldAsOneAxisAtATime) {
  physics_detail::WorldImpl& world = physics_detail::World();
  Physics::SyncTransforms();
  btVector3 mn, mx;
  world.broadphase->getBroadphaseAabb(mn, mx);
  const float parts[] = {0.0f, -0.0f, 1e-13f, -1e-13f, 1e-11f, -1e-11f, 0.3f, -1.0f};
  const float margins[] = {0.0f, 2.5f};
  const float lengths[] = {0.5f, 7.0f, 30.0f, Mathf::Infinity};
  RandomGenerator rng(23);
  int clipped = 0, missed = 0;
  for (int i = 0; i < 4000; ++i) {
    Vector3 origin(rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f), rng.Range(-4.0f, 24.0f));
    if (i % 9 == 0) origin.x = mx[0] + 1.0f;  // on a face of the grown bounds
    if (i % 11 == 0) origin.z = mn[2] - 1.0f;
    Vector3 dir(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
    if (i % 3 == 0) dir[i % 9 / 3] = parts[(i / 9) % 8];
    if (i % 5 == 0) dir = Vector3(parts[i % 8], parts[(i / 8) % 8], 1.0f);
    const float margin = margins[i % 2], maxDistance = lengths[(i / 2) % 4];
    float start = -1, length = -1, expectedStart = -1, expectedLength = -1;
    const bool expected = ClipOneAxisAtATime(mn, mx, origin, dir, maxDistance, margin, expectedStart, expectedLength);
    ASSERT_EQ(world.ClipToWorld(origin, dir, maxDistance, margin, start, length), expected) << "case " << i;
    if (!expected) {
      ++missed;
      continue;
    }
    ++clipped;
    EXPECT_EQ(std::bit_cast<uint32_t>(start), std::bit_cast<uint32_t>(expectedStart)) << "case " << i;
    EXPECT_EQ(std::bit_cast<uint32_t>(length), std::bit_cast<uint32_t>(expectedLength)) << "case " << i;
  }
  EXPECT_GT(clipped, 1000);
  EXPECT_GT(missed, 300);
}

// The world's bounds that queries clip to change with what is in the world: a box moved far out
// or back in, one added far out or removed, a body falling out of them, a box's size changed.
// After each change, between two queries with no step, rays clip as to the bounds as they are
// now, and a ray at the box moved or added (outside the bounds before) hits it.
TEST_F(RayThroughLayers, QueriesClipToTheWorldsBoundsAsTheyAreAfterEachChange) {
  physics_detail::WorldImpl& world = physics_detail::World();
  auto expectClipAsNow = [&](const char* what) {
    Physics::SyncTransforms();
    btVector3 mn, mx;
    world.broadphase->getBroadphaseAabb(mn, mx);
    const Vector3 origins[] = {Vector3(0, 0, -50), Vector3(200, 3, 7), Vector3(-80, -60, 30)};
    for (const Vector3& origin : origins) {
      const Vector3 dir = (Vector3(0, 0, 10) - origin).normalized();
      float start = -1, length = -1, expectedStart = -1, expectedLength = -1;
      ASSERT_EQ(world.ClipToWorld(origin, dir, Mathf::Infinity, 0.0f, start, length),
                ClipOneAxisAtATime(mn, mx, origin, dir, Mathf::Infinity, 0.0f, expectedStart, expectedLength))
          << what;
      EXPECT_EQ(start, expectedStart) << what;
      EXPECT_EQ(length, expectedLength) << what;
    }
  };
  // Whether a ray from `from` at the centre of `c` hits it.
  auto hits = [](const Vector3& from, const Collider* c) {
    RaycastHit hit;
    const Vector3 at = c->transform()->position();
    return Physics::Raycast(from, at - from, hit, Mathf::Infinity) && hit.collider == c;
  };
  expectClipAsNow("at the start");
  far_->transform()->SetPosition(Vector3(0, 0, 120));
  EXPECT_TRUE(hits(Vector3(0, 0, 200), far_)) << "box moved far out";
  expectClipAsNow("box moved far out");
  far_->transform()->SetPosition(Vector3(0, 0, 15));
  EXPECT_TRUE(hits(Vector3(0, 0, 13), far_)) << "box moved back in";
  expectClipAsNow("box moved back in");
  BoxCollider* made = StaticBox(Vector3(-90, 40, 0), Vector3::one(), 8, "made");
  EXPECT_TRUE(hits(Vector3(0, 0, 0), made)) << "box added far out";
  expectClipAsNow("box added far out");
  Object::DestroyImmediate(made->gameObject());
  expectClipAsNow("box removed");
  far_->transform()->SetLocalScale(Vector3(1, 1, 60));
  EXPECT_TRUE(hits(Vector3(0, 10, 40), far_)) << "box grown";
  expectClipAsNow("box grown");
  // (Beside the grown box, which reaches from z = -15 to 45: nothing stops the fall.)
  Rigidbody* body = DynamicBox(Vector3(3, 5, 30), Vector3::one());
  expectClipAsNow("body added");
  Step(100);  // two seconds' fall, far below the boxes
  EXPECT_TRUE(hits(Vector3(3, -80, 30), body->GetComponent<BoxCollider>())) << "body fallen";
  expectClipAsNow("body fallen");
}

// A bodiless capsule on the hit-zone layer at `at` (as an animated soldier's hit zone is).
GameObject* HitZoneAt(const Vector3& at) {
  GameObject* go = GameObject::Create("hitzone");
  go->SetLayer(8);
  go->transform()->SetPosition(at);
  go->AddComponent<CapsuleCollider>();
  return go;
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
      hitZones_.push_back(HitZoneAt(RandomPoint(rng, 0.0f, 3.0f))->transform());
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
  static int LayerIndex(int layer) { return static_cast<int>(std::find(std::begin(LAYERS), std::end(LAYERS), layer) - std::begin(LAYERS)); }
  std::vector<Transform*> hitZones_;
};

// What a batch of rays met.
struct RayTally {
  int hits = 0, terrainHits = 0, misses = 0;
};

// The same hit: the same collider, body and triangle, the same distance, and the same point and
// normal (within Vector3's own tolerance, or bit for bit when `exact`).
void ExpectSameHit(const RaycastHit& hit, const RaycastHit& expected, const std::string& what, bool exact = false) {
  auto bits = [](const Vector3& v) { return std::array<float, 3>{v.x, v.y, v.z}; };
  EXPECT_EQ(hit.collider, expected.collider) << what;
  EXPECT_EQ(hit.distance, expected.distance) << what;
  if (exact) {
    EXPECT_EQ(bits(hit.point), bits(expected.point)) << what;
    EXPECT_EQ(bits(hit.normal), bits(expected.normal)) << what;
  } else {
    EXPECT_EQ(hit.point, expected.point) << what;
    EXPECT_EQ(hit.normal, expected.normal) << what;
  }
  EXPECT_EQ(hit.triangleIndex, expected.triangleIndex) << what;
  EXPECT_EQ(hit.rigidbody, expected.rigidbody) << what;
}

// Casts one ray in its three forms: the nearest hit, RaycastAll (which walks the broadphase and
// the terrain as Bullet does) and the answer-only form; they must agree on whether anything is hit,
// and RaycastAll must find exactly the hits of Bullet's own walk.
// Fills `hit` and `all`; returns whether anything was hit.
bool CastEveryForm(const Vector3& origin, const Vector3& dir, float length, int mask, QueryTriggerInteraction rule,
                   const std::string& what, RayTally& tally, RaycastHit& hit, std::vector<RaycastHit>& all) {
  const bool nearest = Physics::Raycast(origin, dir, hit, length, mask, rule);
  all = Physics::RaycastAll(origin, dir, length, mask, rule);
  const std::vector<RaycastHit> reference = physics_detail::RaycastAllByBulletWalk(origin, dir, length, mask, rule);
  EXPECT_EQ(all.size(), reference.size()) << what;
  for (size_t i = 0; i < std::min(all.size(), reference.size()); ++i)
    ExpectSameHit(all[i], reference[i], what + " hit " + std::to_string(i), true);
  EXPECT_EQ(nearest, !all.empty()) << what;
  EXPECT_EQ(Physics::Raycast(origin, dir, length, mask, rule), nearest) << what;
  if (!nearest || all.empty()) {
    ++tally.misses;
    return false;
  }
  ++tally.hits;
  tally.terrainHits += hit.isTerrain;
  return true;
}

// The nearest-hit form and the answer-only form walk the broadphase with shortcuts (the terrain
// first, an early end, a shrinking reach) and the terrain with its own walk of its cells. Over
// random rays, masks, trigger rules and lengths, before the first step and while things move, they
// must agree with RaycastAll.
TEST_F(MixedRayScene, ShortcutRaysAgreeWithTheFullWalk) {
  const int masks[] = {Physics::AllLayers, 1, (1 << 0) | (1 << 8), (1 << 1) | (1 << 2), 1 << 3, 1 << 8, 1 << 5};
  const QueryTriggerInteraction rules[] = {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide};
  RandomGenerator rng(17);
  RayTally tally;
  for (int phase = 0; phase < 4; ++phase) {
    for (int i = 0; i < 600; ++i) {
      const Vector3 origin = RandomPoint(rng, -2.0f, 14.0f);
      Vector3 dir(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 0.5f), rng.Range(-1.0f, 1.0f));
      if (i % 5 == 0) dir = Vector3::down();
      const float lengths[] = {rng.Range(0.5f, 4.0f), rng.Range(4.0f, 60.0f), Mathf::Infinity};
      const std::string what = "phase " + std::to_string(phase) + " ray " + std::to_string(i);
      RaycastHit hit;
      std::vector<RaycastHit> all;
      if (CastEveryForm(origin, dir, lengths[i % 3], masks[i % 7], rules[(i / 7) % 2], what, tally, hit, all))
        ExpectSameHit(hit, all.front(), what);
    }
    MoveHitZones(rng);
    Step(10);
  }
  EXPECT_GT(tally.terrainHits, 200);
  EXPECT_GT(tally.hits - tally.terrainHits, 100);
  EXPECT_GT(tally.misses, 200);
}

// Rays along the axes and rays whose direction has a vanishing part (small, tiny or below float's
// normal range, whose inverse overflows) cross the boxes' sides edge-on: every form must still find
// Bullet's own hits.
TEST_F(MixedRayScene, RaysAlongAxesAndWithVanishingPartsAgreeWithTheFullWalk) {
  const float parts[] = {0.0f, 1e-20f, 1e-39f, -1e-44f};
  const Vector3 axes[] = {Vector3::down(), Vector3::up(), Vector3::right(), Vector3::left(), Vector3::forward(), Vector3::back()};
  const int masks[] = {Physics::AllLayers, 1, 1 << 8};
  RandomGenerator rng(41);
  RayTally tally;
  for (int i = 0; i < 120; ++i) {
    // A zero coordinate across the ray keeps the vanishing part as it is along the whole segment.
    Vector3 origin = RandomPoint(rng, 0.0f, 10.0f);
    if (i % 2) origin.x = 0.0f;
    else origin.z = 0.0f;
    const Vector3 axis = axes[i % 6];
    const float part = parts[(i / 6) % 4];
    const Vector3 dir = axis + (std::fabs(axis.x) > 0 ? Vector3(0, 0, part) : Vector3(part, 0, 0));
    for (int mask : masks) {
      const std::string what = "ray " + std::to_string(i) + " mask " + std::to_string(mask);
      RaycastHit hit;
      std::vector<RaycastHit> all;
      if (CastEveryForm(origin, dir, i % 3 ? 40.0f : Mathf::Infinity, mask, QueryTriggerInteraction::Collide, what, tally, hit, all))
        ExpectSameHit(hit, all.front(), what);
    }
  }
  EXPECT_GT(tally.hits - tally.terrainHits, 30);
  EXPECT_GT(tally.terrainHits, 30);
  EXPECT_GT(tally.misses, 30);
}

// Between rays, colliders come and go, move, change layer and trigger state, and bodies fall:
// the ray forms must agree with RaycastAll (which walks the broadphase as Bullet does) after every
// change, including changes made between two rays of the same frame.
TEST_F(MixedRayScene, RayFormsAgreeWhileCollidersComeGoMoveAndChangeBetweenRays) {
  const int masks[] = {Physics::AllLayers, 1, (1 << 0) | (1 << 8), (1 << 1) | (1 << 2), 1 << 8};
  const QueryTriggerInteraction rules[] = {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide};
  RandomGenerator rng(29);
  std::vector<GameObject*> made;
  RayTally tally;
  for (int i = 0; i < 400; ++i) {
    const int change = i % 6;
    GameObject* target = nullptr;  // the box changed, which one of the rays below aims at
    int targetMask = 0;            // and the mask of that ray, when it is not the usual one
    if (change == 0 || made.size() < 4) {
      made.push_back(StaticBox(RandomPoint(rng, 0.0f, 8.0f), Vector3(rng.Range(0.5f, 3.0f), rng.Range(0.5f, 3.0f), rng.Range(0.5f, 3.0f)),
                               LAYERS[rng.Range(0, 4)], "made")->gameObject());
      target = made.back();
    } else {
      GameObject* go = made[static_cast<size_t>(rng.Range(0, static_cast<int>(made.size())))];
      target = go;
      switch (change) {
        case 1:  // taken away at once
          std::erase(made, go);
          Object::DestroyImmediate(go);
          target = nullptr;
          break;
        case 2:  // moved far, its box pushed before the next ray
          go->transform()->SetPosition(RandomPoint(rng, 0.0f, 8.0f));
          Physics::SyncTransforms();
          break;
        case 3: {  // on another layer, after a step and a ray (the change falls between rays)
          Step(1);
          RaycastHit first;
          Physics::Raycast(go->transform()->position() + Vector3(0, 20, 0), Vector3::down(), first);
          go->SetLayer(LAYERS[(LayerIndex(go->layer()) + rng.Range(1, 4)) % 4]);
          targetMask = 1 << go->layer();
          break;
        }
        case 4:
          go->GetComponent<BoxCollider>()->SetIsTrigger(rng.Range(0, 2) == 1);
          break;
        default:  // nudged within its padded box
          go->transform()->SetPosition(go->transform()->position() + Vector3(0.01f, 0, 0));
          Physics::SyncTransforms();
          break;
      }
    }
    if (i % 50 == 49) {
      MoveHitZones(rng);
      Step(3);
    }
    for (int r = 0; r < 6; ++r) {
      Vector3 origin = RandomPoint(rng, -2.0f, 14.0f);
      Vector3 dir(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 0.3f), rng.Range(-1.0f, 1.0f));
      if (r == 0 && target) dir = target->transform()->position() - origin;
      const int mask = r == 0 && targetMask ? targetMask : masks[(i + r) % 5];
      const std::string what = "change " + std::to_string(i) + " ray " + std::to_string(r);
      RaycastHit hit;
      std::vector<RaycastHit> all;
      if (CastEveryForm(origin, dir, r % 2 ? 40.0f : Mathf::Infinity, mask, rules[r % 2], what, tally, hit, all))
        ExpectSameHit(hit, all.front(), what);
    }
  }
  EXPECT_GT(tally.hits - tally.terrainHits, 400);
  EXPECT_GT(tally.misses, 100);
}

// The ray walks take shortcuts through the broadphase's trees, which change between two rays of
// a frame: boxes pushed in place, hit-zone group entries leaving their room, an entry moved away
// and back (which Bullet puts elsewhere in its tree, maybe before its twin), entries added,
// removed, relayered or made triggers. After each kind of change, with no step between it and the
// rays, every form must match Bullet's own walk: the nearest hit bit for bit, also where two twin
// boxes tie (the one Bullet meets first), the answer-only form, and every hit of RaycastAll.
TEST_F(MixedRayScene, RayFormsMatchBulletsOwnWalkBitForBitAfterEachChangeBetweenRays) {
  const int masks[] = {Physics::AllLayers, 1, (1 << 0) | (1 << 8), (1 << 1) | (1 << 2), 1 << 8, 1 << 3};
  const QueryTriggerInteraction rules[] = {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide};
  RandomGenerator rng(61);
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 6; ++i) {
    const Vector3 at = RandomPoint(rng, 1.0f, 6.0f);
    boxes.push_back(StaticBox(at, Vector3(1, 1, 1), LAYERS[i % 4], "twin")->gameObject());
    boxes.push_back(StaticBox(at, Vector3(1, 1, 1), LAYERS[i % 4], "twin")->gameObject());
  }
  const std::vector<GameObject*> twins = boxes;  // never removed: the removals take boxes added later
  Step(1);
  enum Change { MOVE_HIT_ZONES, TWIN_AWAY_AND_BACK, MOVE_BOX_FAR, NUDGE_BOX, ADD_BOX, REMOVE_BOX, RELAYER_BOX, TRIGGER_BOX, STEP, CHANGES };
  const char* names[] = {"hit zones kept moving", "twin moved away and back", "box moved far", "box nudged", "box added", "box removed",
                         "box relayered", "box made a trigger", "step"};
  RayTally tally;
  int ties = 0;
  for (int round = 0; round < 3 * CHANGES; ++round) {
    const Change change = static_cast<Change>(round % CHANGES);
    GameObject* box = boxes[static_cast<size_t>(rng.Range(0, static_cast<int>(boxes.size())))];
    switch (change) {
      case MOVE_HIT_ZONES:  // moved in sync after sync they join their groups, whose entries then move
        for (int k = 0; k < 3; ++k) {
          MoveHitZones(rng);
          Physics::SyncTransforms();
        }
        break;
      case TWIN_AWAY_AND_BACK: {  // its tree entry comes back elsewhere in the tree, maybe before its twin
        box = twins[static_cast<size_t>(rng.Range(0, static_cast<int>(twins.size())))];
        const Vector3 at = box->transform()->position();
        box->transform()->SetPosition(at + Vector3(20, 0, 0));
        Physics::SyncTransforms();
        box->transform()->SetPosition(at);
        break;
      }
      case MOVE_BOX_FAR: box->transform()->SetPosition(RandomPoint(rng, 0.0f, 8.0f)); break;
      case NUDGE_BOX: box->transform()->SetPosition(box->transform()->position() + Vector3(0.01f, 0, 0)); break;
      case ADD_BOX:
        box = StaticBox(RandomPoint(rng, 0.0f, 8.0f), Vector3(2, 2, 2), LAYERS[rng.Range(0, 4)], "made")->gameObject();
        boxes.push_back(box);
        break;
      case REMOVE_BOX:
        box = boxes.back();
        std::erase(boxes, box);
        Object::DestroyImmediate(box);
        break;
      case RELAYER_BOX: box->SetLayer(LAYERS[(LayerIndex(box->layer()) + 1) % 4]); break;
      case TRIGGER_BOX: box->GetComponent<BoxCollider>()->SetIsTrigger(!box->GetComponent<BoxCollider>()->isTrigger()); break;
      default: Step(1); break;
    }
    Physics::SyncTransforms();
    for (int r = 0; r < 48; ++r) {
      Vector3 origin = RandomPoint(rng, -2.0f, 14.0f);
      Vector3 dir(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 0.3f), rng.Range(-1.0f, 1.0f));
      if (r % 4 == 0) dir = boxes[static_cast<size_t>(r / 4) % boxes.size()]->transform()->position() - origin;
      // Some rays come down from just above the box just changed (or the one added last) and
      // above a hit zone.
      const Transform* below = r < 2 ? (change == REMOVE_BOX ? boxes.back() : box)->transform()
                               : r % 8 == 5 ? hitZones_[static_cast<size_t>(r) % hitZones_.size()] : nullptr;
      if (below) {
        origin = below->position() + Vector3(rng.Range(-0.3f, 0.3f), 2.5f, rng.Range(-0.3f, 0.3f));
        dir = Vector3::down();
      }
      if (r % 8 == 1) dir = hitZones_[static_cast<size_t>(r) % hitZones_.size()]->position() - origin;
      const int mask = below || r % 4 == 1 ? ((r / 4) % 2 ? 1 << 8 : Physics::AllLayers) : masks[r % 6];
      const QueryTriggerInteraction rule = rules[(r / 6) % 2];
      const float length = r % 3 ? 40.0f : Mathf::Infinity;
      const std::string what = std::string(names[change]) + ", round " + std::to_string(round) + " ray " + std::to_string(r);
      RaycastHit hit, reference;
      std::vector<RaycastHit> all;
      const bool any = CastEveryForm(origin, dir, length, mask, rule, what, tally, hit, all);
      ASSERT_EQ(physics_detail::RaycastByBulletWalk(origin, dir, length, mask, rule, reference), any) << what;
      if (!any) continue;
      ExpectSameHit(hit, reference, what, true);
      ties += all.size() > 1 && all[0].distance == all[1].distance;
    }
  }
  EXPECT_GT(tally.hits - tally.terrainHits, 300);
  EXPECT_GT(tally.misses, 100);
  EXPECT_GT(ties, 10);
}

// Rays that only ask whether anything is hit, or for every hit, may take the broadphase's leaves in
// any order. Along a row of thousands of colliders (a walk whose queue outgrows its first store),
// one on a layer the ray does not ask still tries every leaf the ray crosses and agrees with the
// nearest-hit form whether the one box it asks for is within reach or not; and RaycastAll finds
// each collider of the row as Bullet's own walk does.
TEST_F(PhysicsTest, RaysTakingLeavesInAnyOrderAgreeAlongARowOfThousandsOfColliders) {
  // Placed in a shuffled order, so that the broadphase's tree is wide rather than a chain.
  std::vector<int> places(3000);
  for (int i = 0; i < 3000; ++i) places[static_cast<size_t>(i)] = i;
  RandomGenerator rng(8);
  for (int i = 2999; i > 0; --i) std::swap(places[static_cast<size_t>(i)], places[static_cast<size_t>(rng.Range(0, i + 1))]);
  for (int i : places) StaticBox(Vector3(0.25f * static_cast<float>(i), 0, 0), Vector3(0.2f, 0.2f, 0.2f), 8, "zone");
  StaticBox(Vector3(760, 0, 0), Vector3::one(), 0, "end");
  Physics::SyncTransforms();
  struct Case {
    float length;
    int mask;
    bool hit;
  };
  const Case cases[] = {{700.0f, 1, false}, {800.0f, 1, true}, {Mathf::Infinity, 1, true}, {700.0f, 1 << 8, true}, {800.0f, 1 << 3, false}};
  for (const Case& c : cases) {
    const Vector3 origin(-5, 0, 0);
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(origin, Vector3::right(), hit, c.length, c.mask), c.hit) << c.length << " mask " << c.mask;
    EXPECT_EQ(Physics::Raycast(origin, Vector3::right(), c.length, c.mask), c.hit) << c.length << " mask " << c.mask;
  }
  // From beyond the far box back along the row, the box first.
  EXPECT_TRUE(Physics::Linecast(Vector3(770, 0, 0), Vector3(-5, 0, 0), 1));
  EXPECT_FALSE(Physics::Linecast(Vector3(755, 0, 0), Vector3(-5, 0, 0), 1));
  // Every hit along the row, as Bullet's own walk finds them.
  const std::vector<RaycastHit> all = Physics::RaycastAll(Vector3(-5, 0, 0), Vector3::right(), 800.0f, (1 << 8) | 1);
  const std::vector<RaycastHit> reference =
      physics_detail::RaycastAllByBulletWalk(Vector3(-5, 0, 0), Vector3::right(), 800.0f, (1 << 8) | 1, QueryTriggerInteraction::UseGlobal);
  ASSERT_EQ(all.size(), 3001u);
  ASSERT_EQ(reference.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) ExpectSameHit(all[i], reference[i], "hit " + std::to_string(i), true);
}

// A crowd of entries on layers a line of sight refuses (hit zones, bodies whose parts are all on
// the ragdoll layer) around a few it accepts: rays whose mask accepts few entries test those from a
// list, which must follow every change of what the mask accepts between two rays: a body's part
// moved onto an accepted layer and back, a part added to a body, a body taken away, a box moved
// onto another layer, made a trigger, added and removed. After each, the answer-only form and
// RaycastAll must find what Bullet's own walk finds.
TEST_F(PhysicsTest, RaysTestingAShortListFollowEachChangeOfWhatTheirMaskAccepts) {
  constexpr int REFUSED = 10, ACCEPTED = 0, OTHER = 12;
  RandomGenerator rng(23);
  auto place = [&](float low, float high) { return Vector3(rng.Range(-20.0f, 20.0f), rng.Range(low, high), rng.Range(-20.0f, 20.0f)); };
  for (int i = 0; i < 120; ++i) HitZoneAt(place(0.0f, 3.0f));
  std::vector<Rigidbody*> bodies;
  std::vector<GameObject*> parts;
  for (int i = 0; i < 40; ++i) {
    Rigidbody* rb = DynamicBox(place(0.0f, 3.0f), Vector3(0.4f, 0.4f, 0.4f));
    rb->gameObject()->SetLayer(REFUSED);
    rb->SetIsKinematic(true);
    GameObject* part = GameObject::Create("part");
    part->SetLayer(REFUSED);
    part->transform()->SetParent(rb->transform(), false);
    part->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
    part->AddComponent<SphereCollider>();
    bodies.push_back(rb);
    parts.push_back(part);
  }
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(StaticBox(place(0.0f, 3.0f), Vector3(1, 1, 1), i % 2 ? OTHER : ACCEPTED)->gameObject());
  GameObject* wanderer = StaticBox(place(0.0f, 3.0f), Vector3(1, 1, 1), REFUSED, "wanderer")->gameObject();
  Step(1);
  const int masks[] = {1 << ACCEPTED, (1 << ACCEPTED) | (1 << OTHER), 1 << OTHER};
  for (int mask : masks) ASSERT_TRUE(physics_detail::RaysTestCandidateList(mask, QueryTriggerInteraction::Ignore)) << mask;
  ASSERT_FALSE(physics_detail::RaysTestCandidateList(Physics::AllLayers, QueryTriggerInteraction::Ignore));

  enum Change { PART_ACCEPTED, PART_REFUSED, PART_ADDED, BODY_REMOVED, BOX_RELAYERED, BOX_TRIGGER, BOX_ADDED, BOX_REMOVED, CHANGES };
  const char* names[] = {"part on an accepted layer", "part back on the refused layer", "part added", "body removed",
                         "box relayered", "box made a trigger or not", "box added", "box removed"};
  int hits = 0, misses = 0;
  for (int round = 0; round < 4 * CHANGES; ++round) {
    const Change change = static_cast<Change>(round % CHANGES);
    GameObject* aim = nullptr;  // what the first rays after the change aim at
    switch (change) {
      case PART_ACCEPTED:
      case PART_REFUSED:
        aim = parts[static_cast<size_t>(rng.Range(0, static_cast<int>(parts.size())))];
        aim->SetLayer(change == PART_ACCEPTED ? ACCEPTED : REFUSED);
        break;
      case PART_ADDED: {
        Rigidbody* rb = bodies[static_cast<size_t>(rng.Range(0, static_cast<int>(bodies.size())))];
        aim = GameObject::Create("added part");
        aim->SetLayer(ACCEPTED);
        aim->transform()->SetParent(rb->transform(), false);
        aim->transform()->SetLocalPosition(Vector3(0.5f, 0, 0));
        aim->AddComponent<SphereCollider>()->SetRadius(0.3f);
        parts.push_back(aim);
        break;
      }
      case BODY_REMOVED: {
        // A body that has a part on the accepted layer, where there is one.
        Rigidbody* rb = bodies.back();
        for (Rigidbody* b : bodies)
          for (GameObject* part : parts)
            if (part->layer() == ACCEPTED && part->transform()->parent() == b->transform()) rb = b;
        std::erase(bodies, rb);
        std::erase_if(parts, [&](GameObject* part) { return part->transform()->parent() == rb->transform(); });
        Object::DestroyImmediate(rb);
        break;
      }
      case BOX_RELAYERED:  // the wanderer goes round the refused, the accepted and the other layer
        aim = wanderer;
        aim->SetLayer(aim->layer() == REFUSED ? ACCEPTED : aim->layer() == ACCEPTED ? OTHER : REFUSED);
        break;
      case BOX_TRIGGER: {
        aim = boxes[static_cast<size_t>(rng.Range(0, static_cast<int>(boxes.size())))];
        auto* box = aim->GetComponent<BoxCollider>();
        box->SetIsTrigger(!box->isTrigger());
        break;
      }
      case BOX_ADDED:
        aim = StaticBox(place(0.0f, 3.0f), Vector3(1, 1, 1), rng.Range(0, 2) ? OTHER : ACCEPTED)->gameObject();
        boxes.push_back(aim);
        break;
      default:
        Object::DestroyImmediate(boxes.back());
        boxes.pop_back();
        break;
    }
    for (int r = 0; r < 24; ++r) {
      const Vector3 origin = place(-1.0f, 5.0f);
      Vector3 dir(rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-1.0f, 1.0f));
      if (aim && r < 6) dir = aim->transform()->position() + Vector3(rng.Range(-0.1f, 0.1f), 0, rng.Range(-0.1f, 0.1f)) - origin;
      const int mask = masks[r % 3];
      const QueryTriggerInteraction rule = r % 2 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
      const std::string what = std::string(names[change]) + ", round " + std::to_string(round) + " ray " + std::to_string(r);
      const float length = r % 4 ? 60.0f : Mathf::Infinity;
      const std::vector<RaycastHit> all = Physics::RaycastAll(origin, dir, length, mask, rule);
      const std::vector<RaycastHit> reference = physics_detail::RaycastAllByBulletWalk(origin, dir, length, mask, rule);
      ASSERT_EQ(all.size(), reference.size()) << what;
      for (size_t i = 0; i < all.size(); ++i) ExpectSameHit(all[i], reference[i], what + " hit " + std::to_string(i), true);
      EXPECT_EQ(Physics::Raycast(origin, dir, length, mask, rule), !reference.empty()) << what;
      ++(reference.empty() ? misses : hits);
    }
  }
  EXPECT_GT(hits, 50);
  EXPECT_GT(misses, 300);
}

// A mask's list of entries is kept only while it holds at most a quarter of the world's objects.
// Around that bound (one accepted entry over it; on it once an accepted entry leaves; then, again
// and again, over it as refused entries leave and on it as they come back, so that lists of either
// kind come to every place kept for them), the choice must follow each change, and every ray down
// onto an accepted box must find what Bullet's own walk finds.
TEST_F(PhysicsTest, RaysTestingAShortListFollowTheBoundOfAQuarterOfTheObjects) {
  constexpr int ACCEPTED = 0, REFUSED = 10, MASK = 1 << ACCEPTED;
  std::vector<GameObject*> accepted, refused;
  for (int i = 0; i < 14; ++i) accepted.push_back(StaticBox(Vector3(3.0f * i, 0, 0), Vector3(1, 1, 1), ACCEPTED)->gameObject());
  for (int i = 0; i < 39; ++i) refused.push_back(StaticBox(Vector3(3.0f * i, 0, 6), Vector3(1, 1, 1), REFUSED)->gameObject());
  auto leave = [](std::vector<GameObject*>& from) {
    Object::DestroyImmediate(from.back());
    from.pop_back();
  };
  // After the first two steps a cycle of three (two refused entries leave, one at a time, and two
  // come back), so that a list of either kind comes to each place in turn.
  for (int step = 0; step < 26; ++step) {
    const int phase = (step - 2) % 3;
    if (step == 1) leave(accepted);
    if (step > 1 && phase < 2) leave(refused);
    for (int k = 0; step > 1 && phase == 2 && k < 2; ++k)
      refused.push_back(StaticBox(Vector3(3.0f * k, 0, 12), Vector3(1, 1, 1), REFUSED)->gameObject());
    Physics::SyncTransforms();
    const std::string name = std::to_string(accepted.size()) + " of " + std::to_string(accepted.size() + refused.size());
    const bool listed = step == 1 || (step > 1 && phase == 2);
    EXPECT_EQ(physics_detail::RaysTestCandidateList(MASK, QueryTriggerInteraction::Ignore), listed) << name;
    for (size_t i = 0; i < accepted.size(); ++i) {
      const std::string what = name + ", step " + std::to_string(step) + " box " + std::to_string(i);
      RayTally tally;
      RaycastHit hit;
      std::vector<RaycastHit> all;
      const Vector3 top = accepted[i]->transform()->position() + Vector3(0.2f, 3, 0);
      EXPECT_TRUE(CastEveryForm(top, Vector3::down(), 10.0f, MASK, QueryTriggerInteraction::Ignore, what, tally, hit, all)) << what;
      ASSERT_FALSE(all.empty()) << what;
      EXPECT_EQ(all.front().collider->gameObject(), accepted[i]) << what;
    }
  }
}

// Rays whose mask accepts few entries test a copy of those entries' tree boxes kept beside their
// list. Each way a box changes between two rays must reach that copy: a collider moved a little,
// resized, teleported far; a body that falls in a step, one that falls asleep (its entry goes to
// the resting tree with a box fitted anew) and is then woken and moved, a kinematic body moved
// by the step; a collider taken out of the world and put back elsewhere, one relayered away, moved
// and relayered back; a bodiless collider moved sync after sync (its group's roomy box is written
// into the tree directly). Before each change the rays have made the copy; after it, rays onto the
// collider's new place and its old one, in every form, must find what Bullet's own walk finds.
TEST_F(PhysicsTest, RaysTestingAShortListSeeEachChangeOfAnEntrysBox) {
  constexpr int ACCEPTED = 0, MASK = 1 << ACCEPTED;
  RandomGenerator rng(71);
  auto place = [&](float low, float high) { return Vector3(rng.Range(-20.0f, 20.0f), rng.Range(low, high), rng.Range(-20.0f, 20.0f)); };
  for (int i = 0; i < 150; ++i) HitZoneAt(place(0.0f, 3.0f));
  StaticBox(Vector3(0, -0.5f, 0), Vector3(100, 1, 100), 9, "ground");
  auto body = [&](const Vector3& at) {
    Rigidbody* rb = DynamicBox(at, Vector3(1, 1, 1));
    rb->gameObject()->SetLayer(ACCEPTED);
    return rb;
  };
  Rigidbody* faller = body(Vector3(-30, 6, 30));
  Rigidbody* sleeper = body(Vector3(30, 0.5f, 30));
  Rigidbody* carried = body(Vector3(-30, 4, -30));
  carried->SetIsKinematic(true);
  GameObject* member = GameObject::Create("member");
  member->SetLayer(ACCEPTED);
  member->transform()->SetPosition(Vector3(30, 1, -30));
  member->AddComponent<SphereCollider>()->SetRadius(0.5f);

  auto moved = [](Collider* c, const Vector3& by) { c->transform()->SetPosition(c->transform()->position() + by); };
  BoxCollider* nudged = StaticBox(place(0.0f, 3.0f), Vector3(1, 1, 1), ACCEPTED, "nudged");
  BoxCollider* resized = StaticBox(place(0.0f, 3.0f), Vector3(1, 1, 1), ACCEPTED, "resized");
  BoxCollider* teleported = StaticBox(place(0.0f, 3.0f), Vector3(1, 1, 1), ACCEPTED, "teleported");
  BoxCollider* leaving = StaticBox(place(0.0f, 3.0f), Vector3(1, 1, 1), ACCEPTED, "leaving");
  BoxCollider* relayered = StaticBox(place(0.0f, 3.0f), Vector3(1, 1, 1), ACCEPTED, "relayered");
  Step(1);
  ASSERT_TRUE(physics_detail::RaysTestCandidateList(MASK, QueryTriggerInteraction::Ignore));

  // A ray that makes the list and its copy of the boxes.
  auto prime = [&] { Physics::Raycast(place(1.0f, 4.0f), Vector3::down(), 10.0f, MASK); };
  struct Case {
    const char* name;
    Collider* target;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nudged", nudged, [&] { moved(nudged, Vector3(0.6f, 0, 0)); }},
      {"resized", resized, [&] { resized->SetSize(resized->size().x > 2 ? Vector3(1, 1, 1) : Vector3(3, 3, 3)); }},
      {"teleported", teleported, [&] { moved(teleported, teleported->transform()->position().x > 0 ? Vector3(-25, 0, 0) : Vector3(25, 0, 0)); }},
      {"falling in a step", faller->GetComponent<Collider>(), [&] { Step(6); }},
      {"fallen asleep", sleeper->GetComponent<Collider>(), [&] { Step(150); EXPECT_TRUE(sleeper->IsSleeping()); }},
      {"woken and moved", sleeper->GetComponent<Collider>(), [&] { sleeper->WakeUp(); moved(sleeper->GetComponent<Collider>(), Vector3(0.7f, 0, 0.4f)); }},
      {"kinematic moved by the step", carried->GetComponent<Collider>(), [&] { carried->MovePosition(carried->position() + Vector3(0.8f, 0, 0)); Step(1); }},
      {"taken out", leaving, [&] { leaving->gameObject()->SetActive(false); }},
      {"put back elsewhere", leaving, [&] { moved(leaving, Vector3(0, 0, 3)); leaving->gameObject()->SetActive(true); }},
      {"relayered away and moved", relayered, [&] { relayered->gameObject()->SetLayer(8); moved(relayered, Vector3(-2, 0, 1)); }},
      {"relayered back", relayered, [&] { relayered->gameObject()->SetLayer(ACCEPTED); }},
      {"group member moved", member->GetComponent<Collider>(), [&] {
         // Moved in sync after sync, it joins a group, whose entry then moves; a ray after each
         // sync makes the copy anew (the last move is then the only write since).
         for (int k = 0; k < 3; ++k) {
           moved(member->GetComponent<Collider>(), Vector3(0.5f, 0, 0));
           if (k == 2) break;
           Physics::SyncTransforms();
           prime();
         }
       }},
  };
  int onTarget = 0;
  for (int round = 0; round < 6; ++round)
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + ", round " + std::to_string(round);
      Physics::SyncTransforms();
      prime();
      Collider* target = c.target;
      const Bounds before = target->bounds();
      c.change();
      Physics::SyncTransforms();
      const Bounds after = target->bounds();
      for (int r = 0; r < 16; ++r) {
        // Down onto the new place or the old, some just inside an edge and some just outside.
        const Bounds& onto = r % 4 == 3 ? before : after;
        const float grow = r % 2 ? 0.05f : -0.05f;
        const Vector3 lo = onto.min() - Vector3(grow, 0, grow), hi = onto.max() + Vector3(grow, 0, grow);
        const Vector3 origin(rng.Range(lo.x, hi.x), hi.y + 2.0f, rng.Range(lo.z, hi.z));
        const QueryTriggerInteraction rule = r % 3 ? QueryTriggerInteraction::Ignore : QueryTriggerInteraction::Collide;
        const std::string what = name + " ray " + std::to_string(r);
        RayTally tally;
        RaycastHit hit, reference;
        std::vector<RaycastHit> all;
        const bool any = CastEveryForm(origin, Vector3::down(), 10.0f, MASK, rule, what, tally, hit, all);
        ASSERT_EQ(physics_detail::RaycastByBulletWalk(origin, Vector3::down(), 10.0f, MASK, rule, reference), any) << what;
        if (!any) continue;
        ExpectSameHit(hit, reference, what, true);
        onTarget += reference.collider == target;
      }
    }
  EXPECT_GT(onTarget, 300);
}

// Nearest-hit rays whose mask accepts few entries find the nearest among those from a list, which
// does not keep the order of Bullet's walk. Where two entries hit at the very same distance
// (twin boxes in one place, one of each pair moved away and back so that it comes back elsewhere
// in the broadphase's tree), the hit must still be the one Bullet's walk meets first, bit for bit.
TEST_F(PhysicsTest, NearestHitsAmongAShortListTieAsBulletsOwnWalkDoes) {
  RandomGenerator rng(37);
  for (int i = 0; i < 150; ++i) HitZoneAt(Vector3(rng.Range(-30.0f, 30.0f), rng.Range(0.0f, 3.0f), rng.Range(-30.0f, 30.0f)));
  std::vector<std::array<GameObject*, 2>> twins;
  for (int i = 0; i < 12; ++i) {
    const Vector3 at(rng.Range(-30.0f, 30.0f), rng.Range(0.0f, 3.0f), rng.Range(-30.0f, 30.0f));
    twins.push_back({StaticBox(at, Vector3(1, 1, 1), 0, "twin")->gameObject(), StaticBox(at, Vector3(1, 1, 1), 0, "twin")->gameObject()});
  }
  Step(1);
  ASSERT_TRUE(physics_detail::RaysTestCandidateList(1, QueryTriggerInteraction::Ignore));
  int ties = 0;
  for (int round = 0; round < 6; ++round) {
    for (size_t k = 0; k < twins.size(); ++k) {
      GameObject* moved = twins[k][(round + k) % 2];
      const Vector3 at = moved->transform()->position();
      moved->transform()->SetPosition(at + Vector3(40, 0, 0));
      Physics::SyncTransforms();
      moved->transform()->SetPosition(at);
      Physics::SyncTransforms();
    }
    for (size_t k = 0; k < twins.size(); ++k) {
      const Vector3 top = twins[k][0]->transform()->position() + Vector3(rng.Range(-0.4f, 0.4f), 3.0f, rng.Range(-0.4f, 0.4f));
      const std::string what = "round " + std::to_string(round) + " twins " + std::to_string(k);
      RaycastHit hit, reference;
      ASSERT_TRUE(physics_detail::RaycastByBulletWalk(top, Vector3::down(), 10.0f, 1, QueryTriggerInteraction::Ignore, reference)) << what;
      ASSERT_TRUE(Physics::Raycast(top, Vector3::down(), hit, 10.0f, 1, QueryTriggerInteraction::Ignore)) << what;
      ExpectSameHit(hit, reference, what, true);
      ties += reference.collider->gameObject() == twins[k][1];
    }
  }
  // Bullet's walk met either twin first, now one, now the other.
  EXPECT_GT(ties, 5);
  EXPECT_LT(ties, 67);
}

// A point on a sphere's, capsule's or box's surface (in the world, from the collider's transform,
// centre and measures) and the shape's outward normal there: the plane through the point across
// the normal has the whole shape on its inner side.
void SurfacePoint(RandomGenerator& rng, const Collider* c, Vector3& point, Vector3& normal) {
  const Transform* t = c->transform();
  const Quaternion turn = t->rotation();
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
    normal = rng.onUnitSphere();
    point = t->TransformPoint(sphere->center()) + normal * sphere->radius();
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(c)) {
    Vector3 local;
    local[capsule->direction()] = 1.0f;
    const Vector3 axis = turn * local;
    const float half = capsule->height() * 0.5f - capsule->radius();
    const float along = rng.Range(-half - capsule->radius(), half + capsule->radius());
    const float onAxis = std::clamp(along, -half, half);
    // Across the axis on the straight part, tilted along it on the round ends.
    Vector3 across = Vector3::Cross(axis, rng.onUnitSphere()).normalized();
    const float tilt = std::clamp((along - onAxis) / capsule->radius(), -1.0f, 1.0f);
    normal = (across * std::sqrt(1.0f - tilt * tilt) + axis * tilt).normalized();
    point = t->TransformPoint(capsule->center()) + axis * onAxis + normal * capsule->radius();
  } else {
    const auto* box = dynamic_cast<const BoxCollider*>(c);
    const int face = rng.Range(0, 6);
    Vector3 local, n;
    for (int i = 0; i < 3; ++i) local[i] = rng.Range(-0.5f, 0.5f) * box->size()[i];
    local[face / 2] = (face % 2 ? 0.5f : -0.5f) * box->size()[face / 2];
    n[face / 2] = face % 2 ? 1.0f : -1.0f;
    normal = turn * n;
    point = t->TransformPoint(box->center() + local);
  }
}

// Spheres, capsules and boxes of random measures and turns, far apart: alone, as the only collider
// of a body (which uses its shape directly), three as children of a body's compound and, with
// `groups`, three as bodiless children of one object moved sync after sync, so that they share a
// group's entry (a compound without a tree of children, as the hit zones on an animated skeleton
// do). Every third of `count` arrangements is one of each kind of shape.
std::vector<Collider*> ConvexShapes(RandomGenerator& rng, int count, bool groups) {
  std::vector<Collider*> shapes;
  std::vector<Transform*> moving;
  auto placed = [&](GameObject* go) {
    go->transform()->SetPosition(Vector3(rng.Range(-300.0f, 300.0f), rng.Range(-50.0f, 50.0f), rng.Range(-300.0f, 300.0f)));
    go->transform()->SetRotation(rng.rotationUniform());
    return go;
  };
  auto addShape = [&](GameObject* go, int kind) -> Collider* {
    if (kind == 0) {
      auto* sphere = go->AddComponent<SphereCollider>();
      sphere->SetRadius(rng.Range(0.1f, 2.0f));
      sphere->SetCenter(Vector3(rng.Range(-0.5f, 0.5f), 0, 0));
      return sphere;
    }
    if (kind == 1) {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(rng.Range(0.1f, 0.8f));
      capsule->SetHeight(capsule->radius() * 2.0f + rng.Range(0.0f, 3.0f));
      capsule->SetDirection(rng.Range(0, 3));
      return capsule;
    }
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(Vector3(rng.Range(0.05f, 4.0f), rng.Range(0.05f, 4.0f), rng.Range(0.05f, 4.0f)));
    return box;
  };
  auto addParts = [&](GameObject* go, int kind) {
    for (int k = 0; k < 3; ++k) {
      GameObject* part = GameObject::Create("part");
      part->transform()->SetParent(go->transform(), false);
      part->transform()->SetLocalPosition(Vector3(rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f)));
      part->transform()->SetLocalRotation(rng.rotationUniform());
      shapes.push_back(addShape(part, (kind + k) % 3));
    }
  };
  for (int i = 0; i < count; ++i) {
    const int kind = i % 3;
    switch (i / 3 % (groups ? 4 : 3)) {
      case 0: shapes.push_back(addShape(placed(GameObject::Create("alone")), kind)); break;
      case 1: {
        GameObject* go = placed(GameObject::Create("body"));
        shapes.push_back(addShape(go, kind));
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        break;
      }
      case 2: {
        GameObject* go = placed(GameObject::Create("compound"));
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        addParts(go, kind);
        break;
      }
      default: {
        GameObject* go = placed(GameObject::Create("skeleton"));
        addParts(go, kind);
        moving.push_back(go->transform());
        break;
      }
    }
  }
  Physics::SyncTransforms();
  for (int sync = 0; sync < 3; ++sync) {
    for (Transform* t : moving) t->SetPosition(t->position() + Vector3(0.1f, 0, 0));
    Physics::SyncTransforms();
  }
  return shapes;
}

// A ray about a point on a shape's surface, and how it meets the surface.
struct GrazingRay {
  enum Kind { PASSING, ENDING, FROM_INSIDE };
  Vector3 origin, dir;
  float length;
  Kind kind;
  float off;  // how far outside the touching plane it passes, or short of the surface it ends
  const Collider* shape;
  std::string what;
};

// Twenty points on each shape's surface, and about each: rays across it at offsets from well
// inside to well outside the touching plane (through the band where Bullet's own test stops
// short, and where the closed forms leave the answer to it), rays straight at it ending just before
// or after it, and a ray from just inside outwards.
void ForEachGrazingRay(RandomGenerator& rng, const std::vector<Collider*>& shapes,
                       const std::function<void(const GrazingRay&)>& cast) {
  const float offsets[] = {-0.5f, -0.2f, -0.08f, -0.04f, -0.02f, -0.01f, -0.003f, 0.0f, 0.003f, 0.01f, 0.02f, 0.04f, 0.08f, 0.2f, 0.5f};
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Collider* c = shapes[i];
    for (int r = 0; r < 20; ++r) {
      Vector3 point, normal;
      SurfacePoint(rng, c, point, normal);
      const Vector3 along = Vector3::Cross(normal, rng.onUnitSphere()).normalized();
      const std::string what = "shape " + std::to_string(i) + " ray " + std::to_string(r);
      for (float off : offsets) {
        const std::string at = what + " off " + std::to_string(off);
        cast({point + normal * off + along * 6.0f, -along, 12.0f, GrazingRay::PASSING, off, c, at + " passing"});
        cast({point + normal * 4.0f, -normal, 4.0f - off, GrazingRay::ENDING, off, c, at + " ending"});
      }
      // Bullet counts no hit on the shape a ray starts in.
      cast({point - normal * 0.02f, rng.onUnitSphere(), 8.0f, GrazingRay::FROM_INSIDE, 0.02f, c, what + " from inside"});
    }
  }
}

// Rays that only ask whether anything is hit decide spheres, capsules and boxes (alone, on a body,
// and as children of a body's compound) by closed forms where the answer is clear. Along grazing
// rays the answer must be Bullet's own walk's (but for Bullet's rare hits well off a box), and
// where the ray keeps well clear of a shape standing alone there is none.
TEST_F(PhysicsTest, AnswerOnlyRaysDecideSpheresCapsulesAndBoxesAsBulletsOwnTestDoes) {
  RandomGenerator rng(71);
  const std::vector<Collider*> shapes = ConvexShapes(rng, 36, false);
  int hits = 0, misses = 0, misjudged = 0;
  ForEachGrazingRay(rng, shapes, [&](const GrazingRay& ray) {
    const std::string& what = ray.what;
    RaycastHit reference;
    const bool expected =
        physics_detail::RaycastByBulletWalk(ray.origin, ray.dir, ray.length, 1, QueryTriggerInteraction::Ignore, reference);
    const bool answer = Physics::Raycast(ray.origin, ray.dir, ray.length, 1, QueryTriggerInteraction::Ignore);
    ++(expected ? hits : misses);
    bool hit = expected;
    if (answer != expected) {
      // Bullet's cast of a point against a box now and then ends on a corner of its support
      // function and reports a hit well off the box: the closed form's miss is then the true answer.
      const auto* box = dynamic_cast<const BoxCollider*>(expected ? reference.collider : nullptr);
      ASSERT_TRUE(box) << what;
      const Vector3 local = box->transform()->InverseTransformPoint(reference.point) - box->center();
      Vector3 outside;
      for (int i = 0; i < 3; ++i) outside[i] = local[i] - std::clamp(local[i], -0.5f * box->size()[i], 0.5f * box->size()[i]);
      EXPECT_GT(outside.magnitude(), 0.05f) << what;
      ++misjudged;
      hit = answer;
    }
    // Across the surface well outside the touching plane: beyond it, a miss.
    if (ray.kind == GrazingRay::PASSING && ray.off >= 0.2f && !ray.shape->transform()->parent()) {
      EXPECT_FALSE(hit) << what;
    }
  });
  EXPECT_GT(hits, 3000);
  EXPECT_GT(misses, 3000);
  EXPECT_LT(misjudged, 20);
}

// Rays that ask for every hit pass by the spheres and capsules that a closed form says they miss,
// and leave every box to Bullet's own test (whose rare hits off a box are Bullet's answer here).
// Along grazing rays past shapes alone, on a body, in a body's compound and in a group's entry,
// they must find exactly the hits of Bullet's own walk, bit for bit, the child of a compound or
// group each hit names included.
TEST_F(PhysicsTest, EveryHitRaysFindBulletsOwnHitsOnSpheresCapsulesAndBoxes) {
  RandomGenerator rng(73);
  const std::vector<Collider*> shapes = ConvexShapes(rng, 48, true);
  int grouped = 0;
  for (const Collider* c : shapes) grouped += c->state().group != nullptr;
  ASSERT_EQ(grouped, 36);
  int hits = 0, misses = 0;
  ForEachGrazingRay(rng, shapes, [&](const GrazingRay& ray) {
    const QueryTriggerInteraction rule = QueryTriggerInteraction::Ignore;
    const std::vector<RaycastHit> all = Physics::RaycastAll(ray.origin, ray.dir, ray.length, Physics::AllLayers, rule);
    const std::vector<RaycastHit> reference =
        physics_detail::RaycastAllByBulletWalk(ray.origin, ray.dir, ray.length, Physics::AllLayers, rule);
    ASSERT_EQ(all.size(), reference.size()) << ray.what;
    for (size_t i = 0; i < all.size(); ++i) ExpectSameHit(all[i], reference[i], ray.what + " hit " + std::to_string(i), true);
    ++(reference.empty() ? misses : hits);
  });
  EXPECT_GT(hits, 4000);
  EXPECT_GT(misses, 4000);
}

// Terrains of several sizes, cell shapes, height scales and turns (one cell; rectangular cells;
// plateaus and spikes; tiny cells; a turned one; one long enough for the walk through blocks of
// cells), each under rays of the kinds where a walk of the cells could pick other cells or
// triangles than Bullet's: along column and row lines, diagonals through corners, vertical rays
// at corners, on edges and anywhere, rays from below and from above the terrain, level rays inside
// its height range, and random rays of every length. Each form must agree with RaycastAll.
TEST_F(PhysicsTest, TerrainRaysAgreeWithTheFullWalkOnEveryKindOfTerrain) {
  const RoughTerrainCase terrains[] = {
      {2, 2, Vector3(10, 3, 10), Vector3(0, 0, 0), 0},
      {5, 9, Vector3(8, 2, 24), Vector3(100, -3, 0), 0},
      {33, 33, Vector3(64, 12, 64), Vector3(200, 5, 0), 0},
      {17, 17, Vector3(1.6f, 0.5f, 1.6f), Vector3(300, 0, 0), 0},
      {33, 25, Vector3(40, 8, 30), Vector3(400, 0, 0), 30},
      {300, 20, Vector3(600, 20, 40), Vector3(-700, -10, 200), 0},
  };
  RandomGenerator rng(23);
  RayTally tally;
  auto bits = [](const Vector3& v) { return std::array<float, 3>{v.x, v.y, v.z}; };
  int unsettled = 0;
  for (size_t t = 0; t < std::size(terrains); ++t) {
    const RoughTerrainCase& ter = terrains[t];
    GameObject* go = RoughTerrain(rng, ter);
    const float cellX = ter.size.x / static_cast<float>(ter.width - 1);
    const float cellZ = ter.size.z / static_cast<float>(ter.depth - 1);
    const float top = ter.size.y, span = ter.size.y;
    // From the terrain's own frame (x, z along its sides, y its height) to the world.
    auto world = [&](float x, float y, float z) { return go->transform()->TransformPoint(Vector3(x, y, z)); };
    auto along = [&](float x, float y, float z) { return go->transform()->TransformDirection(Vector3(x, y, z)); };
    auto corner = [&](int x, int z) { return Vector3(static_cast<float>(x) * cellX, 0, static_cast<float>(z) * cellZ); };
    for (int i = 0; i < 700; ++i) {
      const int kind = i % 7;
      const Vector3 c = corner(rng.Range(0, ter.width), rng.Range(0, ter.depth));
      const float y = rng.Range(-span, top + span);
      Vector3 from, dir;
      switch (kind) {
        case 0:  // random, from anywhere over the terrain and a margin around it
          from = Vector3(rng.Range(-0.2f, 1.2f) * ter.size.x, y, rng.Range(-0.2f, 1.2f) * ter.size.z);
          dir = Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
          break;
        case 1:  // along a column line (constant x), sloping a little
          from = Vector3(c.x, y, rng.Range(-0.1f, 1.1f) * ter.size.z);
          dir = Vector3(0, rng.Range(-0.2f, 0.2f), rng.Range(0, 2) ? 1.0f : -1.0f);
          break;
        case 2:  // along a row line (constant z)
          from = Vector3(rng.Range(-0.1f, 1.1f) * ter.size.x, y, c.z);
          dir = Vector3(rng.Range(0, 2) ? 1.0f : -1.0f, rng.Range(-0.2f, 0.2f), 0);
          break;
        case 3:  // a diagonal through the corners of the cells, either way
          from = Vector3(c.x, y, c.z);
          dir = Vector3(cellX * (rng.Range(0, 2) ? 1.0f : -1.0f), rng.Range(-0.3f, 0.3f) * cellX,
                        cellZ * (rng.Range(0, 2) ? 1.0f : -1.0f));
          break;
        case 4: {  // vertical at a corner, on an edge or anywhere, down from above or up from below
          const float where[] = {0.0f, 0.5f, rng.Range(0.0f, 1.0f)};
          from = c + Vector3(where[i % 3] * cellX, 0, where[(i / 3) % 3] * cellZ);
          const bool down = rng.Range(0, 2) == 1;
          from.y = down ? top + rng.Range(0.1f, span) : -rng.Range(0.1f, span);
          dir = down ? Vector3::down() : Vector3::up();
          break;
        }
        case 5: {  // from below the terrain or from above it, slanting through it
          const bool below = rng.Range(0, 2) == 1;
          from = Vector3(rng.Range(0.0f, 1.0f) * ter.size.x, below ? -rng.Range(0.1f, span) : top + rng.Range(0.1f, span),
                         rng.Range(0.0f, 1.0f) * ter.size.z);
          dir = Vector3(rng.Range(-1.0f, 1.0f), (below ? 1.0f : -1.0f) * rng.Range(0.05f, 1.0f), rng.Range(-1.0f, 1.0f));
          break;
        }
        default:  // level, inside the height range
          from = Vector3(rng.Range(-0.1f, 1.1f) * ter.size.x, rng.Range(0.0f, top), rng.Range(-0.1f, 1.1f) * ter.size.z);
          dir = Vector3(rng.Range(-1.0f, 1.0f), 0, rng.Range(-1.0f, 1.0f));
          break;
      }
      if (dir.sqrMagnitude() == 0) dir = Vector3::down();
      const float extent = std::max(ter.size.x, ter.size.z);
      const float lengths[] = {rng.Range(0.05f, 2.0f) * std::max(cellX, cellZ), rng.Range(0.1f, 1.5f) * extent, Mathf::Infinity};
      const int mask = i % 2 ? Physics::AllLayers : 1 << 3;
      const std::string what = "terrain " + std::to_string(t) + " kind " + std::to_string(kind) + " ray " + std::to_string(i);
      // A direction that normalizing leaves as it is, so that the scene query (which normalizes
      // what it is given) and the collider's own ray test cast exactly the same segment.
      Vector3 unit = along(dir.x, dir.y, dir.z).normalized();
      for (int k = 0; k < 8 && bits(unit.normalized()) != bits(unit); ++k) unit = unit.normalized();
      const Ray ray(world(from.x, from.y, from.z), unit);
      if (bits(ray.direction()) != bits(unit)) {
        ++unsettled;  // normalizing flips between two neighbours: such a ray cannot be compared
        continue;
      }
      const float length = lengths[(i / 7) % 3];
      RaycastHit hit, own;
      std::vector<RaycastHit> all;
      if (!CastEveryForm(ray.origin, ray.direction(), length, mask, QueryTriggerInteraction::Ignore, what, tally, hit, all))
        continue;
      // RaycastAll keeps the first of a collider's hits whose distances round to the same value,
      // the nearest-hit form the smallest fraction of the ray: the hit itself is checked against
      // Bullet's own ray test of the terrain it names.
      EXPECT_EQ(hit.collider, all.front().collider) << what;
      EXPECT_EQ(hit.distance, all.front().distance) << what;
      ASSERT_TRUE(hit.collider->Raycast(ray, own, length)) << what;
      ExpectSameHit(hit, own, what, true);
    }
  }
  EXPECT_LT(unsettled, 200);
  EXPECT_GT(tally.terrainHits, 1000);
  EXPECT_GT(tally.misses, 500);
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
    const std::vector<CapsuleCollider*> bones = CapsuleChain(root->transform(), BONES, 0.2f);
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
