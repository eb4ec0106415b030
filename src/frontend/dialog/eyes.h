#pragma once
// The eyes of an animated dialog character: blinks with two blend shapes of the face (0 squint,
// 1 closed) and slides an eye texture card toward a look target.
#include <memory>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace fp {

class Eyes : public MonoBehaviour {
 public:
  static constexpr float BLINK_INTERVAL_MIN = 1.0f;
  static constexpr float BLINK_INTERVAL_MAX = 4.0f;
  static constexpr float BLINK_CLOSED_TIME = 0.2f;
  static constexpr float BLEND_SPEED = 2000.0f;
  static constexpr float LOOK_SPEED = 5.0f;
  static constexpr int OPEN = -1, SQUINT = 0, CLOSED = 1;

  template <class V>
  void Reflect(V& v) {
    v("eyeCardRenderer", eyeCardRenderer);
    v("lookOrigin", lookOrigin);
    v("lookTarget", lookTarget);
    v("lookAtMultiplier", lookAtMultiplier);
    v("maxOffset", maxOffset);
  }

  void Awake() override;
  void Update() override;

  // One blink; the automatic blinking stops until AutoUpdateEye.
  void Blink();
  void AutoUpdateEye();
  void ForceOpenEye();
  void ForceSquintEye();
  void ForceCloseEye();
  void SetLookIKPoint(const Vector3& point);

  Ref<SkinnedMeshRenderer> faceRenderer;
  Ref<Renderer> eyeCardRenderer;
  Ref<Transform> lookOrigin;
  Ref<Transform> lookTarget;
  std::shared_ptr<Material> eyeCardMaterial;
  int eyeState = OPEN;
  float blendWeights[2] = {0.0f, 0.0f};
  float lookAtMultiplier = 1.0f;
  Vector2 maxOffset{0.3f, 0.17f};
  Vector2 offset;
  Vector2 targetOffset;

 private:
  Routine AutoBlink();
  Routine OneBlink();
};

}  // namespace fp
