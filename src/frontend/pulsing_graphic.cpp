/*
 * Multiplies a start-up ramp by a sine beat and writes the product as the graphic's alpha.
 */
#include "frontend/pulsing_graphic.h"

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "engine/ui/graphic.h"

namespace fp {

void PulsingGraphic::Awake() {
  graphic = GetComponent<Graphic>();
  if (Graphic* g = graphic.get()) color = g->color();
  startupAction.StartLifetime(startupTime);
  Update();  // transparent from creation, whatever the sine says
}

void PulsingGraphic::Update() {
  Graphic* g = graphic.get();
  if (!g) return;
  const float r = startupAction.Ratio();
  // The ramp is 0 at ratio 0, about 0.29 at 0.5 and 1 at 1; the colour's own alpha is not used.
  const float opacity = (1.0f - std::cos(r * Mathf::PI / 2.0f)) * std::fabs(std::sin(Time::time() * pulseSpeed));
  g->SetColor(Color(color.r, color.g, color.b, opacity));
}

}  // namespace fp
