/*
 * Builds one category branch of the hierarchy tree from a flat list of objects. AddCategory
 * gathers the objects by category name, sorts the names with CultureLess and gives the category
 * and each entry a click action that selects their objects. ExpandedPaths records which branches
 * are open, so the caller can pass that set back when it builds the tree again.
 */
#include "editor/ui/hierarchy_tree.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "editor/map_editor_object.h"
#include "editor/ui/tree_view.h"

namespace fp {

namespace {

// A click may come after some of the objects were destroyed: it selects those still there.
std::function<void()> SelectLater(const HierarchyTree::SelectObjects& select, const std::vector<MapEditorObject*>& objects) {
  // Stored as Refs, since a plain pointer kept until the click could point to a destroyed object.
  std::vector<Ref<MapEditorObject>> refs(objects.begin(), objects.end());
  return [select, refs] {
    std::vector<MapEditorObject*> live;
    for (const auto& r : refs)
      if (MapEditorObject* o = r.get()) live.push_back(o);
    if (select) select(live);
  };
}

}  // namespace

// Compares without case first, then by length, and uses case only to break a tie, lowercase first:
// "apple", "Apple", "apples". The casts matter because tolower and islower are undefined for
// negative char values.
bool HierarchyTree::CultureLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < n; ++i) {
    const bool la = std::islower(static_cast<unsigned char>(a[i])) != 0, lb = std::islower(static_cast<unsigned char>(b[i])) != 0;
    if (la != lb) return la;
  }
  return a < b;
}

std::set<std::string> HierarchyTree::ExpandedPaths(const TreeView& root) {
  std::set<std::string> out;
  for (TreeView* item : root.GetAllItems())
    if (item->IsExpanded()) out.insert(TreeView::ItemPath(item));
  return out;
}

TreeView* HierarchyTree::AddCategory(TreeView& root, const std::string& name, const std::vector<MapEditorObject*>& objects,
                                     const std::set<std::string>& expandedPaths, const SelectObjects& select) {
  TreeView* category = root.Add(name);
  if (!category) return nullptr;
  category->RenderAsCategory();
  category->RegisterOnClick(SelectLater(select, objects));
  if (!objects.empty()) {
    // A list in order of first appearance; the search per object is linear in the number of
    // distinct names.
    std::vector<std::pair<std::string, std::vector<MapEditorObject*>>> byName;
    for (MapEditorObject* o : objects) {
      const std::string n = o->GetCategoryName();
      auto it = std::find_if(byName.begin(), byName.end(), [&](const auto& e) { return e.first == n; });
      if (it == byName.end())
        byName.emplace_back(n, std::vector<MapEditorObject*>{o});
      else
        it->second.push_back(o);
    }
    std::stable_sort(byName.begin(), byName.end(), [](const auto& x, const auto& y) { return CultureLess(x.first, y.first); });
    for (auto& [n, members] : byName) {
      TreeView* entry = category->Add(n);
      if (!entry) continue;
      // Three objects named "Crate" show as "Crates (3)", while a single one keeps the plain name.
      if (members.size() > 1) entry->SetText(n + "s (" + std::to_string(members.size()) + ")");
      entry->RegisterOnClick(SelectLater(select, members));
    }
  }
  // A category whose path is not in the set, such as a newly made group, starts collapsed.
  if (!expandedPaths.contains(TreeView::ItemPath(category))) category->Collapse();
  return category;
}

}  // namespace fp
