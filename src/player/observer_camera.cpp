/*
 * Flies a camera from input in LateUpdate, in a fixed order: wheel, movement, turning, keys and
 * clicks, then following the target. FixedUpdate feeds the velocities LateUpdate stored into mean
 * filters, and LateUpdate reads the averages back when smoothing is on. While attached, the camera
 * is a child of a helper transform that copies the target's pose; otherwise it adds the target's
 * displacement to its own position. A second component destroys its object depending on spectator
 * mode.
 */
#include "player/observer_camera.h"

#include <string>

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/imgui/debug_gui.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/runtime/time.h"
#include "player/keel_input.h"

namespace fp {

void SpectatorCamera::Awake() {
  SingletonComponent::Awake();
  if (!camera) camera = GetComponent<Camera>();
  if (!followParent) followParent = GameObject::Create("Spectator Camera Parent")->transform();
}

void SpectatorCamera::OnDestroy() {
  SingletonComponent::OnDestroy();
}

float SpectatorCamera::MoveSpeed(float multiplier, bool ctrl, bool shift) {
  return multiplier * (ctrl ? 5.0f : shift ? 80.0f : 20.0f);
}

// The notch shrinks with narrow views: at 60 it is capped at 2, giving 62 or 58, while at 5 it is
// 0.5, giving 5.5 or 4.5.
float SpectatorCamera::WheelFov(float fov, float step) {
  const float notch = Mathf::Clamp(fov / 10.0f, 0.1f, 2.0f);
  return step > 0.0f ? fov + notch : step < 0.0f ? fov - notch : fov;
}

void SpectatorCamera::ApplyWheel(float step, bool ctrl) {
  if (step == 0.0f) return;
  // In this mode the wheel only edits the lens values and returns, so speed and field of view stay
  // put.
  if (imageEffect == ImageEffectType::DepthOfField) {
    if (ctrl) aperture = Mathf::Clamp(aperture + step, 0.0f, 1.0f);
    else focalLength = Mathf::Clamp(focalLength + step, 0.0f, 2.0f);
    return;
  }
  if (ctrl) {
    if (Camera* c = camera.get()) c->fieldOfView = WheelFov(c->fieldOfView, step);
  } else if (step > 0.0f) {
    // Multiplying and dividing by the same factor makes one notch down undo one notch up: 1, 1.3,
    // 1.
    speedMultiplier *= SPEED_STEP;
  } else {
    speedMultiplier /= SPEED_STEP;
  }
}

void SpectatorCamera::Attach() {
  Transform* target = followTarget.get();
  Transform* parent = followParent.get();
  if (!target || !parent) return;
  // The parent moves onto the target before the camera joins it; afterwards the move would carry
  // the camera along.
  parent->SetPositionAndRotation(target->position(), target->rotation());
  transform()->SetParent(parent, true);
}

void SpectatorCamera::Detach() {
  transform()->SetParent(nullptr, true);
  // Roll picked up from the parent is dropped while pitch and yaw stay.
  Vector3 e = transform()->eulerAngles();
  transform()->SetEulerAngles(Vector3(e.x, e.y, 0.0f));
}

void SpectatorCamera::LateUpdate() {
  // Outside spectating, unscaled time keeps the camera moving when game time is stopped.
  const float dt = GameManager::IsSpectating() ? Time::deltaTime() : Time::unscaledDeltaTime();
  const bool ctrl = Input::GetKey(KeyCode::LeftControl);
  const bool shift = Input::GetKey(KeyCode::LeftShift);
  // 1
  const float wheel = Input::mouseScrollDelta().y;
  // Only the scroll's sign counts, so a fast scroll in one frame is still one step.
  ApplyWheel(wheel > 0.0f ? WHEEL_STEP : wheel < 0.0f ? -WHEEL_STEP : 0.0f, ctrl);
  // 2
  Transform* t = transform();
  const float k = MoveSpeed(speedMultiplier, ctrl, shift);
  velocity = (t->forward() * KeelInput::GetAxis(KeelInput::KeyBinds::Vertical) -
              t->right() * KeelInput::GetAxis(KeelInput::KeyBinds::Horizontal) -
              t->up() * KeelInput::GetAxis(KeelInput::KeyBinds::Lean)) *
             k;
  t->SetPosition(t->position() + (smoothing ? velocityFilter.Value() : velocity) * dt);
  // 3
  const float s = Options::GetScaledMouseSensitivity(OptionSlider::Id::MouseSensitivity);
  angularVelocity = Vector3(-KeelInput::GetAxis(KeelInput::KeyBinds::AimY), -KeelInput::GetAxis(KeelInput::KeyBinds::AimX), 0.0f) *
                    (4.0f * s);
  t->SetEulerAngles(t->eulerAngles() + (smoothing ? angularVelocityFilter.Value() : angularVelocity));
  // 4
  if (imageEffect == ImageEffectType::DepthOfField && Input::GetKeyUp(KeyCode::F)) {
    RaycastHit hit;
    // A miss sets a distance just beyond the ray's 9999 reach.
    focusDistance = Physics::Raycast(t->position(), t->forward(), hit, 9999.0f, 1) ? hit.distance : 10000.0f;
  }
  // 5
  if (Input::GetKeyDown(KeyCode::L)) {
    attachToTarget = !attachToTarget;
    // Without a target only the flag flips, and the next object picked by a click is then attached
    // at once.
    if (followTarget) {
      if (attachToTarget) {
        Attach();
      } else {
        // Taking the position now makes the follow step below add nothing in this frame.
        followTargetLastPosition = followTarget->position();
        Detach();
      }
    }
  }
  // 6
  if (Input::GetMouseButtonDown(0)) {
    RaycastHit hit;
    if (Physics::Raycast(t->position(), t->forward(), hit, Mathf::Infinity) && hit.transform &&
        !hit.transform->gameObject()->isStatic) {
      followTarget = hit.transform;
      followTargetLastPosition = hit.transform->position();
      if (attachToTarget) Attach();
    }
  }
  if (Input::GetMouseButtonDown(1)) followTarget.reset();
  // wasFollowing still holds the previous frame's state, so losing the target detaches once and
  // not in every later frame.
  if (wasFollowing && !followTarget && attachToTarget) Detach();
  // 7
  if (Input::GetMouseButtonDown(2) || Input::GetKeyDown(KeyCode::F7)) smoothing = !smoothing;
  if (Input::GetKeyDown(KeyCode::F9)) ScreenCapture::CaptureScreenshot("screenshot.png", 4);
  // 8
  if (Transform* target = followTarget.get()) {
    if (attachToTarget) {
      if (Transform* parent = followParent.get()) parent->SetPositionAndRotation(target->position(), target->rotation());
    } else {
      // A target moving from x 3 to 5 shifts the camera by 2; its rotation is ignored.
      t->SetPosition(t->position() + target->position() - followTargetLastPosition);
    }
    followTargetLastPosition = target->position();
  }
  wasFollowing = static_cast<bool>(followTarget);
  // 9
  if (Input::GetKeyDown(KeyCode::I)) {
    if (ctrl) {
      depthOfFieldOn = false;
      imageEffect = ImageEffectType::None;
    } else {
      imageEffect = imageEffect == ImageEffectType::None ? ImageEffectType::DepthOfField : ImageEffectType::None;
      depthOfFieldOn = true;
    }
  }
}

void SpectatorCamera::FixedUpdate() {
  velocityFilter.Tick(velocity);
  angularVelocityFilter.Tick(angularVelocity);
}

void SpectatorCamera::OnGUI() {
  GameManager* gm = GameManager::instance.get();
  // Without a game manager the text is still drawn.
  if (gm && !gm->hudEnabled) return;
  float y = 10.0f;
  auto line = [&y](const std::string& s) {
    DebugGui::Label(Rect(10.0f, y, 600.0f, 20.0f), s);
    y += 20.0f;
  };
  line("Press I for image effects, Ctrl+I to disable image effects. Hide the UI with Home/End");
  if (imageEffect == ImageEffectType::None) {
    line("Camera Speed (scroll): " + std::to_string(speedMultiplier));
    if (const Camera* c = camera.get()) line("Camera FOV (ctrl+scroll): " + std::to_string(c->fieldOfView));
  } else {
    line("Depth Of Field");
    line("Press F to set focus distance");
    line("Focal Length (scroll): " + std::to_string(focalLength));
    line("Aperture (ctrl+scroll): " + std::to_string(aperture));
    if (Input::GetKey(KeyCode::F)) DebugGui::Label(Rect(static_cast<float>(Screen::width()) * 0.5f - 5.0f, static_cast<float>(Screen::height()) * 0.5f - 10.0f, 10.0f, 20.0f), "+");
  }
}

// With the flag set the object goes while spectating; with it clear, it goes when not spectating.
void SpectatorObject::Start() {
  const bool spectating = GameManager::IsSpectating();
  if (spectating == destroyInSpectatorMode) Object::Destroy(gameObject());
}

}  // namespace fp
