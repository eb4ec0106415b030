/*
 * Drives a screen flash from static state: Play sets the shared colour and time, and each Update
 * spends some of that time and fades the image from the tint to clear.
 */
#include "frontend/take_damage_effect.h"

#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"

namespace fp {

void TakeDamageEffect::Start() {
  if (!image) image = GetComponent<Image>();
  remaining = m_fMaxTime;
  if (Image* i = image.get()) i->SetEnabled(false);
}

void TakeDamageEffect::Update() {
  Image* i = image.get();
  if (!i) return;
  if (remaining > 0.0f) {
    i->SetEnabled(true);
    remaining -= Time::deltaTime();
    // The test avoids a division by zero. The step above can take `remaining` below zero; the next
    // Update then switches the image off.
    const float t = m_fMaxTime > 0.0f ? remaining / m_fMaxTime : 0.0f;
    i->SetColor(Color::Lerp(Color::clear(), tint, t));
  } else {
    i->SetColor(Color::clear());
    i->SetEnabled(false);
  }
}

namespace {
// The run's reset ends a flash.
const bool kTakeDamageEffectReset = RunReset::Add("TakeDamageEffect", [] {
  TakeDamageEffect::remaining = 0.0f;
  TakeDamageEffect::tint = TakeDamageEffect::BLUE;
});
}  // namespace

}  // namespace fp
