#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/undoable_action.h"
#include "engine/object/object.h"

namespace fp {

class SelectableObject;

// Placed objects: undo deletes them, redo brings them back, a discard (the placement can no
// longer be redone) destroys them. Objects are held by their selectable component.
class PlaceAction : public UndoableAction {
 public:
  explicit PlaceAction(const std::vector<SelectableObject*>& objects);
  void Undo() override;
  void Redo() override;
  void Discard() override;
  int64_t SizeInBytes() const override { return static_cast<int64_t>(objects_.size()) * 262144; }

 private:
  std::vector<Ref<SelectableObject>> objects_;
};

}  // namespace fp
