/*
 * Blanks the camera in Awake, then restores its saved mask or switches it off on request.
 */
#include "player/scenery_camera.h"

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"

namespace fp {

void SceneryCamera::Awake() {
  SingletonComponent::Awake();
  camera = GetComponent<Camera>();
  if (Camera* c = camera.get()) {
    // The mask must be saved before it is cleared, since EnableRender has no other source for it.
    savedCullingMask = c->cullingMask;
    c->cullingMask = 0;
    c->clearFlags = CameraClearFlags::SolidColor;
  }
  gameObject()->SetTag("MainCamera");
  if (AudioListener* listener = GetComponent<AudioListener>()) listener->SetEnabled(false);
}

void SceneryCamera::EnableRender() {
  if (Camera* c = camera.get()) {
    c->cullingMask = savedCullingMask;
    c->clearFlags = CameraClearFlags::Skybox;
  }
}

void SceneryCamera::DisableCamera() {
  if (Camera* c = camera.get()) c->SetEnabled(false);
}

}  // namespace fp
