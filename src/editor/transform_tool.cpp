#include "editor/transform_tool.h"

#include "editor/map_editor.h"
#include "editor/me_tools.h"
#include "editor/selectable_object.h"
#include "editor/transform_gizmo.h"
#include "editor/transform_gizmo_part.h"
#include "editor/undo_history.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

Vector3 TransformTool::SnapToGrid(const Vector3& v) { return TransformGizmoPart::SnapToGrid(v); }

Quaternion TransformTool::SelectionRotation(const Selection& s) {
  if (s.GetLength() != 1) return Quaternion::identity();
  SelectableObject* o = s.GetObjects().front();
  return o ? o->transform()->rotation() : Quaternion::identity();
}

void TransformTool::OnInitialize() {
  AbstractTool::OnInitialize();
  if (MeTools* t = MeTools::Instance()) orientationListener_ = t->onOrientationChanged.AddListener([this] { OnOrientationChanged(); });
}

void TransformTool::OnDestroy() {
  if (MeTools* t = MeTools::Instance())
    if (orientationListener_ >= 0) t->onOrientationChanged.RemoveListener(orientationListener_);
  AbstractTool::OnDestroy();
}

void TransformTool::OnActivate() {
  state_ = State::WaitForSelection;
  reorient_ = true;
}

void TransformTool::OnDeactivate() {
  if (TransformGizmo* g = GetGizmo()) g->Deactivate();
  EndTransform();
}

void TransformTool::OnSelectionChanged() {
  reorient_ = reselect_ = true;
  AbstractTool::OnSelectionChanged();
}

Quaternion TransformTool::OrientGizmo(const Selection& s) {
  MeTools* t = MeTools::Instance();
  if (t && t->GetOrientation() == MeTools::Orientation::WithSelection) return SelectionRotation(s);
  return Quaternion::identity();
}

void TransformTool::EndTransform() {
  if (!undoAction_) return;
  if (transformed_)
    if (MapEditor* e = editor()) e->AddUndoableAction(undoAction_);
  undoAction_.reset();
}

void TransformTool::OnUpdate() {
  AbstractTool::OnUpdate();
  TransformGizmo* g = GetGizmo();
  if (!g) return;
  g->SetInteractable(!selection.IsActionDisabled(GetAction()));
  if (state_ == State::WaitForSelection) {
    if (selection.Empty()) {
      if (g->IsActive()) g->Deactivate();
      return;
    }
    if (!g->IsActive()) g->Activate(nullptr);
    reselect_ = false;
    state_ = State::WaitForPart;
  } else if (state_ == State::WaitForPart && reselect_) {
    state_ = State::WaitForSelection;
    return;
  }
  if (state_ == State::WaitForPart) {
    g->transform()->SetPosition(selection.GetPivot());
    if (reorient_) {
      reorient_ = false;
      g->transform()->SetRotation(OrientGizmo(selection));
    }
    if (!g->HasSelectedPart()) return;
    StartTransform(selection);
    undoAction_ = CreateUndoableAction(selection);
    transformed_ = false;
    state_ = State::Transform;
  }
  if (!g->HasSelectedPart() || reselect_) {
    EndTransform();
    state_ = State::WaitForSelection;
    return;
  }
  if (ModifyTransform(selection)) transformed_ = true;
}

}  // namespace fp
