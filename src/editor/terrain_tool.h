#pragma once
// The two terrain brush tools (sculpt heights, paint texture weights). The tool finds where the
// cursor meets the terrain (or its base plane) every frame, moves itself (and so its brush gizmo)
// there and hands the frame to its brush, which the interface above sets: the tool knows the
// brush only through ITerrainBrush.
// The frame record, the brush interface and the two empty tool variants stay with the tool.
#include "editor/abstract_gizmo.h"  // gizmo() below hands out the gizmo by its full type
#include "editor/abstract_tool.h"
#include "engine/math/vector3.h"

namespace fp {

class TerrainTool;

// One frame of a terrain tool, for its brush.
struct TerrainToolFrame {
  Vector3 point;           // where the cursor ray met the terrain or its base plane
  bool onTerrain = false;  // the point is on the terrain itself
  bool drag = false;       // the left button is held in the scene
  bool modifier = false;   // left Ctrl: lower while raising, sample while flattening
  float deltaTime = 0.0f;
};

class ITerrainBrush {
 public:
  virtual ~ITerrainBrush() = default;
  // The tool became current; its gizmo (when the scene has a brush gizmo template) is shown.
  virtual void OnToolActivated(TerrainTool&) {}
  // The tool stopped being current: an open stroke ends (and enters the history).
  virtual void OnToolDeactivated(TerrainTool&) {}
  // After the tool moved to the frame's point.
  virtual void Frame(TerrainTool& tool, const TerrainToolFrame& frame) = 0;
};

class TerrainTool : public AbstractTool, public IShowTerrainSidebar {
 public:
  bool IsSelectionChangeAllowed() const override { return false; }
  // Set by the interface; the tool does nothing with the cursor without one.
  void SetBrush(ITerrainBrush* b) { brush_ = b; }
  ITerrainBrush* brush() const { return brush_; }
  AbstractGizmo* gizmo() const { return gizmo_.get(); }

 protected:
  void OnInitialize() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override;

 private:
  ITerrainBrush* brush_ = nullptr;
  Ref<AbstractGizmo> gizmo_;
};

class TerrainHeightTool : public TerrainTool {};
class TerrainAlphaTool : public TerrainTool {};

}  // namespace fp
