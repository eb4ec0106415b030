/*
 * Declares a component that carries one number, the render queue, and acts through OnEnable alone,
 * with no per-frame hook.
 */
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

// Gives the object's renderer's own material this render queue.
class ForceRenderQueue : public MonoBehaviour {
 public:
  // Stands when the reflected data gives no "queue" value.
  int queue = 2000;
  template <class V>
  void Reflect(V& v) {
    v("queue", queue);
  }
  void OnEnable() override;
};

}  // namespace fp
