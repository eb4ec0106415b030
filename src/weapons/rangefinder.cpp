/*
 * Casts a ray forward at a fixed rate and shows the distance in whole metres, or a fallback text
 * when nothing is hit.
 */
#include "weapons/rangefinder.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/physics/physics.h"
#include "mods/mod_manager.h"
#include "weapons/projectile.h"

namespace fp {

void Rangefinder::Awake() {
  // Two samples a second give a period of 0.5 s; a zero or negative rate gives a period of 0
  // instead of a division by zero.
  sampleAction = TimedAction(samplesPerSecond > 0.0f ? 1.0f / samplesPerSecond : 0.0f);
  Sample();
}

void Rangefinder::Update() {
  if (sampleAction.TrueDone()) Sample();
}

void Rangefinder::Sample() {
  try {
    RaycastHit hit;
    std::string reading = noReadingText;
    if (Physics::Raycast(transform()->position(), transform()->forward(), hit, maxDistance, Projectile::HIT_MASK))
      reading = std::to_string(static_cast<int>(hit.distance));
    if (Text* text = rangeText.get()) text->SetText(reading);
    sampleAction.Start();
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

}  // namespace fp
