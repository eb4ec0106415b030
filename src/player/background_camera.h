#pragma once
#include "core/singleton_component.h"
#include "engine/math/matrix4x4.h"
#include "engine/object/reflect.h"
#include "player/mimic_camera.h"

namespace fp {

// The main camera's mirror that draws the background; its HDR follows the options, and the
// recoil camera may hand it a projection that it applies before every cull.
class BackgroundCamera : public SingletonComponent<BackgroundCamera, SingletonRule::LastWins, MimicCamera> {
 public:
  template <class V>
  void Reflect(V& v) {
    MimicCamera::Reflect(v);
  }
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void SetProjectionMatrix(const Matrix4x4& matrix);
  // The stored projection on the camera (run before the camera culls: after the frame's updates).
  void ApplyProjection();

  bool hasProjection = false;
  Matrix4x4 projection;
};

}  // namespace fp
