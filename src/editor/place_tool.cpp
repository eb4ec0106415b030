/*
 * PlaceTool runs the gesture while its placeholder owns the previews. SetObjectsToPlace hands the
 * objects over, and OnUpdate tells hover, press, drag and release apart by comparing the current
 * drag state with wasDragging_. The release clones the previews and records the clones in a
 * PlaceAction. Leaving the tool hands over an empty list, which destroys the previews.
 */
#include "editor/place_tool.h"

#include <cmath>

#include "editor/map_editor.h"
#include "editor/map_editor_object.h"
#include "editor/me_input.h"
#include "editor/me_tools.h"
#include "editor/place_action.h"
#include "editor/selectable_object.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace fp {

// ---- placeholder

void PlaceTool::Placeholder::OnDestroy() { objects_.clear(); }

std::vector<MapEditorObject*> PlaceTool::Placeholder::previews() const {
  std::vector<MapEditorObject*> out;
  for (const auto& r : objects_)
    if (r) out.push_back(r.get());
  return out;
}

void PlaceTool::Placeholder::SetPreviewObjects(const std::vector<MapEditorObject*>& objects) {
  for (MapEditorObject* o : previews())
    if (!o->IsPendingDestroy()) o->Destroy();
  objects_.clear();
  // With no rotation left from the last group, the offsets set below keep their world directions.
  transform()->SetRotation(Quaternion::identity());
  std::vector<MapEditorObject*> live;
  for (MapEditorObject* o : objects)
    if (o && !o->IsPendingDestroy()) live.push_back(o);
  // Returning here avoids a division by zero and leaves CanPlace false.
  if (live.empty()) return;
  Vector3 m = Vector3::zero();
  for (MapEditorObject* o : live) m = m + o->transform()->position();
  // The group's origin is the mean position: objects at x = 2 and x = 6 give 4, so their local
  // offsets become -2 and 2.
  m = m / static_cast<float>(live.size());
  for (MapEditorObject* o : live) {
    Transform* t = o->transform();
    t->SetParent(nullptr, true);
    const Vector3 local = t->position() - m;
    t->SetParent(transform(), false);
    t->SetLocalPosition(local);
    o->RenderAsPreview(true);
    objects_.emplace_back(o);
  }
}

std::vector<MapEditorObject*> PlaceTool::Placeholder::PlaceObjects() {
  std::vector<MapEditorObject*> placed;
  for (MapEditorObject* o : previews()) {
    MapEditorObject* clone = o->Clone();
    if (!clone) continue;
    // Keeping the world pose on leaving the parent leaves the clone where its preview was shown.
    clone->transform()->SetParent(nullptr, true);
    clone->RenderAsPreview(false);
    placed.push_back(clone);
  }
  return placed;
}

// ---- tool

void PlaceTool::OnInitialize() {
  GameObject* go = GameObject::Create("Placeholder", gameObject()->scene());
  go->transform()->SetParent(transform(), false);
  placeholder_ = go->AddComponent<Placeholder>();
  AbstractTool::OnInitialize();
}

void PlaceTool::OnDeactivate() {
  SetObjectsToPlace({});
  AbstractTool::OnDeactivate();
}

void PlaceTool::SetObjectsToPlace(const std::vector<MapEditorObject*>& objects) {
  // The placeholder is created during initialization, so this must come before the objects are
  // handed over.
  Initialize();
  if (Placeholder* p = placeholder_.get()) p->SetPreviewObjects(objects);
  wasDragging_ = false;
}

void PlaceTool::OnUpdate() {
  AbstractTool::OnUpdate();
  Placeholder* ph = placeholder_.get();
  MapEditor* e = editor();
  if (!ph || !ph->CanPlace() || !e) return;
  MapEditorTerrain* terrain = e->editorTerrain.get();
  MeInput* in = e->GetInput();
  if (!terrain || !in) return;
  bool onTerrain = false, onWater = false;
  const std::optional<Vector3> hit = terrain->RayCast(in->CursorToSceneRay(), onTerrain, onWater);
  // A frame whose ray hits neither terrain nor water changes nothing, so a drag in progress stays
  // pending.
  if (!hit || !(onTerrain || onWater)) return;
  const Vector3 q = *hit;
  const bool drag = in->DragObjectInScene();
  Transform* pt = ph->transform();
  if (drag && wasDragging_) {
    // The angle is a yaw about the vertical axis: dragging towards +x gives 0, towards -z gives
    // 90.
    const float angle = std::atan2(pressPoint_.z - q.z, q.x - pressPoint_.x) * Mathf::Rad2Deg;
    if (yawOffset_) {
      pt->SetRotation(Quaternion::AngleAxis(angle - *yawOffset_, Vector3::up()));
    } else if (Camera* cam = e->GetCamera()) {
      const Vector3 a = cam->WorldToScreenPoint(q), b = cam->WorldToScreenPoint(pressPoint_);
      // The offset makes turning start from the current yaw without a jump: if yaw is 0 and the
      // threshold is passed at 30 degrees, a later drag angle of 75 turns the group to 45.
      if (Vector2(a.x - b.x, a.y - b.y).magnitude() > YAW_DRAG_PIXELS) yawOffset_ = angle - pt->eulerAngles().y;
    }
    wasDragging_ = drag;
  } else if (drag) {
    pressPoint_ = q;
    yawOffset_.reset();
    pt->SetPosition(q);
    wasDragging_ = drag;
  } else if (wasDragging_) {
    wasDragging_ = false;
    const std::vector<MapEditorObject*> placed = ph->PlaceObjects();
    std::vector<SelectableObject*> selectables;
    for (MapEditorObject* o : placed)
      if (SelectableObject* s = o->GetSelectableObject()) selectables.push_back(s);
    e->AddUndoableAction(std::make_shared<PlaceAction>(selectables));
    e->NotifyObjectCreated();
    // With the modifier held the tool stays active and its previews remain ready for another
    // placement; otherwise the new objects are selected and the tool is left.
    if (in->MultiPlaceModifier()) {
      e->SetSelection(Selection::empty);
    } else {
      e->SetSelection(Selection(selectables));
      if (MeTools* t = MeTools::Instance()) t->SwitchToNoopTool();
    }
  } else {
    pt->SetPosition(q);
    wasDragging_ = drag;
  }
}

}  // namespace fp
