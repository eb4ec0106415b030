#pragma once
// The undo record of a paint stroke or a layer change: the alphamap's layers, splat layers and
// weights as they were when it was made, and as they were when it was first undone.
#include <optional>

#include "editor/terrain_heightmap.h"
#include "editor/map_editor.h"  // the history and the editor that owns it

namespace fp {

class RestoreTerrainAlphaAction : public UndoableAction {
 public:
  explicit RestoreTerrainAlphaAction(TerrainAlphamap& map) : alphamap(&map), before(map.GetState()) {}
  void Undo() override {
    after = alphamap->GetState();
    before.Revert();
  }
  void Redo() override {
    if (after) after->Revert();
  }
  void Discard() override {}
  int64_t SizeInBytes() const override {
    return static_cast<int64_t>(before.SampleCount()) * 8 + (after ? static_cast<int64_t>(after->SampleCount()) * 8 : 0) + 128;
  }

  TerrainAlphamap* alphamap;
  TerrainAlphamap::State before;
  std::optional<TerrainAlphamap::State> after;
};

}  // namespace fp
