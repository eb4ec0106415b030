#pragma once
// Static holder of the per-frame cached main camera and one shared object pool.
#include "engine/runtime/std_function.h"

#include "core/game_ojbect_pool_lite.h"
#include "engine/object/component.h"

namespace fp {

class GlobalCache {
 public:
  // How the main camera is found; the rendering service installs it (none: no camera).
  using MainCameraLookup = std::function<Component*()>;
  static void SetMainCameraLookup(MainCameraLookup lookup);

  // The main camera, looked up at most once per frame (again when the cached one was destroyed).
  static Component* mainCameraCache();
  template <class TCamera>
  static TCamera* MainCamera() {
    return dynamic_cast<TCamera*>(mainCameraCache());
  }

  // Empties the shared pool; the touch-control canvas calls it on every scene load.
  static void CleanWhenLevelChanged();

  static inline Ref<Component> cachedMainCamera;
  static inline int cachedFrame = 0;
  static GameOjbectPoolLite bloodParticle;
};

}  // namespace fp
