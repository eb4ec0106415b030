#pragma once
// The editor's undo history and the actions of the selection, transform, placement and property
// edits. The history is bounded by a count and by an estimate of the bytes its actions hold;
// an action that can never be redone again is told so (Discard) and frees what only it kept.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace fp {

class UndoableAction {
 public:
  virtual ~UndoableAction() = default;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  virtual void Discard() = 0;
  virtual int64_t SizeInBytes() const = 0;
};

}  // namespace fp
