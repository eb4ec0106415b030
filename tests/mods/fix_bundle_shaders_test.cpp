// Re-binding the materials of loaded content to the game's shaders of the same name: renderers
// (empty material slots skipped), whole hierarchies, and the scene pass that gives a terrain
// without a material the fallback material without lowering its answer.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "mods/fix_bundle_shaders.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

class FixBundleShadersTest : public EngineTest {};

TEST_F(FixBundleShadersTest, MaterialsTakeTheGamesShaderOfTheirShadersName) {
  EXPECT_TRUE(FixBundleShaders::PlatformNeedsShaderReload());
  EXPECT_FALSE(FixBundleShaders::FixMaterialShader(nullptr));
  // A material as an archive brings it: a shader object of its own with a built-in name.
  auto foreign = std::make_shared<Shader>("Unlit/Color", ShaderKind::Lit);
  auto material = Material::Create(foreign);
  GameObject* go = GameObject::Create("Crate");
  go->AddComponent<MeshFilter>();
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterials({material, nullptr});
  GameObject* child = GameObject::Create("Lid");
  child->transform()->SetParent(go->transform(), false);
  child->AddComponent<MeshFilter>();
  auto childMaterial = Material::Create(std::make_shared<Shader>("Standard", ShaderKind::Unlit));
  child->AddComponent<MeshRenderer>()->SetSharedMaterials({childMaterial});
  EXPECT_TRUE(FixBundleShaders::FixRendererMaterials(renderer));  // the empty slot does not count
  EXPECT_EQ(material->shader(), Shader::Find("Unlit/Color"));
  EXPECT_EQ(material->shader()->kind(), ShaderKind::Unlit);
  EXPECT_TRUE(FixBundleShaders::FixAllRendererShadersRecursive(go->transform()));
  EXPECT_EQ(childMaterial->shader(), Shader::Find("Standard"));
  EXPECT_TRUE(FixBundleShaders::FixRendererMaterials(nullptr));
}

TEST_F(FixBundleShadersTest, ATerrainWithoutAMaterialGetsTheFallbackOne) {
  GameObject* go = GameObject::Create("Ground");
  auto* terrain = go->AddComponent<Terrain>();
  terrain->materialTemplate = nullptr;
  LogCapture log;
  EXPECT_TRUE(FixBundleShaders::FixAllRenderersInScene());
  ASSERT_TRUE(terrain->materialTemplate);
  EXPECT_EQ(terrain->materialTemplate->name(), "Fallback Terrain Material");
  EXPECT_TRUE(log.Contains("Fixing all renderer shaders in scene."));
  EXPECT_TRUE(log.Contains("Terrain Ground material overridden with Fallback Terrain Material"));
}

}  // namespace
}  // namespace fp::test
