#pragma once
// The load dialog: lists the level files (the autosaves too when asked) and opens the named one
// through the loading screen, for editing or for play.
#include <string>

#include "editor/scene_constructor.h"
#include "editor/ui/window_base.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class InputWithText;
class ListView;
class MapEditor;
class Toggle;

class LoadMapUI : public WindowBase {
 public:
  static constexpr const char* LIST_ERROR =
      "An error occurred while looking for map files. The map list will be empty. You can still enter a name and load the map.";
  static constexpr const char* NOT_FOUND =
      "No map descriptor was found with that name. Please try another name, or select a map from the list.";
  static constexpr const char* LOAD_ERROR = "An error occurred while trying to load the map descriptor.";

  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("mapList", mapList);
    v("mapName", mapName);
    v("showAutosaveFiles", showAutosaveFiles);
    v("buttonLoad", buttonLoad);
    v("buttonCancel", buttonCancel);
  }

  Ref<ListView> mapList;
  Ref<InputWithText> mapName;
  Ref<Toggle> showAutosaveFiles;
  Ref<Button> buttonLoad;  // "LOAD" to edit, "PLAY" otherwise
  Ref<Button> buttonCancel;
  SceneConstructor::Mode mode = SceneConstructor::Mode::Edit;
  Ref<MapEditor> editor;  // none outside the editor scene

  void SetMode(SceneConstructor::Mode m);
  // Remembers the autosave toggle, then opens the level of the typed name, or says it is not there.
  void LoadSelected();

 protected:
  void OnCreate() override;
  void OnShow() override;

 private:
  void RefillList();
};

}  // namespace fp
