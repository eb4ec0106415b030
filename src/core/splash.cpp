#include "core/splash.h"

#include "core/goto_menu.h"
#include "engine/scene/find_objects.h"
#include "engine/math/mathf.h"

namespace fp {

void Splash::Start() {
  fadeInTimer.Start();
  GotoMenu* intro = FindObjectOfType<GotoMenu>();
  fadeOutTimer.StartLifetime(intro ? intro->duration : fadeOutTimer.lifetime);
}

float Splash::OverlayAlpha() const {
  return Mathf::Clamp01(2.0f - 2.0f * fadeInTimer.Ratio()) +
         (1.0f - Mathf::Clamp01(fadeOutTimer.Remaining() - 1.0f));
}

void Splash::Update() {
  if (overlay) overlay->SetColor(Color(0.0f, 0.0f, 0.0f, OverlayAlpha()));
}

}  // namespace fp
