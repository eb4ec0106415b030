/*
 * Enabling a tool initialises it once, refreshes its selection copy and only then calls
 * OnActivate, so that hook sees the current selection. The base subscription lasts until
 * destruction, not until disabling, so a disabled tool still hears changes and sets its copy to
 * empty.
 */
#include "editor/abstract_tool.h"

#include "editor/map_editor.h"

namespace fp {

void AbstractTool::Awake() { SetEnabled(false); }

void AbstractTool::OnEnable() {
  Initialize();
  OnSelectionChanged();
  OnActivate();
}

void AbstractTool::OnDestroy() {
  if (MapEditor* e = subscribedEditor_.get()) e->onSelectionChanged.RemoveListener(selectionListener_);
  subscribedEditor_.reset();
}

void AbstractTool::Initialize() {
  if (isInitialized_) return;
  // Set before the hook, so a nested Initialize call returns at once.
  isInitialized_ = true;
  OnInitialize();
}

MapEditor* AbstractTool::editor() const { return MapEditor::instance.get(); }

void AbstractTool::OnInitialize() {
  MapEditor* e = editor();
  if (!e) return;
  subscribedEditor_ = e;
  selectionListener_ = e->onSelectionChanged.AddListener([this] { OnSelectionChanged(); });
}

void AbstractTool::OnSelectionChanged() {
  MapEditor* e = editor();
  // The editor keeps gone objects in its selection until it next changes; the copy never does.
  selection = (e && enabled()) ? e->GetSelection().RemoveDestroyed() : Selection::empty;
}

void AbstractTool::OnUpdate() {
  bool removed = false;
  selection = selection.RemoveDestroyed(removed);
  if (removed) OnSelectionChanged();
}

}  // namespace fp
