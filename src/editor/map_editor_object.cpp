/*
 * Builds the scene objects behind the editor objects and passes their state changes on to the
 * attached parts. Setup draws a template into an object that starts empty, while SetupInstance
 * works on a whole template instance that may already carry the parts. Both store the renderer and
 * the selectable that the later calls go through; without a selectable, Delete, Undelete and
 * Destroy do nothing.
 */
#include "editor/map_editor_object.h"

#include "editor/meo_property_provider.h"
#include "editor/utils.h"
#include "engine/object/transform.h"

namespace fp {

GameObject* MapEditorObject::NewObject(const GameObject* templ, Transform* parent) {
  GameObject* go = GameObject::Create("", parent ? parent->gameObject()->scene() : nullptr);
  // Parenting comes first: keeping the world pose rewrites the local values, so a rotation and
  // scale set earlier would not survive under a turned or scaled parent.
  go->transform()->SetParent(parent, true);
  if (templ) {
    go->transform()->SetLocalRotation(templ->transform()->localRotation());
    go->transform()->SetLocalScale(templ->transform()->localScale());
  }
  return go;
}

void MapEditorObject::Setup(const GameObject* templ, const std::string& name, bool copyPathfindingColliders) {
  GameObject* go = gameObject();
  PrefabRenderer* renderer = go->AddComponent<PrefabRenderer>();
  if (templ) renderer->RenderPrefab(*templ, PrefabRenderer::RenderMode::Strict);
  SelectableObject* selectable = go->AddComponent<SelectableObject>();
  if (templ) selectable->GenerateColliders(*templ);
  if (copyPathfindingColliders && templ) {
    PathfindingColliders* colliders = go->AddComponent<PathfindingColliders>();
    colliders->CopyColliders(*templ);
    pathfindingColliders = colliders;
  }
  go->SetName(name.empty() ? GetCategoryName() : name);
  prefabRenderer = renderer;
  selectableObject = selectable;
  // A kind that already has a property provider keeps it; the general one is added just for the
  // others.
  if (!go->GetComponent<PropertyProvider>()) go->AddComponent<MeoPropertyProvider>();
  selectable->Scan();
}

void MapEditorObject::SetupInstance(const GameObject* inEditorRendering, const std::string& name) {
  GameObject* go = gameObject();
  PrefabRenderer* renderer = go->GetComponent<PrefabRenderer>();
  // The template may bring this component along, and a second one would compete with it.
  if (!renderer) renderer = go->AddComponent<PrefabRenderer>();
  SelectableObject* selectable = go->GetComponent<SelectableObject>();
  if (!selectable) selectable = go->AddComponent<SelectableObject>();
  if (inEditorRendering) {
    GameObject* rendering = renderer->RenderPrefab(*inEditorRendering, PrefabRenderer::RenderMode::NoColliders);
    // Without a rendering returned, the colliders are made from the in-editor template itself.
    selectable->GenerateColliders(rendering ? *rendering : *inEditorRendering);
  } else {
    renderer->SetRendering(go);
    selectable->GenerateColliders(*go);
  }
  go->SetName(name.empty() ? GetCategoryName() : name);
  prefabRenderer = renderer;
  selectableObject = selectable;
  selectable->Scan();
}

void MapEditorObject::FinishClone(MapEditorObject& clone) {
  // Replaces the template's rotation and scale, which the clone received on creation, with those
  // of the original.
  Utils::CopyLocalTransform(*transform(), *clone.transform());
  PropertyProvider::CopyProperties(*this, clone, false);
}

bool MapEditorObject::ShouldSave() const {
  // These tests come first because IsDeleted may read the scene object, which has to exist by
  // then.
  if (IsPendingDestroy() || !gameObject() || gameObject()->IsPendingDestroy()) return false;
  return !IsDeleted() && !IsPreview();
}

bool MapEditorObject::IsDeleted() const {
  SelectableObject* s = selectableObject.get();
  // Without a selectable, an inactive scene object counts as deleted.
  return s ? s->IsDeleted() : !gameObject()->activeSelf();
}

bool MapEditorObject::IsPreview() const {
  PrefabRenderer* r = prefabRenderer.get();
  return r && r->IsPreview();
}

void MapEditorObject::RenderAsPreview(bool preview) {
  // The selectable is switched off for the length of the preview and on again when it ends.
  if (SelectableObject* s = selectableObject.get()) s->SetEnabled(!preview);
  if (PrefabRenderer* r = prefabRenderer.get()) r->RenderAsPreview(preview);
}

void MapEditorObject::Delete() {
  if (SelectableObject* s = selectableObject.get()) s->Delete();
}
void MapEditorObject::Undelete() {
  if (SelectableObject* s = selectableObject.get()) s->Undelete();
}
void MapEditorObject::Destroy() {
  if (SelectableObject* s = selectableObject.get()) s->Destroy();
}

}  // namespace fp
