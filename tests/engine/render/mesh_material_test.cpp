// Meshes (index-format limit, bounds, normals), per-renderer material instances and CPU skinning.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class MeshTest : public test::EngineTest {};

std::vector<Vector3> Points(size_t n) {
  std::vector<Vector3> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = Vector3(static_cast<float>(i % 300), static_cast<float>(i / 300), 0);
  return v;
}

struct LimitCase {
  IndexFormat format;
  size_t vertices;
  bool accepted;
};
class MeshIndexLimitTest : public MeshTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MeshIndexLimitTest, SixteenBitIndicesAddressAtMost65535Vertices) {
  const LimitCase& c = GetParam();
  LogCapture log;
  auto m = Mesh::Create("Big");
  m->SetVertices(Points(3));
  m->SetIndexFormat(c.format);
  EXPECT_EQ(m->SetVertices(Points(c.vertices)), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(m->vertexCount(), static_cast<int>(c.vertices));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The last vertex can be indexed.
    int last = static_cast<int>(c.vertices) - 1;
    EXPECT_TRUE(m->SetTriangles({0, 1, last}));
  } else {
    EXPECT_EQ(m->vertexCount(), 3) << "the old vertices are kept";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Big")) << "the error names the mesh";
    EXPECT_TRUE(log.Contains("65535"));
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, MeshIndexLimitTest,
                         ::testing::Values(LimitCase{IndexFormat::UInt16, 65535, true}, LimitCase{IndexFormat::UInt16, 65536, false},
                                           LimitCase{IndexFormat::UInt16, 100000, false}, LimitCase{IndexFormat::UInt32, 65536, true},
                                           LimitCase{IndexFormat::UInt32, 100000, true}));

TEST_F(MeshTest, SwitchingABigMeshToSixteenBitIndicesIsRefused) {
  LogCapture log;
  auto m = Mesh::Create("Big");
  m->SetIndexFormat(IndexFormat::UInt32);
  ASSERT_TRUE(m->SetVertices(Points(70000)));
  EXPECT_FALSE(m->SetIndexFormat(IndexFormat::UInt16));
  EXPECT_EQ(m->indexFormat(), IndexFormat::UInt32);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Big"));
  EXPECT_EQ(m->vertexCount(), 70000);
  m->SetVertices(Points(10));
  EXPECT_TRUE(m->SetIndexFormat(IndexFormat::UInt16)) << "fine once the mesh is small again";
}

TEST_F(MeshTest, BadIndexListsAreRefusedAndLeaveTheSubmeshAlone) {
  LogCapture log;
  auto m = Mesh::Create("Tri");
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  ASSERT_TRUE(m->SetTriangles({0, 1, 2}));
  EXPECT_FALSE(m->SetTriangles({0, 1}));
  EXPECT_FALSE(m->SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m->SetTriangles({0, -1, 2}));
  EXPECT_FALSE(m->SetTriangles({0, 1, 2}, 1)) << "submesh out of range";
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(MeshTest, RecalculateBoundsAndNormals) {
  auto m = Mesh::Create("Quad");
  // A 2 x 2 quad in the XZ plane, clockwise seen from above: its normals point up.
  m->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  m->SetTriangles({0, 1, 2, 0, 2, 3}, 0, false);
  EXPECT_EQ(m->bounds().size(), Vector3::zero()) << "no bounds without calculateBounds";
  m->RecalculateBounds();
  EXPECT_EQ(m->bounds().center, Vector3::zero());
  EXPECT_EQ(m->bounds().size(), Vector3(2, 0, 2));
  m->RecalculateNormals();
  ASSERT_EQ(m->normals().size(), 4u);
  for (const auto& n : m->normals()) EXPECT_EQ(n, Vector3::up());
  // A roof: two faces meeting at a ridge; a ridge vertex sums the face normals of its triangles
  // (two on the left slope, one on the right for vertex 2).
  auto roof = Mesh::Create("Roof");
  roof->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {0, 1, 1}, {0, 1, -1}, {1, 0, 1}, {1, 0, -1}});
  roof->SetTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5});
  roof->RecalculateNormals();
  const auto& n = roof->normals();
  EXPECT_EQ(n[2], Vector3(-1, 3, 0).normalized());
  EXPECT_EQ(n[0], Vector3(-1, 1, 0).normalized());
  EXPECT_EQ(n[5], Vector3(1, 1, 0).normalized());
  EXPECT_EQ(roof->bounds().max(), Vector3(1, 1, 1));
}

TEST_F(MeshTest, PrimitiveCubeIsAUnitCubeWithOutwardNormals) {
  auto cube = Mesh::Primitive(PrimitiveType::Cube);
  EXPECT_EQ(cube->bounds().size(), Vector3::one());
  const auto& v = cube->vertices();
  auto tris = cube->triangles();
  for (size_t i = 0; i < tris.size(); i += 3) {
    Vector3 a = v[static_cast<size_t>(tris[i])], b = v[static_cast<size_t>(tris[i + 1])], c = v[static_cast<size_t>(tris[i + 2])];
    Vector3 face = Vector3::Cross(b - a, c - a);
    EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3 << " winds inward";
  }
}

class RendererListTest : public test::EngineTest {};

// The list of enabled renderers keeps the order they were enabled in through renderers switched
// off (several at once, one twice in a frame), switched on again (to the end) and destroyed.
TEST_F(RendererListTest, KeepsEnableOrderThroughDisablesAndDestroys) {
  const auto names = []() {
    std::string out;
    for (Renderer* r : Renderer::All()) out += r->gameObject()->name();
    return out;
  };
  std::vector<GameObject*> o;
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) o.push_back(CreatePrimitive(PrimitiveType::Cube, n));
  const auto renderer = [&](int i) { return o[static_cast<size_t>(i)]->GetComponent<MeshRenderer>(); };
  EXPECT_EQ(names(), "ABCDEF");
  renderer(1)->SetEnabled(false);
  renderer(3)->SetEnabled(false);
  o[4]->SetActive(false);
  EXPECT_EQ(names(), "ACF");
  renderer(1)->SetEnabled(true);
  renderer(0)->SetEnabled(false);
  renderer(0)->SetEnabled(true);
  EXPECT_EQ(names(), "CFBA");
  Object::DestroyImmediate(o[5]);
  renderer(3)->SetEnabled(true);
  o[4]->SetActive(true);
  EXPECT_EQ(names(), "CBADE");
  renderer(2)->SetEnabled(false);
  renderer(2)->SetEnabled(true);
  EXPECT_EQ(names(), "BADEC");
}

class MaterialInstanceTest : public test::EngineTest {};

TEST_F(MaterialInstanceTest, MaterialCopiesPerRendererSharedMaterialDoesNot) {
  auto shared = Material::Lit(Color::red());
  shared->SetName("Paint");
  GameObject* a = CreatePrimitive(PrimitiveType::Cube, "A");
  GameObject* b = CreatePrimitive(PrimitiveType::Cube, "B");
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);
  // Editing the shared material shows on both.
  shared->SetFloat("_Glossiness", 0.3f);
  EXPECT_FLOAT_EQ(rb->sharedMaterial()->GetFloat("_Glossiness"), 0.3f);
  // ra's own copy: same properties, a different object, and edits stay on ra.
  auto inst = ra->material();
  ASSERT_NE(inst, shared);
  EXPECT_EQ(inst->color(), Color::red());
  EXPECT_FLOAT_EQ(inst->GetFloat("_Glossiness"), 0.3f);
  EXPECT_EQ(inst->name(), "Paint (Instance)");
  inst->SetColor(Color::green());
  EXPECT_EQ(shared->color(), Color::red());
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::red());
  EXPECT_EQ(ra->material(), inst) << "the instance is made once";
  EXPECT_EQ(ra->sharedMaterial(), inst) << "the renderer now draws its instance";
  // Setting a shared material again drops the instance.
  ra->SetSharedMaterial(shared);
  EXPECT_EQ(ra->sharedMaterial(), shared);
  EXPECT_NE(ra->material(), shared);
}

TEST_F(MaterialInstanceTest, CloningARendererWithAnInstanceGivesTheCloneItsOwnCopy) {
  GameObject* a = CreatePrimitive(PrimitiveType::Cube, "A");
  auto* ra = a->GetComponent<MeshRenderer>();
  ra->SetSharedMaterial(Material::Lit(Color::blue()));
  auto inst = ra->material();
  GameObject* clone = Instantiate(a, Vector3::zero(), Quaternion::identity());
  auto* rc = clone->GetComponent<MeshRenderer>();
  ASSERT_NE(rc->sharedMaterial(), nullptr);
  EXPECT_NE(rc->sharedMaterial(), inst);
  rc->material()->SetColor(Color::white());
  EXPECT_EQ(inst->color(), Color::blue());
}

class SkinnedMeshTest : public test::EngineTest {
 protected:
  // A vertical strip from y = 0 to y = 2: the lower vertices follow bone 0 (at the origin), the
  // upper ones bone 1 (the elbow at y = 1), the middle ones both halves.
  SkinnedMeshRenderer* MakeArm() {
    GameObject* root = GameObject::Create("arm");
    GameObject* b0 = GameObject::Create("upper");
    GameObject* b1 = GameObject::Create("lower");
    b0->transform()->SetParent(root->transform(), false);
    b1->transform()->SetParent(b0->transform(), false);
    b1->transform()->SetLocalPosition({0, 1, 0});
    auto mesh = Mesh::Create("Arm");
    mesh->SetVertices({{-0.1f, 0, 0}, {0.1f, 0, 0}, {-0.1f, 1, 0}, {0.1f, 1, 0}, {-0.1f, 2, 0}, {0.1f, 2, 0}});
    mesh->SetNormals(std::vector<Vector3>(6, Vector3(0, 0, -1)));
    mesh->SetTriangles({0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3});
    BoneWeight lower, upper, mid;
    lower.boneIndex0 = 0;
    upper.boneIndex0 = 1;
    mid.boneIndex0 = 0;
    mid.boneIndex1 = 1;
    mid.weight0 = 0.5f;
    mid.weight1 = 0.5f;
    mesh->SetBoneWeights({lower, lower, mid, mid, upper, upper});
    mesh->SetBindposes({b0->transform()->worldToLocalMatrix(), b1->transform()->worldToLocalMatrix()});
    auto* smr = root->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh);
    smr->bones = {b0->transform(), b1->transform()};
    return smr;
  }
};

TEST_F(SkinnedMeshTest, RestPoseBakesToTheBindShape) {
  SkinnedMeshRenderer* smr = MakeArm();
  Mesh baked;
  smr->BakeMesh(baked);
  ASSERT_EQ(baked.vertexCount(), 6);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(baked.vertices()[i], smr->sharedMesh()->vertices()[i]) << i;
}

TEST_F(SkinnedMeshTest, RotatingTheElbowBendsOnlyTheUpperPart) {
  SkinnedMeshRenderer* smr = MakeArm();
  Transform* elbow = smr->bones[1].get();
  elbow->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // the forearm turns about +Z
  Mesh baked;
  smr->BakeMesh(baked);
  const auto& v = baked.vertices();
  EXPECT_EQ(v[0], Vector3(-0.1f, 0, 0)) << "bone 0 did not move";
  EXPECT_EQ(v[1], Vector3(0.1f, 0, 0));
  // The tip (0, 2) sat 1 above the elbow; turned 90 degrees about Z it lies 1 to the side.
  Vector3 tip = (v[4] + v[5]) * 0.5f;
  Vector3 expectedTip = Vector3(0, 1, 0) + Quaternion::Euler(0, 0, 90) * Vector3(0, 1, 0);
  EXPECT_NEAR(tip.x, expectedTip.x, 1e-4f);
  EXPECT_NEAR(tip.y, 1.0f, 1e-4f);
  // The elbow vertices are at the pivot and stay there (half weight each, both at the pivot).
  EXPECT_NEAR(((v[2] + v[3]) * 0.5f - Vector3(0, 1, 0)).magnitude(), 0.0f, 1e-4f);
  // Normals of the forearm rotate with it: still unit length, still facing -Z about a Z turn.
  EXPECT_EQ(baked.normals()[4], Vector3(0, 0, -1));
  // Moving the whole object moves nothing in its own space.
  smr->transform()->SetPosition({5, 0, 0});
  Mesh again;
  smr->BakeMesh(again);
  EXPECT_EQ(again.vertices()[4], v[4]);
}

TEST_F(SkinnedMeshTest, ADestroyedBoneLeavesItsVerticesAtTheBindPose) {
  SkinnedMeshRenderer* smr = MakeArm();
  smr->bones[1]->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  Object::DestroyImmediate(smr->bones[1]->gameObject());
  Mesh baked;
  smr->BakeMesh(baked);
  EXPECT_EQ(baked.vertices()[4], Vector3(-0.1f, 2, 0));
}

}  // namespace
}  // namespace fp
