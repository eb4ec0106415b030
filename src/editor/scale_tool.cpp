/*
 * Adds the gizmo's scale change to the scales the objects had when the drag began. StartTransform
 * stores those scales and must run before ModifyTransform, which starts from them at each call, so
 * repeated calls do not pile up.
 */
#include "editor/scale_tool.h"

#include "editor/map_editor.h"
#include "editor/me_gizmos.h"
#include "editor/selectable_object.h"
#include "editor/transform_gizmo.h"
#include "editor/undo_history.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

namespace {

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace


void ScaleTool::OnInitialize() {
  gizmo = MeGizmos::CreateScaleGizmo(transform());
  TransformTool::OnInitialize();
}

TransformGizmo* ScaleTool::GetGizmo() const { return gizmo.get(); }

std::shared_ptr<UndoableAction> ScaleTool::CreateUndoableAction(const Selection& s) { return std::make_shared<RestoreScaleAction>(s); }

void ScaleTool::StartTransform(const Selection& s) {
  gizmo->Reset();
  startScales_.clear();
  // The placeholder for a null object keeps the indexes aligned with the selection.
  for (SelectableObject* o : s.GetObjects()) startScales_.push_back(o ? o->transform()->localScale() : Vector3::one());
}

bool ScaleTool::ModifyTransform(const Selection& s) {
  const Vector3 d = SnapToGrid(gizmo->deltaScale);
  const std::vector<SelectableObject*> objects = s.GetObjects();
  for (size_t i = 0; i < objects.size() && i < startScales_.size(); ++i)
    if (SelectableObject* o = objects[i]) o->transform()->SetLocalScale(d + SnapToGrid(startScales_[i]));
  return !IsZero(d);
}

}  // namespace fp
