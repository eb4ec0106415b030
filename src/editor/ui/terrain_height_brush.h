#pragma once
// The height brush: raises (or, with left Ctrl, lowers), smooths or flattens the square of height
// samples around the cursor every frame the button is held over the terrain, weighted by the
// radial falloff and the frame time. One held press is one stroke and one undo record holding the
// whole heightmap before and after it.
#include <memory>

#include "editor/ui/terrain_brush_frame.h"
#include "editor/ui/terrain_height_action.h"
#include "engine/math/animation_curve.h"

namespace fp {

class ActionHistory;
class MapEditorTerrain;

class TerrainHeightBrush : public ITerrainBrush {
 public:
  enum class Operation { Raise = 0, Smooth = 1, Flatten = 2 };

  AnimationCurve raiseIntensityCurve{{Keyframe(0, 0, 0, 0), Keyframe(1, 1, 2, 2)}};
  float raiseIntensityMultiplier = 0.2f;
  float smoothIntensityMultiplier = 20.0f;
  std::shared_ptr<TerrainHeightAction> strokeAction;
  float brushSize = 10.0f;
  float brushIntensity = 0.5f;
  double flattenHeight = 0.0;
  Operation operation = Operation::Smooth;

  // The terrain it sculpts and the history its strokes enter; both set by its owner.
  MapEditorTerrain* terrain = nullptr;
  ActionHistory* history = nullptr;

  void SetOperation(Operation op) { operation = op; }
  void SetSize(float size) { brushSize = size; }
  void SetIntensity(float intensity);

  // One frame of the brush (after the cursor ray found a point): off the terrain nothing changes
  // and an open stroke stays open; with the button held the operation runs on the brush square;
  // without it the open stroke ends.
  void Frame(const TerrainBrushFrame& frame);
  // The terrain tool's frame: the brush outline takes the brush size, then the frame runs.
  void Frame(TerrainTool& tool, const TerrainToolFrame& frame) override;
  // A tool that stops being current ends its open stroke (it enters the history).
  void OnToolDeactivated(TerrainTool&) override { EndStroke(); }
  // One operation step on the brush square around a world point, beginning the stroke when none
  // is open. Flatten with `modifier` samples the centre height instead and drops the open stroke.
  void Sculpt(const Vector3& worldPoint, bool modifier, float deltaTime);
  void BeginStroke();
  void EndStroke();
  void CancelStroke() { strokeAction.reset(); }

  // The raise rate per second before the falloff: the curve at the intensity times the multiplier,
  // negative while lowering.
  double RaiseRate(bool lower) const;
};

}  // namespace fp
