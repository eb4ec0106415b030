#pragma once
// The level's placeholder main camera. Until the match starts it renders nothing (its mask is
// empty and it clears to its colour) and its listener is off; at match start it renders the
// scenery again. Its pose is where the spectator camera starts.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Camera;

class SceneryCamera : public SingletonComponent<SceneryCamera, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    (void)v;
  }
  void Awake() override;
  // Match start: the remembered mask again, clearing to the sky.
  virtual void EnableRender();
  // The spectator camera takes over: this camera goes off.
  virtual void DisableCamera();

  Ref<Camera> camera;
  int savedCullingMask = -1;
};

}  // namespace fp
