/*
 * Moves the selected objects along with the move gizmo. StartTransform stores the gizmo's position
 * and each object's position and height above ground or water. ModifyTransform, called after it on
 * each update of the drag, sums the gizmo's steps into an offset and sets the objects from the
 * stored values plus that offset.
 */
#include "editor/translate_tool.h"

#include <algorithm>

#include "editor/map_editor.h"
#include "editor/map_editor_terrain.h"
#include "editor/me_gizmos.h"
#include "editor/me_input.h"
#include "editor/selectable_object.h"
#include "editor/transform_gizmo.h"
#include "editor/undo_history.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

namespace {

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace


void TranslateTool::OnInitialize() {
  gizmo = MeGizmos::CreateTranslateGizmo(transform());
  TransformTool::OnInitialize();
}

TransformGizmo* TranslateTool::GetGizmo() const { return gizmo.get(); }

std::shared_ptr<UndoableAction> TranslateTool::CreateUndoableAction(const Selection& s) {
  return std::make_shared<RestorePositionAction>(s);
}

void TranslateTool::StartTransform(const Selection& s) {
  gizmoStartPosition_ = gizmoLastPosition_ = gizmo->transform()->position();
  offset_ = Vector3::zero();
  MapEditor* e = editor();
  MapEditorTerrain* terrain = e ? e->editorTerrain.get() : nullptr;
  heightsAboveGround_.clear();
  startPositions_.clear();
  for (SelectableObject* o : s.GetObjects()) {
    // A null object still takes an entry, so both lists keep the selection's order, which
    // ModifyTransform relies on when it looks them up by index.
    const Vector3 p = o ? o->transform()->position() : Vector3::zero();
    heightsAboveGround_.push_back(terrain ? terrain->HeightAboveGroundOrWater(p) : std::nullopt);
    startPositions_.push_back(p);
  }
}

bool TranslateTool::ModifyTransform(const Selection& s) {
  Transform* gt = gizmo->transform();
  const Vector3 delta = gt->position() - gizmoLastPosition_;
  const std::vector<SelectableObject*> objects = s.GetObjects();
  if (gizmo->IsFollowingGround()) {
    offset_ = SnapToGrid(offset_ + delta);
    const Vector3 sn = offset_;
    MapEditor* e = editor();
    MapEditorTerrain* terrain = e ? e->editorTerrain.get() : nullptr;
    MeInput* in = e ? e->GetInput() : nullptr;
    const float w = terrain ? terrain->GetWaterLevel() : 0.0f;
    for (size_t i = 0; i < objects.size() && i < startPositions_.size(); ++i) {
      SelectableObject* o = objects[i];
      std::optional<float> h = heightsAboveGround_[i];
      // Without a height recorded at the start there is nothing to keep above the ground, so such
      // an object stays put.
      if (!o || !h || !terrain) continue;
      if (in && in->SnapToGroundModifier()) h = 0.0f;
      const Vector3 p = sn + SnapToGrid(startPositions_[i]);
      const std::optional<float> el = terrain->TerrainElevation(p);
      if (!el) continue;
      // The higher of ground and water carries the object: ground at 3, water at 5 and a height of
      // 2 give y = 7.
      o->transform()->SetPosition(SnapToGrid(Vector3(p.x, std::max(*el, w) + *h, p.z)));
    }
    gt->SetPosition(sn + SnapToGrid(gizmoStartPosition_));
  } else {
    offset_ = offset_ + delta;
    const Vector3 sn = SnapToGrid(offset_);
    for (size_t i = 0; i < objects.size() && i < startPositions_.size(); ++i)
      if (SelectableObject* o = objects[i]) o->transform()->SetPosition(sn + SnapToGrid(startPositions_[i]));
    gt->SetPosition(sn + SnapToGrid(gizmoStartPosition_));
  }
  // Read back after the snap, so the next delta holds just what the handle adds and not the shift
  // made by snapping.
  gizmoLastPosition_ = gt->position();
  return !IsZero(delta);
}

}  // namespace fp
