#include "editor/prefab_renderer.h"

#include <stdexcept>

#include "ai/pathfinding_box.h"
#include "editor/asset_table.h"
#include "editor/cube_auto_uv.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "modes/spawn_point.h"
#include "modes/vehicle_spawner.h"
#include "world/primitive_model.h"

namespace fp {

const std::vector<std::pair<const char*, ComponentTest>>& PrefabRenderer::RenderingComponentTypes() {
  static const std::vector<std::pair<const char*, ComponentTest>> types{
      {"Transform", IsA<Transform>()},
      {"MeshFilter", IsA<MeshFilter>()},
      {"MeshRenderer", IsA<MeshRenderer>()},
      {"LODGroup", [](const Component&) { return false; }},
      {"BillboardRenderer", [](const Component&) { return false; }},
      {"LineRenderer", IsA<LineRenderer>()},
      {"CubeAutoUv", IsA<CubeAutoUv>()},
      {"IAllowInPrefabRenderer", [](const Component& c) { return dynamic_cast<const IAllowInPrefabRenderer*>(&c) != nullptr; }},
      {"OutlineExclusion", [](const Component&) { return false; }},
      {"SpawnPoint", IsA<SpawnPoint>()},
      {"VehicleSpawner", IsA<VehicleSpawner>()},
      {"PathfindingBox", IsA<PathfindingBox>()},
      // The built-in templates describe their bodies with PrimitiveModel parts: without them the
      // copy of a placed prop has a mesh filter and a renderer but nothing to draw.
      {"PrimitiveModel", IsA<PrimitiveModel>()},
  };
  return types;
}

namespace {
// The path of `t` below `root` ("" for the root itself), as Transform::Find reads it.
std::string PathBelow(const Transform& root, const Transform* t) {
  std::string path;
  for (; t && t != &root; t = t->parent()) path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}
}  // namespace

// A template's parts described by PrimitiveModel get their mesh and material only when they wake,
// and templates never wake. The copy keeps the descriptions, but a copy made below an inactive
// editor object wakes only later, so each such part of the copy is given its look here at once.
void PrefabRenderer::GiveLooksOfParts(const GameObject& original, GameObject& copy) {
  for (PrimitiveModel* part : original.GetComponentsInChildren<PrimitiveModel>(true)) {
    const std::string path = PathBelow(*original.transform(), part->transform());
    Transform* target = path.empty() ? copy.transform() : copy.transform()->Find(path);
    if (target) part->ApplyTo(*target->gameObject());
  }
}

GameObject* PrefabRenderer::RenderPrefab(const GameObject& original, RenderMode mode) {
  GameObject* copy = nullptr;
  if (mode == RenderMode::NoColliders) {
    copy = Instantiate(&original, transform());
    for (Collider* c : copy->GetComponentsInChildren<Collider>(false)) Object::DestroyImmediate(c);
  } else if (mode == RenderMode::Strict) {
    std::vector<ComponentTest> kept;
    for (const auto& [name, test] : RenderingComponentTypes()) kept.push_back(test);
    copy = Utils::Instantiate(original, transform(), kept, true);
    GiveLooksOfParts(original, *copy);
  } else {
    throw std::invalid_argument("Render mode not implemented");
  }
  Utils::SetStatic(*copy, false);
  copy->SetName("Prefab Rendering");
  copy->transform()->SetLocalPosition(Vector3());
  copy->transform()->SetLocalRotation(Quaternion::identity());
  copy->transform()->SetLocalScale(Vector3(1, 1, 1));
  SetRendering(copy);
  return copy;
}

void PrefabRenderer::SetRendering(GameObject* rendering) {
  if (GameObject* old = rendering_.get(); old && old != rendering) Object::Destroy(old);
  rendering_ = rendering;
  assistant_ = rendering ? rendering->GetComponentInChildren<PrefabRendererAssistant>(true) : nullptr;
  ApplyRenderState();
}

void PrefabRenderer::SetLayer(std::optional<int> layer) {
  layerOverride = layer;
  ApplyRenderState();
}

void PrefabRenderer::RenderAsPreview(bool preview) {
  if (preview == isPreview) return;
  isPreview = preview;
  ApplyRenderState();
}

void PrefabRenderer::ApplyRenderState() {
  GameObject* r = rendering_.get();
  if (!r) return;
  PrefabRendererAssistant* a = assistant_.get();
  std::shared_ptr<Material> chosen;
  if (isPreview) {
    Utils::MoveToLayer(*r, Layers::PREVIEW);
    if (a) chosen = a->previewMaterial;
  } else {
    Utils::MoveToLayer(*r, layerOverride.value_or(gameObject()->layer()));
    if (a) chosen = a->defaultMaterial;
  }
  if (a)
    if (MeshRenderer* mr = a->meshRenderer.get()) {
      mr->SetEnabled(chosen != nullptr);
      if (chosen) mr->SetSharedMaterial(chosen);
    }
}

void PrefabRenderer::OnEnable() {
  if (GameObject* r = rendering_.get()) r->SetActive(true);
}

void PrefabRenderer::OnDisable() {
  if (GameObject* r = rendering_.get()) r->SetActive(false);
}

}  // namespace fp
