#pragma once
// The editor's toolbar: buttons that open the editor's windows, start a play test and leave the
// editor, toggles for the navigation display, night lighting and muting, the gizmo orientation
// button, and one toggle per tool kept in step with the current tool. It holds no state beyond
// its controls: every action goes to the interface root, the editor controller or the tools.
#include "editor/me_tools.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Button;
class MapEditor;
class MapEditorUI;
class Toggle;

class ToolsMenuUI : public MonoBehaviour {
 public:
  static constexpr const char* EXIT_QUESTION = "Are you sure? Any changes are lost.";
  static constexpr const char* EXIT_TITLE = "Exit";

  template <class V>
  void Reflect(V& v) {
    v("buttonSave", buttonSave);
    v("buttonLoad", buttonLoad);
    v("buttonPlay", buttonPlay);
    v("buttonLevelDetails", buttonLevelDetails);
    v("toggleNavMesh", toggleNavMesh);
    v("toggleNight", toggleNight);
    v("toggleMute", toggleMute);
    v("buttonEditorSettings", buttonEditorSettings);
    v("buttonExit", buttonExit);
    v("buttonOrientation", buttonOrientation);
    v("toggleSelect", toggleSelect);
    v("toggleTranslate", toggleTranslate);
    v("toggleRotate", toggleRotate);
    v("toggleScale", toggleScale);
    v("toggleTerrain", toggleTerrain);
    v("togglePlace", togglePlace);
    v("togglePhoto", togglePhoto);
    v("buttonMaterials", buttonMaterials);
    v("buttonAssets", buttonAssets);
    v("buttonHelp", buttonHelp);
  }

  Ref<Button> buttonSave, buttonLoad, buttonPlay, buttonLevelDetails;
  Ref<Toggle> toggleNavMesh, toggleNight, toggleMute;
  Ref<Button> buttonEditorSettings, buttonExit, buttonOrientation;
  Ref<Toggle> toggleSelect, toggleTranslate, toggleRotate, toggleScale, toggleTerrain, togglePlace, togglePhoto;
  Ref<Button> buttonMaterials, buttonAssets, buttonHelp;
  Ref<MapEditor> editor;
  Ref<MapEditorUI> editorUI;

  // Binds the controls and sets the starting orientation, mute and night states.
  void Start() override;
  // With true, switches to the photo tool unless it is current; false does nothing.
  void SwitchToPhotoMode(bool on);
  // A routine ends with its object: a scan cut short is no longer running.
  void OnDisable() override { scanning_ = false; }

 private:
  void SyncToolToggles();
  void ApplyOrientation(MeTools::Orientation orientation);
  void OnNavMeshToggled(bool on);
  void AskExit();
  Routine ShowNavMeshAfterScan();
  bool scanning_ = false;
};

}  // namespace fp
