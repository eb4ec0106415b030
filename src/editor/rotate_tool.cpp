/*
 * Turns the selected objects about the gizmo's position and records their rotations and positions
 * for undo. StartTransform must run before ModifyTransform: it resets the gizmo and stores the
 * starting poses. Each update is computed from those poses and the accumulated rotation, so
 * rounding errors do not add up over a drag.
 */
#include "editor/rotate_tool.h"

#include "editor/map_editor.h"
#include "editor/me_gizmos.h"
#include "editor/selectable_object.h"
#include "editor/transform_gizmo.h"
#include "editor/undo_history.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

namespace {

// A rotate drag's record: the rotations and the positions of the selection.
class RestoreRotationAndPositionAction : public UndoableAction {
 public:
  // Both parts take their snapshot here, so the action must be made before the objects move.
  explicit RestoreRotationAndPositionAction(const Selection& s) : rotations_(s), positions_(s) {}
  void Undo() override {
    rotations_.Undo();
    positions_.Undo();
  }
  void Redo() override {
    rotations_.Redo();
    positions_.Redo();
  }
  void Discard() override {}
  int64_t SizeInBytes() const override { return rotations_.SizeInBytes() + positions_.SizeInBytes(); }

 private:
  RestoreRotationAction rotations_;
  RestorePositionAction positions_;
};

}  // namespace


void RotateTool::OnInitialize() {
  gizmo = MeGizmos::CreateRotateGizmo(transform());
  TransformTool::OnInitialize();
}

TransformGizmo* RotateTool::GetGizmo() const { return gizmo.get(); }

std::shared_ptr<UndoableAction> RotateTool::CreateUndoableAction(const Selection& s) {
  return std::make_shared<RestoreRotationAndPositionAction>(s);
}

void RotateTool::StartTransform(const Selection& s) {
  gizmo->Reset();
  startRotations_.clear();
  startPositions_.clear();
  for (SelectableObject* o : s.GetObjects()) {
    // Null objects get placeholders, so index i means the same object in both lists and in
    // ModifyTransform.
    startRotations_.push_back(o ? o->transform()->rotation() : Quaternion::identity());
    startPositions_.push_back(o ? o->transform()->position() : Vector3::zero());
  }
}

bool RotateTool::ModifyTransform(const Selection& s) {
  const Quaternion r = gizmo->accumulatedRotation;
  const Vector3 c = gizmo->transform()->position();
  const std::vector<SelectableObject*> objects = s.GetObjects();
  for (size_t i = 0; i < objects.size() && i < startRotations_.size(); ++i)
    if (SelectableObject* o = objects[i]) {
      o->transform()->SetRotation(r * startRotations_[i]);
      // Turns the offset from the centre and adds it back. With centre (1,0,0), start (3,0,0) and
      // a half turn about y, the offset (2,0,0) becomes (-2,0,0) and the object lands at (-1,0,0).
      o->transform()->SetPosition(c + r * (startPositions_[i] - c));
    }
  const Quaternion id = Quaternion::identity();
  return !(r.x == id.x && r.y == id.y && r.z == id.z && r.w == id.w);
}

}  // namespace fp
