/*
 * Reuses scene objects in queue order: Recycle puts them at the back, Alloc takes them from the
 * front, and Clean destroys what is left.
 */
#include "core/game_ojbect_pool_lite.h"

namespace fp {

GameObject* GameOjbectPoolLite::Alloc(const GameObject* prefab) {
  if (!prefab) return nullptr;
  GameObject* obj = nullptr;
  while (!queue.empty() && !obj) {
    obj = queue.front().get();
    queue.pop_front();
    // An object marked for destruction can still be reached through its reference, so it is
    // dropped here and the loop tries the next one.
    if (obj && obj->IsPendingDestroy()) obj = nullptr;
  }
  if (!obj) obj = Instantiate(prefab);
  if (obj) obj->SetActive(true);
  return obj;
}

void GameOjbectPoolLite::Recycle(GameObject* obj) {
  if (!obj) return;
  if (static_cast<int>(queue.size()) > size) {
    Object::Destroy(obj);
    return;
  }
  obj->SetActive(false);
  // Nothing checks whether the object is already queued, so a caller must hand each object back
  // only once per Alloc.
  queue.emplace_back(obj);
}

void GameOjbectPoolLite::Clean() {
  while (!queue.empty()) {
    GameObject* obj = queue.front().get();
    queue.pop_front();
    if (obj) Object::Destroy(obj);
  }
}

}  // namespace fp
