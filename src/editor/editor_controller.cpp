// The map editor controller's per-frame work, its selection operations, the clipboard, autosave,
// day and night, mute, the editor settings and the navigation-mesh rebuild.
#include <filesystem>
#include <limits>

#include "ai/pathfinding_box.h"
#include "ai/pathfinding_manager.h"
#include "ai/pathfinding_relevant_point.h"
#include "editor/camera_base.h"
#include "editor/delete_action.h"
#include "editor/editor_layers.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/me_input.h"
#include "editor/place_action.h"
#include "editor/scene_constructor.h"
#include "editor/selectable_object.h"
#include "editor/selection_outline.h"
#include "editor/selection_rectangle.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "world/time_of_day.h"
#include "world/water_level.h"

namespace fp {

// ---- preferences

float MapEditorPrefs::gridSize() { return PlayerPrefs::GetFloat(GRID_SIZE, 0.5f); }
// The value is stored as given. MapEditor applies the limits, in Awake when it reads the
// preference and in SetGridSize when the size changes.
void MapEditorPrefs::SetGridSize(float v) { PlayerPrefs::SetFloat(GRID_SIZE, v); }
// The default of 600 applies when nothing is stored. Zero or a negative value switches autosave
// off in UpdateAutosave.
float MapEditorPrefs::autosaveInterval() { return PlayerPrefs::GetFloat(AUTOSAVE_INTERVAL, 600.0f); }
void MapEditorPrefs::SetAutosaveInterval(float v) { PlayerPrefs::SetFloat(AUTOSAVE_INTERVAL, v); }
// The flag is kept as an integer, and only exactly 1 reads as true.
bool MapEditorPrefs::muteAudio() { return PlayerPrefs::GetInt(MUTE_AUDIO, 0) == 1; }
void MapEditorPrefs::SetMuteAudio(bool v) { PlayerPrefs::SetInt(MUTE_AUDIO, v ? 1 : 0); }
bool MapEditorPrefs::showAutosaveFiles() { return PlayerPrefs::GetInt(SHOW_AUTOSAVE_FILES, 0) == 1; }
void MapEditorPrefs::SetShowAutosaveFiles(bool v) { PlayerPrefs::SetInt(SHOW_AUTOSAVE_FILES, v ? 1 : 0); }

// The title is logged first although it is the second argument: text "Disk full" with title "Save"
// gives "Save: Disk full".
void IEditorInterface::ShowMessage(const std::string& text, const std::string& title) { Log::Error(title + ": " + text); }

// ---- statics

bool MapEditor::IsAvailable() {
  // A pending destroy already counts as gone, for the component and for its game object alike, so
  // callers do not start work on an editor that is going away.
  MapEditor* e = instance.get();
  return e && !e->IsPendingDestroy() && e->gameObject() && !e->gameObject()->IsPendingDestroy();
}

void MapEditor::OpenInEditor(bool night) {
  // Without a level file path this throws before the loading screen is asked for, so no scene
  // change has begun.
  if (!HasDescriptorFilePath()) throw std::runtime_error("no edited level to load");
  SceneConstructor::GotoLoadingScreen(descriptorFilePath, SceneConstructor::Mode::Edit, night);
}

// Deletion in the editor can be undone, so a deleted object may still exist in the scene;
// IsDeleted keeps it out of the result. The navigation rebuild also uses this list to find its
// blockers.
std::vector<SelectableObject*> MapEditor::FindSelectablesToSave() {
  std::vector<SelectableObject*> out;
  for (SelectableObject* o : FindObjectsOfType<SelectableObject>(false))
    if (!o->IsPendingDestroy() && !o->gameObject()->IsPendingDestroy() && !o->IsDeleted()) out.push_back(o);
  return out;
}

// ---- lifecycle

void MapEditor::Awake() {
  SingletonComponent::Awake();
  // A stored size may lie outside the limits, so it is clamped again on load.
  gridSize_ = Mathf::Clamp(MapEditorPrefs::gridSize(), MIN_GRID_SIZE, MAX_GRID_SIZE);
  autosaveInterval = MapEditorPrefs::autosaveInterval();
  // The interval counts from here, so the first autosave comes one full interval after the editor
  // wakes.
  lastAutosaveTime_ = Time::time();
  input_ = gameObject()->GetOrAddComponent<MeInput>();
  selection_ = Selection::empty;
  GameObject* clip = GameObject::Create("Clipboard", gameObject()->scene());
  // Clipboard entries are real game objects, cloned under this holder. It is inactive, so the
  // copies do not take part in the scene while they wait to be pasted.
  clip->SetActive(false);
  clipboard_ = clip;
  clipboardObjects_.clear();
  cameras_.clear();
  // The flying camera takes index 0, which has to agree with currentCameraIndex_ below. SetCamera
  // and GetCamera index into this same list.
  cameras_.emplace_back(flyingCamera.get());
  currentCameraIndex_ = 0;
  if (MapEditorPrefs::muteAudio()) AudioListener::SetPause(true);
}

void MapEditor::Start() { DayTime(); }

void MapEditor::OnDestroy() {
  MapEditorPrefs::SetAutosaveInterval(autosaveInterval);
  MapEditorPrefs::SetGridSize(gridSize_);
  // The pause state must be read before it is cleared below, otherwise the mute setting would be
  // saved as off every time.
  MapEditorPrefs::SetMuteAudio(AudioListener::pause());
  PlayerPrefs::Save();
  // Leaving the editor never leaves the game muted.
  AudioListener::SetPause(false);
  SingletonComponent::OnDestroy();
}

Camera* MapEditor::GetCamera() const {
  // The result is null for an index outside the list, an empty entry, or a camera object without a
  // Camera. The component's own camera is preferred over one found on the same object.
  if (currentCameraIndex_ < 0 || currentCameraIndex_ >= static_cast<int>(cameras_.size())) return nullptr;
  CameraBase* c = cameras_[static_cast<size_t>(currentCameraIndex_)].get();
  if (!c) return nullptr;
  if (Camera* cam = c->GetCamera()) return cam;
  return c->GetComponent<Camera>();
}

void MapEditor::SetCamera(int index) {
  if (index < 0 || index >= static_cast<int>(cameras_.size())) {
    Log::Error("Camera index out of range");
    return;
  }
  // Choosing the current camera again returns here, before the active flags of any camera are
  // touched.
  if (index == currentCameraIndex_) return;
  currentCameraIndex_ = index;
  // All cameras are switched off before the chosen one is switched on, so two are not left active
  // together.
  for (auto& c : cameras_)
    if (c) c->gameObject()->SetActive(false);
  if (CameraBase* c = cameras_[static_cast<size_t>(index)].get()) c->gameObject()->SetActive(true);
}

SelectionRectangle* MapEditor::GetSelectionRectangle() const {
  // The search is repeated on each call until it finds a rectangle, then the cached one is used.
  // The result can still be null, which the selection code checks for.
  if (!selectionRectangle_) selectionRectangle_ = FindObjectOfType<SelectionRectangle>(true);
  return selectionRectangle_.get();
}

std::vector<SelectableObject*> MapEditor::clipboardObjects() const {
  std::vector<SelectableObject*> out;
  // An entry whose object has since been destroyed reads as empty and is left out.
  for (const auto& r : clipboardObjects_)
    if (r) out.push_back(r.get());
  return out;
}

void MapEditor::SetGridSize(float size) { gridSize_ = Mathf::Clamp(size, MIN_GRID_SIZE, MAX_GRID_SIZE); }

// ---- the frame

void MapEditor::Update() {
  MeInput* in = input_.get();
  if (!in) return;
  if (in->DeactivateTool() && tools) tools->SwitchToNoopTool();
  // Selection input runs before the clipboard and delete steps, so a click and a command in the
  // same frame act on the new selection.
  UpdateSelectionInput();
  UpdateClipboard();
  UpdateDelete();
  UpdateUndo();
  UpdateAutosave();
  if (in->QuickSave() && editorUI && !editorUI->IsSaveDialogVisible()) editorUI->ShowSaveDialogAndQuickSave();
  // Several creations within one frame give a single event. The flag is cleared before the call,
  // so if a listener creates another object, that request survives until the next frame.
  if (objectCreatedPending_) {
    objectCreatedPending_ = false;
    onObjectCreated.Invoke();
  }
  if (objectDestroyedPending_) {
    objectDestroyedPending_ = false;
    onObjectDestroyed.Invoke();
  }
}

// Compares this frame's drag state with the last one. Off to on starts a drag, on to on stretches
// the rectangle, on to off applies the selection, and off to off resets.
void MapEditor::UpdateSelectionInput() {
  MeInput* in = input_.get();
  bool dragging = false;
  if (in->ClickInScene()) {
    // Dragging is only read once a press in the scene has been reported, so a drag that began
    // elsewhere does not select anything.
    pressStartedInScene_ = true;
    dragging = in->DragObjectInScene();
  } else if (pressStartedInScene_) {
    dragging = in->DragObjectInScene();
  }
  const bool previous = wasDragging_;
  // Stored before any of the returns below, so the next frame always compares with the true
  // previous state.
  wasDragging_ = dragging;
  SelectionRectangle* rect = GetSelectionRectangle();
  if (tools && !tools->IsSelectionChangeAllowed()) {
    // The press is forgotten while the tool forbids selection changes; a new click in the scene is
    // needed before a drag counts again.
    pressStartedInScene_ = false;
    if (rect) rect->Hide();
    return;
  }
  const Vector3 mouse = Input::mousePosition();
  if (dragging && !previous) {
    // The gizmo has first claim on the press. If it takes it, no start position is set, and the
    // release branch reads that as a sign to leave the selection alone.
    if (!(tools && tools->TryActivateGizmo(in->CursorToSceneRay())) && rect) rect->SetStartPosition(Vector2(mouse.x, mouse.y));
  } else if (dragging && previous) {
    if (rect) {
      rect->SetEndPosition(Vector2(mouse.x, mouse.y));
      // Until the threshold is reached the rectangle stays hidden, and a release with a hidden
      // rectangle is handled as a click. A slightly shaky click therefore still picks one object.
      if (rect->IsSizeThresholdReached()) rect->Show();
    }
  } else if (previous && !dragging) {
    if (rect && !rect->IsStartSet()) return;  // the press grabbed a gizmo part
    if (rect && rect->IsVisible()) {
      Selection inside = rect->GetSelection(GetCamera());
      // With the modifier held a rectangle only adds objects, whereas a click further down toggles
      // the one it hits.
      if (in->AddToSelectionModifier())
        AddToSelection(inside.GetObjects());
      else
        SetSelection(inside);
    } else {
      SelectableObject* hit = SelectableObject::RayCast(in->CursorToSceneRay());
      if (in->AddToSelectionModifier()) {
        std::vector<SelectableObject*> one;
        if (hit) one.push_back(hit);
        ToggleInSelection(one);
      } else {
        // A click that hits nothing passes null here, which clears the selection.
        SelectSingle(hit);
      }
    }
  } else {
    pressStartedInScene_ = false;
    // The rectangle is hidden on the idle frame after the release, because the release branch
    // still has to read its start and visibility.
    if (rect) rect->Hide();
  }
}

void MapEditor::AddToSelection(const std::vector<SelectableObject*>& objects) { SetSelection(selection_.AddRange(objects)); }

void MapEditor::ToggleInSelection(const std::vector<SelectableObject*>& objects) {
  // With nothing selected there is nothing to take out, so the given objects become the selection.
  if (selection_.Empty()) {
    SetSelection(Selection(objects));
    return;
  }
  // Objects already selected are dropped if they are in the list, then the new ones are appended.
  // Toggling B and C on a selection of A and B gives A and C.
  std::vector<SelectableObject*> out;
  for (SelectableObject* o : selection_.GetObjects())
    if (std::find(objects.begin(), objects.end(), o) == objects.end()) out.push_back(o);
  // Nulls are skipped, and the search in the result keeps an object that is listed twice from
  // being added twice.
  for (SelectableObject* o : objects)
    if (o && !selection_.Contains(o) && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  SetSelection(Selection(std::move(out)));
}

void MapEditor::SelectSingle(SelectableObject* object) {
  SetSelection(object ? Selection({object}) : Selection::empty);
}

void MapEditor::SetSelection(const Selection& next) {
  // Old outlines go off before new ones go on, so an object in both selections ends up outlined.
  // Destroyed objects are filtered from both sides first, since their outlines can no longer be
  // touched. Listeners are told even when the selection is unchanged.
  for (SelectableObject* o : selection_.RemoveDestroyed().GetObjects()) o->DisableOutline();
  selection_ = next.RemoveDestroyed();
  for (SelectableObject* o : selection_.GetObjects()) o->EnableOutline();
  onSelectionChanged.Invoke();
}

// ---- clipboard and delete

SelectableObject* MapEditor::CloneObject(SelectableObject* source, Transform* parent) {
  GameObject* copy = parent ? Instantiate(source->gameObject(), parent, true) : Instantiate(source->gameObject());
  if (!copy) return nullptr;
  if (!parent) {
    // A copy without a parent is given the source's world position and rotation explicitly, so a
    // paste from the clipboard holder appears where the object was copied.
    copy->transform()->SetPosition(source->transform()->position());
    copy->transform()->SetRotation(source->transform()->rotation());
  }
  // A copy is never shown selected, whatever its source was.
  if (SelectionOutline* marker = copy->GetComponent<SelectionOutline>()) marker->SetEnabled(false);
  // This is null if the copy has no SelectableObject; the callers test for it before keeping the
  // result.
  return copy->GetComponent<SelectableObject>();
}

void MapEditor::HandToPlaceTool(const std::vector<SelectableObject*>& clones) {
  // Pasting an empty clipboard, or duplicating only objects that refuse cloning, does not switch
  // the tool.
  if (clones.empty()) return;
  if (tools) {
    tools->SwitchToPlaceTool(clones);
    return;
  }
  // Without the tools the copies stay where they are, as one undoable placement.
  AddUndoableAction(std::make_shared<PlaceAction>(clones));
  SetSelection(Selection(clones));
}

void MapEditor::UpdateClipboard() {
  MeInput* in = input_.get();
  // At most one command runs per frame: duplicate comes first, then copy or cut, then paste.
  if (in->DuplicateSelection()) {
    std::vector<SelectableObject*> clones;
    for (SelectableObject* o : selection_.GetObjects())
      if (o && !o->IsActionDisabled(Action::Clone))
        if (SelectableObject* c = CloneObject(o, nullptr)) clones.push_back(c);
    HandToPlaceTool(clones);
  } else if (in->CopySelection() || in->CutSelection()) {
    const bool cut = in->CutSelection();
    // The old copies are destroyed before the selection is looked at, so copying with nothing
    // selected empties the clipboard.
    for (auto& r : clipboardObjects_)
      if (SelectableObject* o = r.get()) Object::Destroy(o->gameObject());
    clipboardObjects_.clear();
    if (selection_.Any()) {
      for (SelectableObject* o : selection_.GetObjects()) {
        // An object that refuses cloning is skipped before the cut below, so it is not deleted
        // without a copy being made.
        if (!o || o->IsActionDisabled(Action::Clone)) continue;
        if (SelectableObject* c = CloneObject(o, clipboard_->transform())) clipboardObjects_.emplace_back(c);
        if (cut) o->Delete();
      }
      if (cut) {
        AddUndoableAction(std::make_shared<DeleteAction>(this, selection_));
        SetSelection(Selection::empty);
      }
    }
  } else if (in->Paste()) {
    // Paste clones the clipboard's copies instead of moving them out, so the same content can be
    // pasted again.
    std::vector<SelectableObject*> clones;
    for (auto& r : clipboardObjects_)
      if (SelectableObject* o = r.get())
        if (SelectableObject* c = CloneObject(o, nullptr)) clones.push_back(c);
    HandToPlaceTool(clones);
  }
}

void MapEditor::UpdateDelete() {
  if (!input_->DeleteSelectedObjects()) return;
  if (selection_.Any()) {
    AddUndoableAction(std::make_shared<DeleteAction>(this, selection_));
    for (SelectableObject* o : selection_.GetObjects())
      if (o && !o->IsActionDisabled(Action::Delete)) o->Delete();
  }
  // Objects that refuse deletion stay in the scene but are deselected too. Listeners are told even
  // if nothing was selected.
  SetSelection(Selection::empty);
}

void MapEditor::UpdateUndo() {
  MeInput* in = input_.get();
  if (in->UndoAction() && actionHistory_.CanUndo()) {
    actionHistory_.Undo();
    // Undo may have destroyed or restored selected objects. Setting the selection to itself drops
    // the destroyed ones, renews the outlines and notifies listeners.
    SetSelection(selection_);
  }
  if (in->RedoAction() && actionHistory_.CanRedo()) {
    actionHistory_.Redo();
    SetSelection(selection_);
  }
}

// ---- autosave

std::string MapEditor::AutosaveSlotPath() {
  std::string oldest;
  auto oldestTime = std::filesystem::file_time_type::max();
  // There are ten slots, 0 to 9. The first one with no file is used; once all exist, the one
  // written longest ago is overwritten. With files in slots 0 to 3, the result is slot 4.
  for (int n = 0; n <= 9; ++n) {
    const std::string path = MapDescriptor::GetFilePathToSave(std::string(MapDescriptor::AUTOSAVE_PREFIX) + std::to_string(n));
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return path;
    const auto t = std::filesystem::last_write_time(path, ec);
    // A slot whose time cannot be read is passed over. On equal times the lower number wins,
    // because the comparison is strict.
    if (!ec && (oldest.empty() || t < oldestTime)) {
      oldest = path;
      oldestTime = t;
    }
  }
  return oldest;
}

void MapEditor::Autosave() {
  // Failures derived from std::exception are logged and go no further, so a failed autosave does
  // not break the frame that called it. A missing writer is reported the same way.
  try {
    const std::string path = AutosaveSlotPath();
    if (!saveScene) throw std::runtime_error("no map file writer in this build");
    saveScene(path, SaveSettings{false, false, true});
    const std::string name = std::filesystem::path(path).stem().string();
    if (editorUI) editorUI->ShowSystemMessage("Autosaved as '" + name + "'");
  } catch (const std::exception& e) {
    Log::Error(AUTOSAVE_ERROR);
    Log::Error(std::string(typeid(e).name()) + ": " + e.what());
  }
}

void MapEditor::UpdateAutosave() {
  if (autosaveInterval <= 0.0f || Time::time() - lastAutosaveTime_ < autosaveInterval) return;
  // The time is reset before saving, so a failed autosave waits a full interval instead of being
  // retried every frame.
  lastAutosaveTime_ = Time::time();
  Autosave();
}

// ---- day, night, mute

namespace {
// Fog is on only with a time of day whose density is above zero; a scene without one has its fog
// switched off.
void ApplyFogRule(TimeOfDay* tod) { RenderSettings::fog = tod && tod->atmosphere.fogDensity > 0.0f; }
}  // namespace

namespace {
TimeOfDay* SceneTimeOfDay() {
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  return a ? a->timeOfDay.get() : nullptr;
}
}  // namespace

void MapEditor::DayTime() {
  TimeOfDay* tod = SceneTimeOfDay();
  // The preset goes in before the fog rule, which reads the density from the same object. Without
  // a time of day, isNight still changes.
  if (tod) tod->ApplyMapEditorDay();
  isNight = false;
  ApplyFogRule(tod);
}

void MapEditor::NightTime() {
  TimeOfDay* tod = SceneTimeOfDay();
  if (tod) tod->ApplyNight();
  isNight = true;
  ApplyFogRule(tod);
}

// This only changes the listener; OnDestroy writes the state to the preferences.
void MapEditor::MuteAudio(bool mute) { AudioListener::SetPause(mute); }
bool MapEditor::IsAudioMuted() const { return AudioListener::pause(); }

// ---- navigation

void MapEditor::PlaceNavBoxes(Transform* land, Transform* water, const NavTerrainFigures& f) {
  const float s = static_cast<float>(f.terrainSize), m = f.highestMountain, w = f.waterLevel;
  if (land) {
    // Taking a box of unit size, the land box reaches from 20 below the water level to 10 above
    // the highest mountain. With size 1000, mountain 50 and water 10 it is 1020 wide and 80 high,
    // centred at y 30, so it spans -10 to 70.
    land->SetLocalScale(Vector3(s + 20.0f, m + 30.0f, s + 20.0f));
    land->SetPosition(Vector3(0.0f, w + (m + 10.0f) / 2.0f - 10.0f, 0.0f));
  }
  if (water) {
    // The water box is twice as wide as the land box, 2040 for size 1000, so it extends well past
    // the terrain on each side. It is a thin slab centred on the water level.
    water->SetLocalScale(Vector3(2.0f * (s + 20.0f), 5.0f, 2.0f * (s + 20.0f)));
    water->SetPosition(Vector3(0.0f, w, 0.0f));
  }
}

struct MapEditor::NavMeshGeneration::Scan {
  explicit Scan(PathfindingManager& m) : scan(m.ScanCustomLevelAsync()) {}
  PathfindingManager::CustomLevelScan scan;
};

MapEditor::NavMeshGeneration::NavMeshGeneration(MapEditor& editor) : editor_(&editor) {}
// Defaulted here, after Scan is defined, because destroying the owned scan needs the complete
// type.
MapEditor::NavMeshGeneration::~NavMeshGeneration() = default;
std::unique_ptr<MapEditor::NavMeshGeneration> MapEditor::GenerateNavMeshAsync() { return std::make_unique<NavMeshGeneration>(*this); }
MeInput* MapEditor::GetInput() const { return input_.get(); }

// One call does one piece of work and returns true while more remains. State 0 prepares the scene
// and creates the scan, state 1 advances it a step per call, and state 2 is finished.
bool MapEditor::NavMeshGeneration::MoveNext() {
  MapEditor& e = *editor_;
  switch (state_) {
    case 0: {
      if (e.editorUI) e.editorUI->ShowProgress("GENERATING NAV-MESH");
      if (WaterLevel* water = WaterLevel::instance.get()) water->gameObject()->SetLayer(EditorLayers::WATER);
      const NavTerrainFigures figures = e.terrainFigures ? e.terrainFigures() : NavTerrainFigures{};
      MapEditorAssistant* assistant = MapEditorAssistant::instance.get();
      PathfindingBox* land = assistant ? assistant->pathfindingBoxLand.get() : nullptr;
      PathfindingBox* waterBox = assistant ? assistant->pathfindingBoxWater.get() : nullptr;
      // The boxes are placed, and their blockers set, before the scan is created below, so that it
      // starts from the current terrain and objects.
      PlaceNavBoxes(land ? land->transform() : nullptr, waterBox ? waterBox->transform() : nullptr, figures);
      for (PathfindingRelevantPoint* p : FindObjectsOfType<PathfindingRelevantPoint>(false)) Object::Destroy(p->gameObject());
      // Blockers come from the objects that would be saved, at most one box from each. The land
      // and water boxes are excluded so that neither is listed as a blocker of itself or the
      // other.
      std::vector<Ref<PathfindingBox>> blockers;
      for (SelectableObject* o : FindSelectablesToSave())
        if (PathfindingBox* b = o->GetComponentInChildren<PathfindingBox>())
          if (b != land && b != waterBox) blockers.emplace_back(b);
      if (land) land->blockers = blockers;
      if (waterBox) waterBox->blockers = blockers;
      PathfindingManager* manager = assistant ? assistant->pathfindingManager.get() : nullptr;
      if (manager) scan_ = std::make_unique<Scan>(*manager);
      state_ = 1;
      return true;
    }
    case 1:
      // Without a pathfinding manager there is no scan, and the second call goes straight to
      // hiding the progress display.
      if (scan_ && !scan_->scan.done()) {
        const PathfindingManager::Progress p = scan_->scan.Step();
        if (e.editorUI) e.editorUI->SetProgress(p.description, p.progress);
        return true;
      }
      if (e.editorUI) e.editorUI->HideProgress();
      state_ = 2;
      return false;
    default:
      return false;
  }
}

void MapEditor::GenerateNavMesh() {
  // Runs the same steps to the end within one call, so the caller is blocked until the scan is
  // done.
  auto routine = GenerateNavMeshAsync();
  while (routine->MoveNext()) {
  }
}

}  // namespace fp
