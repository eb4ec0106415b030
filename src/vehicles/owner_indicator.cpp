/*
 * Finds the renderer of a team light once at start, then switches and tints it on each SetOwner
 * call.
 */
#include "vehicles/owner_indicator.h"

#include "core/color_scheme.h"
#include "core/quality_switcher.h"
#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"

namespace fp {

void OwnerIndicator::Start() {
  if (QualitySwitcher* q = GetComponent<QualitySwitcher>())
    if (GameObject* active = q->activeObject.get()) indicatorRenderer = active->GetComponent<Renderer>();
  if (!indicatorRenderer) indicatorRenderer = GetComponent<Renderer>();
  // Start ends unowned, so a team has to be set after it has run.
  SetOwner(-1);
}

void OwnerIndicator::SetOwner(int team) {
  Renderer* r = indicatorRenderer.get();
  if (!r) return;
  r->SetEnabled(team != -1);
  if (team == -1) return;
  // Blending 0.2 towards black keeps 80% of each channel: 0.5 becomes 0.4.
  if (auto m = r->material()) m->SetColor(Color::Lerp(ColorScheme::TeamColor(team), Color::black(), 0.2f));
}

}  // namespace fp
