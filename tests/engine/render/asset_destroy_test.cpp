// Destroying assets: they belong to the shared handles that hold them, so destroying one (now or
// at the end of the frame) makes every Ref to it read null without freeing memory it does not own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/terrain.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

struct AssetCase {
  std::string name;
  std::function<std::shared_ptr<Object>()> make;
};

class AssetDestroyTest : public EngineTest, public ::testing::WithParamInterface<AssetCase> {};

TEST_P(AssetDestroyTest, DestroyImmediateLeavesTheMemoryToItsHandles) {
  std::shared_ptr<Object> asset = GetParam().make();
  Ref<Object> ref(asset.get());
  Object::DestroyImmediate(asset.get());
  EXPECT_EQ(ref, nullptr);
  EXPECT_TRUE(asset->IsPendingDestroy());
  Object::DestroyImmediate(asset.get());  // again: nothing more happens
  asset.reset();                          // the one free, by the last handle
}

TEST_P(AssetDestroyTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  std::shared_ptr<Object> asset = GetParam().make();
  std::weak_ptr<Object> weak = asset;
  Ref<Object> ref(asset.get());
  Object::Destroy(asset.get());
  EXPECT_NE(ref, nullptr);
  Step();
  EXPECT_EQ(ref, nullptr);
  asset.reset();
  EXPECT_TRUE(weak.expired());
}

INSTANTIATE_TEST_SUITE_P(
    Assets, AssetDestroyTest,
    ::testing::Values(AssetCase{"Material", [] { return std::shared_ptr<Object>(Material::Create()); }},
                      AssetCase{"Mesh", [] { return std::shared_ptr<Object>(Mesh::Create("Test")); }},
                      AssetCase{"Texture2D", [] { return std::shared_ptr<Object>(Texture2D::Create(4, 4)); }},
                      AssetCase{"RenderTexture", [] { return std::shared_ptr<Object>(RenderTexture::Create(4, 4)); }},
                      AssetCase{"Shader", [] { return std::shared_ptr<Object>(std::make_shared<Shader>("Test", ShaderKind::Unlit)); }},
                      AssetCase{"TerrainData", [] { return std::shared_ptr<Object>(std::make_shared<TerrainData>()); }}),
    [](const ::testing::TestParamInfo<AssetCase>& info) { return info.param.name; });

// A renderer still holding a destroyed material keeps it alive and draws nothing wrong.
TEST_F(EngineTest, RendererKeepsADestroyedMaterialUntilItLetsGo) {
  GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
  auto* r = cube->GetComponent<MeshRenderer>();
  std::shared_ptr<Material> m = Material::Create();
  r->SetSharedMaterial(m);
  Object::DestroyImmediate(m.get());
  m.reset();
  Step(2);
  EXPECT_TRUE(r->sharedMaterial()->IsPendingDestroy());
  Object::Destroy(cube);
  Step();
}

}  // namespace
}  // namespace fp::test
