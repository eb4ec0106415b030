/*
 * Keeps the list of groups and merges them by membership. Touched finds the groups that share an
 * object with the selection, and both Create and Remove build on the ascending indices it returns.
 * Destroyed objects stay in a group as dead references and are skipped when its live objects are
 * listed.
 */
#include "editor/ui/hierarchy_groups.h"

#include <algorithm>

#include "editor/map_editor_object.h"

namespace fp {

std::vector<MapEditorObject*> HierarchyGroup::LiveObjects() const {
  std::vector<MapEditorObject*> out;
  for (const auto& o : objects)
    if (MapEditorObject* p = o.get()) out.push_back(p);
  return out;
}

bool HierarchyGroup::Contains(const MapEditorObject* o) const {
  return std::any_of(objects.begin(), objects.end(), [o](const Ref<MapEditorObject>& r) { return r.get() == o; });
}

std::vector<size_t> HierarchyGroups::Touched(const std::vector<MapEditorObject*>& selected) const {
  std::vector<size_t> out;
  for (size_t i = 0; i < groups.size(); ++i)
    if (std::any_of(selected.begin(), selected.end(), [&](MapEditorObject* o) { return groups[i].Contains(o); }))
      out.push_back(i);
  return out;
}

const HierarchyGroup& HierarchyGroups::Create(const std::vector<MapEditorObject*>& selected) {
  HierarchyGroup group;
  // Ids only count up and are not reused after a merge, so a stale id cannot match a later group.
  group.id = nextId_++;
  auto add = [&group](MapEditorObject* o) {
    if (o && !group.Contains(o)) group.objects.emplace_back(o);
  };
  for (MapEditorObject* o : selected) add(o);
  const std::vector<size_t> touched = Touched(selected);
  if (!touched.empty()) {
    group.name = groups[touched.front()].name;
    for (size_t i : touched)
      for (MapEditorObject* o : groups[i].LiveObjects()) add(o);
    // Erased from the back so the remaining indices stay valid: for 0 and 2, erasing 0 first would
    // move the other group to 1.
    for (auto it = touched.rbegin(); it != touched.rend(); ++it) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(*it));
  } else {
    // Only an unmerged group uses up a number. An empty selection also ends here and makes an
    // empty group.
    group.name = "Group " + std::to_string(nextGroupNumber++);
  }
  groups.push_back(std::move(group));
  return groups.back();
}

void HierarchyGroups::Remove(const std::vector<MapEditorObject*>& selected) {
  const std::vector<size_t> touched = Touched(selected);
  for (auto it = touched.rbegin(); it != touched.rend(); ++it) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(*it));
}

// The pointer is good only until groups next changes, as the vector may move its elements.
HierarchyGroup* HierarchyGroups::Find(int id) {
  for (HierarchyGroup& g : groups)
    if (g.id == id) return &g;
  return nullptr;
}

}  // namespace fp
