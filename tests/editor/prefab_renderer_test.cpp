// The template renderer: the strict copy of a template named "Prefab Rendering", its preview and
// normal looks; and the template components whose edited settings take effect at once.
#include <gtest/gtest.h>

#include "core/game_content.h"
#include "editor/map_editor_material.h"
#include "editor/material_list.h"
#include "editor/me_primitive_object.h"
#include "editor/prefab_renderer.h"
#include "editor/me_light.h"
#include "editor/me_audio_source.h"
#include "editor/prefab_renderer_assistant.h"
#include "editor/go_property_provider.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "modes/vehicle_spawner.h"
#include "actors/actor.h"
#include "support/engine_fixture.h"
#include "world/primitive_model.h"

namespace fp {
namespace {

class PrefabRendererTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
  }
};

TEST_F(PrefabRendererTest, StrictRenderingKeepsTheDrawingTypesAndTheLookFollowsThePreviewState) {
  const auto& types = PrefabRenderer::RenderingComponentTypes();
  // Thirteen: the twelve drawing types, and PrimitiveModel, which gives the built-in templates'
  // parts their meshes (without it a placed prop shows nothing).
  ASSERT_EQ(types.size(), 13u);
  EXPECT_STREQ(types[0].first, "Transform");
  EXPECT_STREQ(types[6].first, "CubeAutoUv");
  EXPECT_STREQ(types[11].first, "PathfindingBox");
  EXPECT_STREQ(types[12].first, "PrimitiveModel");
  GameObject* original = GameObject::Create("Template");
  original->transform()->SetLocalPosition(Vector3(9, 9, 9));
  original->AddComponent<BoxCollider>();
  original->AddComponent<VehicleSpawner>();
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(original->transform(), false);
  body->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  body->AddComponent<MeshRenderer>();
  GameObject* marker = GameObject::Create("Marker");
  marker->transform()->SetParent(original->transform(), false);
  marker->AddComponent<MeshFilter>();
  PrefabRendererAssistant* templateAssistant = marker->AddComponent<PrefabRendererAssistant>();
  (void)templateAssistant;
  GameObject* sound = GameObject::Create("Only a collider");
  sound->transform()->SetParent(original->transform(), false);
  sound->AddComponent<SphereCollider>();

  GameObject* owner = GameObject::Create("Editor object");
  owner->SetLayer(3);
  PrefabRenderer* renderer = owner->AddComponent<PrefabRenderer>();
  GameObject* r = renderer->RenderPrefab(*original, PrefabRenderer::RenderMode::Strict);
  EXPECT_EQ(r->name(), "Prefab Rendering");
  EXPECT_EQ(r->transform()->parent(), owner->transform());
  EXPECT_EQ(r->transform()->localPosition(), Vector3());
  EXPECT_EQ(r->GetComponent<BoxCollider>(), nullptr);
  EXPECT_NE(r->GetComponent<VehicleSpawner>(), nullptr);
  EXPECT_NE(r->transform()->Find("Body"), nullptr);
  EXPECT_EQ(r->transform()->Find("Only a collider"), nullptr);  // pruned
  EXPECT_EQ(r->layer(), 3);
  // The assistant's mesh renderer shows the default or preview material, or hides without one.
  PrefabRendererAssistant* a = renderer->assistant();
  ASSERT_NE(a, nullptr);
  a->meshRenderer = a->gameObject()->AddComponent<MeshRenderer>();
  a->defaultMaterial = Material::Lit(Color::white());
  renderer->SetLayer(5);
  EXPECT_TRUE(a->meshRenderer->enabled());
  EXPECT_EQ(a->meshRenderer->sharedMaterial(), a->defaultMaterial);
  EXPECT_EQ(r->transform()->Find("Body")->gameObject()->layer(), 5);
  renderer->RenderAsPreview(true);
  EXPECT_TRUE(renderer->IsPreview());
  EXPECT_EQ(r->layer(), 29);
  EXPECT_FALSE(a->meshRenderer->enabled());  // no preview material
  renderer->RenderAsPreview(false);
  EXPECT_EQ(r->layer(), 5);
  // A new rendering replaces the old one; without colliders the rest stays. (The old one is held
  // by a reference taken while it lives: a raw pointer to it is dangling once it is gone.)
  const Ref<GameObject> old(r);
  GameObject* full = renderer->RenderPrefab(*original, PrefabRenderer::RenderMode::NoColliders);
  Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(full->GetComponentsInChildren<Collider>(true).size(), 0u);
  EXPECT_NE(full->transform()->Find("Only a collider"), nullptr);
  EXPECT_EQ(full->name(), "Prefab Rendering");
}

// A placed prop's rendering copy keeps the part descriptions and has a mesh and a material of the
// part's colour to draw, whether the editor object holding it is active or not.
TEST_F(PrefabRendererTest, PlacedPropRenderingHasItsPartsMeshesToDraw) {
  const GameObject* lampPost = GameContent::Template("Prop Lamp Post");
  ASSERT_NE(lampPost, nullptr);
  for (const bool ownerActive : {true, false}) {
    SCOPED_TRACE(ownerActive ? "active owner" : "inactive owner");
    GameObject* owner = GameObject::Create("Placed prop");
    owner->SetActive(ownerActive);
    PrefabRenderer* renderer = owner->AddComponent<PrefabRenderer>();
    GameObject* r = renderer->RenderPrefab(*lampPost, PrefabRenderer::RenderMode::Strict);
    ASSERT_NE(r, nullptr);
    Transform* pole = r->transform()->Find("Pole");
    ASSERT_NE(pole, nullptr);
    EXPECT_NE(pole->gameObject()->GetComponent<PrimitiveModel>(), nullptr);
    MeshFilter* filter = pole->gameObject()->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh(), Mesh::Primitive(PrimitiveType::Cylinder));
    MeshRenderer* mr = pole->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    ASSERT_NE(mr->sharedMaterial(), nullptr);
    EXPECT_EQ(mr->sharedMaterial()->color(), Color(0.3f, 0.3f, 0.32f, 1));
    owner->SetActive(true);
    Step();
    EXPECT_EQ(filter->sharedMesh(), Mesh::Primitive(PrimitiveType::Cylinder));
    EXPECT_EQ(mr->sharedMaterial()->color(), Color(0.3f, 0.3f, 0.32f, 1));
  }
}

TEST_F(PrefabRendererTest, TemplateComponentsApplyTheirSettingsAndListThemByName) {
  GameObject* lamp = Instantiate(GameContent::Template("Prop Lamp Post"));
  ASSERT_NE(lamp, nullptr);
  MeLight* me = lamp->GetComponentInChildren<MeLight>();
  ASSERT_NE(me, nullptr);
  Light* light = me->gameObject()->GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type, LightType::Point);
  EXPECT_FLOAT_EQ(light->range, 14);
  GoPropertyProvider* p = me->gameObject()->AddComponent<GoPropertyProvider>();
  p->SetTarget(me);
  p->SetValue("intensity", PropertyValue(3.0));
  EXPECT_FLOAT_EQ(light->intensity, 3.0f);  // applied at once

  GameObject* generator = Instantiate(GameContent::Template("Prop Generator"));
  MeAudioSource* hum = generator->GetComponent<MeAudioSource>();
  ASSERT_NE(hum, nullptr);
  AudioSource* source = generator->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->maxDistance, 40);
  ASSERT_TRUE(source->clip) << "the asset table's sound";
  GoPropertyProvider* q = generator->AddComponent<GoPropertyProvider>();
  q->SetTarget(hum);
  std::vector<std::string> names;
  for (const PropertyBinding& b : q->GetBindings()) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Audio Clip", "Max Distance", "Min Distance", "Name", "Volume"}));
  q->SetValue("volume", PropertyValue(0.9));
  EXPECT_FLOAT_EQ(source->volume, 0.9f);
}

TEST_F(PrefabRendererTest, PrimitiveObjectShowsItsLevelMaterialAndFollowsItsRemoval) {
  MaterialList* list = GameObject::Create("Materials")->AddComponent<MaterialList>();
  list->missingAlbedoTexture = "textures/map_editor/missing.png";
  list->defaultAlbedoTexture = "textures/map_editor/grass.png";
  auto grass = list->CreateDefaultMaterial();
  auto unused = list->CreateDefaultMaterial();
  GameObject* go = GameObject::Create("Block");
  go->SetActive(false);
  go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  MeshRenderer* renderer = go->AddComponent<MeshRenderer>();
  MePrimitiveObject* primitive = go->AddComponent<MePrimitiveObject>();
  const std::shared_ptr<Material> base = Material::Lit(Color(0.2f, 0.4f, 0.6f, 1));
  primitive->baseMaterial = base;
  go->SetActive(true);
  // Without a level material: the template's base material itself.
  EXPECT_EQ(renderer->sharedMaterial(), base);
  EXPECT_FALSE(MePrimitiveObject::IsMaterialInUse(grass.get()));
  // With one: a copy of the base with the level material's texture.
  primitive->material = grass;
  primitive->OnPropertyChanged();
  primitive->OnPropertyChanged();  // subscribes once, however often it applies
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_NE(renderer->sharedMaterial(), base);
  EXPECT_EQ(renderer->sharedMaterial()->color(), base->color());
  EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MainTex"), grass->GetAlbedoTexture());
  EXPECT_EQ(grass->onTextureChanged->handlers.size(), 1u);
  EXPECT_TRUE(MePrimitiveObject::IsMaterialInUse(grass.get()));
  EXPECT_FALSE(MePrimitiveObject::IsMaterialInUse(unused.get()));
  // Removing the material from the level shows the missing texture at once.
  const auto grassTexture = renderer->sharedMaterial()->GetTexture("_MainTex");
  list->Remove(grass);
  EXPECT_EQ(*grass->GetAlbedoAsset().path, "Textures/Missing");
  ASSERT_NE(grass->GetAlbedoTexture(), nullptr);
  EXPECT_NE(grass->GetAlbedoTexture(), grassTexture);
  EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MainTex"), grass->GetAlbedoTexture());
  // Back to none: the base again, and the material's event no longer reaches the object.
  primitive->material = nullptr;
  primitive->OnPropertyChanged();
  EXPECT_EQ(renderer->sharedMaterial(), base);
  EXPECT_TRUE(grass->onTextureChanged->handlers.empty());
}

}  // namespace
}  // namespace fp
