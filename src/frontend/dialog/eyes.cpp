/*
 * Drives a face's eyelids and gaze by separating the wanted state from the shown one. The blink
 * routines and the Force methods only set eyeState, and SetLookIKPoint only sets targetOffset;
 * Update then moves the blend weights and the eye card toward them each frame.
 */
#include "frontend/dialog/eyes.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/math/vector4.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"

namespace fp {

void Eyes::Awake() {
  faceRenderer = Ref<SkinnedMeshRenderer>(GetComponent<SkinnedMeshRenderer>());
  AutoUpdateEye();
  if (Renderer* card = eyeCardRenderer.get()) eyeCardMaterial = card->material();
  if (!lookOrigin) lookOrigin = Ref<Transform>(transform());
}

void Eyes::AutoUpdateEye() {
  // Only one routine may write eyeState, so each change of mode first ends the others.
  StopAllRoutines();
  if (gameObject() && gameObject()->activeInHierarchy()) StartRoutine(AutoBlink());
}

Routine Eyes::AutoBlink() {
  for (;;) {
    eyeState = OPEN;
    co_await Wait::Seconds(Random::Range(BLINK_INTERVAL_MIN, BLINK_INTERVAL_MAX));
    eyeState = CLOSED;
    co_await Wait::Seconds(BLINK_CLOSED_TIME);
  }
}

void Eyes::Blink() {
  StopAllRoutines();
  if (gameObject() && gameObject()->activeInHierarchy()) StartRoutine(OneBlink());
}

Routine Eyes::OneBlink() {
  eyeState = CLOSED;
  co_await Wait::Seconds(BLINK_CLOSED_TIME);
  eyeState = OPEN;
}

void Eyes::ForceOpenEye() {
  StopAllRoutines();
  eyeState = OPEN;
}

void Eyes::ForceSquintEye() {
  StopAllRoutines();
  eyeState = SQUINT;
}

void Eyes::ForceCloseEye() {
  StopAllRoutines();
  eyeState = CLOSED;
}

void Eyes::SetLookIKPoint(const Vector3& p) {
  const Vector3 o = lookOrigin ? lookOrigin->position() : transform()->position();
  // The depth is held at 0.1 or more, so a target beside or behind the origin neither divides by
  // zero nor flips the gaze. A point 1 to the right and 5 ahead gives 1 / 5 * 0.25 = 0.05 at
  // multiplier 1.
  const float d = std::max(p.z - o.z, 0.1f);
  targetOffset = Vector2(lookAtMultiplier * (p.x - o.x) / d * 0.25f, lookAtMultiplier * -(p.y - o.y) / d * 0.25f);
}

void Eyes::Update() {
  const float dt = Time::deltaTime();
  if (SkinnedMeshRenderer* face = faceRenderer.get()) {
    for (int shape = 0; shape < 2; ++shape) {
      // OPEN is -1 and matches neither shape, so both weights fall to 0. At 2000 per second a full
      // change takes 0.05 s.
      blendWeights[shape] = Mathf::MoveTowards(blendWeights[shape], shape == eyeState ? 100.0f : 0.0f, BLEND_SPEED * dt);
      face->SetBlendShapeWeight(shape, blendWeights[shape]);
    }
  }
  if (Transform* target = lookTarget.get()) SetLookIKPoint(target->position());
  targetOffset = Vector2(std::clamp(targetOffset.x, -maxOffset.x, maxOffset.x), std::clamp(targetOffset.y, -maxOffset.y, maxOffset.y));
  offset = Vector2::MoveTowards(offset, targetOffset, LOOK_SPEED * dt);
  if (eyeCardMaterial) eyeCardMaterial->SetVector("_Offset", Vector4(offset.x, offset.y, 0.0f, 0.0f));
}

}  // namespace fp
