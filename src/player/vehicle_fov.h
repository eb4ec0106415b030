#pragma once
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
