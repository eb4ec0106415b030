/*
 * Shows one bot's detection progress as a mask and turns towards the bot, releasing it and hiding
 * once it dies or loses interest.
 */
#include "ai/detection_indicator.h"

#include <cmath>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace fp {

void DetectionIndicator::Activate(AiActorController* bot) {
  target = bot;
  gameObject()->SetActive(true);
}

Rect DetectionIndicator::MaskRect(float progress) {
  const float p = Mathf::Clamp(progress, 0.01f, 1.0f);
  // The rectangle stays centred on 0.5: progress 0.5 gives k = 1, so it runs from -1 to 2. The
  // clamp above keeps k at 99 or less.
  const float k = 1.0f / p - 1.0f;
  return Rect(-k, 0.0f, 2.0f * k + 1.0f, 1.0f);
}

void DetectionIndicator::LateUpdate() {
  AiActorController* bot = target.get();
  const Actor* a = bot ? bot->actor.get() : nullptr;
  // Zero progress alone does not hide the indicator while the bot still has a target.
  if (!bot || !a || a->dead || !bot->slowTargetDetection || (bot->targetDetectionProgress <= 0.0f && !bot->target)) {
    target.reset();
    gameObject()->SetActive(false);
    return;
  }
  if (RawImage* m = mask.get()) m->uvRect = MaskRect(bot->targetDetectionProgress);
  if (Camera* camera = Camera::main()) {
    const Vector3 local = camera->transform()->InverseTransformPoint(a->Position());
    const float angle = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, -angle));
  }
}

}  // namespace fp
