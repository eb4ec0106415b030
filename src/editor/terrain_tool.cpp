/*
 * Passes activation, deactivation and per-frame cursor data from the editor to the current brush.
 * Each update settles leaving the tool first, then the ray cast, then the move, and calls the
 * brush last, so a brush can rely on the tool's position matching the frame's point.
 */
#include "editor/terrain_tool.h"

#include "editor/abstract_gizmo.h"
#include "editor/map_editor.h"
#include "editor/map_editor_terrain.h"
#include "editor/me_gizmos.h"
#include "editor/me_input.h"
#include "editor/me_tools.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

void TerrainTool::OnInitialize() {
  gizmo_ = MeGizmos::CreateTerrainBrushGizmo(transform());
  AbstractTool::OnInitialize();
}

void TerrainTool::OnActivate() {
  if (AbstractGizmo* g = gizmo_.get()) g->Activate(nullptr);
  if (brush_) brush_->OnToolActivated(*this);
}

void TerrainTool::OnDeactivate() {
  if (AbstractGizmo* g = gizmo_.get()) g->Deactivate();
  if (brush_) brush_->OnToolDeactivated(*this);
}

void TerrainTool::OnUpdate() {
  AbstractTool::OnUpdate();
  MapEditor* e = editor();
  MeInput* in = e ? e->GetInput() : nullptr;
  if (!in) return;
  if (in->DeactivateTool()) {
    if (MeTools* t = MeTools::Instance()) t->SwitchToNoopTool();
    // Returning here keeps the brush from getting another frame after the switch.
    return;
  }
  MapEditorTerrain* terrain = e->editorTerrain.get();
  if (!terrain || !brush_) return;
  bool onTerrain = false;
  const std::optional<Vector3> p = terrain->RayCast(in->CursorToSceneRay(), onTerrain);
  // Without a hit the tool stays where it was and the brush gets no frame.
  if (!p) return;
  transform()->SetPosition(*p);
  TerrainToolFrame f;
  f.point = *p;
  f.onTerrain = onTerrain;
  f.drag = in->DragObjectInScene();
  f.modifier = in->LowerTerrainModifier();
  f.deltaTime = Time::deltaTime();
  brush_->Frame(*this, f);
}

}  // namespace fp
