#pragma once
// The paint brush: raises the weight of one texture layer in the square around the cursor every
// frame the button is held over the terrain; the other layers of each touched cell shrink in
// proportion. One held press is one stroke and one undo record of the whole alphamap.
#include <memory>

#include "editor/terrain_heightmap.h"
#include "editor/ui/restore_terrain_alpha_action.h"
#include "editor/ui/terrain_brush_frame.h"

namespace fp {

class ActionHistory;
class MapEditorTerrain;

class TerrainAlphaBrush : public ITerrainBrush {
 public:
  float intensityMultiplier = 20.0f;
  std::shared_ptr<RestoreTerrainAlphaAction> strokeAction;
  std::shared_ptr<TerrainAlphamap::Layer> activeLayer;
  float brushSize = 10.0f;
  float brushIntensity = 0.5f;

  MapEditorTerrain* terrain = nullptr;
  ActionHistory* history = nullptr;

  // Takes the terrain and its alphamap's first layer (none when it has no layers).
  void Initialize(MapEditorTerrain* editorTerrain);
  void SetSize(float size) { brushSize = size; }
  void SetIntensity(float intensity);
  void SetActiveLayer(std::shared_ptr<TerrainAlphamap::Layer> layer) { activeLayer = std::move(layer); }
  const std::shared_ptr<TerrainAlphamap::Layer>& GetActiveLayer() const { return activeLayer; }

  // One frame: off the terrain nothing changes; without the button the open stroke ends; with it
  // the active layer is painted around the point.
  void Frame(const TerrainBrushFrame& frame);
  // The terrain tool's frame: the brush outline takes the brush size, then the frame runs.
  void Frame(TerrainTool& tool, const TerrainToolFrame& frame) override;
  // A tool that stops being current ends its open stroke (it enters the history).
  void OnToolDeactivated(TerrainTool&) override { EndStroke(); }
  // One paint step; a layer no longer in the alphamap is refused ("Trying to access a layer that
  // does not exist.") before the stroke begins.
  void Paint(const Vector3& worldPoint, float deltaTime);
  void BeginStroke();
  void EndStroke();
};

}  // namespace fp
