/*
 * Tests a body's position for NaN or infinity each physics step and, when it fails, resets the
 * whole hierarchy beneath the object.
 */
#include "world/rigidbody_failsafe.h"

#include <cmath>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/log.h"

namespace fp {

void RigidbodyFailsafe::Awake() { rigidbody = GetComponent<Rigidbody>(); }

void RigidbodyFailsafe::FixedUpdate() { Check(); }

bool RigidbodyFailsafe::Check() {
  Transform* t = transform();
  if (!t) return false;
  Rigidbody* own = rigidbody.get();
  const Vector3 p = own ? own->position() : t->position();
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) return false;
  Log::Warning("Rigidbody failsafe triggered on " + gameObject()->name());
  std::vector<Transform*> transforms = GetComponentsInChildren<Transform>(true);
  // Remembers just the colliders that were on, so that those already off stay off afterwards.
  std::vector<Collider*> switchedOff;
  std::vector<Rigidbody*> bodies;
  if (own) bodies.push_back(own);
  for (Transform* each : transforms) {
    for (Collider* c : each->gameObject()->GetComponents<Collider>())
      if (c->enabled()) {
        c->SetEnabled(false);
        switchedOff.push_back(c);
      }
    // The object's own body is already in the list, so it is skipped here.
    if (Rigidbody* b = each->gameObject()->GetComponent<Rigidbody>(); b && b != own) bodies.push_back(b);
  }
  // Every transform gets the same world pose, so children lose their offsets from the parent and
  // all land on one point.
  for (Transform* each : transforms) each->SetPositionAndRotation(Vector3(0.0f, 10.0f, 0.0f), Quaternion::identity());
  for (Collider* c : switchedOff) c->SetEnabled(true);
  // Velocities are cleared too, since a non-finite one would spoil the new position on the next
  // step.
  for (Rigidbody* b : bodies) {
    b->SetVelocity(Vector3::zero());
    b->SetAngularVelocity(Vector3::zero());
  }
  return true;
}

}  // namespace fp
