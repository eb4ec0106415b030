#pragma once
// Building blocks for tests that need physics colliders in the scene.
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace fp::test {

// A static box collider of the given size centred at `centre`, on `layer`.
inline BoxCollider* StaticBoxCollider(const Vector3& centre, const Vector3& size, int layer = 0,
                                      const char* name = "box") {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(centre);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

// Twice the body's kinetic energy per unit mass, from its public state: |v|^2 + w.(I w) / m with
// the diagonal inertia tensor in the body's own axes (what its sleep threshold is compared with).
inline float TwiceEnergyPerMass(const Rigidbody* rb) {
  const Vector3 w = Quaternion::Inverse(rb->rotation()) * rb->angularVelocity();
  const Vector3 inertia = rb->inertiaTensor();
  return rb->velocity().sqrMagnitude() + (inertia.x * w.x * w.x + inertia.y * w.y * w.y + inertia.z * w.z * w.z) / rb->mass();
}

}  // namespace fp::test
