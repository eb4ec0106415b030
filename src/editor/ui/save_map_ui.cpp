/*
 * Runs the save dialog as a chain of routines: the save button and QuickSave both start SaveCheck,
 * which settles the name and the questions and then awaits Save, which writes the file. One flag,
 * held for the whole of SaveCheck, keeps a second save from starting. The outcome is gathered in
 * dialogResult and savedFilePath and handed over by OnHidden, so both must be set before the
 * dialog hides.
 */
#include "editor/ui/save_map_ui.h"

#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>

#include "ai/pathfinding_manager.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/meo_capture_point.h"
#include "editor/ui/file_error_text.h"
#include "editor/ui/input_with_text.h"
#include "editor/ui/list_view.h"
#include "editor/ui/map_file_name.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/system_messages_ui.h"
#include "engine/runtime/log.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace fp {

namespace fs = std::filesystem;

namespace {

void ShowError(const char* sentence, const std::exception& e) {
  Log::Exception(e);
  MessageUI::ShowMessage(FileErrorText::Format(sentence, e), "Error");
}

}  // namespace

void SaveMapUI::OnCreate() {
  editor = MapEditor::instance.get();
  // The listeners hold a Ref and test it at each click, so a click after the window is gone does
  // nothing.
  const Ref<SaveMapUI> self(this);
  if (Button* b = buttonSave.get())
    b->onClick.AddListener([self] {
      if (SaveMapUI* s = self.get(); s && !s->checking_) s->StartRoutine(s->SaveCheck(false));
    });
  if (Button* b = buttonCancel.get())
    b->onClick.AddListener([self] {
      if (SaveMapUI* s = self.get()) {
        s->dialogResult = DialogResult::Canceled;
        s->savedFilePath.reset();
        s->Hide();
      }
    });
}

void SaveMapUI::QuickSave() {
  if (MapEditor::HasDescriptorFilePath() && !checking_) StartRoutine(SaveCheck(true));
}

bool SaveMapUI::AllCapturePointsLinked() {
  const std::vector<MeoCapturePoint*> points = MapEditorObject::FindObjectsToSave<MeoCapturePoint>();
  // Starts with every point as unlinked and strikes out both ends of each link, so a link stored
  // at only one of its points counts for both. With points A, B and C and a single link A-B, C
  // remains and the result is false.
  std::set<const MeoCapturePoint*> unlinked(points.begin(), points.end());
  for (const MeoCapturePoint* p : points)
    for (const MeoCapturePoint::Neighbour& n : p->GetNeighbours()) {
      unlinked.erase(n.capturePointA);
      unlinked.erase(n.capturePointB);
    }
  return unlinked.empty();
}

void SaveMapUI::OnShow() {
  // Cancelled is the starting result, so a dialog that hides without a successful save reports a
  // cancel and an empty path.
  dialogResult = DialogResult::Canceled;
  savedFilePath.reset();
  if (MapEditor::HasDescriptorFilePath() && mapName)
    mapName->SetText(fs::path(MapEditor::descriptorFilePath).stem().string());
  RefillList();
}

void SaveMapUI::OnHidden() {
  // Moved out and cleared before the call, so it runs once and may itself set a callback for the
  // next showing.
  Callback cb = std::move(callback);
  callback = nullptr;
  if (cb) cb(dialogResult, savedFilePath.value_or(std::string()));
}

void SaveMapUI::RefillList() {
  ListView* list = mapList.get();
  if (!list) return;
  list->Clear();
  // An error ends the filling but not the dialog: a name can still be typed and saved.
  try {
    const Ref<SaveMapUI> self(this);
    for (const std::string& path : MapDescriptor::FindMapDescriptorsFast(false)) {
      const std::string name = fs::path(path).stem().string();
      // Picking an entry only fills in the name; saving still takes the button.
      list->Add(name, [self, name] {
        if (SaveMapUI* s = self.get())
          if (InputWithText* input = s->mapName.get()) input->SetText(name);
      });
    }
  } catch (const std::exception& e) {
    ShowError(LIST_ERROR, e);
  }
}

Routine SaveMapUI::SaveCheck(bool quickSave) {
  // One check at a time: a second press while a question is open would save twice. The mark is
  // cleared however the routine ends, also when hiding the dialog stops it.
  struct Busy {
    // Held as a Ref because the routine's frame, and this guard with it, may be destroyed after
    // the window.
    Ref<SaveMapUI> owner;
    explicit Busy(SaveMapUI* o) : owner(o) { o->checking_ = true; }
    ~Busy() {
      if (SaveMapUI* o = owner.get()) o->checking_ = false;
    }
  } busy(this);
  // A quick save never generates the navigation and never saves it.
  const bool savePathfinding = togglePathfinding && togglePathfinding->isOn() && !quickSave;
  // The warning does not block: once it is closed, the save goes on with pathfinding.
  if (savePathfinding && !AllCapturePointsLinked()) co_await MessageUI::ShowMessageRoutine(NEIGHBOURS_WARNING, "Warning");

  const std::string typed = mapName ? mapName->GetText() : std::string();
  switch (MapFileName::Check(typed)) {
    case MapFileName::Verdict::Empty:
      MessageUI::ShowMessage(EMPTY_NAME, "Enter a file name");
      co_return;
    case MapFileName::Verdict::Invalid:
      MessageUI::ShowMessage(INVALID_NAME, "Invalid file name");
      co_return;
    case MapFileName::Verdict::Ok:
      break;
  }

  std::string path;
  bool exists = false;
  // Building the path, checking its folder and looking for the file share one handler, so a
  // failure in any of them shows a message and ends before anything is written.
  try {
    path = MapDescriptor::GetFilePathToSave(MapFileName::Trim(typed));
    // The checked name never leaves the level folder; say so loudly if that ever breaks.
    if (fs::path(path).parent_path() != fs::path(MapDescriptor::DATA_PATH()))
      throw std::invalid_argument("The map name does not name a file in the map folder: " + typed);
    exists = fs::exists(path);
  } catch (const std::exception& e) {
    ShowError(EXISTS_ERROR, e);
    co_return;
  }

  if (exists && !quickSave) {
    co_await MessageUI::ShowQuestionRoutine(OVERWRITE_QUESTION, "Overwrite");
    MessageUI* message = MessageUI::GetInstance();
    // Any answer but Yes, or no message window to ask, leaves the existing file alone and the
    // dialog open.
    if (!message || message->GetDialogResult() != MessageUI::DialogResult::Yes) co_return;
  }
  co_await Save(path, savePathfinding);
}

// The path is taken by value so that it lives in the routine's own frame across the waits.
Routine SaveMapUI::Save(std::string path, bool savePathfinding) {
  if (savePathfinding) {
    if (MapEditorAssistant* a = MapEditorAssistant::instance.get())
      if (PathfindingManager* m = a->pathfindingManager.get()) m->HideNavmeshes();
    // The controller may have come up after this window was made.
    if (!editor) editor = MapEditor::instance.get();
    if (MapEditor* e = editor.get()) {
      // Advanced one step per frame; the file is written only after the last step, so it can
      // include the finished navigation.
      auto generation = e->GenerateNavMeshAsync();
      while (generation->MoveNext()) co_await Wait::NextFrame();
    }
  }
  try {
    if (!MapEditor::saveScene) throw std::logic_error("There is no map file writer: the map editor is not open");
    MapEditor::saveScene(path, MapEditor::SaveSettings{false, savePathfinding, false});
  } catch (const std::exception& e) {
    // Returns before the result is set and the dialog hidden, so the user can try another name.
    ShowError(SAVE_ERROR, e);
    co_return;
  }
  dialogResult = DialogResult::Saved;
  savedFilePath = path;
  MapEditor::descriptorFilePath = path;
  Hide();
  SystemMessagesUI::ShowMessage("Saved");
}

}  // namespace fp
