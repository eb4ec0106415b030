/*
 * OnGUI fills the screen with a translucent tint whenever ShowsOverlay finds the camera cached by
 * Awake enabled and in water; without a camera nothing is drawn.
 */
#include "world/water/underwater_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/imgui/debug_gui.h"
#include "engine/render/camera.h"
#include "world/water_level.h"

namespace fp {

void UnderwaterCamera::Awake() { camera = GetComponent<Camera>(); }

void UnderwaterCamera::OnEnable() {
  // The tint is drawn by the overlay pass.
  if (!DebugGui::enabled()) DebugGui::Enable();
}

bool UnderwaterCamera::ShowsOverlay() const {
  const Camera* c = camera.get();
  // IsInWater shifts the tested height by the moving wave, so a still camera close to the surface
  // can switch between tinted and clear.
  return c && c->enabled() && WaterLevel::IsInWater(c->transform()->position());
}

void UnderwaterCamera::OnGUI() {
  if (ShowsOverlay()) DebugGui::FillScreen(Color(0.2f, 0.2f, 0.5f, 0.9f));
}

}  // namespace fp
