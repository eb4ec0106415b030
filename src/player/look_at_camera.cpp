/*
 * Each late update turns the object part of the way toward its target while its camera is enabled.
 */
#include "player/look_at_camera.h"

#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"

namespace fp {

void LookAtCamera::Awake() { camera = GetComponent<Camera>(); }

void LookAtCamera::LateUpdate() {
  Camera* c = camera.get();
  Transform* to = target.get();
  if (!c || !c->enabled() || !to) return;
  Transform* t = transform();
  const Vector3 d = to->position() - t->position();
  // A near-zero offset gives no direction to look along.
  if (d.sqrMagnitude() < 1e-8f) return;
  t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::LookRotation(d), turnSpeed * Time::deltaTime()));
}

}  // namespace fp
