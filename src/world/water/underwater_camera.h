#pragma once
// Components that make water look and feel like water, on top of the scene's water queries:
// ripples around moving bodies, a waving low-polygon water mesh, the blue tint of a camera under
// water, objects kept only where they start in (or out of) water, and the moving and spawning
// parts of splash effects.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"

namespace fp {

// Tints the whole screen (0.2, 0.2, 0.5, 0.9) while its camera is enabled and under water.
class UnderwaterCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override;
  void OnEnable() override;
  void OnGUI() override;
  // Whether the overlay shows this frame.
  bool ShowsOverlay() const;

  Ref<Camera> camera;
};

}  // namespace fp
