/*
 * Pulses a blob and a ring on screen over an actor. Activate binds the actor and restarts both the
 * timer and the fade routine; LateUpdate then scales by the timer and follows the actor until the
 * routine deactivates the object.
 */
#include "ai/detection_blip.h"

#include "actors/actor.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"

namespace fp {

void DetectionBlip::Activate(Actor* who) {
  Camera* camera = Camera::main();
  if (!who || !camera) return;
  if (camera->WorldToScreenPoint(who->CenterPosition()).z < 0.0f) return;
  actor = who;
  blipAction.Start();
  gameObject()->SetActive(true);
  // An earlier fade still running would otherwise reach its SetActive(false) and cut the new blip
  // short.
  StopAllRoutines();
  StartRoutine(Fade());
}

Routine DetectionBlip::Fade() {
  Graphic* b = blob.get();
  Graphic* r = ring.get();
  if (b) b->CrossFadeAlpha(0.0f, 0.0f, false);
  if (r) r->CrossFadeAlpha(0.0f, 0.0f, false);
  co_await Wait::NextFrame();
  // The references are read again after each wait, as a graphic can be destroyed while the routine
  // is suspended.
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
  // Ratio 0.5 gives the blob scale 1.0 and the ring 0.5.
  const float blobScale = 1.6f * r + 0.2f;
  if (Graphic* g = blob.get()) g->transform()->SetLocalScale(Vector3(blobScale, blobScale, blobScale));
  if (Graphic* g = ring.get()) g->transform()->SetLocalScale(Vector3(r, r, r));
  const Vector3 p = camera->WorldToScreenPoint(who->CenterPosition());
  transform()->SetPosition(Vector3(p.x, p.y, 0.0f));
}

}  // namespace fp
