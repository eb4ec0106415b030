#pragma once
// Filling the hierarchy's tree: a category per list of objects with one entry per object
// category name, and the paths that say which items were expanded before a rebuild.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fp {

class MapEditorObject;
class TreeView;

struct HierarchyTree {
  using SelectObjects = std::function<void(const std::vector<MapEditorObject*>&)>;

  // The paths of the expanded items below the root.
  static std::set<std::string> ExpandedPaths(const TreeView& root);
  // A category item named `name` whose click selects all `objects`; under it, one entry per
  // category name of the objects in culture order, "{name}s ({count})" for more than one, each
  // selecting its objects. The category is collapsed unless its path was expanded before.
  static TreeView* AddCategory(TreeView& root, const std::string& name, const std::vector<MapEditorObject*>& objects,
                               const std::set<std::string>& expandedPaths, const SelectObjects& select);
  // Orders text as a reader would: letters without regard to case first, then lower case
  // before upper case, then code points.
  static bool CultureLess(const std::string& a, const std::string& b);
};

}  // namespace fp
