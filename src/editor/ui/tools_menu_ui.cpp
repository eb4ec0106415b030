/*
 * Connects the toolbar's controls to the editor, its windows and the tools. Start fetches the
 * editor and the interface root, adds the listeners, and only then sets the starting states,
 * because those pass through the same listeners. Tool changes run both ways: a toggle switches the
 * tool, and a tool change turns on the matching toggle, with checks on the current tool keeping
 * the two from chasing each other. The navigation display is worked by a routine that spreads its
 * scan over frames.
 */
#include "editor/ui/tools_menu_ui.h"

#include "ai/pathfinding_manager.h"
#include "core/game_manager.h"
#include "editor/map_editor.h"
#include "editor/abstract_gizmo.h"
#include "editor/map_editor_assistant.h"
#include "editor/me_tools.h"
#include "editor/photo_tool.h"
#include "editor/place_tool.h"
#include "editor/terrain_tool.h"
#include "editor/transform_tool.h"
#include "editor/ui/ui_extensions.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/message_ui.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace fp {

namespace {

// Null when there is no assistant or it has no manager; callers then skip the display.
PathfindingManager* NavManager() {
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  return a ? a->pathfindingManager.get() : nullptr;
}

// Runs `action` when the toggle turns on; turning off does nothing.
void OnTurnedOn(Toggle* t, const Ref<ToolsMenuUI>& self, void (*action)(ToolsMenuUI&)) {
  // The action is a plain function pointer, so lambdas passed here cannot capture anything and
  // must reach the menu through their argument.
  if (t)
    t->onValueChanged.AddListener([self, action](bool on) {
      if (ToolsMenuUI* s = self.get(); s && on) action(*s);
    });
}

template <class F>
void OnClick(Button* b, const Ref<ToolsMenuUI>& self, F action) {
  if (b)
    b->onClick.AddListener([self, action] {
      // The menu is looked up at each click, so a listener that outlives it does nothing.
      if (ToolsMenuUI* s = self.get()) action(*s);
    });
}

}  // namespace

void ToolsMenuUI::Start() {
  editor = MapEditor::instance.get();
  editorUI = MapEditorUI::Instance();
  const Ref<ToolsMenuUI> self(this);
  // Subscribed before the states are set below; the closing SyncToolToggles call covers a tool
  // chosen earlier.
  if (MeTools* tools = MeTools::Instance())
    tools->onToolChanged.AddListener([self] {
      if (ToolsMenuUI* s = self.get()) s->SyncToolToggles();
    });
  OnClick(buttonSave.get(), self, [](ToolsMenuUI& s) { if (s.editorUI) s.editorUI->ShowOnlySaveDialog(); });
  OnClick(buttonLoad.get(), self, [](ToolsMenuUI& s) { if (s.editorUI) s.editorUI->ShowOnlyLoadDialog(); });
  OnClick(buttonPlay.get(), self, [](ToolsMenuUI& s) { if (s.editorUI) s.editorUI->ShowOnlyPlayDialog(); });
  if (Toggle* t = toggleNavMesh.get())
    t->onValueChanged.AddListener([self](bool on) {
      if (ToolsMenuUI* s = self.get()) s->OnNavMeshToggled(on);
    });
  if (Toggle* t = toggleNight.get())
    t->onValueChanged.AddListener([self](bool on) {
      ToolsMenuUI* s = self.get();
      if (!s || !s->editor) return;
      if (on)
        s->editor->NightTime();
      else
        s->editor->DayTime();
    });
  if (Toggle* t = toggleMute.get())
    t->onValueChanged.AddListener([self](bool on) {
      if (ToolsMenuUI* s = self.get(); s && s->editor) s->editor->MuteAudio(on);
    });
  OnClick(buttonLevelDetails.get(), self, [](ToolsMenuUI& s) { if (s.editorUI) s.editorUI->ShowOnlyLevelDetails(); });
  OnClick(buttonEditorSettings.get(), self, [](ToolsMenuUI& s) { if (s.editorUI) s.editorUI->ShowOnlyEditorSettings(); });
  OnClick(buttonExit.get(), self, [](ToolsMenuUI& s) { s.AskExit(); });
  OnClick(buttonOrientation.get(), self, [](ToolsMenuUI& s) {
    const MeTools* tools = MeTools::Instance();
    // Without tools the orientation counts as global, so a click then asks for WithSelection and
    // the label reads "LOCAL".
    const bool global = !tools || tools->GetOrientation() == MeTools::Orientation::Global;
    s.ApplyOrientation(global ? MeTools::Orientation::WithSelection : MeTools::Orientation::Global);
  });
  OnTurnedOn(toggleSelect.get(), self, [](ToolsMenuUI&) {
    // The toggle also turns on when SyncToolToggles follows a tool change. The tool is then
    // already current, and the check avoids switching to it a second time.
    if (MeTools* t = MeTools::Instance(); t && !t->IsCurrent<NoopTool>()) t->SwitchToNoopTool();
  });
  OnTurnedOn(toggleTranslate.get(), self, [](ToolsMenuUI&) {
    if (MeTools* t = MeTools::Instance(); t && !t->IsCurrent<TranslateTool>()) t->SwitchToTranslateTool();
  });
  OnTurnedOn(toggleRotate.get(), self, [](ToolsMenuUI&) {
    if (MeTools* t = MeTools::Instance(); t && !t->IsCurrent<RotateTool>()) t->SwitchToRotateTool();
  });
  OnTurnedOn(toggleScale.get(), self, [](ToolsMenuUI&) {
    if (MeTools* t = MeTools::Instance(); t && !t->IsCurrent<ScaleTool>()) t->SwitchToScaleTool();
  });
  OnTurnedOn(toggleTerrain.get(), self, [](ToolsMenuUI&) {
    if (MeTools* t = MeTools::Instance(); t && !t->IsCurrent<TerrainTool>()) t->SwitchToTerrainHeightTool();
  });
  OnTurnedOn(togglePlace.get(), self, [](ToolsMenuUI& s) {
    MeTools* t = MeTools::Instance();
    // Reached when the toggle merely follows the place tool; going on would drop that tool and
    // open the asset browser again.
    if (t && t->IsCurrent<PlaceTool>()) return;
    // The place tool becomes current when an asset is picked in the browser.
    if (t) t->SwitchToNoopTool();
    if (s.editorUI) s.editorUI->ShowOnlyAssetBrowser();
  });
  if (Toggle* t = togglePhoto.get())
    t->onValueChanged.AddListener([self](bool on) {
      if (ToolsMenuUI* s = self.get()) s->SwitchToPhotoMode(on);
    });
  OnClick(buttonMaterials.get(), self, [](ToolsMenuUI& s) { if (s.editorUI) s.editorUI->ShowOnlyMaterialBrowser(); });
  OnClick(buttonAssets.get(), self, [](ToolsMenuUI& s) { if (s.editorUI) s.editorUI->ShowOnlyAssetBrowser(); });
  OnClick(buttonHelp.get(), self, [](ToolsMenuUI& s) { if (s.editorUI) s.editorUI->ShowOnlyHelp(); });

  // Sets the label and the tools together, so the button starts out agreeing with the orientation
  // in use.
  ApplyOrientation(MeTools::Orientation::Global);
  // Setting a toggle runs its binding: a muted editor stays muted, a night level gets night light.
  if (Toggle* t = toggleMute.get(); t && editor) t->SetIsOn(editor->IsAudioMuted());
  if (Toggle* t = toggleNight.get()) {
    const GameModeParameters* p = GameManager::GameParameters();
    // Without game parameters the toggle is set to off.
    t->SetIsOn(p && p->nightMode);
  }
  // The tool current before the toolbar listened shows too.
  SyncToolToggles();
}

void ToolsMenuUI::SwitchToPhotoMode(bool on) {
  if (!on) return;
  if (MeTools* t = MeTools::Instance(); t && !t->IsCurrent<PhotoTool>()) t->SwitchToPhotoTool();
}

// Tests the tool types in turn and stops at the first match. A current tool that fits none of them
// leaves the toggles as they are.
void ToolsMenuUI::SyncToolToggles() {
  MeTools* t = MeTools::Instance();
  if (!t) return;
  Toggle* match = nullptr;
  if (t->IsCurrent<NoopTool>()) match = toggleSelect.get();
  else if (t->IsCurrent<TranslateTool>()) match = toggleTranslate.get();
  else if (t->IsCurrent<RotateTool>()) match = toggleRotate.get();
  else if (t->IsCurrent<ScaleTool>()) match = toggleScale.get();
  else if (t->IsCurrent<TerrainTool>()) match = toggleTerrain.get();
  else if (t->IsCurrent<PlaceTool>()) match = togglePlace.get();
  else if (t->IsCurrent<PhotoTool>()) match = togglePhoto.get();
  // This notifies the toggle's listener if the state changes, which is why the tool listeners
  // first check what is current.
  if (match) match->SetIsOn(true);
}

void ToolsMenuUI::ApplyOrientation(MeTools::Orientation orientation) {
  UIExtensions::SetText(buttonOrientation.get(), orientation == MeTools::Orientation::WithSelection ? "LOCAL" : "GLOBAL");
  if (MeTools* t = MeTools::Instance()) t->SetOrientation(orientation);
}

void ToolsMenuUI::OnNavMeshToggled(bool on) {
  // Hidden for both on and off, so an old display does not stay visible while a new scan runs.
  if (PathfindingManager* m = NavManager()) m->HideNavmeshes();
  // A scan still running serves the new request: it shows the display at its end while the
  // toggle is on.
  if (on && !scanning_) StartRoutine(ShowNavMeshAfterScan());
}

// Advances the generation by one step per frame, so the editor keeps running meanwhile. Switching
// on, off and on again during one scan starts a single routine, which displays the result once
// because the toggle is on at the end.
Routine ToolsMenuUI::ShowNavMeshAfterScan() {
  scanning_ = true;
  if (MapEditor* e = editor.get()) {
    auto generation = e->GenerateNavMeshAsync();
    while (generation->MoveNext()) co_await Wait::NextFrame();
  }
  // Cleared before the toggle is tested, so that leaving early still lets the next switch-on start
  // a scan.
  scanning_ = false;
  // The toggle may have been turned off during the scan; the finished meshes then stay hidden.
  if (!toggleNavMesh || !toggleNavMesh->isOn()) co_return;
  if (PathfindingManager* m = NavManager()) m->DisplayNavmeshes();
}

void ToolsMenuUI::AskExit() {
  // The call only opens the question; leaving happens in the callback, and any answer but Yes
  // keeps the editor open.
  MessageUI::ShowQuestion(EXIT_QUESTION, EXIT_TITLE, [](MessageUI& m) {
    if (m.GetDialogResult() == MessageUI::DialogResult::Yes) GameManager::ReturnToMenu();
  });
}

}  // namespace fp
