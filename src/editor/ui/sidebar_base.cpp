/*
 * Start and Show both lead to Initialize, so whichever comes first sets the sidebar up and the
 * other finds it done. The panel's active state is what Toggle reads to choose between expanding
 * and collapsing.
 */
#include "editor/ui/sidebar_base.h"

#include "editor/map_editor.h"
#include "editor/ui/map_editor_ui.h"
#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace fp {

void SidebarBase::Initialize() {
  if (isInitialize) return;
  // Set before the call, so a nested Initialize cannot hook the button twice.
  isInitialize = true;
  DoInitialize();
}

void SidebarBase::DoInitialize() {
  editor = MapEditor::instance;
  editorUI = editor ? dynamic_cast<MapEditorUI*>(editor->editorUI) : nullptr;
  if (toggleExpandButton)
    toggleExpandButton->onClick.AddListener([self = Ref<SidebarBase>(this)] {
      if (self) self->Toggle();
    });
}

bool SidebarBase::IsExpanded() const { return panel && panel->activeSelf(); }

void SidebarBase::Expand() {
  SetEnabled(true);
  if (panel) panel->SetActive(true);
  if (expandIndicatorImage) expandIndicatorImage->transform()->SetLocalScale(Vector3(1, 1, 1));
}

void SidebarBase::Collapse() {
  SetEnabled(false);
  if (panel) panel->SetActive(false);
  // A negative y scale turns the arrow upside down.
  if (expandIndicatorImage) expandIndicatorImage->transform()->SetLocalScale(Vector3(1, -1, 1));
}

void SidebarBase::Toggle() {
  if (IsExpanded()) Collapse();
  else Expand();
}

void SidebarBase::Hide() { gameObject()->SetActive(false); }

void SidebarBase::Show() {
  gameObject()->SetActive(true);
  Initialize();
}

}  // namespace fp
