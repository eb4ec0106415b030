// Shapes are checked where they are made: a terrain's grid against its heights, sizes that are
// zero, negative or not numbers; a refused collider is left out of the world with a message naming
// it, and the game goes on. A ray's walk over a field ends whatever the field's scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <btBulletCollisionCommon.h>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/physics/internal/terrain_shape.h"
#include "physics_fixture.h"

namespace fp::test {
namespace {

using ShapeChecksTest = PhysicsTest;

// Sets one int field of a component as a document read through its reflection would.
struct SetIntField {
  std::string_view name;
  int value;
  template <class T, class... A>
  void operator()(std::string_view field, T& x, const A&...) {
    if constexpr (std::is_same_v<T, int>)
      if (field == name) x = value;
  }
};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

TEST_F(ShapeChecksTest, BadShapeFieldsAreRefusedWithAMessageNamingTheObject) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> make;
    const char* message;  // part of the error logged
  };
  // A field of 2 x 2 samples whose grid a document then sets field by field, each read as it stands.
  auto terrain = [](GameObject* go, int width, int depth) {
    auto* t = go->AddComponent<TerrainCollider>();
    t->SetHeights(2, 2, std::vector<float>(4, 0.0f), Vector3(10, 1, 10));
    SetIntField w{"width", width}, d{"depth", depth};
    t->Reflect(w);
    t->Reflect(d);
  };
  const Case cases[] = {
      {"box of size zero", [](GameObject* go) { go->AddComponent<BoxCollider>()->SetSize({1, 0, 1}); }, "size is"},
      {"box of negative size", [](GameObject* go) { go->AddComponent<BoxCollider>()->SetSize({1, 1, -2}); }, "size is"},
      {"box of size not a number", [](GameObject* go) { go->AddComponent<BoxCollider>()->SetSize({NaN, 1, 1}); }, "size is"},
      {"sphere of radius zero", [](GameObject* go) { go->AddComponent<SphereCollider>()->SetRadius(0); }, "radius is"},
      {"sphere of endless radius", [](GameObject* go) { go->AddComponent<SphereCollider>()->SetRadius(INF); }, "radius is"},
      {"capsule of negative height",
       [](GameObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->SetRadius(0.3f);
         c->SetHeight(-1);
       },
       "height is"},
      {"terrain whose depth is far beyond its heights",
       [&](GameObject* go) { terrain(go, 2, 1000000); }, "heights holds 4"},
      {"terrain whose width is below 2", [&](GameObject* go) { terrain(go, 1, 4); }, "heights holds 4"},
      {"terrain of height zero",
       [](GameObject* go) { go->AddComponent<TerrainCollider>()->SetHeights(2, 2, {0, 0.5f, 1, 0}, Vector3(10, 0, 10)); },
       "size is"},
      {"terrain with a height not a number",
       [](GameObject* go) { go->AddComponent<TerrainCollider>()->SetHeights(2, 2, {0, NaN, 1, 0}, Vector3(10, 1, 10)); },
       "not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const int before = PhysicsWorld::Instance().objectCount();
    GameObject* go = GameObject::Create("faulty thing");
    go->transform()->SetPosition({0, 0, 0});
    c.make(go);
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'faulty thing'")) << "the message names the object";
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    EXPECT_EQ(PhysicsWorld::Instance().objectCount(), before) << "left out of the world";
    EXPECT_FALSE(Physics::Raycast(Vector3(0.2f, 5, 0.2f), Vector3::down(), 10.0f));
    // A grid its heights cannot fill is sampled nowhere (no read beyond the samples).
    if (auto* t = go->GetComponent<TerrainCollider>(); t && std::string_view(c.message).starts_with("heights"))
      EXPECT_EQ(t->SampleHeight({1, 0, 1}), 0.0f);
    Object::DestroyImmediate(go);
  }
  // A sound shape next to them is made as ever.
  LogCapture log;
  StaticBox({0, -0.5f, 0}, {4, 1, 4});
  Step(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(Physics::Raycast(Vector3(0.2f, 5, 0.2f), Vector3::down(), 10.0f));
}

// A field scaled by zero (or by a number that is not one) makes a ray's grid walk start from
// points that are not numbers: the walk ends at once instead of never.
TEST(TerrainShapeRayTest, AWalkEndsForEveryScaling) {
  const std::vector<float> heights(9, 0.5f);
  for (const btVector3& scaling : {btVector3(1, 0, 1), btVector3(0, 1, 1), btVector3(1, 1, 0), btVector3(NaN, 1, 1),
                                   btVector3(1, INF, 1)}) {
    SCOPED_TRACE(::testing::Message() << scaling.x() << " " << scaling.y() << " " << scaling.z());
    physics_detail::TerrainShape field(3, 3, heights.data(), 0.0f, 1.0f, scaling);
    struct Hits : btTriangleRaycastCallback {
      using btTriangleRaycastCallback::btTriangleRaycastCallback;
      btScalar reportHit(const btVector3&, btScalar fraction, int, int) override { return fraction; }
    };
    const btVector3 from(-0.7f, 3, 0.4f), to(0.9f, -3, -0.2f);
    Hits hits(from, to);
    field.CastRay(hits, from, to);
    SUCCEED() << "the walk ended";
  }
}

}  // namespace
}  // namespace fp::test
