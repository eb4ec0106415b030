/*
 * Translates one frame of window input into UI events appended to the caller's list. They go out
 * in a fixed order: pointer move, buttons, wheel, editing keys, then typed text. Shift and Ctrl
 * are sampled once and attached to each key event.
 */
#include "engine/ui/input_ui_source.h"

#include <algorithm>
#include <utility>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"

namespace fp {

void InputUiSource::Poll(std::vector<UiInputEvent>& out) {
  // Button and key edges hold for the whole frame, so a second pass would report the same click
  // twice.
  if (Time::frameCount() == lastFrame_) return;
  lastFrame_ = Time::frameCount();
  // Input's pixels are the window's; the canvases' screen may be sized differently.
  Vector2 scale(Canvas::screenSize().x / static_cast<float>(std::max(1, Screen::width())),
                Canvas::screenSize().y / static_cast<float>(std::max(1, Screen::height())));
  Vector3 m = Input::mousePosition();
  // With a window 1920 wide and a canvas screen 960 wide, the scale is 0.5 and pixel 800 becomes
  // 400.
  Vector2 p(m.x * scale.x, m.y * scale.y);
  // The returned reference points into the vector, so use it before the next push, which may
  // reallocate.
  auto push = [&](UiInputEvent::Type type) -> UiInputEvent& {
    UiInputEvent e;
    e.type = type;
    e.position = p;
    out.push_back(std::move(e));
    return out.back();
  };
  // A locked cursor looks around and fires: it points at no widget (its position is frozen).
  const bool pointing = Cursor::lockState() != CursorLockMode::Locked;
  if (pointing && (!hasPosition_ || p != lastPosition_)) push(UiInputEvent::Type::PointerMove);
  // Recorded even while the cursor is locked, so unlocking at the same spot sends no move.
  hasPosition_ = true;
  lastPosition_ = p;
  static constexpr PointerButton BUTTONS[3] = {PointerButton::Left, PointerButton::Right, PointerButton::Middle};
  for (int b = 0; pointing && b < 3; ++b) {
    // Down is pushed before up, so a press and release within one frame still arrive in order.
    if (Input::GetMouseButtonDown(b)) push(UiInputEvent::Type::PointerDown).button = BUTTONS[b];
    if (Input::GetMouseButtonUp(b)) push(UiInputEvent::Type::PointerUp).button = BUTTONS[b];
  }
  Vector2 wheel = Input::mouseScrollDelta();
  if (wheel != Vector2::zero()) push(UiInputEvent::Type::Scroll).scrollDelta = wheel;

  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  // The Command keys count as Ctrl.
  const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
                    Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
  static constexpr std::pair<KeyCode, UiKey> KEYS[] = {
      {KeyCode::Backspace, UiKey::Backspace}, {KeyCode::Delete, UiKey::Delete},   {KeyCode::LeftArrow, UiKey::Left},
      {KeyCode::RightArrow, UiKey::Right},    {KeyCode::UpArrow, UiKey::Up},       {KeyCode::DownArrow, UiKey::Down},
      {KeyCode::Home, UiKey::Home},           {KeyCode::End, UiKey::End},         {KeyCode::Return, UiKey::Return},
      {KeyCode::KeypadEnter, UiKey::Return},  {KeyCode::Escape, UiKey::Escape},   {KeyCode::Tab, UiKey::Tab},
  };
  for (const auto& [code, key] : KEYS)
    if (Input::GetKeyDown(code)) push(UiInputEvent::Type::Key).key = UiKeyEvent{key, shift, ctrl};
  // A plain "a" arrives as typed text; only the shortcut is a key.
  if (ctrl && Input::GetKeyDown(KeyCode::A)) push(UiInputEvent::Type::Key).key = UiKeyEvent{UiKey::A, shift, ctrl};
  if (!Input::inputString().empty()) push(UiInputEvent::Type::Text).text = Input::inputString();
}

}  // namespace fp
