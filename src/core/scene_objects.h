#pragma once
// Finding components in the loaded scenes (the scenes that run callbacks, and the objects kept
// across loads), and in one scene.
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
  for (const auto& go : scene->objects()) {
    if (!go || go->IsPendingDestroy()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (T* c : go->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

// Every component of type T in the live scenes.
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
