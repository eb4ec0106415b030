#include "editor/selectable_object.h"

#include "editor/map_editor.h"
#include "engine/object/game_object.h"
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

bool SelectableObject::IsDeleted() const { return !gameObject()->activeSelf(); }

void SelectableObject::Delete() {
  if (IsActionDisabled(MapEditorAction::Delete)) {
    Log::Error("Delete action is disabled");
    return;
  }
  gameObject()->SetActive(false);
}

void SelectableObject::Undelete() {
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
    notifiedComponents_.reset();
    return;
  }
  std::vector<ISelectedNotify*> found;
  for (Component* c : gameObject()->GetComponentsInChildren<Component>(false))
    if (auto* n = dynamic_cast<ISelectedNotify*>(c)) found.push_back(n);
  notifiedComponents_ = std::move(found);
}

void SelectableObject::NotifyChildren() {
  if (!notifiedComponents_) Scan();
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
  marker->SetEnabled(true);
  NotifyChildren();
}

void SelectableObject::DisableOutline() {
  if (SelectionOutline* marker = gameObject()->GetComponent<SelectionOutline>()) marker->SetEnabled(false);
  NotifyChildren();
}

SelectableObject* SelectableObject::RayCast(const Ray& ray) {
  RaycastHit hit;
  const int mask = EditorLayers::Mask(EditorLayers::SELECTABLE) | EditorLayers::Mask(EditorLayers::TERRAIN);
  if (!Physics::Raycast(ray, hit, RAY_LENGTH, mask)) return nullptr;
  GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
  if (!go) return nullptr;
  if (auto* s = go->GetComponentInChildren<SelectableObject>()) return s;
  return go->GetComponentInParent<SelectableObject>();
}

}  // namespace fp
