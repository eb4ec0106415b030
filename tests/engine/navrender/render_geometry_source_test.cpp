/*
 * Tests that RenderGeometrySource feeds a graph only the enabled renderers on the graph's layers,
 * and only when the graph rasterizes meshes. Three planes at heights 0.5, 2 and 3 are set up, and
 * the height of the scanned nodes tells which of them got in.
 */
#include "engine/navrender/render_geometry_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/nav/nav_world.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

class RenderGeometrySourceTest : public EngineTest {
 protected:
  // A 40 m x 40 m plane mesh (the primitive plane is 10 m square) at height y, on `layer`.
  GameObject* Plane(float y, int layer, const char* name = "water") {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition({0, y, 0});
    go->transform()->SetLocalScale({4, 1, 4});
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Plane));
    go->AddComponent<MeshRenderer>();
    return go;
  }
  static RecastGraphSettings BoatSettings(int layerMask) {
    RecastGraphSettings s;
    s.forcedBoundsCenter = {0, 0, 0};
    // The bounds reach from y -5 to 5, so all three planes lie inside them and only the layer or
    // the enabled state can keep one out.
    s.forcedBoundsSize = {60, 10, 60};
    s.cellSize = 0.5f;
    s.characterRadius = 1.0f;
    s.maxSlope = 1.0f;
    s.walkableClimb = 0.01f;
    s.layerMask = layerMask;
    s.rasterize = NavRasterize::Meshes;
    return s;
  }
};

TEST_F(RenderGeometrySourceTest, MeshGraphsScanRenderMeshesOfTheirLayersOnly) {
  Plane(0.5f, 4);
  Plane(3.0f, 9, "roof on another layer");
  GameObject* hidden = Plane(2.0f, 4, "switched off");
  // This plane shares the water's layer, so its disabled renderer is all that excludes it.
  hidden->GetComponent<MeshRenderer>()->SetEnabled(false);

  NavInputMesh m;
  ASSERT_TRUE(RenderGeometrySource::Triangulate(*GameObject::Find("water")->GetComponent<MeshRenderer>(), m));
  for (const Vector3& v : m.vertices) EXPECT_LE(std::fabs(v.x), 20.0f + 1e-3f);

  struct Case {
    NavRasterize kind;
    int nodesExpected;  // 0: none, 1: some
  } cases[] = {{NavRasterize::Meshes, 1}, {NavRasterize::Colliders, 0}};
  for (const Case& c : cases) {
    // Each case gets a fresh world, so nodes from one scan cannot count in the next.
    NavWorld world;
    world.SetGeometrySource(std::make_shared<RenderGeometrySource>());
    RecastGraphSettings s = BoatSettings(1 << 4);
    s.rasterize = c.kind;
    world.AddRecastGraph("Boat graph - Sea", s);
    world.Scan();
    int nodes = 0;
    world.ForEachNode(-1, [&](NavNodeRef, NavNode& n) {
      ++nodes;
      // The tolerance admits 0.2 to 0.8, well clear of 2 and 3. Without nodes this check does not
      // run, and the count below decides alone.
      EXPECT_NEAR(n.position().y, 0.5f, 0.3f);  // the water plane, not the roof or the hidden one
    });
    EXPECT_EQ(nodes > 0, c.nodesExpected == 1);
  }
}

}  // namespace
}  // namespace fp::test
