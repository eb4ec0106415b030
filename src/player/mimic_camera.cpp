/*
 * Each late update copies the source camera's field of view and enabled state onto the component's
 * own camera, doing nothing when either is absent or both are the same.
 */
#include "player/mimic_camera.h"

#include "core/game_manager.h"
#include "engine/render/camera.h"

namespace fp {

void MimicCamera::Awake() { camera = GetComponent<Camera>(); }

void MimicCamera::LateUpdate() {
  Camera* own = camera.get();
  Camera* source = mimicMain ? GameManager::GetMainCamera() : parentCamera.get();
  if (!own || !source || source == own) return;
  own->fieldOfView = source->fieldOfView;
  own->SetEnabled(source->enabled());
  if (mimicMain) transform()->SetPositionAndRotation(source->transform()->position(), source->transform()->rotation());
}

}  // namespace fp
