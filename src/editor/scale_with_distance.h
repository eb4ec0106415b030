#pragma once
// Keeps an object's size on screen constant: its local scale is its starting scale times its
// distance from the editor camera's plane, over the camera's pixel height (and times the
// orthographic size for an orthographic camera), at creation, on enabling and every frame after
// all per-frame updates.
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class Camera;

class ScaleWithDistance : public MonoBehaviour {
 public:
  static constexpr float REFERENCE_PIXEL_HEIGHT = 560.0f;

  template <class V>
  void Reflect(V& v) {
    v("distanceScaleFactor", distanceScaleFactor);
    v("orthographicFactor", orthographicFactor);
    v("maxSize", maxSize);
  }

  float distanceScaleFactor = 0.003f;
  float orthographicFactor = 0.03f;
  float maxSize = 0.0f;  // 0: no limit
  Vector3 baseScale = Vector3::one();

  void Awake() override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();
  // The scale for the given camera, from baseScale.
  Vector3 ScaleFor(const Camera& camera) const;
};

}  // namespace fp
