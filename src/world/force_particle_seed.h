#pragma once
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/routine.h"

namespace fp {

// One random seed for every particle system of the object and its children; plays the first when
// `play` is set.
class ForceParticleSeed : public MonoBehaviour {
 public:
  bool play = false;
  template <class V>
  void Reflect(V& v) {
    v("play", play);
  }
  void Awake() override;
};

}  // namespace fp
