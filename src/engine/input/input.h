#pragma once
// Keyboard, mouse, touch and joystick state as the game reads it. All state changes arrive as
// queued input events (from the window's SDL events or from InputSimulator in tests) and are applied
// at the start of the next frame, so "down" and "up" last exactly one frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // since last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class CursorLockMode { None, Locked, Confined };

class Input {
 public:
  // Held now; went down this frame; went up this frame.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By key-code member name ("LeftShift", "space"); an unknown name logs an error and reads false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();
  static bool anyKeyDown();

  // Buttons 0 (left), 1 (right), 2 (middle), up to 6.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom-left, z = 0.
  static Vector3 mousePosition();
  // Wheel movement this frame (y positive away from the user).
  static Vector2 mouseScrollDelta();
  static bool mousePresent() { return true; }

  static int touchCount();
  static Touch GetTouch(int index);
  static bool touchSupported();

  // Named axes: "Horizontal", "Vertical" (A/D, W/S and the arrow keys), "Mouse X", "Mouse Y"
  // (mouse movement this frame), "Mouse ScrollWheel", "Horizontal Joy", "Vertical Joy",
  // "Joy Axis 3" .. "Joy Axis 7" (joystick axes 1..7, counted from 1), "Joy Button 0" ..
  // "Joy Button 19" (1 while that button is held). GetAxis smooths the key axes toward their
  // target; GetAxisRaw does not. An unknown name logs an error once and reads 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool IsAxisName(std::string_view name);

  static std::vector<std::string> GetJoystickNames();
  static Vector3 acceleration();
  // Text typed this frame.
  static const std::string& inputString();
};

class Cursor {
 public:
  static CursorLockMode lockState();
  static void SetLockState(CursorLockMode mode);
  static bool visible();
  static void SetVisible(bool visible);
};

// A scripted input source: each call queues an event that takes effect at the start of the next
// frame, exactly like a real device event. Press and release of the same key queued for one frame
// are spread over two frames so the press is seen.
class InputSimulator {
 public:
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void PressMouseButton(int button) { PressKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)); }
  static void ReleaseMouseButton(int button) { ReleaseKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)); }
  // Absolute pointer position in screen pixels (origin bottom-left); also counts as mouse motion.
  static void SetMousePosition(Vector2 position);
  // Relative mouse motion in pixels (the "Mouse X"/"Mouse Y" axes), e.g. with the cursor locked.
  static void MoveMouse(Vector2 delta);
  static void Scroll(Vector2 delta);
  static void BeginTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void EndTouch(int fingerId);
  // Joystick axis value (-1..1); joystick 1..8, axis 1..7 as the axis names count them.
  static void SetJoystickAxis(int joystick, int axis, float value);
  static void SetJoystickNames(std::vector<std::string> names);
  static void TypeText(std::string text);
  static void SetAcceleration(Vector3 acceleration);
  // Drops queued events and all held state (keys up without an "up" frame).
  static void Clear();
};

}  // namespace fp
