#pragma once
// The map editor's interface root. It holds every window and sidebar of the editor, shows at most
// one of them at a time through its show-only operations, follows the editor's tool changes to
// show the properties or the terrain sidebar, starts a play test of the level and shows the
// night-vision indicator. The editor controller reaches it as its IEditorInterface.
//
// Windows built elsewhere are wired with SetWindow (from WireWindows in the .cpp, one line each):
// the root then shows and hides them through their WindowBase or SidebarBase part, so every
// operation works, and tolerates a window that is not there.
#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "editor/map_editor.h"
#include "editor/selection_rectangle.h"
#include "editor/ui/color_picker_ui.h"
#include "editor/ui/progress_ui.h"
#include "editor/ui/properties_sidebar_ui.h"
#include "editor/ui/sidebar_base.h"
#include "editor/ui/system_messages_ui.h"
#include "editor/ui/tabbed_window.h"
#include "editor/ui/window_base.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class AssetBrowserUI;
class EditorSettingsUI;
class HelpUI;
class HierarchySidebarUI;
class LoadMapUI;
class MapEditorTerrain;
class MaterialBrowserUI;
class PileTexturer;
class SaveMapUI;
class TerrainSidebarUI;
class TextureBrowserUI;
class ToolsMenuUI;

class MapEditorUI : public MonoBehaviour, public IEditorInterface {
 public:
  template <class V>
  void Reflect(V& v) {
    v("selectionRectangle", selectionRectangle);
    v("progressWindow", progressWindow);
    v("systemMessages", systemMessages);
    v("levelDetailsWindow", levelDetailsWindow);
    v("colorPickerWindow", colorPickerWindow);
    v("propertiesSidebar", propertiesSidebar);
    v("nightVisionIndicator", nightVisionIndicator);
  }

  // Wired by WireWindows; null while a window is not part of the interface.
  ToolsMenuUI* toolsMenu = nullptr;
  TextureBrowserUI* textureBrowser = nullptr;
  MaterialBrowserUI* materialBrowser = nullptr;
  AssetBrowserUI* assetBrowser = nullptr;
  TerrainSidebarUI* terrainSidebar = nullptr;
  HierarchySidebarUI* hierarchySidebar = nullptr;
  SaveMapUI* saveMapWindow = nullptr;
  LoadMapUI* loadMapWindow = nullptr;
  EditorSettingsUI* editorSettingsWindow = nullptr;
  HelpUI* helpWindow = nullptr;
  // Set in the scene.
  Ref<SelectionRectangle> selectionRectangle;
  Ref<ProgressUI> progressWindow;
  Ref<SystemMessagesUI> systemMessages;
  Ref<TabbedWindow> levelDetailsWindow;
  Ref<ColorPickerUI> colorPickerWindow;
  Ref<PropertiesSidebarUI> propertiesSidebar;
  // A label shown while night vision is on; its text child names the goggles key.
  Ref<GameObject> nightVisionIndicator;

  // The root of the open editor, or null.
  static MapEditorUI* Instance();

  // Sets a window field; a window or sidebar is also kept by its base part for showing and hiding.
  template <class T>
  void SetWindow(T*& field, T* window) {
    field = window;
    Slot& s = slots_[KeyOf(&field)];
    s = Slot{};
    if constexpr (std::is_base_of_v<WindowBase, T>) s.window = Ref<WindowBase>(window);
    if constexpr (std::is_base_of_v<SidebarBase, T>) s.sidebar = Ref<SidebarBase>(window);
  }

  // Keeps a window or sidebar in a field's slot by its base part only, leaving the typed field as
  // it is: for a stand-in of a window whose type this code does not know.
  template <class T>
  void SetWindowPart(T* const& field, WindowBase* window, SidebarBase* sidebar = nullptr) {
    slots_[KeyOf(&field)] = Slot{Ref<WindowBase>(window), Ref<SidebarBase>(sidebar)};
  }

  void HideAll();
  void ShowOnlySaveDialog();
  void ShowOnlyLoadDialog();
  void ShowOnlyPlayDialog();
  void ShowOnlyAssetBrowser();
  void ShowOnlyMaterialBrowser();
  void ShowOnlyLevelDetails();
  template <class T>
  void ShowOnlyLevelDetails();
  void ShowOnlyEditorSettings();
  void ShowOnlyHelp();
  // What a tool change does: the properties sidebar for a tool that wants it, else the terrain
  // sidebar for one that wants that, else nothing shown.
  enum class ToolSidebar { None, Properties, Terrain };
  void OnToolChanged(ToolSidebar wanted);
  // Gives the terrain sidebar its material browser and texturer hooks.
  void WireTerrainSidebar();
  // The editor terrain's biome pile texturer, if it has one.
  static PileTexturer* TexturerOf(const MapEditorTerrain* terrain);
  // Sets the terrain's count of texturer-written layers (its rules; -1 without rules).
  static void RefreshTexturerRuleCount(MapEditorTerrain* terrain);
  // The sidebar the editor's current tool wants.
  static ToolSidebar SidebarForCurrentTool();

  // IEditorInterface.
  bool IsSaveDialogVisible() const override;
  void ShowSaveDialogAndQuickSave() override;
  void ShowSystemMessage(const std::string& text) override;
  // The message window (the photo tool's save errors, for one, reach the user this way).
  void ShowMessage(const std::string& text, const std::string& title) override;
  void ShowProgress(const std::string& title) override;
  void SetProgress(const std::string& status, float progress) override;
  void HideProgress() override;

  // The night-vision indicator's text: "NIGHT VISION (" + the goggles key + ")".
  static std::string NightVisionText();
  // The message shown when a play test cannot start.
  static std::string PlayErrorText(const std::exception& e);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Slot {
    Ref<WindowBase> window;
    Ref<SidebarBase> sidebar;
  };
  template <class T>
  const Slot* SlotOf(T* const& field) const {
    auto it = slots_.find(KeyOf(&field));
    return it == slots_.end() ? nullptr : &it->second;
  }
  template <class T>
  void HideSlot(T* const& field) {
    if (const Slot* s = SlotOf(field)) {
      if (s->window) s->window->Hide();
      if (s->sidebar) s->sidebar->Hide();
    }
  }
  template <class T>
  void ShowSlot(T* const& field) {
    if (const Slot* s = SlotOf(field)) {
      if (s->window) s->window->Show();
      if (s->sidebar) s->sidebar->Show();
    }
  }
  // Finds the windows built under the root and sets their fields.
  void WireWindows();
  void ShowOnlyPropertiesSidebar();
  void ShowOnlyTerrainSidebar();
  void SaveThenPlay();
  void PlayLevelFile(const std::string& path);
  // Whether the toolbar's night toggle is on (the editor's night lighting follows it).
  bool NightToggleOn() const;

  // Slots are keyed by the field's offset in the root, so that a copy of the root keeps them.
  std::ptrdiff_t KeyOf(const void* field) const {
    return static_cast<const char*>(field) - reinterpret_cast<const char*>(this);
  }
  std::unordered_map<std::ptrdiff_t, Slot> slots_;
  Ref<Object> toolsSubscribed_;
  int toolListener_ = -1;
};


template <class T>
void MapEditorUI::ShowOnlyLevelDetails() {
  ShowOnlyLevelDetails();
  if (levelDetailsWindow) levelDetailsWindow->ShowWithTab<T>();
}
}  // namespace fp
