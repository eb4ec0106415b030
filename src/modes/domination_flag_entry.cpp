/*
 * Drives one flag's HUD entry. Initialize stores the flag and starts the Blink routine, which
 * fades the flag image on its own timing, while Update sets that image's base colour every frame
 * and turns the compass edge. Both read the owner live from the flag.
 */
#include "modes/domination_flag_entry.h"

#include "actors/actor.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "modes/capture_point.h"
#include "player/fps_actor_controller.h"

namespace fp {

void DominationFlagEntry::Initialize(CapturePoint* point) {
  flag = point;
  // Ends an earlier blink, so calling Initialize again does not leave two routines fading the same
  // image.
  StopAllRoutines();
  if (Image* image = flagImage.get()) StartRoutine(Blink(Ref<Graphic>(image), Ref<SpawnPoint>(point)));
}

float DominationFlagEntry::EdgeAngle(const Vector3& cameraForward, const Vector3& cameraPosition, const Vector3& flag) {
  // Height is dropped from both vectors, so looking up or down does not move the edge; a flag
  // straight ahead gives 0.
  const Vector3 forward(cameraForward.x, 0.0f, cameraForward.z);
  const Vector3 toFlag(flag.x - cameraPosition.x, 0.0f, flag.z - cameraPosition.z);
  return -Vector3::SignedAngle(forward, toFlag, Vector3::up());
}

void DominationFlagEntry::Update() {
  CapturePoint* point = flag.get();
  if (!point) return;
  if (Image* image = flagImage.get()) image->SetColor(ColorScheme::TeamColor(point->owner));
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player ? player->actor.get() : nullptr;
  // Without a living player on a team the edge keeps its last rotation; the flag colour above is
  // still updated.
  if (!actor || actor->dead || actor->team < 0) return;
  Camera* camera = GameManager::GetMainCamera();
  Image* edge = circleEdge.get();
  if (!camera || !edge) return;
  const Transform* view = camera->transform();
  const float angle = EdgeAngle(view->forward(), view->position(), point->transform()->position());
  edge->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
}

Routine DominationFlagEntry::Blink(Ref<Graphic> graphic, Ref<SpawnPoint> flag) {
  for (;;) {
    // Fetched again on each pass, since either object may go while the routine waits.
    Graphic* g = graphic.get();
    SpawnPoint* point = flag.get();
    if (!g || !point) co_return;
    auto* capture = dynamic_cast<CapturePoint*>(point);
    const Color own = ColorScheme::TeamColor(point->owner);
    // A pending change of owner takes precedence over a contest. One pass lasts about a second,
    // and `own` stays fixed for its length, so a new owner's colour is picked up on the next pass.
    if (capture && capture->pendingOwner != point->owner) {
      g->CrossFadeColor(ColorScheme::TeamColor(capture->pendingOwner), 0.3f, false, true);
      co_await Wait::Seconds(0.5f);
      if (Graphic* again = graphic.get()) again->CrossFadeColor(own, 0.3f, false, true);
      co_await Wait::Seconds(0.5f);
    } else if (capture && capture->isContested) {
      g->CrossFadeColor(ColorScheme::TeamColor(-1), 0.3f, false, true);
      co_await Wait::Seconds(0.5f);
      if (Graphic* again = graphic.get()) again->CrossFadeColor(own, 0.3f, false, true);
      co_await Wait::Seconds(0.5f);
    } else {
      g->CrossFadeColor(own, 0.1f, false, true);
      co_await Wait::Seconds(0.2f);
    }
  }
}

}  // namespace fp
