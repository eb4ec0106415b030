#pragma once
// The move tool: drags the selection with the move gizmo, freely by its axis handles or over the
// ground by its follow-ground handle; its undo record restores the positions.
#include <memory>
#include <optional>
#include <vector>

#include "editor/transform_tool.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"

namespace fp {

class TranslateGizmo;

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

}  // namespace fp
