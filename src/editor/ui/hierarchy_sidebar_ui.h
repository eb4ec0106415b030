#pragma once
// The hierarchy sidebar: every object of the open level in a two-level tree ("Prefabs", "Game
// Objects" and one category per user group, each with one entry per object category name), where
// a click selects the objects. The user gathers the selection into groups, merges, removes and
// renames them. While expanded, the tree is rebuilt every 3 seconds and on the frame after an
// object is created or destroyed.
#include <vector>

#include "editor/ui/hierarchy_groups.h"
#include "editor/ui/sidebar_base.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class MapEditorObject;
class MeInput;
class TreeView;

class HierarchySidebarUI : public SidebarBase {
 public:
  static constexpr float REFRESH_INTERVAL = 3.0f;  // seconds between periodic rebuilds
  static constexpr const char* RENAME_TITLE = "Rename group";
  static constexpr const char* RENAME_PROMPT = "Enter a new group name";
  static constexpr const char* RENAME_MANY = "It is not possible to rename multiple groups at once.";

  template <class V>
  void Reflect(V& v) {
    SidebarBase::Reflect(v);
    v("treeView", treeView);
    v("buttonCreateGroup", buttonCreateGroup);
    v("buttonRemoveGroup", buttonRemoveGroup);
    v("buttonRenameGroup", buttonRenameGroup);
    v("startCollapsed", startCollapsed);
  }

  Ref<TreeView> treeView;
  Ref<Button> buttonCreateGroup;
  Ref<Button> buttonRemoveGroup;
  Ref<Button> buttonRenameGroup;
  bool startCollapsed = false;
  Ref<MeInput> input;
  float lastRebuildTime = 0.0f;
  bool dirty = false;
  HierarchyGroups groups;

  void Show() override;
  void Rebuild();
  void CreateGroup();
  void RemoveGroups();
  void RenameGroup();
  // The editor objects of the current selection (parts without one skipped).
  std::vector<MapEditorObject*> SelectedObjects() const;

 protected:
  void DoInitialize() override;
  void OnUpdate() override;

 private:
  void Select(const std::vector<MapEditorObject*>& objects);
};

}  // namespace fp
