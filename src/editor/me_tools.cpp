/*
 * Creates the editor's tools as child objects and keeps one of them current. The switch methods
 * all end in SetCurrent, which turns the old tool off, the new one on and then tells the
 * listeners. Switching to a terrain, photo or place tool also clears the selection first. The
 * photo tool is not among those created here.
 */
#include "editor/me_tools.h"

#include "editor/abstract_gizmo.h"
#include "editor/map_editor_object.h"
#include "editor/place_tool.h"
#include "editor/selectable_gizmo_part.h"
#include "editor/selectable_object.h"
#include "editor/terrain_tool.h"
#include "editor/transform_tool.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/find_objects.h"

namespace fp {

MeTools* MeTools::Instance() {
  if (!instance) instance = FindObjectOfType<MeTools>(true);
  return instance.get();
}

void MeTools::Awake() {
  SingletonComponent::Awake();
  if (MapEditor* e = MapEditor::instance.get()) e->tools = this;
}

void MeTools::Start() {
  // Repeated from Awake for an editor whose instance was not set at that time.
  if (MapEditor* e = MapEditor::instance.get()) e->tools = this;
  CreateTools();
}

void MeTools::OnDestroy() {
  // Clears the editor's pointer only if it is this object, so another MeTools that has registered
  // since stays in place.
  if (MapEditor* e = MapEditor::instance.get())
    if (e->tools == this) e->tools = nullptr;
  SingletonComponent::OnDestroy();
}

template <class T>
T* MeTools::Create(const char* name) {
  GameObject* go = GameObject::Create(name, gameObject()->scene());
  // With false the child keeps its local values and so sits at this object's own place.
  go->transform()->SetParent(transform(), false);
  return go->AddComponent<T>();
}

void MeTools::CreateTools() {
  // Lets the method be called again without making a second set of tools.
  if (created_) return;
  created_ = true;
  noopTool = Create<NoopTool>("NoopTool");
  placeTool = Create<PlaceTool>("PlaceTool");
  rotateTool = Create<RotateTool>("RotateTool");
  scaleTool = Create<ScaleTool>("ScaleTool");
  translateTool = Create<TranslateTool>("TranslateTool");
  terrainAlphaTool = Create<TerrainAlphaTool>("TerrainAlphaTool");
  terrainHeightTool = Create<TerrainHeightTool>("TerrainHeightTool");
  // Comes after the tools exist; it also raises the first tool-changed event.
  SetCurrent(noopTool.get());
}

ToolKind MeTools::GetCurrentKind() const {
  const AbstractTool* c = GetCurrent();
  // Must come before the comparisons: with no current tool, a tool field that is empty would
  // compare equal to null and give the wrong kind.
  if (!c) return ToolKind::None;
  if (c == noopTool.get()) return ToolKind::Noop;
  if (c == placeTool.get()) return ToolKind::Place;
  if (c == rotateTool.get()) return ToolKind::Rotate;
  if (c == scaleTool.get()) return ToolKind::Scale;
  if (c == translateTool.get()) return ToolKind::Translate;
  if (c == terrainAlphaTool.get()) return ToolKind::TerrainAlpha;
  if (c == terrainHeightTool.get()) return ToolKind::TerrainHeight;
  if (c == photoTool.get()) return ToolKind::Photo;
  return ToolKind::None;
}

void MeTools::SetCurrent(AbstractTool* tool) {
  // A null tool leaves the current one in use, and choosing the current tool again neither
  // restarts it nor raises the event.
  if (!tool || tool == current_.get()) return;
  if (AbstractTool* old = current_.get()) old->Deactivate();
  // Set before Activate, so code that runs from there already sees the new tool as current.
  current_ = tool;
  tool->Activate();
  onToolChanged.Invoke();
}

void MeTools::SetOrientation(Orientation o) {
  if (o == orientation_) return;
  orientation_ = o;
  onOrientationChanged.Invoke();
}

void MeTools::SwitchToNoopTool() { SetCurrent(noopTool.get()); }
void MeTools::SwitchToTranslateTool() { SetCurrent(translateTool.get()); }
void MeTools::SwitchToRotateTool() { SetCurrent(rotateTool.get()); }
void MeTools::SwitchToScaleTool() { SetCurrent(scaleTool.get()); }

namespace {
void ClearSelection() {
  if (MapEditor* e = MapEditor::instance.get()) e->SetSelection(Selection::empty);
}
}  // namespace

void MeTools::SwitchToTerrainHeightTool() {
  ClearSelection();
  SetCurrent(terrainHeightTool.get());
}
void MeTools::SwitchToTerrainAlphaTool() {
  ClearSelection();
  SetCurrent(terrainAlphaTool.get());
}
void MeTools::SwitchToPhotoTool() {
  ClearSelection();
  SetCurrent(photoTool.get());
}

void MeTools::SwitchToPlaceTool(const std::vector<MapEditorObject*>& objects) {
  // One object that is not null is enough. The check comes before anything changes, so an empty
  // request leaves both the selection and the tool alone.
  bool any = false;
  for (MapEditorObject* o : objects) any = any || o != nullptr;
  if (!any || !placeTool) return;
  ClearSelection();
  // Given before the switch, so the tool has its objects when it is activated. If it is already
  // current, SetCurrent returns early and this call alone brings in the new objects.
  placeTool->SetObjectsToPlace(objects);
  SetCurrent(placeTool.get());
}

void MeTools::SwitchTo(ToolKind kind) {
  switch (kind) {
    case ToolKind::Noop: SwitchToNoopTool(); break;
    case ToolKind::Translate: SwitchToTranslateTool(); break;
    case ToolKind::Rotate: SwitchToRotateTool(); break;
    case ToolKind::Scale: SwitchToScaleTool(); break;
    case ToolKind::TerrainHeight: SwitchToTerrainHeightTool(); break;
    case ToolKind::TerrainAlpha: SwitchToTerrainAlphaTool(); break;
    case ToolKind::Photo: SwitchToPhotoTool(); break;
    // Place ends up here because it needs a list of objects, which a kind alone does not carry;
    // None changes nothing either.
    default: break;
  }
}

bool MeTools::IsSelectionChangeAllowed() const {
  const AbstractTool* c = GetCurrent();
  // Without a current tool nothing stands against a selection change.
  return !c || c->IsSelectionChangeAllowed();
}

void MeTools::SwitchToPlaceTool(const std::vector<SelectableObject*>& objects) {
  std::vector<MapEditorObject*> meos;
  for (SelectableObject* s : objects)
    if (s)
      if (MapEditorObject* m = s->GetComponent<MapEditorObject>()) meos.push_back(m);
  SwitchToPlaceTool(meos);
}

bool MeTools::TryActivateGizmo(const Ray& ray) {
  // The result tells the caller whether the ray met a gizmo part, not whether that part became
  // active.
  SelectableGizmoPart* part = SelectableGizmoPart::RayCast(ray);
  if (!part) return false;
  // A part of a gizmo that cannot be used takes the press (no rubber band) but stays unselected.
  if (AbstractGizmo* g = part->GetGizmo()) g->Activate(part);
  return true;
}

}  // namespace fp
