// The procedural mesh builder and the generated buildings.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"
#include "world/building.h"
#include "world/procedural_mesh.h"

namespace fp {
namespace {

using ProceduralCity::Building;
using ProceduralCity::ProceduralMesh;
using BuildingTest = test::EngineTest;

// Sets the building up without generating it, so a test can still change floors or floorHeight
// before it calls Generate. The filter, the renderer and the collider are there because the tests
// read the finished mesh back through them.
Building* MakeBuilding(std::vector<Vector2> footprint, std::vector<Building::Hole> holes = {}) {
  GameObject* go = GameObject::Create("House");
  go->AddComponent<MeshFilter>();
  go->AddComponent<MeshRenderer>();
  go->AddComponent<MeshCollider>();
  Building* b = go->AddComponent<Building>();
  b->vertices = std::move(footprint);
  b->holes = std::move(holes);
  return b;
}

// A 4 by 4 footprint whose second coordinate becomes world z, so its centre is (2, 0, 2) and its
// outline is 16 m long. The order of the corners matters too: one test lists them backwards to get
// the other winding.
const std::vector<Vector2> kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

// The outward normals of every triangle, summed per wall: each wall's normal points away from
// the footprint's centre.
void ExpectWallsFaceOutwards(const ProceduralMesh& m, const Vector3& centre) {
  // Each triangle is checked on its own, so a single flipped one fails even when its neighbour on
  // the same wall is right.
  const std::vector<int>& tris = m.submeshTriangles[0];
  for (size_t i = 0; i < tris.size(); i += 3) {
    const Vector3 a = m.vertices[tris[i]], b = m.vertices[tris[i + 1]], c = m.vertices[tris[i + 2]];
    // The side the mesh's normals take and the renderer draws: along (b - a) x (c - a).
    const Vector3 front = Vector3::Cross(b - a, c - a);
    // Only the horizontal offset from the centre counts, because the walls are vertical. On the
    // wall at z = 0 the offset has z = -2, so front must have a negative z for the product to be
    // positive.
    const Vector3 mid = (a + b + c) / 3.0f;
    EXPECT_GT(Vector3::Dot(front, Vector3(mid.x - centre.x, 0, mid.z - centre.z)), 0.0f) << i;
  }
}

TEST_F(BuildingTest, ASquareGivesFourWallsOfTwoTrianglesFacingOutWhicheverWayItIsListed) {
  LogCapture log;
  Building* b = MakeBuilding(kSquare);
  b->Generate();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Generate House"));
  const ProceduralMesh& m = *b->lastMesh;
  // 4 walls x 2 triangles x 3 corners = 24. The triangles share no vertices, which is why
  // vertices, uvs and indices all have the same count.
  EXPECT_EQ(m.vertices.size(), 24u);
  EXPECT_EQ(m.uvs.size(), 24u);
  EXPECT_EQ(m.submeshTriangles[0].size(), 24u);  // 8 triangles
  const Mesh* baked = b->GetComponent<MeshFilter>()->sharedMesh().get();
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked->name(), "ProceduralMesh");
  EXPECT_EQ(baked->vertices().size(), 24u);
  EXPECT_EQ(baked->GetIndices(0).size(), 24u);
  EXPECT_EQ(baked->normals().size(), 24u);
  // Neither floors nor floorHeight is set here, so 7.5 is the height that their defaults give.
  EXPECT_FLOAT_EQ(baked->bounds().size().y, 7.5f);
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterials().size(), 1u);
  ExpectWallsFaceOutwards(m, {2, 0, 2});

  // The same four corners in the opposite order. The check on ReversedWinding makes sure the two
  // lists really differ in winding; otherwise the second half would only repeat the first.
  Building* reversed = MakeBuilding({{0, 4}, {4, 4}, {4, 0}, {0, 0}});
  EXPECT_NE(Building::ReversedWinding(kSquare), Building::ReversedWinding(reversed->vertices));
  reversed->Generate();
  EXPECT_EQ(reversed->lastMesh->submeshTriangles[0].size(), 24u);
  ExpectWallsFaceOutwards(*reversed->lastMesh, {2, 0, 2});
}

TEST_F(BuildingTest, TextureCoordinatesRunBackwardsAlongAWallAndUpItsHeight) {
  Building* b = MakeBuilding(kSquare);
  b->floorHeight = 3.0f;
  b->floors = 2;
  b->Generate();
  const ProceduralMesh& m = *b->lastMesh;
  // The first wall runs from (0, 0) to (4, 0): its first quad's corners P0, Q0, QH.
  ASSERT_GE(m.uvs.size(), 3u);
  // Either end of the wall may come first, since the winding decides the direction in which the
  // wall is built. The loop below holds for both, as it derives each expected uv from the vertex's
  // own position.
  EXPECT_TRUE(m.vertices[0] == Vector3(0, 0, 0) || m.vertices[0] == Vector3(4, 0, 0));
  // The first six vertices are the two triangles of the first quad. That wall lies on the x axis,
  // so the distance along it is x and the expected u is simply -x.
  for (size_t i = 0; i < 6; ++i) {
    const Vector3 p = m.vertices[i];
    EXPECT_NEAR(m.uvs[i].x, -p.x, 1e-4f) << i;  // 0 at the start point, -4 at the end
    EXPECT_NEAR(m.uvs[i].y, p.y, 1e-4f) << i;   // 0 .. floorHeight x floors
  }
  // The highest v over all the walls is the full height, 3 m x 2 floors = 6, so v runs on from one
  // floor to the next and does not restart.
  float top = 0.0f;
  for (const Vector2& uv : m.uvs) top = std::max(top, uv.y);
  EXPECT_FLOAT_EQ(top, 6.0f);
}

TEST_F(BuildingTest, TheUvSpaceMeasuresAlongNormalisedAxesOverTheScale) {
  ProceduralMesh m(2);
  // The arguments are origin, u axis, v axis and scale. The u axis is deliberately 10 long: the
  // second point lies 4 m along it, which gives 4 / 2 = 2, while an axis left at its length would
  // give 40 / 2 = 20.
  m.SetUVSpace({1, 0, 1}, {0, 0, 10}, {0, 1, 0}, {2, 0.5f});
  m.AddTriangle({1, 0, 1}, {1, 0, 5}, {1, 3, 1}, 1);
  EXPECT_TRUE(m.submeshTriangles[0].empty());
  ASSERT_EQ(m.submeshTriangles[1].size(), 3u);
  EXPECT_NEAR(m.uvs[1].x, 2.0f, 1e-5f);  // 4 m along u over 2
  EXPECT_NEAR(m.uvs[2].y, 6.0f, 1e-5f);  // 3 m along v over 0.5
  EXPECT_EQ(m.submeshCount(), 2);
  // Clear drops the geometry but keeps one index list per sub-mesh, so the mesh can be filled
  // again with the same sub-mesh numbers.
  m.Clear();
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_EQ(m.submeshTriangles.size(), 2u);
}

TEST_F(BuildingTest, CullingATriangleMovesTheStoredResultsAfterItDownByThree) {
  ProceduralMesh m(2);
  // The quads alternate between the sub-meshes, so each gets two quads, that is 4 triangles or 12
  // indices. The query returns sub-mesh 0 first, so results 0 to 3 belong to it and 4 to 7 to
  // sub-mesh 1.
  for (int i = 0; i < 4; ++i) m.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, i % 2);
  auto all = m.QueryTriangles([](const ProceduralMesh::TriangleVertIndices&) { return true; });
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(m.lastQueryResults.size(), 8u);
  EXPECT_EQ(all[0].submesh, 0);
  EXPECT_EQ(all[4].submesh, 1);
  // Read before the cull, to show afterwards that stored result 1 still names the same triangle at
  // its new place.
  const ProceduralMesh::TriangleVertIndices second = m.GetTriangleVertIndices(all[1]);
  m.CullTriangle(0, 0);
  ASSERT_EQ(m.submeshTriangles[0].size(), 9u);
  // The bases were 0, 3, 6, 9 in each sub-mesh. With the first triangle gone, 3, 6 and 9 become 0,
  // 3 and 6. The culled triangle's own entry stays at 0, so entries 0 and 1 now both point at the
  // former second triangle.
  const int expected[] = {0, 0, 3, 6, 0, 3, 6, 9};  // sub-mesh 0 moved down; sub-mesh 1 untouched
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(m.lastQueryResults[i].triangleBaseIndex, expected[i]) << i;
  const ProceduralMesh::TriangleVertIndices now = m.GetTriangleVertIndices(m.lastQueryResults[1]);
  EXPECT_EQ(now.a, second.a);
  EXPECT_EQ(now.c, second.c);
  EXPECT_EQ(m.vertices.size(), 24u);  // the vertices stay

  // Each quad adds 6 vertices, so indices from 12 up belong to the last two quads, which have 4
  // triangles. The stored results are replaced by the new query, not added to: 4 entries, not 12.
  auto some = m.QueryTriangles([&](const ProceduralMesh::TriangleVertIndices& t) { return t.a >= 12; });
  EXPECT_EQ(some.size(), 4u);
  EXPECT_EQ(m.lastQueryResults.size(), 4u);
}

TEST_F(BuildingTest, HolesCutDoorsAndWindowsOutOfTheWallsTheyCross) {
  LogCapture log;
  // A door in the first wall (z = 0) from x 1.5 to 2.5, up to 2 m; a window in the third wall.
  std::vector<Building::Hole> holes = {{{2, 1, 0}, {1, 2, 0.6f}, {0, 0, 0}},
                                       {{2, 4, 4}, {1.2f, 1, 0.6f}, {0, 0, 0}},
                                       {{2, 4, 2}, {1, 1, 1}, {0, 0, 0}}};  // inside the house: no wall
  Building* b = MakeBuilding(kSquare, holes);
  // Two floors of 3 m make the walls 6 m high, so the window, which spans y 3.5 to 4.5, fits
  // inside its wall.
  b->floors = 2;
  b->floorHeight = 3.0f;
  b->Generate();
  const ProceduralMesh& m = *b->lastMesh;
  // An uncut wall is 2 triangles, so each opening matches exactly the pair of the one wall it
  // crosses. Both openings stay clear of the corners and so leave the side walls alone.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Hole 0 matches 2 triangles"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Hole 1 matches 2 triangles"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Hole 2 matches 0 triangles"));
  // No triangle centre lies inside an opening; the walls are otherwise whole.
  const std::vector<int>& tris = m.submeshTriangles[0];
  // The centre check alone would miss a triangle that overlaps an opening while its centre lies
  // outside it, or a piece of wall lost in the cut. The total area catches both.
  float area = 0.0f;
  for (size_t i = 0; i < tris.size(); i += 3) {
    const Vector3 a = m.vertices[tris[i]], bb = m.vertices[tris[i + 1]], c = m.vertices[tris[i + 2]];
    for (const Building::Hole& h : holes) EXPECT_FALSE(h.Contains((a + bb + c) / 3.0f));
    area += Vector3::Cross(bb - a, c - a).magnitude() * 0.5f;
  }
  // 96 square metres of wall less 2 for the door and 1.2 for the window leaves 92.8. The third
  // hole touches no wall and takes nothing off.
  EXPECT_NEAR(area, 4 * 4 * 6.0f - 1 * 2 - 1.2f * 1, 1e-3f);
  // The collider takes the cut mesh.
  const MeshCollider* collider = b->GetComponent<MeshCollider>();
  EXPECT_EQ(collider->triangles().size(), tris.size());
}

TEST_F(BuildingTest, ALevelDocumentsBuildingBuildsItselfWhenItStarts) {
  GameObject* go = GameObject::Create("Block");
  // Kept inactive until the footprint and generateOnStart are set, so that the building starts
  // with its final values. There is no MeshCollider here, so this also covers generating without
  // one.
  go->SetActive(false);
  go->AddComponent<MeshFilter>();
  go->AddComponent<MeshRenderer>();
  Building* b = go->AddComponent<Building>();
  b->vertices = kSquare;
  b->generateOnStart = true;
  go->SetActive(true);
  Step(1);
  ASSERT_TRUE(b->GetComponent<MeshFilter>()->sharedMesh());
  EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh()->vertices().size(), 24u);
}

}  // namespace
}  // namespace fp
