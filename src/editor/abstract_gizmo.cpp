/*
 * Ties a gizmo's visibility to its enabled flag: enabling activates the direct children, disabling
 * deactivates them. Awake collects the parts that the selection and interactability methods later
 * walk. Each walk skips parts whose reference has gone null, so a part may be destroyed before its
 * gizmo.
 */
#include "editor/abstract_gizmo.h"

#include "editor/map_editor.h"
#include "editor/me_input.h"
#include "editor/selectable_gizmo_part.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

void AbstractGizmo::Awake() {
  gameObject()->SetLayerRecursively(Layers::GetGizmoPartLayer());
  isInteractable_ = true;
  parts_.clear();
  for (SelectableGizmoPart* p : gameObject()->GetComponentsInChildren<SelectableGizmoPart>(true)) parts_.emplace_back(p);
  SetEnabled(false);
  // Disabling before the first enable runs no OnDisable: hide the handles here.
  ShowChildren(false);
}

void AbstractGizmo::OnEnable() { ShowChildren(true); }
void AbstractGizmo::OnDisable() { ShowChildren(false); }

void AbstractGizmo::ShowChildren(bool show) {
  // Walks a copy of the child list, so a callback that adds or removes children can't break the
  // loop.
  for (Transform* c : std::vector<Transform*>(transform()->children())) c->gameObject()->SetActive(show);
}

MapEditor* AbstractGizmo::editor() const { return MapEditor::instance.get(); }
MeInput* AbstractGizmo::input() const {
  MapEditor* e = editor();
  return e ? e->GetInput() : MeInput::instance.get();
}

void AbstractGizmo::Activate(SelectableGizmoPart* part) {
  SetEnabled(true);
  if (part) part->Select();
}

bool AbstractGizmo::HasSelectedPart() const {
  for (const auto& p : parts_)
    if (p && p->IsSelected()) return true;
  return false;
}

void AbstractGizmo::SetInteractable(bool interactable) {
  if (interactable == isInteractable_) return;
  // Stored before the parts are told, so a part that asks IsInteractable sees the new value.
  isInteractable_ = interactable;
  for (const auto& p : parts_)
    if (p) p->OnInteractableChanged();
}

std::vector<SelectableGizmoPart*> AbstractGizmo::parts() const {
  std::vector<SelectableGizmoPart*> out;
  for (const auto& p : parts_)
    if (p) out.push_back(p.get());
  return out;
}

}  // namespace fp
