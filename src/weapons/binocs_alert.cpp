#include "weapons/binocs_alert.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/render/renderer.h"

namespace fp {

void BinocsAlert::Start() {
  lifeAction.Start();
  if (Renderer* r = GetComponentInChildren<Renderer>(true)) material = r->sharedMaterial();
}

void BinocsAlert::Update() {
  // Full colour for the first half of its life, fading to black over the second half.
  if (material) material->SetColor("_TintColor", Color::Lerp(Color::black(), color, 2.0f - 2.0f * lifeAction.Ratio()));
  if (lifeAction.TrueDone()) Destroy(gameObject());
}

}  // namespace fp
