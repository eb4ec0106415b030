#pragma once
// Building blocks for tests that need physics colliders in the scene.
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"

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

}  // namespace fp::test
