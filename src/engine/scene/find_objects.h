#pragma once
// Finding components across the live scenes (the loaded scenes and the objects kept across
// loads), in a stable order: scene by scene, roots in hierarchy order, each hierarchy depth first.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"

namespace fp {

// Every component of type T on an object of `scene`; inactive objects too when asked.
template <class T>
std::vector<T*> FindObjectsOfTypeInScene(const Scene* scene, bool includeInactive = false) {
  std::vector<T*> out;
  if (!scene) return out;
  for (GameObject* root : scene->GetRootGameObjects())
    for (T* c : root->GetComponentsInChildren<T>(includeInactive))
      if (!c->IsPendingDestroy()) out.push_back(c);
  return out;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* s : SceneManager::LiveScenes())
    for (T* c : FindObjectsOfTypeInScene<T>(s, includeInactive)) out.push_back(c);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* s : SceneManager::LiveScenes()) {
    auto found = FindObjectsOfTypeInScene<T>(s, includeInactive);
    if (!found.empty()) return found.front();
  }
  return nullptr;
}

}  // namespace fp
