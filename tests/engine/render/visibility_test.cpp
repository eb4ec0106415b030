#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// A camera at the origin looking along +Z (far plane at 100, near at 0.3), rendered by the null
// device in each frame's render step.
class VisibilityTest : public test::EngineTest {
 protected:
  Camera* MakeCamera(const Vector3& position = Vector3::zero(), const Vector3& euler = Vector3::zero()) {
    auto* go = GameObject::Create("camera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->farClipPlane = 100.0f;
    return cam;
  }
  static Renderer* Cube(const Vector3& position, float size = 1.0f) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(Vector3::one() * size);
    return go->GetComponent<Renderer>();
  }
};

TEST_F(VisibilityTest, ARendererIsVisibleWhenTheBoundsMeetTheViewOfACameraThatRendered) {
  constexpr int LAYER = 9;
  constexpr int ALL = -1, WITHOUT_LAYER = ~(1 << LAYER), ONLY_LAYER = 1 << LAYER;
  struct Case {
    const char* name;
    Vector3 position;
    float size;
    bool visible;
    // The renderer's shadows, and the camera's culling mask (the renderer is on LAYER).
    ShadowCastingMode shadows = ShadowCastingMode::On;
    int mask = ALL;
    // Anything else applied to the renderer (and its camera) before the frame renders.
    void (*prepare)(Renderer&, Camera&) = [](Renderer&, Camera&) {};
  };
  using enum ShadowCastingMode;
  const Case cases[] = {
      {"in front", {0, 0, 10}, 1, true},
      {"crossing the near plane", {0, 0, 0.3f}, 0.2f, true},
      {"behind the camera", {0, 0, -10}, 1, false},
      {"above the view", {0, 40, 10}, 1, false},
      {"crossing the top of the view", {0, 6.2f, 10}, 1, true},
      {"beyond the far plane", {0, 0, 101}, 1, false},
      {"crossing the far plane", {0, 0, 100.4f}, 1, true},
      // A camera draws the layers of its culling mask; a shadow falls into its view from any.
      {"drawn on a layer outside the culling mask", {0, 0, 10}, 1, false, Off, WITHOUT_LAYER},
      {"drawn on a layer in the culling mask", {0, 0, 10}, 1, true, Off, ONLY_LAYER},
      {"casting no shadows", {0, 0, 10}, 1, true, Off},
      {"casting shadows on a layer outside the culling mask", {0, 0, 10}, 1, true, On, WITHOUT_LAYER},
      {"casting shadows only", {0, 0, 10}, 1, true, ShadowsOnly},
      {"casting shadows only on a layer outside the culling mask", {0, 0, 10}, 1, true, ShadowsOnly, WITHOUT_LAYER},
      {"casting shadows only behind the camera", {0, 0, -10}, 1, false, ShadowsOnly},
      {"casting shadows outside every view", {0, 0, -10}, 1, false, On, WITHOUT_LAYER},
      {"casting shadows in the view of a camera that draws nothing", {0, 0, 10}, 1, false, ShadowsOnly, 0},
      {"disabled", {0, 0, 10}, 1, false, On, ALL, [](Renderer& r, Camera&) { r.SetEnabled(false); }},
      {"on an inactive object", {0, 0, 10}, 1, false, On, ALL, [](Renderer& r, Camera&) { r.gameObject()->SetActive(false); }},
      // The view is the projection the camera renders with, not the one its fields describe.
      {"outside a narrowed custom projection", {3, 0, 10}, 1, false, On, ALL,
       [](Renderer&, Camera& c) { c.SetProjectionMatrix(Matrix4x4::Perspective(5.0f, 1.0f, 0.3f, 100.0f)); }},
      {"inside a custom projection", {0, 0, 10}, 1, true, On, ALL,
       [](Renderer&, Camera& c) { c.SetProjectionMatrix(Matrix4x4::Perspective(5.0f, 1.0f, 0.3f, 100.0f)); }},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    Camera* cam = MakeCamera();
    Renderer* r = Cube(c.position, c.size);
    r->gameObject()->SetLayer(LAYER);
    r->shadowCastingMode = c.shadows;
    cam->cullingMask = c.mask;
    c.prepare(*r, *cam);
    Step(1);
    EXPECT_EQ(r->isVisible(), c.visible) << c.name;
  }
}

TEST_F(VisibilityTest, AnyCameraThatRenderedCountsAndNoCameraMeansNothingIsCulled) {
  Renderer* behind = Cube({0, 0, -10});
  Renderer* disabled = Cube({0, 0, 10});
  disabled->SetEnabled(false);
  // Before any camera rendered, and without cameras, nothing is culled.
  EXPECT_FALSE(RenderVisibility::anyViewer());
  EXPECT_TRUE(behind->isVisible());
  Step(1);
  EXPECT_TRUE(behind->isVisible());
  EXPECT_FALSE(disabled->isVisible()) << "a renderer that draws nothing is never visible";

  Camera* front = MakeCamera();
  Step(1);
  EXPECT_TRUE(RenderVisibility::anyViewer());
  EXPECT_FALSE(behind->isVisible());

  // A second camera, into a texture and turned round, sees it.
  Camera* back = MakeCamera({0, 0, 0}, {0, 180, 0});
  back->SetTargetTexture(RenderTexture::Create(64, 64, 16));
  Step(1);
  EXPECT_TRUE(behind->isVisible());

  // A camera rendered explicitly (while disabled) is a viewer of that frame only.
  back->SetEnabled(false);
  back->Render();
  Step(1);
  EXPECT_TRUE(behind->isVisible());
  Step(1);
  EXPECT_FALSE(behind->isVisible());

  // Once no camera renders, nothing is culled again.
  front->SetEnabled(false);
  Step(1);
  EXPECT_FALSE(RenderVisibility::anyViewer());
  EXPECT_TRUE(behind->isVisible());
}

TEST_F(VisibilityTest, ASkinnedRendererIsSeenWhereItsRootBoneIs) {
  MakeCamera();
  GameObject* body = GameObject::Create("body");
  GameObject* hips = GameObject::Create("hips");
  hips->transform()->SetParent(body->transform());
  auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  skinned->rootBone = hips->transform();
  skinned->localBounds = Bounds({0, 0, 0}, {1, 2, 1});
  // The object stays behind the camera; the bone it is posed about moves.
  body->transform()->SetPosition({0, 0, -20});
  hips->transform()->SetPosition({0, 0, 10});
  Step(1);
  EXPECT_TRUE(skinned->isVisible());
  hips->transform()->SetPosition({0, 0, -10});
  EXPECT_FALSE(skinned->isVisible());
}

}  // namespace
}  // namespace fp
