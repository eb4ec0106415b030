/*
 * Turns an object away from the current camera, falling back on the map editor's camera.
 */
#include "editor/face_current_camera.h"

#include "editor/map_editor.h"
#include "engine/render/camera.h"

namespace fp {

void FaceCurrentCamera::Face() {
  Camera* cam = Camera::current();
  if (!cam) {
    MapEditor* editor = MapEditor::instance.get();
    cam = editor ? editor->GetCamera() : nullptr;
  }
  if (!cam) return;
  const Vector3 p = transform()->position();
  const Vector3 away = p - cam->transform()->position();
  if (away == Vector3::zero()) return;
  // The target mirrors the camera through p: object at 5, camera at 2, target 8.
  transform()->LookAt(p * 2.0f - cam->transform()->position());
}

}  // namespace fp
