// The selection copy made from an object template, and the components that react to selection:
// lines in the selection colour, an object shown only while selected, a billboard.
#include <gtest/gtest.h>

#include "editor/activated_while_selected.h"
#include "editor/color_lines_while_selected.h"
#include "editor/face_current_camera.h"
#include "editor/outline_ignore.h"
#include "editor/selectable_object_settings.h"
#include "editor_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace fp {
namespace {

using test::EditorTest;

// Checks what a selectable object builds from a template and what its children do when its outline
// goes on and off. MakeTemplate supplies the template for the collider test, while the other tests
// build their objects in place on the fixture's scene. Objects with selection listeners are put
// together inactive and then switched on, so the whole hierarchy exists when the first selection
// state is sent round.
class SelectionPartsTest : public EditorTest {
 protected:
  // A template: a mesh child, a collider child and an empty child, under a root with a box collider.
  GameObject* MakeTemplate(bool strip) {
    GameObject* t = GameObject::Create("Crate");
    t->SetActive(false);
    t->AddComponent<BoxCollider>()->SetSize(Vector3(3, 3, 3));
    // With strip true no settings component is added at all, so that case covers the default; the
    // other case adds one and turns stripping off.
    if (!strip) t->AddComponent<SelectableObjectSettings>()->stripColliders = false;
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(t->transform(), false);
    body->transform()->SetLocalPosition(Vector3(0, 1, 0));
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    body->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    // This child has nothing but its transform, so no collider can come of it and the copy should
    // drop it.
    GameObject* empty = GameObject::Create("Pivot");
    empty->transform()->SetParent(t->transform(), false);
    return t;
  }
};

TEST_F(SelectionPartsTest, TheSelectionCopyKeepsMeshesAsCollidersAndTheTemplatesCollidersWhenAsked) {
  for (bool strip : {true, false}) {
    SCOPED_TRACE(strip ? "stripped" : "own colliders kept");
    GameObject* templ = MakeTemplate(strip);
    SelectableObject* o = MakeBox("Object", Vector3(5, 0, 5));
    // The parent's scale of 2 shows that the copy's scale of one, checked below, is local to the
    // object and not a world scale.
    o->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* first = o->GenerateColliders(*templ);
    ASSERT_NE(first, nullptr);
    // The raw pointer would tell nothing once its object is destroyed; the Ref turns null and can
    // be tested.
    Ref<GameObject> firstRef(first);
    // A second call on the same object must replace the first copy, not add another beside it. The
    // frame stepped next gives the destruction time to take place.
    GameObject* copy = o->GenerateColliders(*templ);
    Step(1);
    EXPECT_EQ(firstRef.get(), nullptr) << "the earlier copy is destroyed";
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(o->container(), copy);
    EXPECT_EQ(copy->name(), "Selectable object");
    EXPECT_EQ(copy->transform()->parent(), o->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(copy->transform()->localScale(), Vector3::one());
    EXPECT_FALSE(copy->isStatic);
    EXPECT_EQ(copy->layer(), EditorLayers::SELECTABLE);
    Transform* body = copy->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject()->layer(), EditorLayers::SELECTABLE);
    EXPECT_NE(body->GetComponent<MeshCollider>(), nullptr) << "a mesh collider from the mesh";
    EXPECT_EQ(copy->transform()->Find("Pivot"), nullptr) << "an emptied child is pruned";
    // The root's own box collider survives in the copy just when stripping is off. The mesh
    // collider on Body is expected in both rounds.
    EXPECT_EQ(copy->GetComponent<BoxCollider>() != nullptr, !strip);
    // Both objects go at once, so the second round doesn't meet the first round's colliders.
    Object::DestroyImmediate(templ);
    Object::DestroyImmediate(o->gameObject());
  }
}

TEST_F(SelectionPartsTest, LinesTakeTheSelectionColourAndGetTheirOwnBack) {
  GameObject* go = GameObject::Create("Capture point");
  go->SetActive(false);
  GameObject* ring = GameObject::Create("Ring");
  ring->transform()->SetParent(go->transform(), false);
  auto* line = ring->AddComponent<LineRenderer>();
  // Two colour keys and an alpha of 0.5 differ in both count and value from the selection
  // gradient, so a failed swap or a partial restore shows up.
  line->colorGradient.SetKeys({{Color(0, 0, 1, 1), 0.0f}, {Color(0, 1, 0, 1), 1.0f}}, {{0.5f, 0.0f}});
  auto* colour = ring->AddComponent<ColorLinesWhileSelected>();
  GameObject* marker = GameObject::Create("Marker");
  marker->transform()->SetParent(go->transform(), false);
  marker->AddComponent<ActivatedWhileSelected>();
  auto* s = go->AddComponent<SelectableObject>();
  // Switching the object on sends the unselected state to its children. The marker hides on it,
  // but the line component has not yet saved a gradient and so must leave the line as it is.
  go->SetActive(true);
  EXPECT_FALSE(marker->activeSelf()) << "enabled unselected: the marker hides";
  EXPECT_FALSE(colour->isInitialized()) << "a deselection before initialisation changes no line";

  s->EnableOutline();
  EXPECT_TRUE(colour->isInitialized());
  // The gradient is replaced whole: one opaque colour key stands where there were two.
  ASSERT_EQ(line->colorGradient.colorKeys.size(), 1u);
  EXPECT_EQ(line->colorGradient.colorKeys[0].color, Color(1, 0.73f, 0, 1));
  EXPECT_EQ(line->colorGradient.alphaKeys[0].alpha, 1.0f);
  EXPECT_NE(ring->GetComponent<OutlineIgnore>(), nullptr) << "the outline leaves the lines alone";
  EXPECT_TRUE(marker->activeSelf());
  s->DisableOutline();
  // The saved gradient is back with both keys and its alpha of 0.5, not merely recoloured.
  ASSERT_EQ(line->colorGradient.colorKeys.size(), 2u);
  EXPECT_EQ(line->colorGradient.colorKeys[1].color, Color(0, 1, 0, 1));
  EXPECT_EQ(line->colorGradient.alphaKeys[0].alpha, 0.5f);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(SelectionPartsTest, ABillboardLooksStraightAwayFromTheCamera) {
  GameObject* sign = GameObject::Create("Sign");
  sign->transform()->SetPosition(Vector3(10, 0, 0));
  sign->AddComponent<FaceCurrentCamera>();
  Step(1);
  const Vector3 away = (sign->transform()->position() - camera->transform()->position()).normalized();
  // Both vectors have length one, so a dot product of 1 means the same direction. A sign turned to
  // face the camera would give -1.
  EXPECT_NEAR(Vector3::Dot(sign->transform()->forward(), away), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace fp
