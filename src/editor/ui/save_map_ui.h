#pragma once
// The save dialog: saves the open level under a typed or picked name, or quick-saves it under
// its current name. The name is checked to be one plain file name inside the level folder; an
// existing file is overwritten only after a question; pathfinding is generated and saved on
// request, after a warning when some capture point has no neighbour link. The result and the
// written file go to a callback once, when the dialog hides.
#include <functional>
#include <optional>
#include <string>

#include "editor/ui/window_base.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Button;
class InputWithText;
class ListView;
class MapEditor;
class Toggle;

class SaveMapUI : public WindowBase {
 public:
  enum class DialogResult { Saved = 0, Canceled = 1 };
  using Callback = std::function<void(DialogResult result, const std::string& filePath)>;

  static constexpr const char* LIST_ERROR =
      "An error occurred while looking for map files. The map list will be empty. You can still enter a name and save the map.";
  static constexpr const char* NEIGHBOURS_WARNING =
      "Neighbours are unassigned. Pathfinding will not work as expected.\r\n\r\nUse the NEIGHBOURS dialog to correct the problem.";
  static constexpr const char* EMPTY_NAME = "Please enter a file name. We need to know what to call this map!";
  static constexpr const char* INVALID_NAME =
      "The entered file name contains invalid characters. Use only alpha numeric characters such as ABC and 123.";
  static constexpr const char* OVERWRITE_QUESTION = "Overwrite existing file?";
  static constexpr const char* EXISTS_ERROR =
      "An error occurred while trying to figure out if a map descriptor with the same name already exists. Please try another name.";
  static constexpr const char* SAVE_ERROR =
      "An error occurred while saving the map descriptor to disk. Please try another name and with pathfinding disabled.";

  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("mapList", mapList);
    v("mapName", mapName);
    v("buttonSave", buttonSave);
    v("buttonCancel", buttonCancel);
    v("togglePathfinding", togglePathfinding);
  }

  Ref<ListView> mapList;
  Ref<InputWithText> mapName;
  Ref<Button> buttonSave;
  Ref<Button> buttonCancel;
  Ref<Toggle> togglePathfinding;
  Ref<MapEditor> editor;
  DialogResult dialogResult = DialogResult::Canceled;
  std::optional<std::string> savedFilePath;
  Callback callback;

  void SetCallback(Callback cb) { callback = std::move(cb); }
  // Saves again under the level's file path without questions and without pathfinding; a level
  // without a file path is left to the user to name.
  void QuickSave();
  // Every capture point to be saved is an end of at least one neighbour link (true without any).
  static bool AllCapturePointsLinked();

 protected:
  void OnCreate() override;
  void OnShow() override;
  void OnHidden() override;

 private:
  void RefillList();
  Routine SaveCheck(bool quickSave);
  Routine Save(std::string path, bool savePathfinding);
  bool checking_ = false;  // a save check is running
};

}  // namespace fp
