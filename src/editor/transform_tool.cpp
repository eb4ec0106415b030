/*
 * Applies the change of a move, rotate or scale gizmo to the selected objects. OnUpdate drives the
 * shared states: it puts the gizmo at the selection's pivot and, once a handle is grabbed, has the
 * concrete tool store its start values and create the undo record, both before the first
 * ModifyTransform. Rotate and scale work out each result from the start values and the gizmo's
 * running total, whereas move sums the gizmo's steps into an offset of its own. Events such as a
 * new selection just set flags, which a later OnUpdate acts on.
 */
#include "editor/transform_tool.h"

#include "editor/map_editor.h"
#include "editor/map_editor_terrain.h"
#include "editor/me_gizmos.h"
#include "editor/me_input.h"
#include "editor/me_tools.h"
#include "editor/restore_transform_action.h"
#include "editor/selectable_object.h"
#include "editor/transform_gizmo.h"
#include "editor/transform_gizmo_part.h"
#include "editor/undoable_action.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

namespace {

// A rotate drag's record: the rotations and the positions of the selection.
class RestoreRotationAndPositionAction : public UndoableAction {
 public:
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

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

// ---- the shared state machine

Vector3 TransformTool::SnapToGrid(const Vector3& v) { return TransformGizmoPart::SnapToGrid(v); }

Quaternion TransformTool::SelectionRotation(const Selection& s) {
  if (s.GetLength() != 1) return Quaternion::identity();
  SelectableObject* o = s.GetObjects().front();
  return o ? o->transform()->rotation() : Quaternion::identity();
}

void TransformTool::OnInitialize() {
  AbstractTool::OnInitialize();
  // The listener captures this, so its id is kept for OnDestroy to remove it; -1 stands for none
  // registered.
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
  // Leaving the tool in mid-drag still closes the record, so the change made so far can be undone.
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
  // OnDeactivate also calls this with no drag open. A grab that changed nothing drops its record
  // and leaves the history as it was.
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
    // Consumed here, as the gizmo is about to be placed for the current selection. A change
    // noticed in WaitForPart goes back to WaitForSelection first, so an emptied selection hides
    // the gizmo on the next update.
    reselect_ = false;
    state_ = State::WaitForPart;
  } else if (state_ == State::WaitForPart && reselect_) {
    state_ = State::WaitForSelection;
    return;
  }
  if (state_ == State::WaitForPart) {
    // Repeated on each waiting update, so the gizmo goes along if the pivot moves without a drag.
    // The rotation is set only when reorient_ asks for it.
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
  // Tested before ModifyTransform, which pairs objects with start values by index: after a change
  // of selection, new objects would get the values of old ones.
  if (!g->HasSelectedPart() || reselect_) {
    EndTransform();
    state_ = State::WaitForSelection;
    return;
  }
  // Stays true once set, so a drag that ends where it began is still recorded.
  if (ModifyTransform(selection)) transformed_ = true;
}

// ---- move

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
    // The ground handle puts the gizmo at the cursor's point, so delta runs from the snapped place
    // to the cursor and already holds what snapping cut off. The sum is therefore stored snapped.
    // With a grid of 1, a start at 0 and the cursor resting at 2.4, the offset is 2, and then 2 +
    // 0.4 snaps to 2 again; stored as 2.4, it would creep to 2.8 and on.
    offset_ = SnapToGrid(offset_ + delta);
    const Vector3 sn = offset_;
    MapEditor* e = editor();
    MapEditorTerrain* terrain = e ? e->editorTerrain.get() : nullptr;
    MeInput* in = e ? e->GetInput() : nullptr;
    const float w = terrain ? terrain->GetWaterLevel() : 0.0f;
    for (size_t i = 0; i < objects.size() && i < startPositions_.size(); ++i) {
      SelectableObject* o = objects[i];
      std::optional<float> h = heightsAboveGround_[i];
      if (!o || !h || !terrain) continue;
      if (in && in->SnapToGroundModifier()) h = 0.0f;
      const Vector3 p = sn + SnapToGrid(startPositions_[i]);
      const std::optional<float> el = terrain->TerrainElevation(p);
      if (!el) continue;
      o->transform()->SetPosition(SnapToGrid(Vector3(p.x, std::max(*el, w) + *h, p.z)));
    }
    gt->SetPosition(sn + SnapToGrid(gizmoStartPosition_));
  } else {
    // Axis handles move in small steps, so here the sum is stored unsnapped: with a grid of 1,
    // steps of 0.3 add up to 0.3, 0.6 and 0.9 and snap to 0, 1 and 1. A snapped sum would lose
    // each step.
    offset_ = offset_ + delta;
    const Vector3 sn = SnapToGrid(offset_);
    for (size_t i = 0; i < objects.size() && i < startPositions_.size(); ++i)
      if (SelectableObject* o = objects[i]) o->transform()->SetPosition(sn + SnapToGrid(startPositions_[i]));
    gt->SetPosition(sn + SnapToGrid(gizmoStartPosition_));
  }
  gizmoLastPosition_ = gt->position();
  return !IsZero(delta);
}

// ---- rotate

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
      // Turns the start position about the gizmo: a centre of (10, 0, 0), a start of (12, 0, 0)
      // and half a turn about y give (8, 0, 0). The start values are needed because r is the whole
      // turn since the grab, not this frame's step.
      o->transform()->SetPosition(c + r * (startPositions_[i] - c));
    }
  const Quaternion id = Quaternion::identity();
  return !(r.x == id.x && r.y == id.y && r.z == id.z && r.w == id.w);
}

// ---- scale

void ScaleTool::OnInitialize() {
  gizmo = MeGizmos::CreateScaleGizmo(transform());
  TransformTool::OnInitialize();
}

TransformGizmo* ScaleTool::GetGizmo() const { return gizmo.get(); }

std::shared_ptr<UndoableAction> ScaleTool::CreateUndoableAction(const Selection& s) { return std::make_shared<RestoreScaleAction>(s); }

void ScaleTool::StartTransform(const Selection& s) {
  // Without the reset the previous drag's growth would be applied again at once.
  gizmo->Reset();
  startScales_.clear();
  for (SelectableObject* o : s.GetObjects()) startScales_.push_back(o ? o->transform()->localScale() : Vector3::one());
}

bool ScaleTool::ModifyTransform(const Selection& s) {
  // Change and start scale are snapped apart and then added: with the modifier held and a grid of
  // 1, 0.6 and 1.3 give 1 + 1 = 2. The gizmo's own total stays unsnapped, so small steps still add
  // up.
  const Vector3 d = SnapToGrid(gizmo->deltaScale);
  const std::vector<SelectableObject*> objects = s.GetObjects();
  for (size_t i = 0; i < objects.size() && i < startScales_.size(); ++i)
    if (SelectableObject* o = objects[i]) o->transform()->SetLocalScale(d + SnapToGrid(startScales_[i]));
  return !IsZero(d);
}

}  // namespace fp
