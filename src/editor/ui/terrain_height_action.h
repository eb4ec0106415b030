#pragma once
// The undo record of one height-brush stroke: the whole heightmap as it was when the stroke began
// and as it was when it ended.
#include <optional>

#include "editor/ui/heighmap_region.h"
#include "editor/map_editor.h"  // the history and the editor that owns it

namespace fp {

class TerrainHeightAction : public UndoableAction {
 public:
  explicit TerrainHeightAction(HeighmapRegion before) : before(std::move(before)) {}
  void SetAfter(HeighmapRegion region) { after = std::move(region); }
  void Undo() override { before.Apply(); }
  void Redo() override {
    if (after) after->Apply();
  }
  void Discard() override {}
  int64_t SizeInBytes() const override {
    return static_cast<int64_t>(before.SampleCount() + (after ? after->SampleCount() : 0)) * 8 + 128;
  }

  HeighmapRegion before;
  std::optional<HeighmapRegion> after;
};

}  // namespace fp
