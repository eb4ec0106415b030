#pragma once
// The editor cameras. CameraBase turns one camera into a rig of three: the scene camera, a camera
// that draws the gizmo parts over everything, and one that draws the placement previews.
// FlyingCamera flies freely in perspective; OrthographicCamera looks down and zooms by a curve.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Camera;
class MeInput;

class CameraBase : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  // After the input sampler and the controller.
  int ExecutionOrder() const override { return 10; }
  Camera* GetCamera() const;
  Camera* gizmoCamera() const;
  Camera* previewCamera() const;

 protected:
  MeInput* input() const;

 private:
  Ref<MeInput> input_;
  Ref<Camera> camera_, gizmoCamera_, previewCamera_;
};

}  // namespace fp
