/*
 * Sets up the scenery camera with its own render texture and keeps it disabled, so that it draws
 * only when Render is called. Clone, Delete, Destroy and Undelete are overridden to log an error
 * and leave the object as it is.
 */
#include "editor/meo_scenery_camera.h"

#include <stdexcept>

#include "editor/map_editor_assistant.h"
#include "editor/utils.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "player/fps_actor_controller.h"

namespace fp {

MeoSceneryCamera* MeoSceneryCamera::Create(Transform* parent) {
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  MeoSceneryCamera* c = MapEditorObject::Create<MeoSceneryCamera>(a ? a->sceneryCameraRenderingPrefab.get() : nullptr, "", parent, true);
  Transform* t = c->transform();
  // The start pose is above and to the side of the level, looking at the world origin.
  t->SetPosition(Vector3(-250, 150, 150));
  t->LookAt(Vector3::zero());
  // Moving and rotating stay available, since they are how the view is framed.
  c->GetSelectableObject()->DisableAction(MapEditorAction::Scale | MapEditorAction::Delete | MapEditorAction::Clone |
                                          MapEditorAction::Place);
  c->renderTexture_ = RenderTexture::Create(RENDER_TEXTURE_SIZE, RENDER_TEXTURE_SIZE, RENDER_TEXTURE_DEPTH);
  Camera* camera = c->gameObject()->GetComponent<Camera>();
  if (!camera) camera = c->gameObject()->AddComponent<Camera>();
  camera->farClipPlane = FAR_CLIP_PLANE;
  camera->clearFlags = CameraClearFlags::Depth;
  // Layers to leave out are gathered as bits and then inverted into the mask. The shifts are
  // unsigned because layer 31 uses the top bit of the int.
  const unsigned hidden = (1u << FpsActorController::BACKGROUND_LAYER) | static_cast<unsigned>(Layers::GetGizmoPartLayerMask()) |
                         (1u << HIDDEN_LAYER);
  camera->cullingMask = static_cast<int>(~hidden);
  camera->depth = DEPTH;
  camera->allowHDR = false;
  camera->SetEnabled(false);
  camera->SetTargetTexture(c->renderTexture_);
  c->camera_ = camera;
  return c;
}

// Callers must be ready for the null result.
MapEditorObject* MeoSceneryCamera::Clone() {
  Log::Error("Clone() not supported on MeoSceneryCamera");
  return nullptr;
}
void MeoSceneryCamera::Delete() { Log::Error("Delete() not supported on MeoSceneryCamera"); }
void MeoSceneryCamera::Destroy() { Log::Error("Destroy() not supported on MeoSceneryCamera"); }
void MeoSceneryCamera::Undelete() {
  Log::Error("Undelete() not supported on MeoSceneryCamera");
  // Unlike the other refused operations this one also throws, so the caller does not carry on
  // after the log entry.
  throw std::logic_error("Undelete() not supported on MeoSceneryCamera");
}

void MeoSceneryCamera::Render() {
  if (Camera* c = camera_.get()) {
    c->Render();
    // Disabled again after the picture, so the camera takes no part in normal frames.
    c->SetEnabled(false);
  }
}

}  // namespace fp
