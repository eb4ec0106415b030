#pragma once
// The editor's undo history and the actions of the selection, transform, placement and property
// edits. The history is bounded by a count and by an estimate of the bytes its actions hold;
// an action that can never be redone again is told so (Discard) and frees what only it kept.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/selection.h"
#include "editor/undoable_action.h"
#include "engine/object/object.h"

namespace fp {

class MapEditor;

class DeleteAction : public UndoableAction {
 public:
  DeleteAction(MapEditor* editor, const Selection& selection) : editor_(editor), selection_(selection) {}
  void Undo() override;
  void Redo() override;
  void Discard() override;
  int64_t SizeInBytes() const override { return static_cast<int64_t>(selection_.GetLength()) * 262144; }

 private:
  Ref<MapEditor> editor_;
  Selection selection_;
};

}  // namespace fp
