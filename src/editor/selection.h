#pragma once
// An immutable set of selected objects, in the order they were selected. Every operation returns
// a new value; an empty selection always has the one form "none".
#include <memory>
#include <vector>

#include "editor/map_editor_action.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"

namespace fp {

class SelectableObject;

class Selection {
 public:
  Selection() = default;
  explicit Selection(std::vector<SelectableObject*> objects);
  static const Selection empty;

  bool Any() const { return objects_ != nullptr; }
  bool Empty() const { return !Any(); }
  int GetLength() const { return objects_ ? static_cast<int>(objects_->size()) : 0; }
  // The objects (destroyed ones read as null until RemoveDestroyed drops them).
  std::vector<SelectableObject*> GetObjects() const;
  bool Contains(const SelectableObject* o) const;

  Selection AddRange(const std::vector<SelectableObject*>& objects) const;
  Selection Add(SelectableObject* o) const { return AddRange({o}); }
  Selection Remove(const SelectableObject* o) const;
  // The mean world position of the live objects; (0, 0, 0) when none.
  Vector3 GetPivot() const;
  // Without the objects that are destroyed or deleted; `removed` tells whether any was.
  Selection RemoveDestroyed(bool& removed) const;
  Selection RemoveDestroyed() const {
    bool removed = false;
    return RemoveDestroyed(removed);
  }
  bool IsActionDisabled(MapEditorAction action) const;

  bool operator==(const Selection& o) const;
  bool operator!=(const Selection& o) const { return !(*this == o); }

 private:
  std::shared_ptr<const std::vector<Ref<SelectableObject>>> objects_;
};

}  // namespace fp
