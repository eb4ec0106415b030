/*
 * Declares a component that rewrites its mesh's vertex colours once and keeps no state.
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

// The object's own mesh gets vertex alpha := red.
class VertexRedToAlpha : public MonoBehaviour {
 public:
  // Empty because there are no settings to load or save.
  template <class V>
  void Reflect(V&) {}
  // Does nothing without a mesh filter or mesh.
  void Awake() override;
};

}  // namespace fp
