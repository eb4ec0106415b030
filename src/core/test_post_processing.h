#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"

namespace fp {

class TestPostProcessing : public MonoBehaviour {
 public:
  Ref<Camera> fpModelCamera;
  Ref<Camera> worldCamera;

  template <class V>
  void Reflect(V& v) {
    v("fpModelCamera", fpModelCamera);
    v("worldCamera", worldCamera);
  }
};

}  // namespace fp
