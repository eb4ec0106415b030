/*
 * Keeps at most one collider copy at a time: container is the record by which the next copy or a
 * clear finds the old one.
 */
#include "editor/pathfinding_colliders.h"

#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"

namespace fp {

GameObject* PathfindingColliders::CopyColliders(const GameObject& prefab) {
  ClearColliders();
  const std::vector<ComponentTest> kept = {IsA<Transform>(),       IsA<BoxCollider>(),    IsA<MeshCollider>(),
                                           IsA<CapsuleCollider>(), IsA<SphereCollider>(), IsA<WheelCollider>()};
  GameObject* copy = Utils::Instantiate(prefab, transform(), kept, false);
  // The old copy is already gone here, so a failed instancing leaves container empty.
  if (!copy) return nullptr;
  container = copy;
  Utils::SetStatic(*copy, false);
  copy->SetName("Pathfinding colliders");
  Transform* t = copy->transform();
  // A neutral local pose makes the copied shapes follow this object's own position, rotation and
  // scale.
  t->SetLocalPosition(Vector3());
  t->SetLocalRotation(Quaternion::identity());
  t->SetLocalScale(Vector3(1, 1, 1));
  return copy;
}

void PathfindingColliders::ClearColliders() {
  if (GameObject* c = container.get()) Object::Destroy(c);
  container = nullptr;
}

}  // namespace fp
