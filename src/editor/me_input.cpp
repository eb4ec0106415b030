/*
 * Turns raw keys, mouse state and interface state into the stored answers of one frame. Two tests
 * made at the start of Sample gate most of them: the pointer being over the interface blocks scene
 * mouse actions, and a focused control blocks keyboard actions. The ray and plane methods work
 * separately, computing from the camera when called.
 */
#include "editor/me_input.h"

#include "core/game_manager.h"
#include "editor/map_editor.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "player/keel_input.h"

namespace fp {

namespace {

// The UI event system's selected object carries a control (a text field, a button, a slider...).
bool FocusedOnControl() {
  EventSystem* es = EventSystem::current();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  return selected && selected->GetComponent<Selectable>() != nullptr;
}

bool PointerOverUI() {
  EventSystem* es = EventSystem::current();
  return es && es->IsPointerOverGameObject();
}

}  // namespace

bool MeInput::IsFocusOnUI(const GameObject* control) const {
  EventSystem* es = EventSystem::current();
  // Asks the event system at the time of the call, unlike the overload without arguments; a null
  // control leaves just the pointer test.
  return (es && control && es->currentSelectedGameObject() == control) || PointerOverUI();
}

float MeInput::MoveCameraSpeed() const {
  switch (speedMode_) {
    case SpeedMode::Fast: return FAST_SPEED;
    case SpeedMode::Slow: return SLOW_SPEED;
    default: return NORMAL_SPEED;
  }
}

void MeInput::Sample() {
  // The event system handles this frame's pointer first, so the hover answer is this frame's.
  if (EventSystem* es = EventSystem::current()) es->Process();
  overUI_ = PointerOverUI();
  focused_ = FocusedOnControl();
  const Vector2 mouse(Input::GetAxisRaw("Mouse X"), Input::GetAxisRaw("Mouse Y"));

  rotateCamera_ = Input::GetMouseButton(1) && !overUI_;
  // Stored only while rotating, so the last movement remains afterwards; read it together with the
  // rotate flag. The drag axis works the same way.
  if (rotateCamera_) rotateAxis_ = mouse;

  const bool shiftHeld = Input::GetKey(KeyCode::LeftShift);
  const bool ctrlHeld = Input::GetKey(KeyCode::LeftControl);
  speedMode_ = SpeedMode::Normal;
  // Shift wins when both keys are held.
  if (!focused_) speedMode_ = shiftHeld ? SpeedMode::Fast : ctrlHeld ? SpeedMode::Slow : SpeedMode::Normal;
  moveCamera_ = !focused_;
  // Opposite keys do not cancel out: A wins over D, E over Q and W over S. The direction is filled
  // even while a control has focus; moveCamera_ tells whether to use it.
  moveDirection_ = Vector3(Input::GetKey(KeyCode::A) ? -1.0f : Input::GetKey(KeyCode::D) ? 1.0f : 0.0f,
                           Input::GetKey(KeyCode::E) ? 1.0f : Input::GetKey(KeyCode::Q) ? -1.0f : 0.0f,
                           Input::GetKey(KeyCode::W) ? 1.0f : Input::GetKey(KeyCode::S) ? -1.0f : 0.0f);

  clickInScene_ = Input::GetMouseButtonDown(0) && !overUI_;
  // Once a drag started over the scene it stays a drag over the interface until the release.
  dragInScene_ = Input::GetMouseButton(0) && (!overUI_ || dragInScene_);
  if (dragInScene_) dragAxis_ = mouse;

  shift_ = shiftHeld;
  ctrl_ = ctrlHeld;

  delete_ = !focused_ && Input::GetKeyDown(KeyCode::Delete);
  // True for as long as the key is held, unlike the delete flag, which is true only in the frame
  // of the press.
  deactivateTool_ = !focused_ && Input::GetKey(KeyCode::Escape);
  auto shortcut = [&](KeyCode k) { return !focused_ && ctrlHeld && Input::GetKeyDown(k); };
  undo_ = shortcut(KeyCode::Z);
  redo_ = shortcut(KeyCode::Y);
  copy_ = shortcut(KeyCode::C);
  cut_ = shortcut(KeyCode::X);
  paste_ = shortcut(KeyCode::V);
  duplicate_ = shortcut(KeyCode::B);

  // Not held back by focus, so Escape also counts while a text field is selected; the quick save
  // below does the same.
  closeWindow_ = Input::GetKey(KeyCode::Escape);
  dragOnUI_ = overUI_ && Input::GetMouseButton(0);
  clickOnUI_ = overUI_ && Input::GetMouseButtonDown(0);
  quickSave_ = ctrlHeld && Input::GetKeyDown(KeyCode::S);

  if (!focused_ && KeelInput::GetButtonDown(KeelInput::KeyBinds::Goggles)) GameManager::ToggleNightVision();
}

Ray MeInput::CursorToSceneRay() const {
  MapEditor* editor = MapEditor::instance.get();
  Camera* cam = editor ? editor->GetCamera() : nullptr;
  if (!cam) cam = Camera::main();
  // With no camera at all, callers still get a valid ray, from the origin straight forward.
  if (!cam) return Ray(Vector3::zero(), Vector3::forward());
  return cam->ScreenPointToRay(Input::mousePosition());
}

GeometricPlane MeInput::CameraFacingPlane(const Vector3& point) const {
  MapEditor* editor = MapEditor::instance.get();
  Camera* cam = editor ? editor->GetCamera() : nullptr;
  Vector3 toCamera = cam ? cam->transform()->position() - point : Vector3::up();
  // A camera exactly at the point gives a zero vector, which cannot serve as a normal.
  if (toCamera == Vector3::zero()) toCamera = Vector3::up();
  return GeometricPlane(toCamera, point);
}

Vector3 MeInput::ProjectCursorToPlane(const Vector3& normal, const Vector3& point) const {
  const Ray ray = CursorToSceneRay();
  const GeometricPlane plane(normal, point);
  const float along = Vector3::Dot(ray.direction(), plane.normal);
  // The ray runs almost parallel to the plane, and the division below would blow up.
  if (Mathf::Abs(along) < 1e-6f) return ray.origin;
  // Solves Dot(origin + t * direction, normal) + distance = 0 for t. With the plane y = 2 (normal
  // up, distance -2) and a ray straight down from y = 10, this is (-10 + 2) / -1 = 8.
  const float enter = (-Vector3::Dot(ray.origin, plane.normal) - plane.distance) / along;
  // A plane behind the camera: the point at the same distance in front.
  return ray.GetPoint(Mathf::Abs(enter));
}

}  // namespace fp
