/*
 * Mirrors the level's objects and the user's groups into a tree view, and turns clicks in it into
 * editor selections. Editor events only mark the tree dirty, and OnUpdate does the rebuilding,
 * while showing the sidebar or changing a group rebuilds at once. Each rebuild discards the tree
 * and fills it anew, so the open branches are noted beforehand and restored. The group buttons
 * work on the editor's current selection, not on anything stored in the tree.
 */
#include "editor/ui/hierarchy_sidebar_ui.h"

#include <set>
#include <string>

#include "editor/map_editor.h"
#include "editor/map_editor_object.h"
#include "editor/me_input.h"
#include "editor/meo_prefab.h"
#include "editor/selection.h"
#include "editor/ui/hierarchy_tree.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/tree_view.h"
#include "engine/runtime/time.h"
#include "engine/ui/selectable.h"

namespace fp {

void HierarchySidebarUI::DoInitialize() {
  SidebarBase::DoInitialize();
  MapEditor* e = editor.get();
  if (e) {
    input = e->GetInput();
    const Ref<HierarchySidebarUI> self(this);
    // Only sets a flag, so a hundred objects created in one frame cost one rebuild and not a
    // hundred.
    auto markDirty = [self] {
      if (HierarchySidebarUI* s = self.get()) s->dirty = true;
    };
    e->onObjectCreated.AddListener(markDirty);
    e->onObjectDestroyed.AddListener(markDirty);
  }
  const Ref<HierarchySidebarUI> self(this);
  if (Button* b = buttonCreateGroup.get())
    b->onClick.AddListener([self] {
      if (HierarchySidebarUI* s = self.get()) s->CreateGroup();
    });
  if (Button* b = buttonRemoveGroup.get())
    b->onClick.AddListener([self] {
      if (HierarchySidebarUI* s = self.get()) s->RemoveGroups();
    });
  if (Button* b = buttonRenameGroup.get())
    b->onClick.AddListener([self] {
      if (HierarchySidebarUI* s = self.get()) s->RenameGroup();
    });
  // Comes before Collapse because Rebuild does nothing on a collapsed sidebar.
  Rebuild();
  if (startCollapsed) Collapse();
}

void HierarchySidebarUI::Show() {
  SidebarBase::Show();
  Rebuild();
}

void HierarchySidebarUI::OnUpdate() {
  SidebarBase::OnUpdate();
  if (dirty || Time::time() - lastRebuildTime > REFRESH_INTERVAL) {
    lastRebuildTime = Time::time();
    dirty = false;
    Rebuild();
  }
}

void HierarchySidebarUI::Rebuild() {
  // Reset even if nothing is drawn, so any rebuild, including one from a button, restarts the
  // periodic wait.
  lastRebuildTime = Time::time();
  if (!IsExpanded()) return;
  TreeView* root = treeView.get();
  if (!root) return;
  // Must be read before Clear, which drops the items whose state it records.
  const std::set<std::string> expanded = HierarchyTree::ExpandedPaths(*root);
  root->Clear();
  std::vector<MapEditorObject*> placed, others;
  // Every object lands in exactly one of the two lists, by type; the user groups below then list
  // their members a second time.
  for (MapEditorObject* o : MapEditorObject::FindObjectsToSave<MapEditorObject>())
    (dynamic_cast<MeoPrefab*>(o) ? placed : others).push_back(o);
  const Ref<HierarchySidebarUI> self(this);
  const HierarchyTree::SelectObjects select = [self](const std::vector<MapEditorObject*>& objects) {
    if (HierarchySidebarUI* s = self.get()) s->Select(objects);
  };
  HierarchyTree::AddCategory(*root, "Prefabs", placed, expanded, select);
  HierarchyTree::AddCategory(*root, "Game Objects", others, expanded, select);
  for (const HierarchyGroup& g : groups.groups) HierarchyTree::AddCategory(*root, g.name, g.LiveObjects(), expanded, select);
}

std::vector<MapEditorObject*> HierarchySidebarUI::SelectedObjects() const {
  std::vector<MapEditorObject*> out;
  const MapEditor* e = editor.get();
  if (!e) return out;
  for (SelectableObject* part : e->GetSelection().GetObjects())
    if (part)
      if (MapEditorObject* o = part->GetComponent<MapEditorObject>()) out.push_back(o);
  return out;
}

void HierarchySidebarUI::Select(const std::vector<MapEditorObject*>& objects) {
  MapEditor* e = editor.get();
  if (!e) return;
  std::vector<SelectableObject*> parts;
  for (MapEditorObject* o : objects)
    if (SelectableObject* s = o->GetSelectableObject()) parts.push_back(s);
  // With the modifier held the objects join the current selection, otherwise they replace it.
  // Without an input object it is always a replacement.
  const MeInput* in = input.get();
  if (in && in->AddToSelectionModifier())
    e->SetSelection(e->GetSelection().AddRange(parts));
  else
    e->SetSelection(Selection(parts));
}

void HierarchySidebarUI::CreateGroup() {
  groups.Create(SelectedObjects());
  Rebuild();
}

void HierarchySidebarUI::RemoveGroups() {
  groups.Remove(SelectedObjects());
  Rebuild();
}

// Renames only when the selection touches exactly one group. Touching none does nothing, and
// touching several shows a message.
void HierarchySidebarUI::RenameGroup() {
  const std::vector<size_t> touched = groups.Touched(SelectedObjects());
  if (touched.empty()) return;
  if (touched.size() > 1) {
    MessageUI::ShowMessage(RENAME_MANY, RENAME_TITLE);
    return;
  }
  // The prompt answers later, when groups may have been merged or removed. An index or pointer
  // could then mean another group, whereas a lost id makes Find return null and the answer is
  // dropped.
  const int id = groups.groups[touched.front()].id;
  const Ref<HierarchySidebarUI> self(this);
  MessageUI::ShowPrompt(RENAME_PROMPT, RENAME_TITLE, groups.groups[touched.front()].name, [self, id](MessageUI& m) {
    HierarchySidebarUI* s = self.get();
    if (!s || m.GetDialogResult() != MessageUI::DialogResult::Ok) return;
    if (HierarchyGroup* g = s->groups.Find(id)) {
      g->name = m.GetInputText();
      s->Rebuild();
    }
  });
}

}  // namespace fp
