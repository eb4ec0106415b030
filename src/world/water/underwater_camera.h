#pragma once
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
