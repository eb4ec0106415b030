/*
 * Manages an editor object's selection state, its soft deletion and the collider copy that makes
 * it clickable. The enabled SelectionOutline marker is the selection state itself: the outline
 * methods change the marker, then NotifyChildren reads it back and passes it to the cached
 * listeners below the object. GenerateColliders builds the copy on the selectable layer, and
 * RayCast leads from a hit on it back to the object. Enabling and disabling switch the copy and
 * inform the map editor.
 */
#include "editor/selectable_object.h"

#include <algorithm>

#include "editor/editor_layers.h"
#include "editor/map_editor.h"
#include "editor/selectable_object_settings.h"
#include "editor/selection_outline.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"

namespace fp {

void SelectableObject::OnEnable() {
  if (GameObject* c = container_.get()) c->SetActive(true);
  NotifyChildren();
  if (MapEditor* editor = MapEditor::instance.get()) editor->NotifyObjectCreated();
}

void SelectableObject::OnDisable() {
  if (GameObject* c = container_.get()) c->SetActive(false);
  DisableOutline();
  if (MapEditor* editor = MapEditor::instance.get()) editor->NotifyObjectDestroyed();
}

void SelectableObject::OnDestroy() {
  if (MapEditor* editor = MapEditor::instance.get()) editor->NotifyObjectDestroyed();
}

// Reads the object's own flag, so an object that is merely below an inactive parent does not count
// as deleted.
bool SelectableObject::IsDeleted() const { return !gameObject()->activeSelf(); }

void SelectableObject::Delete() {
  if (IsActionDisabled(MapEditorAction::Delete)) {
    Log::Error("Delete action is disabled");
    return;
  }
  gameObject()->SetActive(false);
}

void SelectableObject::Undelete() {
  // Undoing a deletion is governed by the same Delete flag, so an object barred from deletion
  // cannot be reactivated here either.
  if (IsActionDisabled(MapEditorAction::Delete)) {
    Log::Error("Delete action is disabled");
    return;
  }
  gameObject()->SetActive(true);
}

void SelectableObject::Destroy() {
  if (IsActionDisabled(MapEditorAction::Delete)) {
    Log::Error("Delete action is disabled");
    return;
  }
  Object::Destroy(gameObject());
}

void SelectableObject::Scan() {
  if (!isActiveAndEnabled()) {
    // No list, unlike an empty one, means "not scanned", so the next NotifyChildren tries again.
    notifiedComponents_.reset();
    return;
  }
  // The active descendants' listeners, and those heard before that the selection state itself
  // has hidden since (an object shown only while selected): a second scan must not lose them, or
  // such an object would never show again.
  std::vector<ISelectedNotify*> found;
  for (Component* c : gameObject()->GetComponentsInChildren<Component>(true))
    if (auto* n = dynamic_cast<ISelectedNotify*>(c)) {
      const bool heardBefore = notifiedComponents_ && std::find(notifiedComponents_->begin(), notifiedComponents_->end(), n) !=
                                                          notifiedComponents_->end();
      if (c->gameObject()->activeInHierarchy() || heardBefore) found.push_back(n);
    }
  notifiedComponents_ = std::move(found);
}

void SelectableObject::NotifyChildren() {
  if (!notifiedComponents_) Scan();
  // Scan leaves no list while this is inactive. A list made earlier is still used then, so
  // listeners hear of the deselection when the object is disabled.
  if (!notifiedComponents_) return;
  const bool on = IsOutlineEnabled();
  for (ISelectedNotify* n : *notifiedComponents_) {
    if (on)
      n->OnSelected();
    else
      n->OnDeselected();
  }
}

bool SelectableObject::IsOutlineEnabled() const {
  SelectionOutline* marker = gameObject()->GetComponent<SelectionOutline>();
  return marker && marker->enabled();
}

void SelectableObject::EnableOutline() {
  SelectionOutline* marker = gameObject()->GetOrAddComponent<SelectionOutline>();
  // The marker must change before NotifyChildren, which reads the state from it.
  marker->SetEnabled(true);
  NotifyChildren();
}

void SelectableObject::DisableOutline() {
  if (SelectionOutline* marker = gameObject()->GetComponent<SelectionOutline>()) marker->SetEnabled(false);
  NotifyChildren();
}

GameObject* SelectableObject::GenerateColliders(const GameObject& templ) {
  if (GameObject* old = container_.get()) Object::DestroyImmediate(old);
  container_.reset();
  // These defaults hold for a template without settings; the search also looks at inactive
  // children.
  bool addMeshColliders = true, stripColliders = true;
  if (auto* settings = templ.GetComponentInChildren<SelectableObjectSettings>(true)) {
    addMeshColliders = settings->addMeshColliders;
    stripColliders = settings->stripColliders;
  }
  // Lists the component types the copy may keep. With mesh colliders wanted and the template's own
  // not stripped, that is Transform, MeshFilter and five collider types, seven tests in all.
  std::vector<ComponentTest> kept{IsA<Transform>()};
  if (addMeshColliders) kept.push_back(IsA<MeshFilter>());
  if (!stripColliders)
    for (ComponentTest t : {IsA<BoxCollider>(), IsA<MeshCollider>(), IsA<CapsuleCollider>(), IsA<SphereCollider>(), IsA<WheelCollider>()})
      kept.push_back(std::move(t));
  GameObject* copy = Utils::Instantiate(templ, transform(), kept, true);
  if (!copy) return nullptr;
  Utils::SetStatic(*copy, false);
  copy->SetName("Selectable object");
  // Clears the template's own placement so the copy coincides with this object, under which it
  // hangs.
  copy->transform()->SetLocalPosition(Vector3::zero());
  copy->transform()->SetLocalRotation(Quaternion::identity());
  copy->transform()->SetLocalScale(Vector3::one());
  Utils::MoveToLayer(*copy, EditorLayers::SELECTABLE);
  // The mesh filters were kept as the source for these colliders; a filter without a mesh gets
  // none.
  if (addMeshColliders)
    for (MeshFilter* f : copy->GetComponentsInChildren<MeshFilter>(true))
      if (const auto& mesh = f->sharedMesh())
        f->gameObject()->AddComponent<MeshCollider>()->SetMesh(mesh->vertices(), mesh->triangles());
  container_ = copy;
  return copy;
}

SelectableObject* SelectableObject::RayCast(const Ray& ray) {
  RaycastHit hit;
  const int mask = EditorLayers::Mask(EditorLayers::SELECTABLE) | EditorLayers::Mask(EditorLayers::TERRAIN);
  if (!Physics::Raycast(ray, hit, RAY_LENGTH, mask)) return nullptr;
  GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
  if (!go) return nullptr;
  // The selection copy sits below its object and keeps no SelectableObject of its own, so a click
  // on it is resolved by the parent search.
  if (auto* s = go->GetComponentInChildren<SelectableObject>()) return s;
  return go->GetComponentInParent<SelectableObject>();
}

}  // namespace fp
