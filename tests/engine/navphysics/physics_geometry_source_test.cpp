/*
 * Tests how PhysicsGeometrySource turns colliders into triangles for building a navmesh. The first
 * tests call Triangulate on one collider and check the winding, placement and clipping of the
 * NavInputMesh. Another runs Collect over a small scene to check its filters. The last hands the
 * source to a NavWorld, scans it and checks a path against both the physics scene and the graph.
 */
#include "engine/navphysics/physics_geometry_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/navphysics/physics_ground.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

class PhysicsSourceTest : public EngineTest {};

// t is the index of a triangle's first corner in the triangles list, so callers advance it in
// threes. The cross product is not normalised: its length is twice the triangle's area, close to
// zero for a degenerate one.
Vector3 Normal(const NavInputMesh& m, size_t t) {
  const Vector3& a = m.vertices[m.triangles[t]];
  return Vector3::Cross(m.vertices[m.triangles[t + 1]] - a, m.vertices[m.triangles[t + 2]] - a);
}

// Every closed shape: each face's Recast normal points away from the shape's centre, and the
// faces on top point up (so Recast takes them as walkable).
TEST_F(PhysicsSourceTest, ShapesBecomeOutwardWoundWorldTriangles) {
  struct Case {
    const char* name;
    std::function<Collider*(GameObject*)> make;
    Vector3 expectedTop;  // highest point of the shape in world space
  };
  const Vector3 at(10, 2, -5);
  std::vector<Case> cases = {
      {"box", [](GameObject* g) { auto* b = g->AddComponent<BoxCollider>(); b->SetSize({4, 2, 6}); return b; }, at + Vector3(0, 1, 0)},
      {"scaled box", [](GameObject* g) {
         // The scale multiplies the size: a height of 4 times 0.5 is 2, so the top lies 1 above
         // the centre, as for the plain box.
         g->transform()->SetLocalScale({2, 0.5f, 1});
         auto* b = g->AddComponent<BoxCollider>();
         b->SetSize({1, 4, 1});
         return b;
       }, at + Vector3(0, 1, 0)},
      {"sphere", [](GameObject* g) { auto* s = g->AddComponent<SphereCollider>(); s->SetRadius(1.5f); return s; }, at + Vector3(0, 1.5f, 0)},
      {"capsule", [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->SetRadius(0.5f);
         c->SetHeight(3);
         return c;
       }, at + Vector3(0, 1.5f, 0)},
      {"lying capsule", [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->SetRadius(0.5f);
         c->SetHeight(3);
         // Direction 2 lays the axis along z, so only the radius of 0.5 reaches upwards.
         c->SetDirection(2);
         return c;
       }, at + Vector3(0, 0.5f, 0)},
  };
  PhysicsGeometrySource src;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = GameObject::Create(c.name);
    g->transform()->SetPosition(at);
    Collider* col = c.make(g);
    NavInputMesh m;
    ASSERT_TRUE(src.Triangulate(*col, Bounds(at, {100, 100, 100}), m));
    float top = -1e9f;
    for (const Vector3& v : m.vertices) top = std::max(top, v.y);
    EXPECT_NEAR(top, c.expectedTop.y, 1e-3f);
    Vector3 centre = at;
    int upFaces = 0;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
      Vector3 n = Normal(m, t);
      if (n.sqrMagnitude() < 1e-10f) continue;  // degenerate band of a sphere
      // These shapes are convex, so a face points outwards when its normal has a positive dot
      // product with the line from the centre to the middle of the face.
      const Vector3 mid = (m.vertices[m.triangles[t]] + m.vertices[m.triangles[t + 1]] + m.vertices[m.triangles[t + 2]]) / 3.0f;
      EXPECT_GT(Vector3::Dot(n, mid - centre), 0) << "triangle " << t / 3;
      if (n.normalized().y > 0.9f) ++upFaces;
    }
    EXPECT_GT(upFaces, 0);
    Object::DestroyImmediate(g);
  }
}

TEST_F(PhysicsSourceTest, MeshColliderKeepsItsWindingAndMirroringFlipsIt) {
  // One quad wound clockwise seen from above: walkable as authored.
  std::vector<Vector3> v = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  std::vector<int> t = {0, 1, 2, 0, 2, 3};
  PhysicsGeometrySource src;
  // A negative x scale mirrors the quad and would turn its normals down: the first triangle's
  // normal has y = 4 at scale 2 but -4 at scale -2. The winding has to be swapped for both to
  // pass.
  for (float sx : {1.0f, -1.0f}) {
    GameObject* g = GameObject::Create("mesh");
    g->transform()->SetPosition({3, 1, 3});
    g->transform()->SetLocalScale({sx * 2, 1, 2});
    auto* mc = g->AddComponent<MeshCollider>();
    mc->SetMesh(v, t);
    NavInputMesh m;
    ASSERT_TRUE(src.Triangulate(*mc, Bounds({0, 0, 0}, {100, 100, 100}), m));
    ASSERT_EQ(m.triangles.size(), 6u);
    for (size_t i = 0; i < 6; i += 3) EXPECT_GT(Normal(m, i).y, 0) << "scale x " << sx;
    EXPECT_NEAR(m.vertices[2].x, 3 + sx * 2, 1e-4f);
    EXPECT_NEAR(m.vertices[2].y, 1, 1e-4f);
    Object::DestroyImmediate(g);
  }
}

TEST_F(PhysicsSourceTest, TerrainFollowsHeightsFacesUpAndIsClippedToTheBounds) {
  GameObject* g = GameObject::Create("terrain");
  g->transform()->SetPosition({-10, 1, -10});
  auto* tc = g->AddComponent<TerrainCollider>();
  // 5 x 3 samples over 20 x 10 m: heights rise along x.
  std::vector<float> h;
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 5; ++x) h.push_back(0.1f * x);
  tc->SetHeights(5, 3, h, {20, 10, 10});
  PhysicsGeometrySource src;
  NavInputMesh all;
  ASSERT_TRUE(src.Triangulate(*tc, Bounds({0, 0, 0}, {1000, 1000, 1000}), all));
  // 5 x 3 samples make 4 x 2 cells, each with two triangles of three indices: 48.
  EXPECT_EQ(all.triangles.size(), 4u * 2 * 2 * 3);
  for (size_t t = 0; t < all.triangles.size(); t += 3) EXPECT_GT(Normal(all, t).y, 0);
  float top = -1e9f;
  for (const Vector3& p : all.vertices) top = std::max(top, p.y);
  // Heights are fractions of the size's y: the highest sample gives 0.4 * 10 = 4, plus the
  // object's own y of 1.
  EXPECT_NEAR(top, 1 + 0.4f * 10, 1e-4f);
  // Bounds over the first column of cells only (x from -10 to -6).
  NavInputMesh part;
  // A cell is 20 / 4 = 5 m wide, so the first column ends at x = -5 and these bounds stop short of
  // it. Both rows along z stay in, which leaves two cells, or 12 indices.
  ASSERT_TRUE(src.Triangulate(*tc, Bounds({-8.5f, 0, 0}, {2, 100, 100}), part));
  EXPECT_EQ(part.triangles.size(), 2u * 2 * 3);
}

TEST_F(PhysicsSourceTest, CollectTakesOverlappingSolidCollidersOfTheMaskOnly) {
  StaticBoxCollider({0, 0, 0}, {2, 2, 2}, 0, "in mask");
  StaticBoxCollider({0, 0, 5}, {2, 2, 2}, 4, "other layer");
  StaticBoxCollider({200, 0, 0}, {2, 2, 2}, 0, "far away");
  StaticBoxCollider({0, 0, -5}, {2, 2, 2}, 0, "trigger")->SetIsTrigger(true);
  GameObject* t = GameObject::Create("terrain");
  t->transform()->SetPosition({-20, 0, -20});
  t->AddComponent<TerrainCollider>()->SetHeights(2, 2, {0, 0, 0, 0}, {40, 1, 40});
  PhysicsGeometrySource src;
  std::vector<NavInputMesh> colliders, meshes, both;
  // Mask 1 holds only the bit of layer 0, so the box on layer 4 drops out. The far box fails the
  // bounds, and the trigger is skipped although it meets both conditions.
  src.Collect(Bounds({0, 0, 0}, {50, 20, 50}), 1, NavRasterize::Colliders, colliders);
  EXPECT_EQ(colliders.size(), 2u);  // the box in the mask and the terrain
  src.Collect(Bounds({0, 0, 0}, {50, 20, 50}), 1 | (1 << 4), NavRasterize::Colliders, both);
  EXPECT_EQ(both.size(), 3u);
  // Mask -1 has every layer's bit set, so layers play no part in leaving the boxes out here. The
  // terrain's single cell gives the six indices checked below.
  src.Collect(Bounds({0, 0, 0}, {50, 20, 50}), -1, NavRasterize::Meshes, meshes);
  ASSERT_EQ(meshes.size(), 1u);  // only the terrain counts as a surface mesh
  EXPECT_EQ(meshes[0].triangles.size(), 6u);
}

TEST_F(PhysicsSourceTest, PathOverPhysicsGroundGoesAroundTheWallOnWalkableGround) {
  BuildPhysicsGround();
  NavWorld world;
  world.SetGeometrySource(std::make_shared<PhysicsGeometrySource>());
  world.AddRecastGraph("Infantry graph - Ground", PhysicsGroundSettings());
  world.Scan();
  ASSERT_GT(world.graph(0)->NodeCount(), 0);

  PathRequest req;
  req.start = {-30, 0, 0};
  req.end = {30, 0, 0};
  NavPath path = world.FindPath(req);
  ASSERT_FALSE(path.error) << path.errorLog;
  ASSERT_GE(path.vectorPath.size(), 3u);
  EXPECT_NEAR(path.vectorPath.front().x, -30, 0.5f);
  EXPECT_NEAR(path.vectorPath.back().x, 30, 0.5f);
  float farthestZ = 0;
  for (size_t i = 0; i < path.vectorPath.size(); ++i) {
    const Vector3& p = path.vectorPath[i];
    farthestZ = std::max(farthestZ, std::fabs(p.z));
    // On the ground's top (not on the wall's) and on a walkable node right below.
    EXPECT_NEAR(p.y, 0, 0.5f) << "point " << i;
    RaycastHit hit;
    // The ray starts 5 m above the point, higher than the 3 m wall, so a point within the wall's
    // footprint would hit the wall's top and fail the height check.
    ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 5, 0), Vector3::down(), hit, 10)) << "point " << i;
    EXPECT_NE(hit.collider, static_cast<Collider*>(nullptr));
    EXPECT_NEAR(hit.point.y, 0, 0.05f) << "point " << i << " is not on the ground";
    NavNearest n = world.GetNearest(p);
    ASSERT_TRUE(n);
    EXPECT_TRUE(world.Node(n.node)->walkable());
    EXPECT_LT(n.distance, 0.5f) << "point " << i;
    // No segment passes through the wall's footprint.
    if (i > 0) {
      const Vector3& a = path.vectorPath[i - 1];
      // True when the ends lie on different sides of x = -1 or x = 1, the wall's long faces. Their
      // x values then differ, so the division below has no zero divisor.
      if ((a.x < -1) != (p.x < -1) || (a.x > 1) != (p.x > 1)) {
        // t is where the segment's line meets the wall's middle plane x = 0. From x -2, z 32 to x
        // 2, z 34, t is 0.5 and zCross is 33, past the wall's end at 30.
        float t = (0 - a.x) / (p.x - a.x);
        float zCross = a.z + (p.z - a.z) * t;
        EXPECT_GT(std::fabs(zCross), 30) << "segment " << i << " crosses the wall at z " << zCross;
      }
    }
  }
  EXPECT_GT(farthestZ, 30);
}

}  // namespace
}  // namespace fp::test
