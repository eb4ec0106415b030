#include "editor/scale_with_distance.h"

#include <algorithm>

#include "editor/map_editor.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace fp {

namespace {
Camera* EditorCamera() {
  MapEditor* e = MapEditor::instance.get();
  Camera* c = e ? e->GetCamera() : nullptr;
  return c ? c : Camera::main();
}
}  // namespace

void ScaleWithDistance::Awake() {
  baseScale = transform()->localScale();
  Apply();
}

Vector3 ScaleWithDistance::ScaleFor(const Camera& camera) const {
  const Transform* ct = camera.transform();
  const float d = Vector3::Dot(transform()->position() - ct->position(), ct->forward());
  const float pixelHeight = static_cast<float>(std::max(1, camera.pixelHeight()));
  Vector3 s = baseScale * (d * distanceScaleFactor * REFERENCE_PIXEL_HEIGHT / pixelHeight);
  if (camera.orthographic) s = s * (camera.orthographicSize * orthographicFactor);
  if (maxSize > 0.0f) s = Vector3(std::min(s.x, maxSize), std::min(s.y, maxSize), std::min(s.z, maxSize));
  return s;
}

void ScaleWithDistance::Apply() {
  Camera* c = EditorCamera();
  if (!c) return;
  const Vector3 s = ScaleFor(*c);
  if (s == transform()->localScale()) return;
  transform()->SetLocalScale(s);
  // The physics world takes a new scale at its next step, as it takes a new pose; the handles are
  // clicked in the frames between steps too, so their colliders are rebuilt at the new size now.
  for (BoxCollider* b : gameObject()->GetComponentsInChildren<BoxCollider>(true)) b->SetSize(b->size());
  for (SphereCollider* b : gameObject()->GetComponentsInChildren<SphereCollider>(true)) b->SetRadius(b->radius());
  for (CapsuleCollider* b : gameObject()->GetComponentsInChildren<CapsuleCollider>(true)) b->SetHeight(b->height());
}

}  // namespace fp
