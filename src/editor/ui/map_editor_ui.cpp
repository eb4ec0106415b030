/*
 * Ties the map editor's windows and sidebars together, switches between them and passes on
 * messages and progress. Awake activates the children, looks the windows up and registers this
 * object with the map editor, which is where Instance finds it. Start then wires the terrain
 * sidebar's callbacks and listens for tool changes, which choose the sidebar to show. The ShowOnly
 * methods first call HideAll and then open their own part. A play test goes through the save
 * question or the save dialog and ends in PlayLevelFile.
 */
#include "editor/ui/map_editor_ui.h"

#include <typeinfo>

#include "core/type_name.h"
#include "editor/biome_container.h"
#include "editor/map_editor.h"
#include "editor/map_editor_terrain.h"
#include "editor/me_tools.h"
#include "editor/scene_constructor.h"
#include "editor/selection_rectangle.h"
#include "editor/ui/editor_settings_ui.h"
#include "editor/ui/help_ui.h"
#include "editor/ui/hierarchy_sidebar_ui.h"
#include "editor/ui/load_map_ui.h"
#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/material_browser_ui.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/pile_texturer.h"
#include "editor/ui/progress_ui.h"
#include "editor/ui/save_map_ui.h"
#include "editor/ui/tools_menu_ui.h"
#include "editor/ui/system_messages_ui.h"
#include "editor/ui/tabbed_window.h"
#include "editor/ui/terrain_sidebar_ui.h"
#include "editor/ui/texture_browser_ui.h"
#include "editor/ui/upload_ui.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "player/keel_input.h"
#include "weapons/night_vision.h"

namespace fp {

MapEditorUI* MapEditorUI::Instance() {
  // Null when there is no map editor, or when its editorUI is unset or of another type.
  return MapEditor::instance ? dynamic_cast<MapEditorUI*>(MapEditor::instance->editorUI) : nullptr;
}

void MapEditorUI::Awake() {
  // Every window, sidebar and assistant under the root is created, even one left inactive.
  Utils::SetChildrenActive(*gameObject(), true);
  WireWindows();
  if (MapEditor::instance) MapEditor::instance->editorUI = this;
}

void MapEditorUI::WireWindows() {
  SetWindow(terrainSidebar, gameObject()->GetComponentInChildren<TerrainSidebarUI>(true));
  SetWindow(editorSettingsWindow, gameObject()->GetComponentInChildren<EditorSettingsUI>(true));
  SetWindow(helpWindow, gameObject()->GetComponentInChildren<HelpUI>(true));
  SetWindow(hierarchySidebar, GetComponentInChildren<HierarchySidebarUI>(true));
  SetWindow(saveMapWindow, GetComponentInChildren<SaveMapUI>(true));
  SetWindow(loadMapWindow, GetComponentInChildren<LoadMapUI>(true));
  SetWindow(toolsMenu, GetComponentInChildren<ToolsMenuUI>(true));
  SetWindow(assetBrowser, gameObject()->GetComponentInChildren<AssetBrowserUI>(true));
  SetWindow(materialBrowser, gameObject()->GetComponentInChildren<MaterialBrowserUI>(true));
  SetWindow(textureBrowser, gameObject()->GetComponentInChildren<TextureBrowserUI>(true));
  // Searched for in the whole scene, not just below this object, and added as one more tab of the
  // level details. Running WireWindows twice would add the tab twice.
  if (UploadUI* upload = FindObjectOfType<UploadUI>(true); upload && levelDetailsWindow) levelDetailsWindow->tabs.emplace_back(upload);
}

void MapEditorUI::Start() {
  // Repeated from Awake, in case the map editor's instance was not yet set then.
  if (MapEditor::instance) MapEditor::instance->editorUI = this;
  WireTerrainSidebar();
  if (MeTools* tools = MeTools::Instance()) {
    // The tool is looked up when the event fires, not now. The returned id is kept for OnDestroy,
    // together with the tools object it belongs to.
    toolListener_ = tools->onToolChanged.AddListener([self = Ref<MapEditorUI>(this)] {
      if (self) self->OnToolChanged(SidebarForCurrentTool());
    });
    toolsSubscribed_ = Ref<Object>(tools);
  }
  // The hierarchy sidebar starts out shown but collapsed, and HideAll does not touch it.
  if (const Slot* s = SlotOf(hierarchySidebar); s && s->sidebar) {
    s->sidebar->Show();
    s->sidebar->Collapse();
  }
  if (nightVisionIndicator) {
    if (Text* t = nightVisionIndicator->GetComponentInChildren<Text>(true)) t->SetText(NightVisionText());
    nightVisionIndicator->SetActive(false);
  }
}

void MapEditorUI::Update() {
  // Compared first, so that SetActive is called only when the state differs and not on every
  // frame.
  if (nightVisionIndicator && nightVisionIndicator->activeSelf() != NightVision::isEnabled)
    nightVisionIndicator->SetActive(NightVision::isEnabled);
}

void MapEditorUI::OnDestroy() {
  // The listener is taken off the same object it was added to, if that still exists; a negative id
  // means there is none.
  if (auto* tools = dynamic_cast<MeTools*>(toolsSubscribed_.get()); tools && toolListener_ >= 0)
    tools->onToolChanged.RemoveListener(toolListener_);
  toolListener_ = -1;
  // Cleared only while it still points here, so another UI that has registered since keeps its
  // place.
  if (MapEditor::instance && MapEditor::instance->editorUI == this) MapEditor::instance->editorUI = nullptr;
}

std::string MapEditorUI::NightVisionText() {
  std::string key;
  if (KeelInput::instance) {
    auto it = KeelInput::instance->inputAxis.find(KeelInput::KeyBinds::Goggles);
    if (it != KeelInput::instance->inputAxis.end()) key = it->second.PositiveLabel();
  }
  // Without an input object or a Goggles binding the key is empty and the text reads "NIGHT VISION
  // ()".
  return "NIGHT VISION (" + key + ")";
}

// A window not listed here stays open when another one is shown. The hierarchy sidebar, the tools
// menu and the progress window are left as they are.
void MapEditorUI::HideAll() {
  HideSlot(terrainSidebar);
  if (propertiesSidebar) propertiesSidebar->Hide();
  HideSlot(assetBrowser);
  HideSlot(saveMapWindow);
  HideSlot(loadMapWindow);
  HideSlot(editorSettingsWindow);
  HideSlot(helpWindow);
  if (levelDetailsWindow) levelDetailsWindow->Hide();
  if (colorPickerWindow) colorPickerWindow->Hide();
}

void MapEditorUI::ShowOnlySaveDialog() {
  HideAll();
  ShowSlot(saveMapWindow);
}

void MapEditorUI::ShowOnlyLoadDialog() {
  HideAll();
  // Set on each opening, because the same dialog can also be in a play mode.
  if (loadMapWindow) loadMapWindow->SetMode(SceneConstructor::Mode::Edit);
  ShowSlot(loadMapWindow);
}

void MapEditorUI::ShowOnlyPlayDialog() {
  HideAll();
  // Without a descriptor file there is nothing on disk to play, so saving comes first and no
  // question is asked.
  if (!MapEditor::HasDescriptorFilePath()) {
    SaveThenPlay();
    return;
  }
  MessageUI::ShowQuestion("Save map? Changes are lost otherwise.", "Save before play",
                          [self = Ref<MapEditorUI>(this)](MessageUI& m) {
                            // Yes saves and then plays, No plays the file as it was last saved,
                            // and any other answer does nothing.
                            if (!self) return;
                            if (m.GetDialogResult() == MessageUI::DialogResult::Yes) self->SaveThenPlay();
                            else if (m.GetDialogResult() == MessageUI::DialogResult::No)
                              self->PlayLevelFile(MapEditor::descriptorFilePath);
                          });
}

void MapEditorUI::SaveThenPlay() {
  // Play starts from the dialog's callback with the path it reports, so a dialog closed without
  // saving starts nothing. The callback is set before the dialog opens.
  if (saveMapWindow)
    saveMapWindow->SetCallback([self = Ref<MapEditorUI>(this)](SaveMapUI::DialogResult result, const std::string& path) {
      if (self && result == SaveMapUI::DialogResult::Saved) self->PlayLevelFile(path);
    });
  ShowSlot(saveMapWindow);
}

std::string MapEditorUI::PlayErrorText(const std::exception& e) {
  // typeid on the reference gives the type actually thrown, so a std::runtime_error is named as
  // that and not as std::exception.
  return std::string("An error occurred while trying to load the map descriptor.\r\n\r\nError:\r\n") + SimpleTypeName(typeid(e)) +
         ": " + e.what();
}

void MapEditorUI::PlayLevelFile(const std::string& path) {
  try {
    SceneConstructor::GotoLoadingScreen(path, SceneConstructor::Mode::PlayTest, NightToggleOn());
  } catch (const std::exception& e) {
    Log::Exception(e, "Starting a play test");
    MessageUI::ShowMessage(PlayErrorText(e), "Error");
  } catch (...) {
    // What lands here does not derive from std::exception and has no what() to show, so the
    // message stays general.
    Log::CurrentException("Starting a play test");
    MessageUI::ShowMessage("An error occurred while trying to load the map descriptor.", "Error");
  }
}

bool MapEditorUI::NightToggleOn() const {
  // The menu's toggle wins; the map editor's own flag counts only when there is no toggle, and
  // with neither the answer is false.
  if (toolsMenu && toolsMenu->toggleNight) return toolsMenu->toggleNight->isOn();
  return MapEditor::instance && MapEditor::instance->isNight;
}

void MapEditorUI::ShowOnlyAssetBrowser() {
  HideAll();
  ShowSlot(assetBrowser);
}

void MapEditorUI::ShowOnlyMaterialBrowser() {
  HideAll();
  if (materialBrowser) materialBrowser->SetMode(MaterialBrowserUI::Mode::Browse);
  ShowSlot(materialBrowser);
}

void MapEditorUI::ShowOnlyLevelDetails() {
  HideAll();
  if (levelDetailsWindow) levelDetailsWindow->Show();
}

void MapEditorUI::ShowOnlyEditorSettings() {
  HideAll();
  ShowSlot(editorSettingsWindow);
}

void MapEditorUI::ShowOnlyHelp() {
  HideAll();
  ShowSlot(helpWindow);
}

void MapEditorUI::ShowOnlyPropertiesSidebar() {
  HideAll();
  if (propertiesSidebar) propertiesSidebar->Show();
}

void MapEditorUI::ShowOnlyTerrainSidebar() {
  HideAll();
  // The sidebar's own terrain is preferred, then the map editor's. The count is refreshed before
  // the sidebar opens, so that it does not open with an old one.
  if (terrainSidebar) RefreshTexturerRuleCount(terrainSidebar->terrain ? terrainSidebar->terrain.get()
                                               : MapEditor::instance ? MapEditor::instance->editorTerrain.get() : nullptr);
  ShowSlot(terrainSidebar);
}

MapEditorUI::ToolSidebar MapEditorUI::SidebarForCurrentTool() {
  MeTools* tools = MeTools::Instance();
  if (!tools) return ToolSidebar::None;
  // Tested first, so a tool that asks for both sidebars gets the properties.
  if (tools->IsCurrent<IShowPropertiesSidebarUI>()) return ToolSidebar::Properties;
  if (tools->IsCurrent<IShowTerrainSidebar>()) return ToolSidebar::Terrain;
  return ToolSidebar::None;
}

void MapEditorUI::OnToolChanged(ToolSidebar wanted) {
  // Each case goes through HideAll, so changing the tool also closes dialogs such as save or load.
  switch (wanted) {
    case ToolSidebar::Properties: ShowOnlyPropertiesSidebar(); break;
    case ToolSidebar::Terrain: ShowOnlyTerrainSidebar(); break;
    case ToolSidebar::None: HideAll(); break;
  }
}

PileTexturer* MapEditorUI::TexturerOf(const MapEditorTerrain* terrain) {
  // Any missing link from the terrain to the texturer's object gives null, so callers need just
  // one test.
  if (!terrain || !terrain->biomeContainer || !terrain->biomeContainer->texturer) return nullptr;
  return terrain->biomeContainer->texturer->GetComponentInChildren<PileTexturer>(true);
}

void MapEditorUI::RefreshTexturerRuleCount(MapEditorTerrain* terrain) {
  if (!terrain) return;
  const PileTexturer* texturer = TexturerOf(terrain);
  // Having no texturer and having one without layers both give -1; three layers give 3, and 0 is
  // never stored.
  terrain->texturerRuleCount = texturer && !texturer->layers.empty() ? static_cast<int>(texturer->layers.size()) : -1;
}

void MapEditorUI::WireTerrainSidebar() {
  if (!terrainSidebar) return;
  // The callbacks are kept by the sidebar, so they hold a reference and test it in case this
  // object goes first.
  const Ref<MapEditorUI> self(this);
  // Adding a layer opens the browser on the new material (its close callback stays as it was);
  // editing one opens it on the layer's material and refreshes the layer list when it closes.
  terrainSidebar->openMaterialBrowser = [self](const std::shared_ptr<MapEditorMaterial>& material, bool browseNew,
                                               std::function<void()> onClose) {
    if (!self || !self->materialBrowser) return;
    MaterialBrowserUI* browser = self->materialBrowser;
    browser->SetMode(MaterialBrowserUI::Mode::Browse);
    // The browser gets a new callback only when a layer is edited and onClose is given; otherwise
    // the one already set remains.
    if (!browseNew && onClose)
      browser->SetCallback([onClose = std::move(onClose)](MaterialBrowserUI::DialogResult) { onClose(); });
    self->ShowSlot(self->materialBrowser);
    browser->SelectMaterial(material.get());
  };
  terrainSidebar->applyPileTexturer = [self](float heightOffset) {
    if (!self || !self->terrainSidebar) return;
    MapEditorTerrain* terrain = self->terrainSidebar->terrain.get();
    PileTexturer* texturer = TexturerOf(terrain);
    Terrain* land = terrain ? terrain->GetTerrain() : nullptr;
    // Checked before anything is changed, so a missing texturer or terrain leaves the height
    // offset as it was.
    if (!texturer || !land) return;
    texturer->heightOffset = heightOffset;
    texturer->ApplyTexture(std::vector<Terrain*>{land});
    // The texturer works on the Terrain itself, so the editor's alphamap is read back from it
    // before the layer list is refreshed; otherwise the two could disagree.
    terrain->GetAlphamap().ReadBackFromTerrain();
    self->terrainSidebar->RefreshLayerList();
  };
}

bool MapEditorUI::IsSaveDialogVisible() const {
  const Slot* s = SlotOf(saveMapWindow);
  // A missing slot or window counts as not visible.
  return s && s->window && s->window->IsVisible();
}

void MapEditorUI::ShowSaveDialogAndQuickSave() {
  // Opened first, so the quick save runs with the dialog already showing and the other windows
  // closed.
  ShowOnlySaveDialog();
  if (saveMapWindow) saveMapWindow->QuickSave();
}

void MapEditorUI::ShowSystemMessage(const std::string& text) {
  // Without a message panel the notice goes to the log, so it is not lost.
  if (systemMessages) systemMessages->Add(text);
  else Log::Info("Editor notice: " + text);
}

void MapEditorUI::ShowMessage(const std::string& text, const std::string& title) {
  MessageUI::ShowMessage(text, title);
}

void MapEditorUI::ShowProgress(const std::string& title) {
  if (!progressWindow) return;
  // Set before showing, so the window does not appear with the title of an earlier task.
  progressWindow->SetTitle(title);
  progressWindow->Show();
}

void MapEditorUI::SetProgress(const std::string& status, float progress) {
  // Without a progress window the progress methods do nothing, so long tasks can report without
  // checking for one.
  if (!progressWindow) return;
  progressWindow->SetStatus(status);
  progressWindow->SetProgress(progress);
}

void MapEditorUI::HideProgress() {
  if (progressWindow) progressWindow->Hide();
}

}  // namespace fp
