#pragma once
// The user's groups of editor objects in the hierarchy: made from the selection, merged when the
// selection touches groups, removed and renamed. Groups hold references only; they live with the
// editor scene and are not saved with the level.
#include <string>
#include <vector>

#include "engine/object/object.h"

namespace fp {

class MapEditorObject;

struct HierarchyGroup {
  int id = 0;  // names the group while a question about it is open, whatever moves meanwhile
  std::string name;
  std::vector<Ref<MapEditorObject>> objects;
  // The objects that still exist.
  std::vector<MapEditorObject*> LiveObjects() const;
  bool Contains(const MapEditorObject* o) const;
};

class HierarchyGroups {
 public:
  int nextGroupNumber = 1;
  std::vector<HierarchyGroup> groups;  // in creation order

  // Indices of the groups sharing at least one object with `selected`, in group order.
  std::vector<size_t> Touched(const std::vector<MapEditorObject*>& selected) const;
  // A new group at the end. When the selection touches groups, it holds the selection and all
  // their objects (first occurrence order), takes the first one's name, and they are removed;
  // otherwise it holds the selection and is named "Group " + nextGroupNumber, which then grows.
  const HierarchyGroup& Create(const std::vector<MapEditorObject*>& selected);
  // Removes every group the selection touches; the objects stay in the level.
  void Remove(const std::vector<MapEditorObject*>& selected);
  HierarchyGroup* Find(int id);

 private:
  int nextId_ = 1;
};

}  // namespace fp
