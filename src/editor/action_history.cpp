#include "editor/action_history.h"

#include "editor/undoable_action.h"

namespace fp {

void ActionHistory::Add(std::shared_ptr<UndoableAction> action) {
  if (!action) return;
  undoList_.push_back(std::move(action));
  while (undoList_.size() > COUNT_LIMIT) undoList_.pop_front();
  // Dropped actions are let go as they are: they may still own objects a redo would need, but no
  // redo can reach them any more, and an undo never will.
  double total = static_cast<double>(SizeInBytes());
  if (total > static_cast<double>(BYTE_LIMIT)) {
    while (!undoList_.empty() && total > static_cast<double>(BYTE_LIMIT)) {
      total -= static_cast<double>(undoList_.front()->SizeInBytes());
      undoList_.pop_front();
    }
  }
  std::vector<std::shared_ptr<UndoableAction>> redo = std::move(redoList_);
  redoList_.clear();
  for (auto& a : redo) a->Discard();
}

void ActionHistory::Undo() {
  if (undoList_.empty()) return;
  std::shared_ptr<UndoableAction> a = undoList_.back();
  undoList_.pop_back();
  redoList_.push_back(a);
  a->Undo();
}

void ActionHistory::Redo() {
  if (redoList_.empty()) return;
  std::shared_ptr<UndoableAction> a = redoList_.back();
  redoList_.pop_back();
  undoList_.push_back(a);
  a->Redo();
}

int64_t ActionHistory::SizeInBytes() const {
  int64_t sum = 0;
  for (const auto& a : undoList_) sum += a->SizeInBytes();
  return sum;
}

}  // namespace fp
