/*
 * Paints one alphamap layer under the cursor and groups the steps of a press into one undo record.
 * Each frame goes through Frame to Paint while the button is held, or to EndStroke once it is not.
 * strokeAction marks an open stroke: BeginStroke fills it before the first change is applied, and
 * EndStroke hands it to the history and clears it.
 */
#include "editor/ui/terrain_alpha_brush.h"

#include <algorithm>

#include "editor/abstract_gizmo.h"
#include "editor/map_editor_terrain.h"
#include "editor/ui/terrain_brush_gizmo.h"
#include "engine/object/game_object.h"
#include "editor/ui/alphamap_region.h"

namespace fp {

void TerrainAlphaBrush::Initialize(MapEditorTerrain* editorTerrain) {
  terrain = editorTerrain;
  activeLayer.reset();
  if (terrain && terrain->GetTerrain()) {
    TerrainAlphamap& map = terrain->GetAlphamap();
    if (map.numLayers() > 0) activeLayer = map.GetLayer(0);
  }
}

void TerrainAlphaBrush::SetIntensity(float intensity) { brushIntensity = std::clamp(intensity, 0.0f, 1.0f); }

void TerrainAlphaBrush::Frame(TerrainTool& tool, const TerrainToolFrame& frame) {
  if (auto* g = dynamic_cast<TerrainBrushGizmo*>(tool.gizmo())) g->SetSize(brushSize);
  Frame(frame);
}

void TerrainAlphaBrush::Frame(const TerrainBrushFrame& frame) {
  // Leaving the terrain does not close the stroke, so dragging off and back on continues the same
  // undo record.
  if (!frame.onTerrain) return;
  if (frame.drag)
    Paint(frame.point, frame.deltaTime);
  else
    EndStroke();
}

void TerrainAlphaBrush::Paint(const Vector3& worldPoint, float deltaTime) {
  if (!terrain) return;
  AlphamapRegion region(*terrain, activeLayer, brushSize, worldPoint);
  BeginStroke();
  const double i = static_cast<double>(brushIntensity * intensityMultiplier);
  const double dt = deltaTime;
  region.ForEach([&](double w, int x, int y) {
    const float f = region.DistanceFalloff(x, y);
    // The gain is scaled by time, so painting speed does not depend on the frame rate. With
    // intensity 0.5 and multiplier 20, i is 10; at falloff 0.5 and a 0.02 s step the weight rises
    // by 0.1. Cells outside the falloff keep their weight.
    return f > 0.0f ? std::clamp(w + f * i * dt, 0.0, 1.0) : w;
  });
  region.Apply();
}

void TerrainAlphaBrush::BeginStroke() {
  // Later steps of the same press return here, which keeps the state from before the first one.
  if (strokeAction || !terrain) return;
  strokeAction = std::make_shared<RestoreTerrainAlphaAction>(terrain->GetAlphamap());
}

void TerrainAlphaBrush::EndStroke() {
  if (!strokeAction) return;
  if (history) history->Add(strokeAction);
  strokeAction.reset();
}

}  // namespace fp
