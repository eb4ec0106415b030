/*
 * Turns one downward ray per late update into a vertical shift, applied alike to the object and
 * its offset children.
 */
#include "world/raycast_to_ground.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/physics/physics.h"

namespace fp {

void RaycastToGround::Start() { lastGroundHeight = transform()->position().y; }

void RaycastToGround::LateUpdate() {
  const float up = isFirstRay ? firstRayOriginStartVerticalOffset : rayOriginStartVerticalOffset;
  const float below = isFirstRay ? firstRayLengthBelowOrigin : rayLengthBelowOrigin;
  Transform* t = transform();
  const Vector3 p = t->position();
  const float y0 = p.y;
  const float from = allowIncrementalRayOrigin ? lastGroundHeight : y0;
  RaycastHit hit;
  // At height 10 with 1 above and 1 below, the ray starts at 11 and is 2 long, so it reaches down
  // to 9.
  const bool grounded = Physics::Raycast(Vector3(p.x, from + up, p.z), Vector3::down(), hit, up + below, GROUND_MASK);
  // A miss gives a shift of zero: nothing moves, and the object's own height becomes the last
  // ground height.
  const float g = grounded ? hit.point.y : y0;
  const Vector3 shift(0.0f, g - y0, 0.0f);
  t->SetPosition(p + shift);
  for (const Ref<Transform>& child : offsetChildren)
    if (Transform* c = child.get()) c->SetPosition(c->position() + shift);
  lastGroundHeight = g;
  isFirstRay = false;
}

}  // namespace fp
