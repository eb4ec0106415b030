/*
 * Gives the scene camera two child cameras at start, keeps their projection in step each frame,
 * and steers the flying and the orthographic camera from the sampled input. Both derived cameras
 * call the base Start first, because it finds the camera and input they use. Turning and zooming
 * work alike: movement is summed while the rotate input is held and added to the value from the
 * start of the drag.
 */
#include "editor/camera_base.h"

#include <cmath>

#include "editor/editor_layers.h"
#include "editor/flying_camera.h"
#include "editor/me_input.h"
#include "editor/orthographic_camera.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"

namespace fp {

namespace {

// A child camera that follows the scene camera, drawing only `layer` one depth above it.
Camera* MakeLayerCamera(Camera* scene, const char* name, int layer, CameraClearFlags clear) {
  GameObject* go = GameObject::Create(name, scene->gameObject()->scene());
  go->transform()->SetParent(scene->transform(), false);
  Camera* c = go->AddComponent<Camera>();
  // The lens values are copied once. Later only Update carries over the orthographic size and, for
  // the previews, the projection matrix.
  c->fieldOfView = scene->fieldOfView;
  c->nearClipPlane = scene->nearClipPlane;
  c->farClipPlane = scene->farClipPlane;
  c->orthographic = scene->orthographic;
  c->orthographicSize = scene->orthographicSize;
  c->rect = scene->rect;
  c->backgroundColor = scene->backgroundColor;
  c->allowHDR = scene->allowHDR;
  c->cullingMask = EditorLayers::Mask(layer);
  c->depth = scene->depth + 1.0f;
  c->clearFlags = clear;
  // Takes the layer away from the scene camera, or its objects would be drawn by both.
  scene->cullingMask &= ~EditorLayers::Mask(layer);
  return c;
}

}  // namespace

Camera* CameraBase::GetCamera() const { return camera_.get(); }
Camera* CameraBase::gizmoCamera() const { return gizmoCamera_.get(); }
Camera* CameraBase::previewCamera() const { return previewCamera_.get(); }
MeInput* CameraBase::input() const { return input_.get(); }

void CameraBase::Start() {
  input_ = MeInput::instance.get();
  camera_ = gameObject()->GetComponent<Camera>();
  Camera* scene = camera_.get();
  if (!scene) return;
  gizmoCamera_ = MakeLayerCamera(scene, "Gizmo Camera", EditorLayers::GIZMO, CameraClearFlags::Depth);
  previewCamera_ = MakeLayerCamera(scene, "Preview Camera", EditorLayers::PREVIEW, CameraClearFlags::SolidColor);
  // The preview picture is drawn by hand and blended into the scene's.
  previewCamera_->SetEnabled(false);
}

void CameraBase::Update() {
  Camera* scene = camera_.get();
  if (!scene) return;
  if (Camera* g = gizmoCamera_.get()) g->orthographicSize = scene->orthographicSize;
  if (Camera* p = previewCamera_.get()) {
    p->orthographicSize = scene->orthographicSize;
    // The preview picture is laid over the scene's, so it needs exactly the same projection.
    p->SetProjectionMatrix(scene->projectionMatrix());
  }
}

void FlyingCamera::Start() {
  CameraBase::Start();
  // Update writes the rotation from eulerAngles, so they must start from the object's own angles
  // or the view would jump.
  eulerAngles = Normalise(transform()->eulerAngles());
  rotateStartAngles_ = eulerAngles;
}

void FlyingCamera::Update() {
  CameraBase::Update();
  MeInput* in = input();
  if (!in) return;
  if (in->RotateCamera()) {
    const Vector2 axis = in->RotateCameraAxis();
    // Vertical movement turns about x with its sign reversed, horizontal movement about y; roll
    // gets nothing.
    rotateAccumulator_ = rotateAccumulator_ + Vector3(-axis.y, axis.x, 0.0f);
    eulerAngles = Normalise(rotateStartAngles_ + rotateAccumulator_ * MeInput::CAMERA_ROTATION_SENSITIVITY);
  } else {
    // With the input released, the present angles become the base of the next drag.
    rotateAccumulator_ = Vector3::zero();
    rotateStartAngles_ = eulerAngles;
  }
  // Written even when nothing turns, so a rotation set from elsewhere is overwritten; change
  // eulerAngles instead.
  transform()->SetRotation(Quaternion::Euler(eulerAngles));
  if (in->MoveCamera())
    transform()->SetPosition(transform()->position() +
                             transform()->TransformDirection(in->MoveCameraDirection()) * (in->MoveCameraSpeed() * Time::deltaTime()));
}

void OrthographicCamera::Start() {
  CameraBase::Start();
  if (Camera* c = GetCamera()) zoom = ZoomForSize(c->orthographicSize);
  zoomAtDragStart_ = zoom;
}

void OrthographicCamera::Update() {
  CameraBase::Update();
  MeInput* in = input();
  if (in && in->RotateCamera()) {
    zoomAccumulator_ += in->RotateCameraAxis().x;
    // Only the result is clamped, not the sum. From 0.9, a drag worth 0.3 stops at 1, and moving
    // back by 0.1 still gives 1.
    zoom = Mathf::Clamp01(zoomAtDragStart_ + zoomAccumulator_ * MeInput::ZOOM_SENSITIVITY);
  } else {
    zoomAtDragStart_ = zoom;
    zoomAccumulator_ = 0.0f;
  }
  if (Camera* c = GetCamera()) c->orthographicSize = Size(zoom);
  if (in && in->MoveCamera()) {
    const Vector3 d = in->MoveCameraDirection();
    // Moves along the world's x and z and drops y, so the camera keeps its height.
    transform()->SetPosition(transform()->position() + Vector3(d.x, 0.0f, d.z) * (in->MoveCameraSpeed() * Time::deltaTime()));
  }
}

}  // namespace fp
