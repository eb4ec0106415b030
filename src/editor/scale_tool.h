#pragma once
// The scale tool: adds the scale gizmo's change to each selected object's local scale.
#include <memory>
#include <optional>
#include <vector>

#include "editor/transform_tool.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"

namespace fp {

class ScaleGizmo;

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
