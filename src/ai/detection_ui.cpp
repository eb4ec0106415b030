#include "ai/detection_ui.h"

#include <algorithm>
#include <cmath>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace fp {

// ---- blips

void DetectionBlip::Activate(Actor* who) {
  Camera* camera = Camera::main();
  if (!who || !camera) return;
  if (camera->WorldToScreenPoint(who->CenterPosition()).z < 0.0f) return;
  actor = who;
  blipAction.Start();
  gameObject()->SetActive(true);
  StopAllRoutines();
  StartRoutine(Fade());
}

Routine DetectionBlip::Fade() {
  Graphic* b = blob.get();
  Graphic* r = ring.get();
  if (b) b->CrossFadeAlpha(0.0f, 0.0f, false);
  if (r) r->CrossFadeAlpha(0.0f, 0.0f, false);
  co_await Wait::NextFrame();
  if (Graphic* g = blob.get()) g->CrossFadeAlpha(1.0f, 0.15f, false);
  if (Graphic* g = ring.get()) g->CrossFadeAlpha(1.0f, 0.15f, false);
  co_await Wait::Seconds(0.15f);
  if (Graphic* g = blob.get()) g->CrossFadeAlpha(0.0f, 0.15f, false);
  co_await Wait::Seconds(0.15f);
  if (Graphic* g = ring.get()) g->CrossFadeAlpha(0.0f, 0.15f, false);
  co_await Wait::Seconds(0.15f);
  gameObject()->SetActive(false);
}

void DetectionBlip::LateUpdate() {
  const Actor* who = actor.get();
  Camera* camera = Camera::main();
  if (!who || !camera) return;
  const float r = blipAction.Ratio();
  const float blobScale = 1.6f * r + 0.2f;
  if (Graphic* g = blob.get()) g->transform()->SetLocalScale(Vector3(blobScale, blobScale, blobScale));
  if (Graphic* g = ring.get()) g->transform()->SetLocalScale(Vector3(r, r, r));
  const Vector3 p = camera->WorldToScreenPoint(who->CenterPosition());
  transform()->SetPosition(Vector3(p.x, p.y, 0.0f));
}

// ---- indicators

void DetectionIndicator::Activate(AiActorController* bot) {
  target = bot;
  gameObject()->SetActive(true);
}

Rect DetectionIndicator::MaskRect(float progress) {
  const float p = Mathf::Clamp(progress, 0.01f, 1.0f);
  const float k = 1.0f / p - 1.0f;
  return Rect(-k, 0.0f, 2.0f * k + 1.0f, 1.0f);
}

void DetectionIndicator::LateUpdate() {
  AiActorController* bot = target.get();
  const Actor* a = bot ? bot->actor.get() : nullptr;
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

// ---- the HUD

void DetectionUi::Awake() {
  SingletonComponent::Awake();
  blips.clear();
  indicators.clear();
  Transform* panel = indicatorPanel ? indicatorPanel.get() : transform();
  for (int i = 0; i < SLOTS; ++i) {
    if (GameObject* b = blipPrefab ? Instantiate(blipPrefab.get(), transform()) : nullptr) {
      b->SetActive(false);
      blips.emplace_back(b->GetComponent<DetectionBlip>());
    }
    if (GameObject* d = indicatorPrefab ? Instantiate(indicatorPrefab.get(), panel) : nullptr) {
      d->SetActive(false);
      indicators.emplace_back(d->GetComponent<DetectionIndicator>());
    }
  }
}

void DetectionUi::StartDetection(AiActorController* bot) {
  if (DetectionUi* ui = instance.get()) ui->Track(bot);
}

bool DetectionUi::IsTrackingDetectionOf(const AiActorController* bot) const {
  return bot && std::any_of(indicators.begin(), indicators.end(), [bot](const Ref<DetectionIndicator>& d) {
           return d && d->target.get() == bot;
         });
}

void DetectionUi::Track(AiActorController* bot) {
  if (!bot || IsTrackingDetectionOf(bot)) return;
  const size_t slot = static_cast<size_t>(nextSlot);
  if (slot < blips.size() && blips[slot]) blips[slot]->Activate(bot->actor.get());
  if (slot < indicators.size() && indicators[slot]) indicators[slot]->Activate(bot);
  nextSlot = (nextSlot + 1) % SLOTS;
}

}  // namespace fp
