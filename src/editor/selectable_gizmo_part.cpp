/*
 * Ties a grabbable piece to its gizmo and the editor's input, and finds the piece under a ray. The
 * owning gizmo is looked up on demand and cached.
 */
#include "editor/selectable_gizmo_part.h"

#include "editor/abstract_gizmo.h"
#include "editor/map_editor.h"
#include "editor/me_input.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace fp {

void SelectableGizmoPart::Awake() {
  GetGizmo();
  SetEnabled(false);
}

AbstractGizmo* SelectableGizmoPart::GetGizmo() const {
  // A failed search is not remembered, so a gizmo attached later is still found by the next call.
  // Children come before parents, inactive objects included.
  if (!gizmo_) {
    AbstractGizmo* g = gameObject()->GetComponentInChildren<AbstractGizmo>(true);
    if (!g) g = gameObject()->GetComponentInParent<AbstractGizmo>(true);
    gizmo_ = g;
  }
  return gizmo_.get();
}

MapEditor* SelectableGizmoPart::editor() const { return MapEditor::instance.get(); }
MeInput* SelectableGizmoPart::input() const {
  MapEditor* e = editor();
  // Without a map editor the global input instance serves instead.
  return e ? e->GetInput() : MeInput::instance.get();
}

SelectableGizmoPart* SelectableGizmoPart::RayCast(const Ray& ray) {
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, RAYCAST_MAX_DISTANCE, 1 << Layers::GetGizmoPartLayer())) return nullptr;
  GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
  if (!go) return nullptr;
  if (SelectableGizmoPart* p = go->GetComponentInChildren<SelectableGizmoPart>()) return p;
  return go->GetComponentInParent<SelectableGizmoPart>();
}

}  // namespace fp
