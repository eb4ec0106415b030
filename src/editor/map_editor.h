#pragma once
// The map editor controller: the spine of the editor scene. It owns the input sampler, the undo
// history, the selection, the clipboard, the grid size, the editor cameras and the autosave timer,
// and once a frame turns the sampled input into selection changes, clipboard operations,
// deletion, undo and redo, autosave and quick save, raising the editor-wide change events.
// The tools and the interface reach it through the two small interfaces below, which they fill.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "editor/action_history.h"
#include "editor/map_editor_action.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/selection.h"
#include "editor/undoable_action.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/event.h"

namespace fp {

class Camera;
class CameraBase;
class GameObject;
class MeInput;
class PathfindingBox;
class PathfindingManager;
class SelectableObject;
class SelectionRectangle;
class TimeOfDay;

// The current tool and the gizmos, as the controller needs them.
class IEditorTools {
 public:
  virtual ~IEditorTools() = default;
  virtual void SwitchToNoopTool() = 0;
  // Whether the current tool lets clicks and the rubber band change the selection.
  virtual bool IsSelectionChangeAllowed() const = 0;
  // Hands new copies to the place tool, which clears the selection and lets the user put them down.
  virtual void SwitchToPlaceTool(const std::vector<SelectableObject*>& objects) = 0;
  // A press on a gizmo part activates its gizmo; false when the ray meets no part.
  virtual bool TryActivateGizmo(const Ray& ray) = 0;
};

// The interface root, as the controller needs it.
class IEditorInterface {
 public:
  virtual ~IEditorInterface() = default;
  virtual bool IsSaveDialogVisible() const = 0;
  // Shows only the save dialog and runs its quick save.
  virtual void ShowSaveDialogAndQuickSave() = 0;
  virtual void ShowSystemMessage(const std::string& text) = 0;
  // The message window with a title; an interface without one logs the text.
  virtual void ShowMessage(const std::string& text, const std::string& title);
  virtual void ShowProgress(const std::string& title) = 0;
  virtual void SetProgress(const std::string& status, float progress) = 0;
  virtual void HideProgress() = 0;
};

// The editor settings kept in the preferences store.
struct MapEditorPrefs {
  static constexpr const char* GRID_SIZE = "MapEditor.gridSize";
  static constexpr const char* AUTOSAVE_INTERVAL = "MapEditor.autosaveInterval";
  static constexpr const char* MUTE_AUDIO = "MapEditor.muteAudio";
  static constexpr const char* SHOW_AUTOSAVE_FILES = "MapEditor.showAutosaveFiles";
  static float gridSize();
  static void SetGridSize(float v);
  static float autosaveInterval();
  static void SetAutosaveInterval(float v);
  static bool muteAudio();
  static void SetMuteAudio(bool v);
  static bool showAutosaveFiles();
  static void SetShowAutosaveFiles(bool v);
};

// The figures of the level's terrain that the navigation boxes are sized by.
struct NavTerrainFigures {
  int terrainSize = 1024;       // world units
  float highestMountain = 0.0f; // above the water
  float waterLevel = 0.0f;
};

class MapEditor : public SingletonComponent<MapEditor, SingletonRule::LastWins> {
 public:
  // True while a level from the editor is test-played; the game manager clears it when any scene
  // other than "MapEditor-GameScene" loads.
  static inline bool isTestingMap = false;
  // The map file the editor has open, or the one being played from it; outlives scene loads.
  static inline std::string descriptorFilePath;

  static constexpr float MIN_GRID_SIZE = 0.01f;
  static constexpr float MAX_GRID_SIZE = 10.0f;
  static constexpr const char* AUTOSAVE_ERROR = "Unable to autosave map descriptor. See next exception for details.";

  using Action = MapEditorAction;

  // Writes the open level to a map file (the map file writer sets it); throws on failure.
  struct SaveSettings {
    bool generateNavMesh = false;
    bool savePathfinding = false;
    bool isAutosave = false;
  };
  static inline std::function<void(const std::string& path, const SaveSettings&)> saveScene;

  static bool IsAvailable();
  // Opens the level of `descriptorFilePath` in the editor through the loading screen (the pause
  // menu's way back from a play test); throws when there is no such level.
  static void OpenInEditor(bool night);
  static bool HasDescriptorFilePath() { return !descriptorFilePath.empty(); }
  // Every live, undeleted selectable object of the editor scene, in scene order.
  static std::vector<SelectableObject*> FindSelectablesToSave();

  template <class V>
  void Reflect(V& v) {
    v("flyingCamera", flyingCamera);
    v("mapDisplayName", mapDisplayName);
    v("editorTerrain", editorTerrain);
    v("materialList", materialList);
  }

  // Set in the scene. Time of day, path finding and the navigation boxes are the scene's
  // MapEditorAssistant's.
  Ref<CameraBase> flyingCamera;
  // The level's terrain and its materials, which the editor scene builders fill.
  Ref<MapEditorTerrain> editorTerrain;
  Ref<MaterialList> materialList;
  // Filled by the tools and the interface when they start; none runs without them.
  IEditorTools* tools = nullptr;
  IEditorInterface* editorUI = nullptr;
  std::function<NavTerrainFigures()> terrainFigures;

  Event<> onSelectionChanged, onObjectCreated, onObjectDestroyed;
  float autosaveInterval = 600.0f;
  std::string mapDisplayName = "Unnamed Level";
  bool isNight = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // After the input sampler, before the cameras and the tools.
  int ExecutionOrder() const override { return -100; }

  Camera* GetCamera() const;
  MeInput* GetInput() const;
  const Selection& GetSelection() const { return selection_; }
  ActionHistory& GetActionHistory() { return actionHistory_; }
  float GetGridSize() const { return gridSize_; }
  SelectionRectangle* GetSelectionRectangle() const;
  GameObject* clipboard() const { return clipboard_.get(); }
  std::vector<SelectableObject*> clipboardObjects() const;
  int currentCameraIndex() const { return currentCameraIndex_; }
  float lastAutosaveTime() const { return lastAutosaveTime_; }

  void SetSelection(const Selection& selection);
  void AddToSelection(const std::vector<SelectableObject*>& objects);
  void ToggleInSelection(const std::vector<SelectableObject*>& objects);
  void SelectSingle(SelectableObject* object);
  void AddUndoableAction(std::shared_ptr<UndoableAction> action) { actionHistory_.Add(std::move(action)); }
  void NotifyObjectCreated() { objectCreatedPending_ = true; }
  void NotifyObjectDestroyed() { objectDestroyedPending_ = true; }
  void SetGridSize(float size);
  void SetCamera(int index);

  void DayTime();
  void NightTime();
  void ReapplyTimeOfDay() { isNight ? NightTime() : DayTime(); }
  void MuteAudio(bool mute);
  bool IsAudioMuted() const;

  // The slot an autosave goes to: the first of "Autosave #0".."Autosave #9" without a file, else
  // the one written longest ago (the lower number on equal times).
  static std::string AutosaveSlotPath();
  void Autosave();

  // The land box covers the terrain and its mountains, the water box twice the terrain at the
  // water level.
  static void PlaceNavBoxes(Transform* land, Transform* water, const NavTerrainFigures& f);
  // The level's navigation rebuilt one step per call; false once done.
  class NavMeshGeneration {
   public:
    explicit NavMeshGeneration(MapEditor& editor);
    ~NavMeshGeneration();
    bool MoveNext();

   private:
    struct Scan;
    MapEditor* editor_;
    int state_ = 0;
    std::unique_ptr<Scan> scan_;
  };
  std::unique_ptr<NavMeshGeneration> GenerateNavMeshAsync();
  void GenerateNavMesh();

 private:
  void UpdateSelectionInput();
  void UpdateClipboard();
  void UpdateDelete();
  void UpdateUndo();
  void UpdateAutosave();
  SelectableObject* CloneObject(SelectableObject* source, Transform* parent);
  void HandToPlaceTool(const std::vector<SelectableObject*>& clones);

  float gridSize_ = 0.5f;
  Ref<MeInput> input_;
  ActionHistory actionHistory_;
  Selection selection_;
  bool pressStartedInScene_ = false;
  bool wasDragging_ = false;
  Ref<GameObject> clipboard_;
  std::vector<Ref<SelectableObject>> clipboardObjects_;
  mutable Ref<SelectionRectangle> selectionRectangle_;
  std::vector<Ref<CameraBase>> cameras_;
  int currentCameraIndex_ = 0;
  bool objectCreatedPending_ = false, objectDestroyedPending_ = false;
  float lastAutosaveTime_ = 0.0f;
};

}  // namespace fp
