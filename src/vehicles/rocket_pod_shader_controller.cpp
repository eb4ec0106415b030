/*
 * Feeds the loaded share of a weapon's ammunition to a material property, writing only when the
 * count changes.
 */
#include "vehicles/rocket_pod_shader_controller.h"

#include <algorithm>
#include <exception>

#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace fp {

void RocketPodShaderController::Awake() {
  cutoffPropertyId = Shader::PropertyToID("_CutoffUV");
  if (Renderer* r = GetComponent<Renderer>()) material = r->material();
}

void RocketPodShaderController::Update() {
  Weapon* w = weapon.get();
  // shownAmmo starts at INT_MIN, so the first count is written too.
  if (!w || w->ammo == shownAmmo) return;
  shownAmmo = w->ammo;
  // Guards the division; 3 of 12 rounds gives 0.25.
  if (material && w->configuration.ammo > 0)
    material->SetFloat(cutoffPropertyId, static_cast<float>(w->ammo) / static_cast<float>(w->configuration.ammo));
}

}  // namespace fp
