// The editor's layers and object utilities, and the staircase meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "editor/biome_container.h"
#include "editor/asset_table.h"
#include "editor/map_editor_terrain.h"
#include "editor/pathfinding_colliders.h"
#include "editor/stairways.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "frontend/minimap_camera.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/terrain.h"
#include "modes/capture_point.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Checks the editor's static helpers and a few of its components on small hierarchies that each
// test builds in code. Plain values come first (layer masks, colour texts), then helpers that walk
// or copy a hierarchy, then the minimap camera, and last the collider copies and the staircase
// meshes. The camera tests work out the expected position and field of view by trigonometry, or
// compare two cameras that start from the same pose. The class adds nothing to EngineTest, so a
// test shares no fields with the others and must create each object it needs.
class EditorUtilsTest : public test::EngineTest {};

TEST_F(EditorUtilsTest, LayerMasksAndTheirBounds) {
  // Each mask has one bit set, at the layer's number: 0x4000000 is 1 << 26, and the next three are
  // bits 27, 28 and 29. The 29 is also the layer that MoveToLayer has to give for Layers::PREVIEW
  // in the hierarchy test below.
  EXPECT_EQ(Layers::GetSelectableLayerMask(), 0x4000000);
  EXPECT_EQ(Layers::GetGizmoPartLayerMask(), 0x8000000);
  EXPECT_EQ(Layers::GetTerrainLayerMask(), 0x10000000);
  EXPECT_EQ(Layers::GetPreviewLayerMask(), 0x20000000);
  // Layer 30 is the highest one accepted. Its mask, 1 << 30, is still positive in a signed 32-bit
  // int, which bit 31 would not be.
  EXPECT_EQ(Layers::GetMask(30), 0x40000000);
  EXPECT_EQ(Layers::GetMask(0), 1);
  // The two numbers just outside the accepted range 0 to 30.
  for (int bad : {31, -1}) {
    try {
      Layers::GetMask(bad);
      // Reached only when GetMask returns without throwing. Without this line a missing exception
      // would let the test pass.
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid layer number: " + std::to_string(bad));
    }
  }
}

TEST_F(EditorUtilsTest, HexColourTexts) {
  struct Case {
    const char* text;
    Color colour;
  };
  // The leading # and surrounding white space are ignored, and upper and lower case are equal.
  // Eight digits carry alpha in the last pair (80 is 128 of 255); without that pair alpha is 1.
  // Three digits are doubled one by one, so abc reads as aabbcc: 170, 187, 204. Five digits fit
  // none of these forms and give opaque white.
  const Case cases[] = {{"#FF000080 ", Color(1, 0, 0, 128.0f / 255)},
                        {"abc", Color(170.0f / 255, 187.0f / 255, 204.0f / 255, 1)},
                        {"12345", Color(1, 1, 1, 1)},
                        {"\t#00ff00\n", Color(0, 1, 0, 1)},
                        {"f80", Color(1, 136.0f / 255, 0, 1)}};
  for (const Case& c : cases) {
    const Color got = Utils::HexToColor(c.text);
    EXPECT_NEAR(got.r, c.colour.r, 1e-6f) << c.text;
    EXPECT_NEAR(got.g, c.colour.g, 1e-6f) << c.text;
    EXPECT_NEAR(got.b, c.colour.b, 1e-6f) << c.text;
    EXPECT_NEAR(got.a, c.colour.a, 1e-6f) << c.text;
  }
  LogCapture log;
  // The pairs are read from the left: 11 is 17 and is stored, then zz fails. The error is logged,
  // not thrown, and the caller gets a half-filled colour.
  const Color partly = Utils::HexToColor("11zz33");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to parse HEX value as color: 11zz33"));
  EXPECT_NEAR(partly.r, 17.0f / 255, 1e-6f);
  EXPECT_EQ(partly.g, 1.0f);  // the rest stays at 255
  EXPECT_EQ(Utils::ColorToHex(Color(0, 1, 0, 1)), "#00FF00FF");
  // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 80 (128), and 0.25 * 255 = 63.75
  // becomes 40 (64). Cutting off would give 7F and 3F. Alpha is written even when it is 1, as the
  // line above shows.
  EXPECT_EQ(Utils::ColorToHex(Color(0.5f, 0.25f, 1, 0)), "#8040FF00");
}

TEST_F(EditorUtilsTest, BoundsChildrenAndWholeHierarchyFlags) {
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetPosition(Vector3(5, 1, 2));
  GameObject* a = GameObject::Create("A");
  a->transform()->SetParent(root->transform(), false);
  GameObject* a1 = GameObject::Create("A1");
  a1->transform()->SetParent(a->transform(), false);
  GameObject* b = GameObject::Create("B");
  b->transform()->SetParent(root->transform(), false);
  // Far enough from the root that a box which took in the children's positions would show a
  // different centre and a size above zero.
  b->transform()->SetLocalPosition(Vector3(40, 0, 0));
  // No renderer: a zero box at the object, wherever its children are.
  const Bounds none = Utils::GetBounds(*root);
  EXPECT_EQ(none.center, Vector3(5, 1, 2));
  EXPECT_EQ(none.size(), Vector3());
  std::vector<Transform*> all = Utils::GetAllChildren(*root);
  ASSERT_EQ(all.size(), 3u);
  // The order is depth first, with a parent before its own children: A, A1, B. A walk level by
  // level would give A, B, A1. The root is not in the list.
  EXPECT_EQ(all[0], a->transform());
  EXPECT_EQ(all[1], a1->transform());
  EXPECT_EQ(all[2], b->transform());
  // GetChildren stops at the direct children, so A1 is missing from this count.
  EXPECT_EQ(Utils::GetChildren(*root).size(), 2u);
  Utils::MoveToLayer(*root, Layers::PREVIEW);
  Utils::SetStatic(*root, true);
  // Unlike GetAllChildren, both setters include the root itself as well as every level below it.
  for (GameObject* go : {root, a, a1, b}) {
    EXPECT_EQ(go->layer(), 29);
    EXPECT_TRUE(go->isStatic);
  }
}

TEST_F(EditorUtilsTest, InstantiateKeepsTheAskedTypesAndPrunesEmptyChildren) {
  GameObject* original = GameObject::Create("Crate");
  original->transform()->SetLocalScale(Vector3(2, 2, 2));
  original->AddComponent<BoxCollider>();
  // Model carries no collider and Hitbox carries nothing else, so the filter below empties one
  // child and leaves the other whole.
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(original->transform(), false);
  model->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  model->AddComponent<MeshRenderer>();
  GameObject* hitbox = GameObject::Create("Hitbox");
  hitbox->transform()->SetParent(original->transform(), false);
  hitbox->AddComponent<SphereCollider>();
  GameObject* parent = GameObject::Create("Parent");
  // A component is kept when it matches a listed type, and derived types count: IsA<Collider>
  // keeps both the BoxCollider and the SphereCollider. The last argument turns pruning on.
  GameObject* copy = Utils::Instantiate(*original, parent->transform(), {IsA<Collider>()}, true);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_NE(copy->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(copy->transform()->Find("Model"), nullptr);  // only its transform was left
  ASSERT_NE(copy->transform()->Find("Hitbox"), nullptr);
  EXPECT_NE(copy->transform()->Find("Hitbox")->gameObject()->GetComponent<SphereCollider>(), nullptr);
  // No object named Holder may be left in the scene once the copy is made.
  EXPECT_EQ(GameObject::Find("Holder"), nullptr);
  // Without pruning the emptied child stays.
  GameObject* kept = Utils::Instantiate(*original, nullptr, {IsA<Collider>()}, false);
  ASSERT_NE(kept->transform()->Find("Model"), nullptr);
  // Turning pruning off does not turn the filter off: the child survives, but its renderer is not
  // a Collider and is gone.
  EXPECT_EQ(kept->transform()->Find("Model")->gameObject()->GetComponent<MeshRenderer>(), nullptr);
}

TEST_F(EditorUtilsTest, CloneSceneObjectCopiesValuesButNotTheExcludedProperties) {
  GameObject* source = GameObject::Create("Lamp");
  GameObject* bulb = GameObject::Create("Bulb");
  bulb->transform()->SetParent(source->transform(), false);
  bulb->transform()->SetLocalPosition(Vector3(0, 2, 0));
  bulb->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Sphere));
  MeshRenderer* r = bulb->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(Material::Lit(Color(1, 1, 0, 1)));
  r->shadowCastingMode = ShadowCastingMode::Off;
  bulb->AddComponent<BoxCollider>()->SetSize(Vector3(3, 4, 5));
  // The list names the component types to carry over. The name, the child hierarchy and the local
  // positions come along without being asked for.
  GameObject* clone = Utils::CloneSceneObject(*source, nullptr, {IsA<MeshFilter>(), IsA<Renderer>()});
  EXPECT_EQ(clone->name(), "Lamp");
  Transform* cb = clone->transform()->Find("Bulb");
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->localPosition(), Vector3(0, 2, 0));
  // The component itself must exist on the clone; only the value of its mesh property is left out.
  // The renderer below follows the same rule with its materials.
  ASSERT_NE(cb->gameObject()->GetComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(cb->gameObject()->GetComponent<MeshFilter>()->sharedMesh(), nullptr);  // "mesh" is excluded
  MeshRenderer* cr = cb->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_NE(cr, nullptr);
  EXPECT_TRUE(cr->sharedMaterials().empty());  // so are the materials
  EXPECT_FALSE(cr->castsShadows());  // other values are copied
  EXPECT_EQ(cb->gameObject()->GetComponent<BoxCollider>(), nullptr);  // not an asked type
}

TEST_F(EditorUtilsTest, MinimapCameraFramesTheTerrain) {
  GameObject* go = GameObject::Create("Minimap");
  go->transform()->SetPosition(Vector3(0, 400, 0));
  go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
  Camera* camera = go->AddComponent<Camera>();
  // With the camera at height 400 looking straight down, a far plane at 401 lies at y = -1, which
  // is where the factor 401/400 below comes from.
  camera->farClipPlane = 401;
  MinimapCamera* minimap = go->AddComponent<MinimapCamera>();
  MinimapCameraExtensions::ResizeToIncludeAllTerrain(*minimap, 512);
  // Half the terrain, 256, seen from 400 up gives atan(0.64), about 32.6 degrees, so the full
  // angle is about 65.2. The factor 57.29578 turns radians into degrees.
  EXPECT_NEAR(camera->fieldOfView, 2 * std::atan2(256.0f, 400.0f) * 57.29578f, 1e-3f);
  // The four corners of a 512 terrain whose corner lies at (100, 0, 100).
  MinimapCameraExtensions::ShowAllPoints(*minimap, {{100, 0, 100}, {612, 0, 100}, {100, 0, 612}, {612, 0, 612}});
  // The corners meet the far plane (1 below the ground) 401/400 as far out as they lie.
  EXPECT_NEAR(go->transform()->position().x, 356.0f * 401 / 400, 1e-2f);
  // The corners' middle is (100 + 612) / 2 = 356. Rays from the camera at x = 0, z = 0 through the
  // corners run on to the far plane and spread by 401/400, which moves the middle to 356.89.
  EXPECT_NEAR(go->transform()->position().z, 356.0f * 401 / 400, 1e-2f);
  // The spread corners span 512 * 401 / 400 = 513.28. Half of that over 401 is 0.64 again, so the
  // angle equals the one from ResizeToIncludeAllTerrain.
  EXPECT_NEAR(camera->fieldOfView, 2 * std::atan2(512.0f * 401 / 400 / 2, 401.0f) * 57.29578f, 1e-3f);
  // Framing moves the camera sideways only and keeps its height.
  EXPECT_FLOAT_EQ(go->transform()->position().y, 400.0f);
}

TEST_F(EditorUtilsTest, MinimapCameraFramesTheEditorTerrainAndTheCapturePoints) {
  // Each camera starts from the same pose, because the result depends on where the camera stands
  // when the points are projected. Reusing one that had already been moved would change the
  // numbers.
  auto makeMinimap = [] {
    GameObject* go = GameObject::Create("Minimap");
    go->transform()->SetPosition(Vector3(0, 400, 0));
    go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    go->AddComponent<Camera>()->farClipPlane = 401;
    return go->AddComponent<MinimapCamera>();
  };
  BiomeContainer* container = GameObject::Create("Biome")->AddComponent<BiomeContainer>();
  container->Populate(AssetTable::GetAllBiomes().front(), BiomeTerrainSettings{512, 512, 512, false});
  GameObject* editor = GameObject::Create("Editor terrain");
  // The object stays inactive while the component is added and its container assigned, so the
  // terrain component is first active with biomeContainer already set.
  editor->SetActive(false);
  MapEditorTerrain* terrain = editor->AddComponent<MapEditorTerrain>();
  terrain->biomeContainer = container;
  editor->SetActive(true);
  // The corners built by hand below use 512 as the edge length, so a different size would make the
  // comparison meaningless.
  ASSERT_EQ(terrain->GetTerrainSize(), 512);
  const Vector3 corner = container->GetTerrain()->transform()->position();
  // The terrain alone: the same framing as its four corners given by hand.
  MinimapCamera* byTerrain = makeMinimap();
  MinimapCameraExtensions::AdjustZoomAndPosition(*byTerrain, terrain, nullptr);
  MinimapCamera* byHand = makeMinimap();
  MinimapCameraExtensions::ShowAllPoints(*byHand, {corner, corner + Vector3(512, 0, 0), corner + Vector3(0, 0, 512),
                                                   corner + Vector3(512, 0, 512)});
  EXPECT_NEAR(byTerrain->transform()->position().x, byHand->transform()->position().x, 1e-3f);
  EXPECT_NEAR(byTerrain->transform()->position().z, byHand->transform()->position().z, 1e-3f);
  // Kept for the later case that frames the terrain and the points together.
  const float handFov = byHand->GetComponentInChildren<Camera>()->fieldOfView;
  EXPECT_NEAR(byTerrain->GetComponentInChildren<Camera>()->fieldOfView, handFov, 1e-3f);
  // Capture points only: framed on their positions (200 m apart, centred on (100, 0, 0)).
  CapturePoint* a = GameObject::Create("A")->AddComponent<CapturePoint>();
  a->transform()->SetPosition(Vector3(0, 0, 0));
  CapturePoint* b = GameObject::Create("B")->AddComponent<CapturePoint>();
  b->transform()->SetPosition(Vector3(200, 0, 0));
  std::vector<CapturePoint*> points = {a, b};
  MinimapCamera* byPoints = makeMinimap();
  MinimapCameraExtensions::AdjustZoomAndPosition(*byPoints, nullptr, &points);
  // The middle of 0 and 200, carried to the far plane: 100 * 401 / 400 = 100.25. The tolerance of
  // 0.01 is tight enough to tell this from a plain 100.
  EXPECT_NEAR(byPoints->transform()->position().x, 100.0f * 401 / 400, 1e-2f);
  EXPECT_NEAR(byPoints->transform()->position().z, 0.0f, 1e-2f);
  // Both: the points lie inside the terrain, so the framing is the terrain's.
  MinimapCamera* both = makeMinimap();
  MinimapCameraExtensions::AdjustZoomAndPosition(*both, terrain, &points);
  EXPECT_NEAR(both->GetComponentInChildren<Camera>()->fieldOfView, handFov, 1e-3f);
  // Neither: nothing to frame, the camera stays.
  MinimapCamera* untouched = makeMinimap();
  const float before = untouched->GetComponentInChildren<Camera>()->fieldOfView;
  MinimapCameraExtensions::AdjustZoomAndPosition(*untouched, nullptr, nullptr);
  // Compared exactly, since a camera that is not touched cannot pick up a rounding error.
  EXPECT_EQ(untouched->GetComponentInChildren<Camera>()->fieldOfView, before);
  EXPECT_EQ(untouched->transform()->position(), Vector3(0, 400, 0));
}

TEST_F(EditorUtilsTest, PathfindingCollidersCopyOnlyTheTemplatesColliders) {
  GameObject* prefab = GameObject::Create("Hut");
  // The static flag and the scale of 3 are set here so that the checks below can show that neither
  // reaches the copy.
  prefab->isStatic = true;
  prefab->transform()->SetLocalScale(Vector3(3, 3, 3));
  prefab->AddComponent<BoxCollider>();
  prefab->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  prefab->AddComponent<MeshRenderer>();
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform()->SetParent(prefab->transform(), false);
  wheel->isStatic = true;
  wheel->AddComponent<WheelCollider>();
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(prefab->transform(), false);
  model->AddComponent<MeshRenderer>();
  GameObject* owner = GameObject::Create("Editor object");
  owner->transform()->SetPosition(Vector3(10, 0, 0));
  PathfindingColliders* pc = owner->AddComponent<PathfindingColliders>();
  // The copy becomes a child of the component's own object and is also remembered in container,
  // which the next checks compare with the returned pointer.
  GameObject* copy = pc->CopyColliders(*prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pc->container.get(), copy);
  EXPECT_EQ(copy->name(), "Pathfinding colliders");
  EXPECT_EQ(copy->transform()->parent(), owner->transform());
  // The copy sits exactly on its owner, which stands at x = 10, and has unit scale although the
  // template is scaled by 3.
  EXPECT_EQ(copy->transform()->localPosition(), Vector3());
  EXPECT_EQ(copy->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_NE(copy->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(copy->GetComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_FALSE(copy->isStatic);
  ASSERT_NE(copy->transform()->Find("Wheel"), nullptr);
  EXPECT_NE(copy->transform()->Find("Wheel")->gameObject()->GetComponent<WheelCollider>(), nullptr);
  // The static flag is cleared on the children too, not just on the copy's root.
  EXPECT_FALSE(copy->transform()->Find("Wheel")->gameObject()->isStatic);
  ASSERT_NE(copy->transform()->Find("Model"), nullptr);  // not pruned: the emptied child stays
  EXPECT_EQ(copy->transform()->Find("Model")->gameObject()->GetComponent<MeshRenderer>(), nullptr);
  // A second copy replaces the first; clearing forgets it.
  GameObject* again = pc->CopyColliders(*prefab);
  // The first copy has been replaced by now, so its pointer is only compared as an address and not
  // read through.
  EXPECT_NE(again, copy);
  EXPECT_EQ(pc->container.get(), again);
  pc->ClearColliders();
  EXPECT_EQ(pc->container.get(), nullptr);
}

TEST_F(EditorUtilsTest, StaircaseStepsQuadsAndVertices) {
  struct Case {
    Vector3 target;
    bool left, right;
    int steps;
    int quads;
  };
  // Each step costs two quads, each edge three more, and one further quad is added once if there
  // is an edge at all: 10 + 3 + 3 + 1 = 17 for the first case. The step counts fit a rise of 0.2
  // per step with ties going to the even number: 0.5 gives 2.5 and so 2, 0.7 gives 3.5 and so 4. A
  // descending target counts by its absolute height.
  const Case cases[] = {{{0, 1, 5}, true, true, 5, 2 * 5 + 3 + 3 + 1},
                        {{0, 0.5f, 2}, false, false, 2, 2 * 2},
                        {{0, 0.7f, 2}, true, false, 4, 2 * 4 + 3 + 1},
                        {{0, -1, 5}, false, true, 5, 2 * 5 + 3 + 1}};
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Stairs");
    Stairways* s = go->AddComponent<Stairways>();
    s->target = c.target;
    s->leftEdge = c.left;
    s->rightEdge = c.right;
    // Adding the component and setting its fields builds nothing; the mesh appears only with the
    // call to Build.
    EXPECT_FALSE(StairwaysExtensions::IsBuilt(*s));
    EXPECT_EQ(s->StepCount(), c.steps);
    StairwaysExtensions::Build(*s);
    ASSERT_TRUE(StairwaysExtensions::IsBuilt(*s));
    const Mesh& mesh = *go->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh.name(), "Staircase");
    // Quads do not share vertices, so each has four of its own and two triangles with six indices.
    // The first case has 17 quads: 68 vertices and 102 indices.
    EXPECT_EQ(mesh.vertexCount(), 4 * c.quads);
    EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(6 * c.quads));
    // The collider has to be rebuilt along with the visible mesh, or soldiers and stairs would
    // disagree.
    EXPECT_EQ(go->GetComponent<MeshCollider>()->vertices().size(), static_cast<size_t>(4 * c.quads));
  }
  // (0, 1, 5): the first tread lies on the ground from 0 to 1, the last riser ends at the target.
  GameObject* go = GameObject::Create("Stairs");
  Stairways* s = go->AddComponent<Stairways>();
  s->target = Vector3(0, 1, 5);
  const std::shared_ptr<Mesh> built = s->BuildMesh();
  const std::vector<Vector3>& v = built->vertices();
  EXPECT_NEAR(v[0].z, 0.0f, 1e-6f);
  // Five steps over a depth of 5 make each tread 1 deep, and vertex 2 lies on the far edge of the
  // first one.
  EXPECT_NEAR(v[2].z, 1.0f, 1e-6f);
  EXPECT_NEAR(v[0].y, 0.0f, 1e-6f);
  // Treads and risers alternate, starting with a tread, so the fifth riser is quad 9 and begins at
  // vertex 36. Its corner at vertex 38 must meet the target exactly.
  const int lastRiser = 4 * (2 * 5 - 1);
  EXPECT_NEAR(v[lastRiser + 2].y, 1.0f, 1e-5f);
  EXPECT_NEAR(v[lastRiser + 2].z, 5.0f, 1e-5f);
  // Below half a step: no step, an empty mesh.
  s->target = Vector3(0, 0.05f, 5);
  // With zero steps BuildMesh returns a null pointer rather than a mesh object, so a caller must
  // test the result before reading vertices.
  EXPECT_EQ(s->BuildMesh(), nullptr);
}

}  // namespace
}  // namespace fp
