/*
 * Turns mouse dragging into changes of a gizmo and recolours the handles to show their state.
 * Select starts a drag, and there the axis handles and the rings fix the screen direction it is
 * measured against. Update then runs UpdateTransform for as long as the input reports a drag, and
 * otherwise calls Deselect. The selected objects are not touched here: the transform tools read
 * the gizmo's position, rotation or scale total and carry it over.
 */
#include "editor/transform_gizmo_part.h"

#include "editor/map_editor.h"
#include "editor/map_editor_terrain.h"
#include "editor/me_input.h"
#include "editor/transform_gizmo.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace fp {

namespace {
Camera* EditorCamera() {
  MapEditor* e = MapEditor::instance.get();
  Camera* c = e ? e->GetCamera() : nullptr;
  return c ? c : Camera::main();
}
Vector2 ScreenOf(const Camera& c, const Vector3& p) {
  const Vector3 s = c.WorldToScreenPoint(p);
  return Vector2(s.x, s.y);
}
}  // namespace

// ---- the shared handle

void TransformGizmoPart::CollectRenderers() const {
  // Collected once, on first need and ahead of any material swap, since SetMaterial gets its
  // renderers through here. Collecting again after a swap would record the selection or disabled
  // material as the initial one.
  if (collected_) return;
  collected_ = true;
  renderers_.clear();
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) renderers_.emplace_back(r);
  if (!renderers_.empty()) initialMaterial_ = renderers_.front()->sharedMaterial();
}

const std::vector<Ref<MeshRenderer>>& TransformGizmoPart::renderers() const {
  CollectRenderers();
  return renderers_;
}

std::shared_ptr<Material> TransformGizmoPart::initialMaterial() const {
  CollectRenderers();
  return initialMaterial_;
}

void TransformGizmoPart::SetMaterial(const std::shared_ptr<Material>& m) {
  for (const auto& r : renderers())
    if (r) r->SetSharedMaterial(m);
}

TransformGizmo* TransformGizmoPart::transformGizmo() const { return dynamic_cast<TransformGizmo*>(GetGizmo()); }

void TransformGizmoPart::Select() {
  AbstractGizmo* g = GetGizmo();
  if (!g || !g->IsInteractable()) return;
  CollectRenderers();
  if (!selectionMaterial) selectionMaterial = Material::Unlit(selectionColor);
  SetEnabled(true);
  SetMaterial(selectionMaterial);
}

void TransformGizmoPart::Deselect() {
  SetEnabled(false);
  SetMaterial(initialMaterial());
}

void TransformGizmoPart::OnInteractableChanged() {
  // Deselect puts the initial material back, so it has to run before the disabled one is set; the
  // other way round the handle would look usable.
  Deselect();
  AbstractGizmo* g = GetGizmo();
  if (g && !g->IsInteractable()) {
    if (!disabledMaterial) disabledMaterial = Material::Unlit(disabledColor);
    SetMaterial(disabledMaterial);
  }
}

void TransformGizmoPart::Update() {
  MeInput* in = input();
  if (in && in->DragObjectInScene())
    UpdateTransform();
  else
    Deselect();
}

Vector3 TransformGizmoPart::Forward() const {
  AbstractGizmo* g = GetGizmo();
  return g ? g->transform()->TransformDirection(forward) : forward;
}

Vector3 TransformGizmoPart::SnapToGrid(const Vector3& v) {
  MapEditor* e = MapEditor::instance.get();
  MeInput* in = e ? e->GetInput() : nullptr;
  if (!e || !in || !in->SnapToGridModifier()) return v;
  const float g = e->GetGridSize();
  // With a grid of 0.5, 1.3 is 2.6 cells, rounds to 3 and gives 1.5.
  return Vector3(Mathf::Round(v.x / g) * g, Mathf::Round(v.y / g) * g, Mathf::Round(v.z / g) * g);
}

Vector2 TransformGizmoPart::ScreenDirection(const Vector3& normal, const Vector3& d) const {
  Camera* c = EditorCamera();
  MeInput* in = input();
  AbstractGizmo* g = GetGizmo();
  if (!c || !in || !g) return Vector2::zero();
  const Vector3 p = in->ProjectCursorToPlane(normal, g->transform()->position());
  return (ScreenOf(*c, p) - ScreenOf(*c, p + d)).normalized();
}

// ---- move

void TranslateGizmoPart::Select() {
  const Vector3 a = Forward();
  screenDirection = ScreenDirection(a, a);
  TransformGizmoPart::Select();
}

void TranslateGizmoPart::UpdateTransform() {
  TransformGizmo* g = transformGizmo();
  MeInput* in = input();
  if (!g || !in) return;
  // screenDirection points against the axis, so the minus makes a drag along the axis positive:
  // with a direction of (-1, 0) and a mouse step of (3, 4), k is 3, and the sideways 4 has no
  // effect.
  const float k = -Vector2::Dot(screenDirection, in->DragObjectInSceneAxis());
  g->transform()->SetPosition(g->transform()->position() + Forward() * (k * g->InputSensitivity() * in->TranslateObjectSensitivity()));
}

// ---- scale

void ScaleGizmoPart::Select() {
  const Vector3 a = Forward();
  screenDirection = ScreenDirection(a, a);
  TransformGizmoPart::Select();
}

void ScaleGizmoPart::UpdateTransform() {
  auto* g = dynamic_cast<ScaleGizmo*>(GetGizmo());
  MeInput* in = input();
  if (!g || !in) return;
  const float k = -Vector2::Dot(screenDirection, in->DragObjectInSceneAxis());
  // In the gizmo's own axes: the scale tool adds it to the objects' local scales.
  g->deltaScale = g->deltaScale + forward * (k * g->InputSensitivity() * in->ScaleObjectSensitivity());
}

// ---- rotate

void RotateGizmoPart::Select() {
  worldAxis = Forward();
  AbstractGizmo* g = GetGizmo();
  MeInput* in = input();
  Camera* c = EditorCamera();
  if (g && in && c) {
    const Vector3 centre = g->transform()->position();
    const Vector3 p = in->ProjectCursorToPlane(worldAxis, centre);
    const Vector3 r = (p - centre).normalized();
    // The tangent opposite to the way the grabbed point travels in a positive turn: for an axis of
    // (0, 1, 0) and r of (1, 0, 0) it is (0, 0, 1), while the point heads for (0, 0, -1). The
    // vector from p + t to p thus follows the turn, and UpdateTransform needs no minus.
    const Vector3 t = Vector3::Cross(r, worldAxis);
    screenDirection = (ScreenOf(*c, p) - ScreenOf(*c, p + t)).normalized();
  }
  TransformGizmoPart::Select();
}

void RotateGizmoPart::UpdateTransform() {
  auto* g = dynamic_cast<RotateGizmo*>(GetGizmo());
  MeInput* in = input();
  if (!g || !in) return;
  const float angle = in->RotateObjectSensitivity() * Vector2::Dot(screenDirection, in->DragObjectInSceneAxis());
  // A negative angle becomes the same turn about the flipped axis: -10 about the axis is 10 about
  // its opposite.
  const Quaternion q = angle >= 0.0f ? Quaternion::AngleAxis(angle, worldAxis) : Quaternion::AngleAxis(-angle, worldAxis * -1.0f);
  // Multiplying from the left applies the new step in world axes, after the earlier ones.
  // RotateTool resets this total at each grab.
  g->accumulatedRotation = q * g->accumulatedRotation;
  g->transform()->SetRotation(q * g->transform()->rotation());
}

// ---- follow the ground

void FollowGroundGizmoPart::Start() {}

void FollowGroundGizmoPart::UpdateTransform() {
  AbstractGizmo* g = GetGizmo();
  MapEditor* e = editor();
  MeInput* in = input();
  MapEditorTerrain* terrain = e ? e->editorTerrain.get() : nullptr;
  if (!g || !in || !terrain) return;
  bool onTerrain = false, onWater = false;
  const std::optional<Vector3> q = terrain->RayCast(in->CursorToSceneRay(), onTerrain, onWater);
  // A ray that meets neither terrain nor water leaves the gizmo where it was.
  if (q && (onTerrain || onWater)) g->transform()->SetPosition(*q);
}

}  // namespace fp
