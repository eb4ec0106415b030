#pragma once
// The spectator's free camera. This holds what the game core relies on so far: the single
// instance and its camera.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"

namespace fp {

class SpectatorCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("camera", camera);
  }
  static inline Ref<SpectatorCamera> instance;
  void Awake() override {
    instance = this;
    if (!camera) camera = GetComponent<Camera>();
  }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }

  Ref<Camera> camera;
};

}  // namespace fp
