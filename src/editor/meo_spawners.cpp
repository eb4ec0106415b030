// The two spawner kinds of editor objects and the spawn point: creation, clones and previews.
#include "editor/map_editor_assistant.h"
#include "editor/meo_spawn_point.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_turret_spawner_assistant.h"
#include "editor/meo_vehicle_spawner.h"
#include "editor/meo_vehicle_spawner_assistant.h"
#include "editor/utils.h"
#include "engine/object/transform.h"

namespace fp {

namespace {

MapEditorAssistant* SceneAssistant() { return MapEditorAssistant::instance.get(); }

// The entry of a preview list at a type's number, else the scene's placeholder.
GameObject* PreviewAt(const std::vector<Ref<GameObject>>& list, int index) {
  // Both a number outside the list and an empty entry fall through to the placeholder: with three
  // entries, index 3 or -1 gives missingPrefab. Without a scene assistant the result is null,
  // which callers must check.
  if (index >= 0 && index < static_cast<int>(list.size()))
    if (GameObject* g = list[static_cast<size_t>(index)].get()) return g;
  MapEditorAssistant* a = SceneAssistant();
  return a ? a->missingPrefab.get() : nullptr;
}

}  // namespace

MeoSpawnPoint* MeoSpawnPoint::Create(Transform* parent) {
  MapEditorAssistant* a = SceneAssistant();
  MeoSpawnPoint* p = MapEditorObject::Create<MeoSpawnPoint>(a ? a->spawnPointRenderingPrefab.get() : nullptr, "", parent, true);
  // A spawn point can be moved but not turned or resized in the editor.
  p->GetSelectableObject()->DisableAction(MapEditorAction::Rotate | MapEditorAction::Scale);
  return p;
}

MapEditorObject* MeoSpawnPoint::Clone() {
  MeoSpawnPoint* c = Create(transform()->parent());
  c->gameObject()->SetName(gameObject()->name());
  // The name is set by hand because Create gives an empty one; FinishClone then completes the
  // copy.
  FinishClone(*c);
  return c;
}

MeoVehicleSpawner* MeoVehicleSpawner::Create(Transform* parent) {
  MapEditorAssistant* a = SceneAssistant();
  MeoVehicleSpawner* s = MapEditorObject::Create<MeoVehicleSpawner>(a ? a->vehicleSpawnRenderingPrefab.get() : nullptr, "", parent, false);
  // Rotation stays allowed here, unlike for a plain spawn point; only scaling is turned off.
  s->GetSelectableObject()->DisableAction(MapEditorAction::Scale);
  return s;
}

MapEditorObject* MeoVehicleSpawner::Clone() {
  MeoVehicleSpawner* c = Create(transform()->parent());
  c->gameObject()->SetName(gameObject()->name());
  FinishClone(*c);
  return c;
}

// The enum's number is the index into the list, so the order of the assistant's prefabs must
// follow the order of the vehicle types.
GameObject* MeoVehicleSpawner::PreviewTemplate() const { return PreviewAt(previews_, static_cast<int>(vehicle)); }

void MeoVehicleSpawner::Start() {
  // The assistant comes with the first rendering, which the preview replaces: its list is kept.
  if (auto* a = gameObject()->GetComponentInChildren<MeoVehicleSpawnerAssistant>(true)) previews_ = a->vehiclePrefabs;
  UpdatePreview();
}

// Swaps in the preview of the current type, then lifts rendering and colliders together so that
// they stand on the object's origin. With no preview or no renderer the previous rendering is left
// untouched.
void MeoVehicleSpawner::UpdatePreview() {
  GameObject* preview = PreviewTemplate();
  PrefabRenderer* renderer = prefabRenderer.get();
  if (!preview || !renderer) return;
  GameObject* rendering = renderer->RenderPrefab(*preview, PrefabRenderer::RenderMode::Strict);
  // Colliders are regenerated from the same template as the rendering, so that what can be picked
  // matches what is seen.
  if (SelectableObject* s = selectableObject.get()) s->GenerateColliders(*preview);
  // Set after RenderPrefab, so that the layer reaches the new rendering.
  renderer->SetLayer(Layers::GetSelectableLayer());
  // Rest the rendering on the ground.
  Transform* t = rendering->transform();
  // The bottom is measured with the rendering upright and at local zero, so neither its rotation
  // nor an earlier lift enters the result; the rotation is put back at the end.
  const Quaternion rotation = t->rotation();
  t->SetRotation(Quaternion::identity());
  t->SetLocalPosition(Vector3());
  // A lowest point 0.8 below the origin is an offset of -0.8, which gives a lift of 0.8.
  spawnHeight_ = -Utils::GetBottomOffset(*rendering);
  t->SetLocalPosition(Vector3(0, spawnHeight_, 0));
  if (SelectableObject* s = selectableObject.get())
    if (GameObject* c = s->container()) c->transform()->SetLocalPosition(Vector3(0, spawnHeight_, 0));
  t->SetRotation(rotation);
}

MeoTurretSpawner* MeoTurretSpawner::Create(Transform* parent) {
  MapEditorAssistant* a = SceneAssistant();
  MeoTurretSpawner* s = MapEditorObject::Create<MeoTurretSpawner>(a ? a->turretSpawnRenderingPrefab.get() : nullptr, "", parent, false);
  s->GetSelectableObject()->DisableAction(MapEditorAction::Scale);
  return s;
}

MapEditorObject* MeoTurretSpawner::Clone() {
  MeoTurretSpawner* c = Create(transform()->parent());
  c->gameObject()->SetName(gameObject()->name());
  FinishClone(*c);
  return c;
}

// As with vehicles, the turret type's number is the index, so list and enum must keep the same
// order.
GameObject* MeoTurretSpawner::PreviewTemplate() const { return PreviewAt(previews_, static_cast<int>(turret)); }

void MeoTurretSpawner::Start() {
  // Taken before UpdatePreview, which needs the list and may replace the rendering that carries
  // the assistant.
  if (auto* a = gameObject()->GetComponentInChildren<MeoTurretSpawnerAssistant>(true)) previews_ = a->turretPrefabs;
  UpdatePreview();
}

// Runs at the start and again on each property change. The turret preview stays at the height
// RenderPrefab gives it; no lift is worked out here.
void MeoTurretSpawner::UpdatePreview() {
  GameObject* preview = PreviewTemplate();
  PrefabRenderer* renderer = prefabRenderer.get();
  if (!preview || !renderer) return;
  renderer->RenderPrefab(*preview, PrefabRenderer::RenderMode::Strict);
  if (SelectableObject* s = selectableObject.get()) s->GenerateColliders(*preview);
}

}  // namespace fp
