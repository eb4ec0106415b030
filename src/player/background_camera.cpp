/*
 * Mirrors another camera through MimicCamera and overrides its projection once one has been
 * supplied. HDR is read from the options only in Awake.
 */
#include "player/background_camera.h"

#include "core/option_toggle.h"
#include "core/options.h"
#include "engine/render/camera.h"

namespace fp {

void BackgroundCamera::Awake() {
  SingletonComponent::Awake();
  if (Camera* c = camera.get()) c->allowHDR = Options::GetToggle(OptionToggle::Id::HDR);
}

void BackgroundCamera::OnDestroy() { SingletonComponent::OnDestroy(); }

void BackgroundCamera::SetProjectionMatrix(const Matrix4x4& matrix) {
  projection = matrix;
  hasProjection = true;
}

// The base class updates first, so the stored projection is applied over its result.
void BackgroundCamera::LateUpdate() {
  MimicCamera::LateUpdate();
  ApplyProjection();
}

void BackgroundCamera::ApplyProjection() {
  if (Camera* c = camera.get(); c && hasProjection) c->SetProjectionMatrix(projection);
}

}  // namespace fp
