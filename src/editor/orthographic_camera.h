#pragma once
// The editor cameras. CameraBase turns one camera into a rig of three: the scene camera, a camera
// that draws the gizmo parts over everything, and one that draws the placement previews.
// FlyingCamera flies freely in perspective; OrthographicCamera looks down and zooms by a curve.
#include "editor/camera_base.h"
#include "engine/math/animation_curve.h"

namespace fp {

class OrthographicCamera : public CameraBase {
 public:
  static constexpr float MIN_ORTHOGRAPHIC_SIZE = 0.1f;
  static constexpr float MAX_ORTHOGRAPHIC_SIZE = 100.0f;
  void Start() override;
  void Update() override;
  // The orthographic size for a zoom, always within 0.1..100.
  float Size(float t) const;
  // The zoom whose size brackets the current one (0.5 when none does).
  float ZoomForSize(float size) const;

  // Zoom 0..1 to a size factor; the straight line until the scene's camera rig sets one.
  AnimationCurve zoomToSizeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float zoom = 0.5f;

 private:
  float zoomAtDragStart_ = 0.5f, zoomAccumulator_ = 0.0f;
};

}  // namespace fp
