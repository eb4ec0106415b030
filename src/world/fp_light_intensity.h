#pragma once
#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "world/material_target.h"

namespace fp {

// On the first-person camera: while isInShadow, the scene's sun is black for this camera's render
// only; other cameras see it as usual.
class FPLightIntensity : public MonoBehaviour {
 public:
  Ref<Light> sunLight;
  Color savedSunColor;
  // Written every frame by the player's controller: the point before the camera is not in sunlight.
  bool isInShadow = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnPreCull();
  void OnPostRender();

 private:
  int preCullListener_ = -1;
  int postRenderListener_ = -1;
};

}  // namespace fp
