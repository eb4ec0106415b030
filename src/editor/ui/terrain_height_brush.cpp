#include "editor/ui/terrain_height_brush.h"

#include <algorithm>

#include "editor/abstract_gizmo.h"
#include "editor/map_editor_terrain.h"
#include "editor/ui/terrain_brush_gizmo.h"
#include "editor/ui/terrain_projector.h"
#include "engine/object/game_object.h"

namespace fp {

void TerrainHeightBrush::SetIntensity(float intensity) { brushIntensity = std::clamp(intensity, 0.0f, 1.0f); }

double TerrainHeightBrush::RaiseRate(bool lower) const {
  return static_cast<double>(raiseIntensityCurve.Evaluate(brushIntensity) * raiseIntensityMultiplier) * (lower ? -1.0 : 1.0);
}

void TerrainHeightBrush::Frame(TerrainTool& tool, const TerrainToolFrame& frame) {
  auto* g = dynamic_cast<TerrainBrushGizmo*>(tool.gizmo());
  if (g) g->SetSize(brushSize);
  Frame(frame);
  // Sculpting moves the ground under an outline that stays put: lay it on the new ground next frame.
  if (g && g->projector() && frame.onTerrain && frame.drag) g->projector()->UpdateMeshAsync();
}

void TerrainHeightBrush::Frame(const TerrainBrushFrame& frame) {
  if (!frame.onTerrain) return;
  if (frame.drag)
    Sculpt(frame.point, frame.modifier, frame.deltaTime);
  else
    EndStroke();
}

void TerrainHeightBrush::Sculpt(const Vector3& worldPoint, bool modifier, float deltaTime) {
  if (!terrain) return;
  // The rectangle is read first: a refused one ends the step before a stroke begins.
  HeighmapRegion region(*terrain, brushSize, worldPoint);
  if (operation == Operation::Flatten && modifier) {
    // Sampling writes nothing, and the open stroke leaves without entering the history.
    if (region.width > 0 && region.height > 0) flattenHeight = region.GetHeight(region.xCenter, region.yCenter);
    CancelStroke();
    return;
  }
  BeginStroke();
  const double dt = deltaTime;
  switch (operation) {
    case Operation::Raise: {
      const double r = RaiseRate(modifier);
      region.ForEach([&](double h, int x, int y) {
        const float f = region.DistanceFalloff(x, y);
        return f > 0.0f ? h + f * r * dt : h;
      });
      break;
    }
    case Operation::Smooth: {
      // A kernel of at least one sample: a brush narrower than four samples would average nothing.
      const int n = std::max(1, region.size / 4);
      const double s = static_cast<double>(smoothIntensityMultiplier * brushIntensity);
      region.ForEach([&](double h, int x, int y) {
        const float f = region.DistanceFalloff(x, y);
        if (!(f > 0.0f)) return h;
        const double m = region.Multisample(x, y, n);
        return h + f * ((m - h) * s) * dt;
      });
      break;
    }
    case Operation::Flatten:
      region.ForEach([&](double h, int x, int y) { return region.DistanceFalloff(x, y) > 0.0f ? flattenHeight : h; });
      break;
  }
  region.Apply();
}

void TerrainHeightBrush::BeginStroke() {
  if (strokeAction || !terrain) return;
  strokeAction = std::make_shared<TerrainHeightAction>(HeighmapRegion(*terrain));
}

void TerrainHeightBrush::EndStroke() {
  if (!strokeAction) return;
  strokeAction->SetAfter(HeighmapRegion(*terrain));
  if (history) history->Add(strokeAction);
  strokeAction.reset();
}

}  // namespace fp
