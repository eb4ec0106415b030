// Renderers, materials, meshes, textures and sprites as scripts reach them: material tables as
// copies until assigned back, material copies, mesh data through tables and fill-in forms, nil
// value arguments, and proxies that wrap nothing.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/math/geometric_plane.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_types.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

class RenderTypes : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    Engine().lua().SetFunction("kindOf", [](LuaStack& s) { return s.TypeNameAt(1); });
    GameObject* go = GameObject::Create("Box");
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    renderer = go->AddComponent<MeshRenderer>();
    red = Material::Lit(Color(1, 0, 0, 1));
    red->SetName("Red");
    blue = Material::Lit(Color(0, 0, 1, 1));
    blue->SetName("Blue");
    renderer->SetSharedMaterials({red, blue});
    Engine().lua().SetGlobal("box", go);
  }
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
  MeshRenderer* renderer = nullptr;
  std::shared_ptr<Material> red, blue;
};

TEST_F(RenderTypes, RendererComesAsItsOwnKindWithTheRendererMembers) {
  EXPECT_EQ(Text("return kindOf(box:GetComponent(MeshRenderer))"), "MeshRenderer");
  EXPECT_EQ(Text("return kindOf(box:GetComponent(Renderer))"), "MeshRenderer");
  EXPECT_EQ(Text("local r = box:GetComponent(Renderer) return r.gameObject.name .. ' ' .. r.name .. ' ' .. tostring(r.enabled)"), "Box Box true");
  Run("box:GetComponent(Renderer).enabled = false");
  EXPECT_FALSE(renderer->enabled());
  Run("local r = box:GetComponent(MeshRenderer) r.receiveShadows = false r.sortingOrder = 7");
  EXPECT_FALSE(renderer->receiveShadows);
  EXPECT_EQ(renderer->sortingOrder, 7);
  EXPECT_EQ(Text("return box:GetComponent(MeshRenderer).bounds.size"), "(1.0, 1.0, 1.0)");
  EXPECT_NE(Error("return box:GetComponent(MeshRenderer).isActiveAndEnabled").find("has no member 'isActiveAndEnabled'"), std::string::npos);
}

TEST_F(RenderTypes, MaterialTablesAreCopiesUntilAssignedBack) {
  // Two reads give two tables holding the same proxies.
  EXPECT_EQ(Text("local r = box:GetComponent(Renderer) local a, b = r.sharedMaterials, r.sharedMaterials "
                 "return tostring(a == b) .. ' ' .. tostring(a[1] == b[1]) .. ' ' .. #a .. ' ' .. a[1].name .. ' ' .. a[2].name"),
            "false true 2 Red Blue");
  // Changing the table changes nothing until it is assigned back.
  Run("local r = box:GetComponent(Renderer) t = r.sharedMaterials t[1] = t[2]");
  EXPECT_EQ(renderer->sharedMaterials()[0], red);
  Run("box:GetComponent(Renderer).sharedMaterials = t");
  ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
  EXPECT_EQ(renderer->sharedMaterials()[0], blue);
  EXPECT_EQ(renderer->sharedMaterials()[1], blue);
  // Assigning replaces the whole list, in table order.
  Run("box:GetComponent(Renderer).sharedMaterials = {t[2]}");
  ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
  // The per-renderer material is the renderer's own instance, not the shared asset.
  EXPECT_EQ(Text("local r = box:GetComponent(Renderer) local asset = r.sharedMaterial return tostring(r.material == asset) .. ' ' .. asset.name"),
            "false Blue");
  Run("box:GetComponent(Renderer).material.color = Color(0, 1, 0, 1)");
  EXPECT_EQ(blue->color(), Color(0, 0, 1, 1));
  EXPECT_EQ(renderer->material()->color(), Color(0, 1, 0, 1));
  // A MeshRenderer is accepted where a Renderer is expected.
  Engine().lua().SetFunction("rendererName", [](RendererProxy* r) { return r ? r->target().gameObject()->name() : std::string("none"); });
  EXPECT_EQ(Text("return rendererName(box:GetComponent(MeshRenderer))"), "Box");
}

TEST_F(RenderTypes, MaterialCopiesAndShaderProperties) {
  Engine().lua().SetGlobal("red", red);
  EXPECT_EQ(Text("return kindOf(red)"), "Material");
  // The copy is a new, distinct material; changing it leaves the source as it was.
  Run("copy = Material(red) copy.color = Color(0, 1, 0, 1) copy:SetFloat('_Glossiness', 0.25)");
  EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(Text("return tostring(copy == red) .. ' ' .. tostring(copy.color) .. ' ' .. copy:GetFloat('_Glossiness')"),
            "false RGBA(0.000, 1.000, 0.000, 1.000) 0.25");
  EXPECT_EQ(Text("return Material(nil).name ~= nil"), "true");
  // Nil for a value argument names it and leaves the material untouched; nil for a texture
  // passes no texture.
  const char* nils[][2] = {
      {"red:SetColor('_Color', nil)", "argument 'value' is nil"},
      {"red.color = nil", "argument 'value' is nil"},
      {"red.mainTextureOffset = nil", "argument 'value' is nil"},
      {"red:SetVector('_Tint', nil)", "argument 'value' is nil"},
      {"red:SetTextureScale('_MainTex', nil)", "argument 'value' is nil"},
  };
  for (const auto& c : nils) EXPECT_NE(Error(c[0]).find(c[1]), std::string::npos) << c[0] << " -> " << Error(c[0]);
  EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
  red->SetTexture("_MainTex", Texture2D::Create(4, 2));
  Run("red:SetTexture('_MainTex', nil)");
  EXPECT_EQ(red->GetTexture("_MainTex"), nullptr);
  Run("red:EnableKeyword('_EMISSION') red.renderQueue = 3000 red.mainTextureScale = Vector2(2, 3)");
  EXPECT_TRUE(red->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(red->renderQueue(), 3000);
  EXPECT_EQ(red->mainTextureScale(), Vector2(2, 3));
}

TEST_F(RenderTypes, MeshDataThroughTables) {
  // Triangles 0, 1, 2 make one triangle of the first three vertices.
  Run("m = Mesh() m.vertices = {Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(5, 5, 5)} "
      "m.triangles = {0, 1, 2} m:RecalculateBounds()");
  EXPECT_EQ(Text("return m.vertexCount .. ' ' .. #m.triangles .. ' ' .. m.triangles[1] .. m.triangles[2] .. m.triangles[3]"), "4 3 012");
  EXPECT_EQ(Text("return m:GetIndexCount(0) .. ' ' .. tostring(m.vertices[2])"), "3 (0.0, 1.0, 0.0)");
  // The fill-in form leaves the script's table as it was.
  EXPECT_EQ(Text("local t = {Vector3(9, 9, 9)} m:GetVertices(t) return #t .. ' ' .. tostring(t[1])"), "1 (9.0, 9.0, 9.0)");
  EXPECT_EQ(Text("local t = {} m:GetTriangles(t, 0) return #t"), "0");
  // A table read is a new table of new values: changing it changes nothing.
  EXPECT_EQ(Text("local v = m.vertices v[1] = Vector3(7, 7, 7) return tostring(m.vertices[1])"), "(0.0, 0.0, 0.0)");
  EXPECT_NE(Error("m.bounds = nil").find("argument 'value' is nil"), std::string::npos);
  // A constructed mesh is not cached; the same mesh reached again through a renderer is.
  EXPECT_EQ(Text("local s = Mesh() return tostring(s == Mesh())"), "false");
}

TEST_F(RenderTypes, SkinnedRendererNilsAndProxiesWrappingNothing) {
  GameObject* body = GameObject::Create("Body");
  auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(Mesh::Create("Skin"));
  Engine().lua().SetGlobal("body", body);
  EXPECT_NE(Error("body:GetComponent(SkinnedMeshRenderer).localBounds = nil").find("argument 'value' is nil"), std::string::npos);
  EXPECT_TRUE(Engine().lua().TryRun("body:GetComponent(SkinnedMeshRenderer).sharedMesh = nil", "case").ok);
  EXPECT_EQ(skinned->sharedMesh(), nullptr);
  Run("local s = body:GetComponent(SkinnedMeshRenderer) s:SetBlendShapeWeight(2, 40) s.rootBone = body.transform");
  EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(2), 40.0f);
  EXPECT_EQ(skinned->rootBone.get(), body->transform());
  // Texture() and Sprite() wrap nothing: instance members fail.
  for (const char* c : {"return Texture().width", "return Texture().name", "return Sprite().pivot", "return Sprite().texture"}) {
    EXPECT_NE(Error(c).find("wraps no object"), std::string::npos) << c;
  }
  // A real texture and sprite.
  auto tex = Texture2D::Create(64, 32);
  tex->SetName("Atlas");
  std::shared_ptr<Sprite> sprite = Sprite::Create(tex, Rect(0, 0, 64, 32), Vector2(0, 0), 32);
  Engine().lua().SetGlobal("sprite", SpriteProxy::New(sprite));
  EXPECT_EQ(Text("local t = sprite.texture return t.name .. ' ' .. t.width .. 'x' .. t.height .. ' ' .. tostring(t.texelSize)"),
            "Atlas 64x32 (0.0, 0.0)");
  EXPECT_EQ(Text("return sprite.texture.texelSize.x"), "0.015625");
  EXPECT_EQ(Text("return tostring(sprite.bounds.center) .. ' ' .. tostring(sprite.bounds.size) .. ' ' .. sprite.pixelsPerUnit"),
            "(1.0, 0.5, 0.0) (2.0, 1.0, 0.0) 32");
  // A pixel texture keeps its size; a render texture takes a new one.
  EXPECT_NE(Error("sprite.texture.width = 8").find("cannot change its width"), std::string::npos);
  EXPECT_EQ(tex->width(), 64);
}

TEST(GeometricPlaneValue, PlaneProxyHoldsTheMathPlane) {
  // The script type "Plane" holds the engine's geometric plane itself: its host value casts back.
  PlaneProxy p(GeometricPlane(Vector3::up(), 2.0f));
  std::any v = p.GetValue();
  ASSERT_NE(std::any_cast<GeometricPlane>(&v), nullptr);
  EXPECT_FLOAT_EQ(std::any_cast<GeometricPlane>(v).distance, 2.0f);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

class CameraLightTypes : public ScriptingTest {
 protected:
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
};

TEST_F(CameraLightTypes, MainCameraAllCamerasAndValueReads) {
  EXPECT_EQ(Text("return Camera.main"), "nil");
  GameObject* a = GameObject::Create("Eye");
  Camera* cam = a->AddComponent<Camera>();
  GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Text("return Camera.main"), "nil") << "no camera is tagged as the main one";
  a->SetTag("MainCamera");
  EXPECT_EQ(Text("return Camera.main.name .. ' ' .. Camera.allCamerasCount .. ' ' .. #Camera.allCameras"), "Eye 2 2");
  // The count of cameras; the script's table stays as it was.
  EXPECT_EQ(Text("local t = {} local n = Camera.GetAllCameras(t) return n .. ' ' .. #t"), "2 0");
  EXPECT_EQ(Text("local t = {Camera.main} local n = Camera.GetAllCameras(t) return n .. ' ' .. #t .. ' ' .. tostring(t[1] == Camera.main)"),
            "2 1 true");
  // A colour read is a copy until assigned back; nil is refused and changes nothing.
  Run("local c = Camera.main.backgroundColor c.r = 1 Camera.main.fieldOfView = 45");
  EXPECT_FLOAT_EQ(cam->backgroundColor.r, 0.19f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 45.0f);
  EXPECT_NE(Error("Camera.main.backgroundColor = nil").find("argument 'value' is nil"), std::string::npos);
  EXPECT_FLOAT_EQ(cam->backgroundColor.r, 0.19f);
  Run("local c = Camera.main.backgroundColor c.r = 1 Camera.main.backgroundColor = c");
  EXPECT_FLOAT_EQ(cam->backgroundColor.r, 1.0f);
  EXPECT_NE(Error("return Camera.main:ScreenPointToRay(nil)").find("argument 'position' is nil"), std::string::npos);
  EXPECT_EQ(Text("return Camera.main:WorldToViewportPoint(Vector3(0, 0, 10))"), "(0.5, 0.5, 10.0)");
}

TEST_F(CameraLightTypes, LightsAndRenderSettings) {
  GameObject* lamp = GameObject::Create("Lamp");
  Light* light = lamp->AddComponent<Light>();
  Engine().lua().SetGlobal("lamp", lamp);
  EXPECT_EQ(Text("local l = lamp:GetComponent(Light) return tostring(l.transform == l.transform) .. ' ' .. tostring(rawequal(l.color, l.color)) .. ' ' .. tostring(l.color == l.color)"),
            "true false true");
  EXPECT_EQ(Text("local l = lamp:GetComponent(Light) l.alreadyLightmapped = true return l.alreadyLightmapped"), "false");
  Run("local l = lamp:GetComponent(Light) l.intensity = 2.5 l.range = 30 RenderSettings.sun = l");
  EXPECT_FLOAT_EQ(light->intensity, 2.5f);
  EXPECT_FLOAT_EQ(light->range, 30.0f);
  EXPECT_EQ(RenderSettings::sun.get(), light);
  // Static members through the global; the instance members of a constructed proxy fail.
  RenderSettings::fog = true;
  Run("RenderSettings.fog = false RenderSettings.fogColor = Color(0.5, 0.5, 0.5, 1)");
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_NE(Error("RenderSettings.ambientLight = nil").find("argument 'value' is nil"), std::string::npos);
  EXPECT_NE(Error("return RenderSettings().name").find("wraps no object"), std::string::npos);
  EXPECT_EQ(Text("return RenderSettings.fog"), "false");
}

}  // namespace
}  // namespace fp::test
