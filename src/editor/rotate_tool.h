#pragma once
// The rotate tool: turns the selection with the rings of the rotate gizmo about the pivot.
#include <memory>
#include <optional>
#include <vector>

#include "editor/transform_tool.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"

namespace fp {

class RotateGizmo;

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

}  // namespace fp
