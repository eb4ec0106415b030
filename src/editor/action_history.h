#pragma once
// The editor's undo history and the actions of the selection, transform, placement and property
// edits. The history is bounded by a count and by an estimate of the bytes its actions hold;
// an action that can never be redone again is told so (Discard) and frees what only it kept.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/undoable_action.h"

namespace fp {

class ActionHistory {
 public:
  static constexpr int64_t BYTE_LIMIT = 838860800;  // 800 MiB by the actions' estimates
  static constexpr size_t COUNT_LIMIT = 800;

  void Add(std::shared_ptr<UndoableAction> action);
  bool CanUndo() const { return !undoList_.empty(); }
  bool CanRedo() const { return !redoList_.empty(); }
  void Undo();
  void Redo();
  int64_t SizeInBytes() const;
  size_t UndoCount() const { return undoList_.size(); }
  size_t RedoCount() const { return redoList_.size(); }

  // The newest undo action when it is a T, else null.
  template <class T>
  std::shared_ptr<T> TopOfUndoStack() const {
    if (undoList_.empty()) return nullptr;
    return std::dynamic_pointer_cast<T>(undoList_.back());
  }

 private:
  std::deque<std::shared_ptr<UndoableAction>> undoList_;  // oldest first
  std::vector<std::shared_ptr<UndoableAction>> redoList_;
};

}  // namespace fp
