#pragma once
// Shared between the input state and the SDL event feed.
#include <string>

#include "engine/input/input.h"

namespace fp::detail {

void EnsureInputSystem();
void QueueKey(KeyCode key, bool down);
void QueueMouseMotion(Vector2 position, Vector2 delta);
void QueueScroll(Vector2 delta);
void QueueText(std::string text);
void QueueJoyAxis(int joystick, int axis, float value);
// phase 0 begin, 1 move, 2 end.
void QueueTouch(int phase, int id, Vector2 position);
// Applies the cursor mode to the SDL window when one is open (no-op headless).
void ApplyCursorToWindow(CursorLockMode lock, bool visible);

}  // namespace fp::detail
