/*
 * Keeps a carrier object alive through one scene load and destroys it at the next, telling the two
 * loads apart by the persistPending flag in a single listener.
 */
#include "editor/scene_constructor_settings.h"

#include "engine/object/game_object.h"
#include "engine/scene/scene.h"

namespace fp {

void SceneConstructorSettings::PersistToNextScene() {
  if (persistPending) return;
  persistPending = true;
  SceneManager::DontDestroyOnLoad(gameObject());
  Ref<SceneConstructorSettings> self(this);
  listener_ = SceneManager::sceneLoaded().AddListener([self](Scene*, LoadSceneMode) {
    SceneConstructorSettings* s = self.get();
    if (!s) return;
    if (!s->persistPending) {
      // Drops the listener first; a later OnDestroy finds -1 and does nothing.
      s->OnDestroy();
      Object::DestroyImmediate(s->gameObject());
      return;
    }
    s->persistPending = false;
  });
}

void SceneConstructorSettings::OnDestroy() {
  if (listener_ >= 0) SceneManager::sceneLoaded().RemoveListener(listener_);
  listener_ = -1;
}

}  // namespace fp
