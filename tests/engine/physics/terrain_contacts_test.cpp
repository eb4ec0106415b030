// Spheres, capsules and boxes on a terrain collider in the physics world: lying on the ground they
// come to rest flat, and sliding over it they neither catch on the edges between its triangles nor
// sink through them.
#include <cmath>

#include "physics_fixture.h"

namespace fp::test {
namespace {

class TerrainContactsTest : public PhysicsTest {
 protected:
  // A planar field of `cells` x `cells` cells over 16 x 16 m centred on `centre` (each case of a
  // test has its own, far from the others), rising `rise` metres along +x over its width (every
  // edge between triangles lies in one plane), friction as given.
  TerrainCollider* Field(const Vector3& centre, int cells, float rise, float friction) {
    GameObject* go = GameObject::Create("terrain");
    go->transform()->SetPosition(centre + Vector3(-8, 0, -8));
    auto* t = go->AddComponent<TerrainCollider>();
    const int samples = cells + 1;
    std::vector<float> heights(static_cast<size_t>(samples) * samples);
    for (int z = 0; z < samples; ++z)
      for (int x = 0; x < samples; ++x) heights[static_cast<size_t>(z) * samples + x] = 0.5f + 0.25f * rise * x / cells;
    t->SetHeights(samples, samples, heights, Vector3(16, 4, 16));
    PhysicMaterial m;
    m.dynamicFriction = m.staticFriction = friction;
    m.frictionCombine = PhysicMaterialCombine::Minimum;
    t->SetMaterial(m);
    return t;
  }
  // A body with a sphere (height 0) or a capsule along `direction` (0 x, 2 z) at `at`, or a box
  // of size `box` where that is not zero.
  Rigidbody* Part(const Vector3& at, float radius, float height, int direction, float friction,
                  const Vector3& box = Vector3(0, 0, 0)) {
    GameObject* go = GameObject::Create("part");
    go->transform()->SetPosition(at);
    Collider* c;
    if (box.x > 0) {
      auto* b = go->AddComponent<BoxCollider>();
      b->SetSize(box);
      c = b;
    } else if (height > 0) {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(radius);
      capsule->SetHeight(height);
      capsule->SetDirection(direction);
      c = capsule;
    } else {
      auto* sphere = go->AddComponent<SphereCollider>();
      sphere->SetRadius(radius);
      c = sphere;
    }
    PhysicMaterial m;
    m.dynamicFriction = m.staticFriction = friction;
    m.frictionCombine = PhysicMaterialCombine::Minimum;
    c->SetMaterial(m);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(1.0f);
    return rb;
  }
};

TEST_F(TerrainContactsTest, ACapsuleDroppedFlatOnTheGroundComesToRestFlatAndSleeps) {
  for (float rise : {0.0f, 1.5f}) {  // level, and about 5 degrees
    SCOPED_TRACE(::testing::Message() << "rise " << rise);
    const Vector3 centre(rise * 40, 0, 0);
    TerrainCollider* ground = Field(centre, 4, rise, 0.6f);
    const Vector3 at = centre + Vector3(0.3f, 0, -0.7f);
    const float top = ground->SampleHeight(at);
    // A forearm down the slope (across it, it would roll).
    Rigidbody* rb = Part(at + Vector3(0, top + 0.3f, 0), 0.06f, 0.6f, 0, 0.6f);
    Step(200);
    const Vector3 p = rb->transform()->position();
    EXPECT_NEAR(p.y - ground->SampleHeight(p), 0.06f, 0.01f) << "on the ground, not in it";
    const Vector3 axis = rb->transform()->rotation() * Vector3(1, 0, 0);
    EXPECT_LT(std::fabs(axis.y - axis.x * rise / 16), 0.02f) << "lying flat on the ground";
    EXPECT_TRUE(rb->IsSleeping()) << "still rocking at " << rb->angularVelocity().magnitude() << " rad/s";
  }
}

TEST_F(TerrainContactsTest, ABoxDroppedFlatOnTheGroundComesToRestFlatOnItAndSleeps) {
  // On the built-in maps' large cells (the box lies across the edge between a cell's triangles)
  // and on cells smaller than the box, level and on a slope of about 5 degrees.
  const struct {
    const char* name;
    int cells;
    float rise;
  } grounds[] = {{"large cells", 3, 0.0f}, {"large cells, sloped", 3, 1.5f}, {"small cells", 40, 0.0f}, {"small cells, sloped", 40, 1.5f}};
  const Vector3 size(0.3f, 0.2f, 0.24f);  // about a ragdoll's hips
  float offset = 0;
  for (const auto& g : grounds) {
    SCOPED_TRACE(g.name);
    const Vector3 centre(offset += 40, 0, 40);
    TerrainCollider* ground = Field(centre, g.cells, g.rise, 0.6f);
    // On the first cell's diagonal for the large cells.
    const Vector3 at = centre + Vector3(-8 + 16.0f / 3 * 0.5f, 0, -8 + 16.0f / 3 * 0.5f);
    Rigidbody* rb = Part(at + Vector3(0, ground->SampleHeight(at) + 0.3f, 0), 0, 0, 0, 0.6f, size);
    Step(250);
    const Vector3 p = rb->transform()->position();
    EXPECT_NEAR(p.y - ground->SampleHeight(p), 0.1f, 0.01f) << "on the ground, not in it";
    const Vector3 up = rb->transform()->rotation() * Vector3(0, 1, 0);
    const Vector3 normal = Vector3(-g.rise / 16, 1, 0).normalized();
    EXPECT_GT(Vector3::Dot(up, normal), std::cos(1.0f * 3.14159265f / 180)) << "lying flat on the ground";
    EXPECT_LT((p - at).magnitude() - std::fabs(p.y - at.y), 0.05f) << "stayed where it fell";
    EXPECT_TRUE(rb->IsSleeping()) << "still rocking at " << rb->angularVelocity().magnitude() << " rad/s";
  }
}

TEST_F(TerrainContactsTest, PartsSlidingOverTheGroundNeitherCatchOnEdgesNorSinkThroughThem) {
  // Small cells, so that each part crosses many edges between triangles, along and across and
  // diagonally to them; no friction, so any catch shows as lost speed.
  const struct {
    const char* name;
    float radius, height;  // for a box: half its height, and 0
    int direction;
    Vector3 velocity;
    Vector3 box;
  } parts[] = {
      {"sphere along the cells", 0.1f, 0, 0, {3, 0, 0}},
      {"sphere diagonally", 0.08f, 0, 0, {2.2f, 0, 2.2f}},
      {"capsule rolling across", 0.06f, 0.5f, 2, {3, 0, 0}},
      {"capsule sliding lengthways", 0.06f, 0.5f, 0, {3, 0, 0}},
      {"capsule sliding diagonally", 0.05f, 0.4f, 0, {2.2f, 0, -2.2f}},
      {"box sliding along the cells", 0.08f, 0, 0, {3, 0, 0}, {0.3f, 0.16f, 0.2f}},
      {"box sliding diagonally", 0.08f, 0, 0, {2.2f, 0, 2.2f}, {0.3f, 0.16f, 0.2f}},
      {"box sliding lengthways across the diagonals", 0.06f, 0, 0, {2.2f, 0, -2.2f}, {0.5f, 0.12f, 0.16f}},
  };
  float offset = 0;
  for (const auto& k : parts) {
    SCOPED_TRACE(k.name);
    const Vector3 centre(0, 0, offset += 40);
    TerrainCollider* ground = Field(centre, 32, 0.0f, 0.0f);
    const Vector3 start = centre + Vector3(-5.1f, 0, k.velocity.z < 0 ? 4.9f : -4.9f);
    Rigidbody* rb = Part(start + Vector3(0, ground->SampleHeight(start) + k.radius, 0), k.radius, k.height, k.direction, 0.0f, k.box);
    Step(5);  // settled on the ground
    rb->SetVelocity(k.velocity);
    float low = 1e9f, high = -1e9f, slowest = 1e9f;
    for (int i = 0; i < 150; ++i) {
      Step(1);
      const Vector3 p = rb->transform()->position();
      const float lift = p.y - ground->SampleHeight(p) - k.radius;
      low = std::min(low, lift);
      high = std::max(high, lift);
      const Vector3 v = rb->velocity();
      slowest = std::min(slowest, std::sqrt(v.x * v.x + v.z * v.z));
    }
    EXPECT_GT(low, -0.01f) << "sank into the ground";
    EXPECT_LT(high, 0.01f) << "hopped off an edge";
    EXPECT_GT(slowest, 0.97f * k.velocity.magnitude()) << "caught on an edge";
    EXPECT_GT(rb->transform()->position().x, start.x + 5.0f);
  }
}

}  // namespace
}  // namespace fp::test
