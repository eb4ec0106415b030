/*
 * Alternates an emission colour between two states on a timer. Start begins in the off state; when
 * the timer runs out, Update calls SetState, which restarts it with the new state's duration and
 * writes the colour.
 */
#include "world/emission_blink.h"

#include <algorithm>

#include "engine/render/shader.h"

namespace fp {

void EmissionBlink::Start() {
  if (EMISSION_COLOR_ID < 0) EMISSION_COLOR_ID = Shader::PropertyToID("_EmissionColor");
  isOn = false;
  blinkTimer.StartLifetime(offTime);
  ShowState();
}

void EmissionBlink::Update() {
  if (!blinkTimer.TrueDone()) return;
  SetState(!isOn);
}

void EmissionBlink::SetState(bool on) {
  isOn = on;
  blinkTimer.StartLifetime(on ? onTime : offTime);
  ShowState();
}

void EmissionBlink::ShowState() {
  if (!target.HasTarget()) return;
  // SetState can be called before Start has cached the ID, hence the fallback lookup.
  if (std::shared_ptr<Material> m = target.Get()) m->SetColor(EMISSION_COLOR_ID < 0 ? Shader::PropertyToID("_EmissionColor") : EMISSION_COLOR_ID, isOn ? onColor : offColor);
}

}  // namespace fp
