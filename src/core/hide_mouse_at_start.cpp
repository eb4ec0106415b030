/*
 * Applies both cursor settings once, in Start, and never restores them.
 */
#include "core/hide_mouse_at_start.h"

#include "engine/input/input.h"

namespace fp {

void HideMouseAtStart::Start() {
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
}

}  // namespace fp
