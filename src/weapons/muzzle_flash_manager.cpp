/*
 * Moves one shared light to the flash that should be seen and switches it off when its timer ends.
 * ShowMuzzleFlash filters a weapon's shot and measures its distance, then ShowFlash decides
 * whether it may replace the current flash. That choice rests on flashHeld and
 * currentFlashDistance, which Update resets once the timer is done.
 */
#include "weapons/muzzle_flash_manager.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"

namespace fp {

namespace {

// Offset of a held flash in the first-person camera's frame.
const Vector3 HELD_FLASH_OFFSET(-0.25f, 0.25f, 0.0f);

FpsActorController* PlayerView() { return FpsActorController::instance.get(); }

bool PlayerViewIsFirstPerson() {
  FpsActorController* view = PlayerView();
  return view && view->firstPerson;
}

Vehicle* VehicleOf(const Actor* actor) {
  Seat* seat = actor ? actor->seat.get() : nullptr;
  return seat ? seat->vehicle.get() : nullptr;
}

}  // namespace

void MuzzleFlashManager::Awake() {
  SingletonComponent::Awake();
  light = GetComponent<Light>();
  // At 144 Hz a flash lasts 1/144 s. The lower bound also covers a reported rate of 0, so a flash
  // never lasts longer than 1/60 s.
  const float refresh = std::max(MIN_REFRESH_RATE, static_cast<float>(Screen::currentResolution().refreshRate));
  flashTimer = TimedAction(1.0f / refresh, true);
  // The hook captures no pointer; UpdateIntensity looks up the instance on each call.
  Options::updateMuzzleFlashIntensityHook = [] { UpdateIntensity(); };
}

void MuzzleFlashManager::Update() {
  const bool running = !flashTimer.TrueDone();
  if (!running) {
    flashHeld = false;
    currentFlashDistance = NO_FLASH_DISTANCE;
  }
  if (Light* l = light.get()) l->SetEnabled(QualitySettings::vSyncCount() == 0 && running);
}

void MuzzleFlashManager::ShowMuzzleFlash(Transform* muzzle, Actor* user, bool mounted) {
  if (!flashesEnabled || !muzzle || !user || user->distanceCull) return;
  float distance = ActorManager::ActorDistanceToPlayer(user);
  // A spectator watches through the main camera, so the distance is measured from there instead of
  // from the player's actor.
  if (GameManager::IsSpectating())
    if (Camera* camera = GameManager::GetMainCamera())
      distance = Vector3::Distance(muzzle->position(), camera->transform()->position());
  // In first person, a bot firing a mounted weapon of the vehicle the player sits in gives no
  // flash.
  if (user->aiControlled && mounted && PlayerViewIsFirstPerson()) {
    ActorManager* registry = ActorManager::instance.get();
    Vehicle* playerVehicle = registry ? VehicleOf(registry->player.get()) : nullptr;
    if (playerVehicle && VehicleOf(user) == playerVehicle) return;
  }
  ShowFlash(muzzle->position(), distance, !user->aiControlled, mounted ? RANGE_MOUNTED : RANGE_HANDHELD);
}

void MuzzleFlashManager::ShowFlash(const Vector3& point, float distance, bool fromPlayer, float range) {
  // A flash that is not the player's sets flashHeld before the distance test, so it takes the
  // light at any distance, even from another held flash. A player's flash is refused while one is
  // held and must otherwise be strictly nearer: with one shown at 20, a flash at 20 or 25 is
  // dropped and one at 5 replaces it.
  if (!fromPlayer) {
    flashHeld = true;
  } else if (flashHeld) {
    return;
  }
  if (!flashHeld && !(distance < currentFlashDistance)) return;
  currentFlashDistance = distance;
  Vector3 at = point;
  // The offset is turned from camera space into world space, so the shift follows the player's
  // view.
  if (flashHeld && PlayerViewIsFirstPerson())
    if (Camera* camera = PlayerView()->fpCamera.get()) at += camera->transform()->TransformDirection(HELD_FLASH_OFFSET);
  flashTimer.Start();
  if (Light* l = light.get()) {
    l->transform()->SetPosition(at);
    l->SetEnabled(true);
    l->range = range;
  }
}

void MuzzleFlashManager::UpdateIntensity() {
  if (MuzzleFlashManager* m = instance.get()) m->ApplyIntensityOption(Options::GetDropdown(OptionDropdown::Id::MuzzleFlashLight));
}

void MuzzleFlashManager::ApplyIntensityOption(int value) {
  flashesEnabled = value > 0;
  if (Light* l = light.get()) l->intensity = value == 1 ? DIM_INTENSITY : BRIGHT_INTENSITY;
}

}  // namespace fp
