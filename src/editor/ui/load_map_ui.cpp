/*
 * Lists the level files and opens the one named in the text field. Clicking an entry just copies
 * its name into the field; LoadSelected turns that text into a path and hands it to the loading
 * screen with the current mode. A std::exception on the way is logged and shown as a message
 * instead of being passed on.
 */
#include "editor/ui/load_map_ui.h"

#include <filesystem>

#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/ui/file_error_text.h"
#include "editor/ui/input_with_text.h"
#include "editor/ui/list_view.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/ui_extensions.h"
#include "engine/runtime/log.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace fp {

namespace fs = std::filesystem;

void LoadMapUI::OnCreate() {
  editor = MapEditor::instance.get();
  // The callbacks hold this reference and test it, so an event that comes after the window is gone
  // does nothing.
  const Ref<LoadMapUI> self(this);
  if (Toggle* t = showAutosaveFiles.get())
    t->onValueChanged.AddListener([self](bool) {
      if (LoadMapUI* s = self.get()) s->RefillList();
    });
  if (Button* b = buttonLoad.get())
    b->onClick.AddListener([self] {
      if (LoadMapUI* s = self.get()) s->LoadSelected();
    });
  if (Button* b = buttonCancel.get())
    b->onClick.AddListener([self] {
      if (LoadMapUI* s = self.get()) s->Hide();
    });
}

void LoadMapUI::SetMode(SceneConstructor::Mode m) {
  mode = m;
  UIExtensions::SetText(buttonLoad.get(), m == SceneConstructor::Mode::Edit ? "LOAD" : "PLAY");
}

void LoadMapUI::OnShow() {
  // Set quietly: the list is filled once, below.
  if (Toggle* t = showAutosaveFiles.get()) t->SetIsOnWithoutNotify(MapEditorPrefs::showAutosaveFiles());
  RefillList();
}

void LoadMapUI::RefillList() {
  ListView* list = mapList.get();
  if (!list) return;
  // Cleared before the search, so that a failed search leaves the list empty, as LIST_ERROR tells
  // the user.
  list->Clear();
  try {
    const bool autosaves = showAutosaveFiles && showAutosaveFiles->isOn();
    const Ref<LoadMapUI> self(this);
    for (const std::string& path : MapDescriptor::FindMapDescriptorsFast(autosaves)) {
      // The stem drops the folder and the last extension: maps/arena.map is listed as arena.
      const std::string name = fs::path(path).stem().string();
      list->Add(name, [self, name] {
        if (LoadMapUI* s = self.get())
          if (InputWithText* input = s->mapName.get()) input->SetText(name);
      });
    }
  } catch (const std::exception& e) {
    Log::Exception(e);
    MessageUI::ShowMessage(FileErrorText::Format(LIST_ERROR, e), "Error");
  }
}

void LoadMapUI::LoadSelected() {
  // Stored before the load is tried, so the choice is kept even if the name is not found. A
  // missing toggle is stored as off.
  MapEditorPrefs::SetShowAutosaveFiles(showAutosaveFiles && showAutosaveFiles->isOn());
  const std::string typed = mapName ? mapName->GetText() : std::string();
  try {
    const std::string path = MapDescriptor::GetFilePathToLoad(typed);
    if (fs::exists(path)) {
      SceneConstructor::GotoLoadingScreen(path, mode, false);
      return;
    }
    MessageUI::ShowMessage(std::string(NOT_FOUND) + "\r\n\r\nEntered name: '" + typed + "'", "Not found");
  } catch (const std::exception& e) {
    Log::Exception(e);
    MessageUI::ShowMessage(FileErrorText::Format(LOAD_ERROR, e), "Error");
  }
}

}  // namespace fp
