#pragma once
// The move, rotate and scale tools and the state machine they share: wait for a selection, show
// the gizmo at its pivot and wait for a handle to be grabbed, then apply the gizmo's change to the
// selection every frame until the handle is let go (or the selection changes). A drag opens one
// undo record when the handle is grabbed and enters it into the history only if something moved.
// The move, rotate and scale tools stay here: each is a few lines over the shared state machine.
#include <memory>
#include <optional>
#include <vector>

#include "editor/abstract_tool.h"
#include "editor/map_editor_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace fp {

class RotateGizmo;
class ScaleGizmo;
class TransformGizmo;
class TranslateGizmo;
class UndoableAction;

class TransformTool : public AbstractTool, public IShowPropertiesSidebarUI {
 public:
  enum class State { WaitForSelection = 0, WaitForPart = 1, Transform = 2 };

  void OnDestroy() override;
  State state() const { return state_; }
  bool transformed() const { return transformed_; }
  virtual TransformGizmo* GetGizmo() const = 0;
  virtual MapEditorAction GetAction() const = 0;

  // The tools' grid snapping (left Shift held: each component to the nearest multiple of the
  // editor's grid size, halves to even).
  static Vector3 SnapToGrid(const Vector3& v);
  // The world rotation of the only selected object, else identity.
  static Quaternion SelectionRotation(const Selection& s);

 protected:
  void OnInitialize() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnSelectionChanged() override;
  void OnUpdate() override;

  virtual void OnOrientationChanged() { reorient_ = true; }
  virtual Quaternion OrientGizmo(const Selection& s);
  virtual std::shared_ptr<UndoableAction> CreateUndoableAction(const Selection& s) = 0;
  virtual void StartTransform(const Selection& s) = 0;
  // Whether anything changed.
  virtual bool ModifyTransform(const Selection& s) = 0;
  void EndTransform();

  std::shared_ptr<UndoableAction> undoAction_;
  bool transformed_ = false, reorient_ = false, reselect_ = false;
  State state_ = State::WaitForSelection;

 private:
  int orientationListener_ = -1;
};

class TranslateTool : public TransformTool {
 public:
  TransformGizmo* GetGizmo() const override;
  MapEditorAction GetAction() const override { return MapEditorAction::Translate; }
  Ref<TranslateGizmo> gizmo;

 protected:
  void OnInitialize() override;
  std::shared_ptr<UndoableAction> CreateUndoableAction(const Selection& s) override;
  void StartTransform(const Selection& s) override;
  bool ModifyTransform(const Selection& s) override;

 private:
  Vector3 gizmoStartPosition_, gizmoLastPosition_, offset_;
  std::vector<std::optional<float>> heightsAboveGround_;
  std::vector<Vector3> startPositions_;
};

class RotateTool : public TransformTool {
 public:
  TransformGizmo* GetGizmo() const override;
  MapEditorAction GetAction() const override { return MapEditorAction::Rotate; }
  Ref<RotateGizmo> gizmo;

 protected:
  void OnInitialize() override;
  // Undoes the rotations and the positions (a group turns about its pivot).
  std::shared_ptr<UndoableAction> CreateUndoableAction(const Selection& s) override;
  void StartTransform(const Selection& s) override;
  bool ModifyTransform(const Selection& s) override;

 private:
  std::vector<Quaternion> startRotations_;
  std::vector<Vector3> startPositions_;
};

class ScaleTool : public TransformTool {
 public:
  TransformGizmo* GetGizmo() const override;
  MapEditorAction GetAction() const override { return MapEditorAction::Scale; }
  Ref<ScaleGizmo> gizmo;

 protected:
  void OnInitialize() override;
  // Always the only object's rotation, whatever the orientation setting.
  Quaternion OrientGizmo(const Selection& s) override { return SelectionRotation(s); }
  std::shared_ptr<UndoableAction> CreateUndoableAction(const Selection& s) override;
  void StartTransform(const Selection& s) override;
  bool ModifyTransform(const Selection& s) override;

 private:
  std::vector<Vector3> startScales_;
};

}  // namespace fp
