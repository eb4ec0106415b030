/*
 * Spins rotor blades by engine power and swaps solid blades for a blurred disc at high power.
 */
#include "vehicles/rotor.h"

#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "vehicles/vehicle.h"

namespace fp {

void Rotor::Awake() {
  vehicle = GetComponentInParent<Vehicle>();
  hasBothRenderers = solidRotorRenderer && blurredRotorRenderer;
}

void Rotor::LateUpdate() {
  const float power = vehicle ? vehicle->engine.power : 0.0f;
  // At half power, 1000 degrees per second and a 0.02 s frame the blades turn 10 degrees.
  transform()->SetLocalEulerAngles(transform()->localEulerAngles() + rotationSpeed * (power * Time::deltaTime()));
  if (!hasBothRenderers) return;
  Renderer* solid = solidRotorRenderer.get();
  Renderer* blurred = blurredRotorRenderer.get();
  // Either renderer may have gone since Awake checked them.
  if (!solid || !blurred) return;
  const bool fast = power > BLUR_POWER;
  blurred->SetEnabled(fast);
  if (renderSolidRendererShadow) {
    // The solid renderer must stay enabled to cast a shadow; ShadowsOnly hides the blades
    // themselves.
    solid->SetEnabled(true);
    solid->shadowCastingMode = fast ? ShadowCastingMode::ShadowsOnly : ShadowCastingMode::On;
  } else {
    solid->SetEnabled(!fast);
  }
}

}  // namespace fp
