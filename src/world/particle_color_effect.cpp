/*
 * Plays particles together with material colour tweens under one shared timer. Start captures each
 * material and its own colour and sets the timer to the longest tween; Play restarts it. Update
 * then blends the colours while the timer runs and writes the final colour once when it ends.
 */
#include "world/particle_color_effect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/log.h"

namespace fp {

void SpecialEffect::MaterialColorTween::Begin() {
  Renderer* r = renderer.get();
  if (!r) return;
  std::vector<std::shared_ptr<Material>> materials = r->materials();
  // A bad slot leaves material null, which turns SetColor into a no-op for this tween while the
  // others still play.
  if (targetMaterialIndex < 0 || static_cast<size_t>(targetMaterialIndex) >= materials.size()) {
    Log::Warning("Special effect: " + r->gameObject()->name() + " has no material " +
                 std::to_string(targetMaterialIndex));
    return;
  }
  material = materials[static_cast<size_t>(targetMaterialIndex)];
  if (material) sourceColor = material->GetColor(colorName);
}

void SpecialEffect::MaterialColorTween::SetColor(const Color& c) const {
  if (material) material->SetColor(colorName, c);
}

void SpecialEffect::Start() {
  float longest = 0.0f;
  for (MaterialColorTween& t : colorTweens) {
    t.Begin();
    longest = std::max(longest, t.duration);
  }
  effectTimer.lifetime = longest;
  started_ = true;
  if (playOnEnable) Play();
}

void SpecialEffect::OnEnable() {
  // The first enable comes before Start has captured the colours and the timer length, so Start
  // makes that first Play itself.
  if (started_ && playOnEnable) Play();
}

void SpecialEffect::Play() {
  if (ParticleSystem* p = particles.get()) p->Play();
  effectTimer.Start();
}

void SpecialEffect::Update() {
  const bool done = effectTimer.TrueDone();
  if (!done) {
    const float elapsed = effectTimer.Elapsed();
    for (const MaterialColorTween& t : colorTweens) {
      // A zero duration counts as finished, which avoids dividing by zero. x can pass 1: a 1 s
      // tween beside a 2 s one runs on towards x = 2.
      const float x = t.duration > 0.0f ? elapsed / t.duration : 1.0f;
      // With the default linear curve, x = 0 gives targetColor, 0.5 the midpoint and 1
      // sourceColor.
      t.SetColor(Color::LerpUnclamped(t.targetColor, t.sourceColor, t.lerpCurve.Evaluate(x)));
    }
  } else if (wasRunning) {
    // wasRunning limits this to the first update after the timer ends, so later colour changes by
    // other code are not overwritten.
    for (const MaterialColorTween& t : colorTweens) t.SetColor(t.targetColor);
  }
  wasRunning = !done;
}

}  // namespace fp
