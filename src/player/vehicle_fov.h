#pragma once
// Camera components placed on vehicle seats: the third-person and first-person seat looks that
// bob on a spring with the vehicle's acceleration, the bomb sight that looks where a released bomb
// lands, the vehicle field of view from the options, and the far plane that follows the scenery.
// Each seat camera works only while its camera is enabled, after all per-frame updates.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// The options' vehicle field of view on its camera.
class VehicleFov : public MonoBehaviour {
 public:
  void Awake() override { Apply(); }
  void Apply();
};

}  // namespace fp
