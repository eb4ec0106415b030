#pragma once
// The editor cameras. CameraBase turns one camera into a rig of three: the scene camera, a camera
// that draws the gizmo parts over everything, and one that draws the placement previews.
// FlyingCamera flies freely in perspective; OrthographicCamera looks down and zooms by a curve.
#include "editor/camera_base.h"
#include "engine/math/vector3.h"

namespace fp {

class FlyingCamera : public CameraBase {
 public:
  void Start() override;
  void Update() override;
  // Each angle into -180 <= a < 180, then pitch clamped to -90..90 and roll 0.
  static Vector3 Normalise(Vector3 angles);
  Vector3 eulerAngles;

 private:
  Vector3 rotateStartAngles_, rotateAccumulator_;
};

}  // namespace fp
