#include "editor/meo_capture_point_assistant.h"

#include "engine/render/renderer.h"

namespace fp {

void MeoCapturePointAssistant::Awake() { flagRenderer_ = gameObject()->GetComponent<Renderer>(); }

Renderer* MeoCapturePointAssistant::GetFlagRenderer() {
  // A copy made before its renderer was copied takes it on first use.
  if (!flagRenderer_) flagRenderer_ = gameObject()->GetComponent<Renderer>();
  return flagRenderer_.get();
}

}  // namespace fp
