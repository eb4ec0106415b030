// The player's controller and its special views: the first- and third-person rendering modes of
// the body, photo mode with the spectator camera, attract mode after a death, and the scope
// blackout.
#include <vector>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/anim/animator.h"
#include "engine/imgui/debug_gui.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/observer_camera.h"
#include "player/parent_to_main_camera.h"
#include "weapons/weapon.h"

namespace fp {

// ---- rendering modes

void FpsActorController::SetBodyShadowMode(bool shadowsOnly) {
  Actor* a = actor.get();
  if (!a) return;
  const ShadowCastingMode mode = shadowsOnly ? ShadowCastingMode::ShadowsOnly : ShadowCastingMode::On;
  // The ragdoll's animated renderers take precedence; the actor's own bodyRenderers serve when
  // there is no ragdoll or its list is empty.
  const std::vector<Ref<Renderer>>& body =
      a->ragdoll && !a->ragdoll->AnimatedRenderers().empty() ? a->ragdoll->AnimatedRenderers() : a->bodyRenderers;
  for (const Ref<Renderer>& r : body)
    if (r) r->shadowCastingMode = mode;
  // Weapon imposters follow the body, so a first-person view shows neither while both still cast
  // their shadows.
  for (const auto& [weapon, renderers] : a->weaponImposterRenderers)
    for (const Ref<Renderer>& r : renderers)
      if (r) r->shadowCastingMode = mode;
}

void FpsActorController::EnableFirstPersonRenderingMode() { SetBodyShadowMode(true); }
void FpsActorController::EnableThirdPersonRenderingMode() { SetBodyShadowMode(false); }

// ---- photo mode

void FpsActorController::TogglePhotoMode() {
  // The debounce starts in EnterPhotoMode and not on leaving, so a second toggle that comes too
  // soon after entering is ignored, while re-entry right after an exit is not held back.
  if (GameManager::IsSpectating() || !photoModeDebounce.TrueDone()) return;
  SpectatorCamera* spectator = SpectatorCamera::instance.get();
  if (!spectator) {
    GameManager* gm = GameManager::instance.get();
    GameObject* prefab = gm ? gm->spectatorCameraPrefab.get() : nullptr;
    Camera* active = GetActiveCamera();
    if (!prefab || !active) return;
    GameObject* made = Instantiate(prefab, active->transform()->position(), active->transform()->rotation());
    spectator = made ? made->GetComponent<SpectatorCamera>() : nullptr;
    if (!spectator) {
      // A prefab without the component is destroyed again, or each further toggle would leave
      // another stray object in the scene.
      if (made) Destroy(made);
      return;
    }
  }
  // The flag alone does not decide: if the spectator object was switched off some other way, the
  // toggle enters photo mode again instead of leaving it.
  if (inPhotoMode && spectator->gameObject()->activeSelf()) ExitPhotoMode();
  else EnterPhotoMode();
}

void FpsActorController::EnterPhotoMode() {
  SpectatorCamera* spectator = SpectatorCamera::instance.get();
  if (!spectator) return;
  photoModeDebounce.Start();
  inPhotoMode = true;
  SetActiveWeaponShown(actor.get(), false);
  EnableThirdPersonRenderingMode();
  Camera* active = GetActiveCamera();
  // Remembered so that ExitPhotoMode can switch the same camera back on. With no active camera
  // this stays null and nothing is re-enabled on the way out.
  photoModeCamera = active;
  spectator->gameObject()->SetActive(true);
  if (active) {
    active->SetEnabled(false);
    // Only pitch and yaw: the spectator camera flies level.
    const Vector3 e = active->transform()->eulerAngles();
    spectator->transform()->SetPositionAndRotation(active->transform()->position(), Quaternion::Euler(e.x, e.y, 0.0f));
  }
  if (Camera* c = spectator->camera.get()) c->SetEnabled(true);
  // The soldiers strike their poses before time stops.
  for (Actor* a : ActorManager::AliveActors())
    if (Animator* anim = a->animator.get()) anim->Update(0.3f);
  GameManager::PauseGame();
}

void FpsActorController::ExitPhotoMode() {
  inPhotoMode = false;
  SetActiveWeaponShown(actor.get(), true);
  // The body is hidden again just for a plain first-person view. In third person or under an
  // override camera it has to stay visible.
  if (firstPerson && !overrideCamera) EnableFirstPersonRenderingMode();
  if (Camera* c = photoModeCamera.get()) c->SetEnabled(true);
  photoModeCamera.reset();
  if (ParentToMainCamera* listener = audioListenerAutoParent.get()) listener->ForceDetatch();
  if (SpectatorCamera* spectator = SpectatorCamera::instance.get()) spectator->gameObject()->SetActive(false);
  GameManager::UnpauseGame();
}

// ---- attract mode

void FpsActorController::PickAttractShot() {
  // The upper bound is exclusive, so this draws team 0 or 1. If that team has nobody alive, the
  // old subject and timer stay as they are, and UpdateAttractMode tries again once it finds the
  // shot over or the subject gone.
  const int team = Random::Range(0, 2);
  const std::vector<Ref<Actor>>& alive = ActorManager::AliveActorsOnTeam(team);
  if (alive.empty()) return;
  const size_t first = static_cast<size_t>(Random::Range(0, static_cast<int>(alive.size())));
  Actor* subject = alive[first].get();
  // From there on (wrapping), the first bot that has spotted a target makes a better shot.
  for (size_t i = 0; i < alive.size(); ++i) {
    // With five alive and first = 3 the order is 3, 4, 0, 1, 2. If none of them qualifies, the
    // randomly drawn actor stays the subject.
    Actor* a = alive[(first + i) % alive.size()].get();
    ActorController* c = a ? a->controller.get() : nullptr;
    if (a && a->aiControlled && c && c->HasSpottedTarget()) {
      subject = a;
      break;
    }
  }
  if (!subject) return;
  attractSubject = subject;
  // Measured in the subject's facing frame: up to 2 to either side, 5 up and 8 behind.
  attractOffset = Vector3(Random::Range(-2.0f, 2.0f), 5.0f, -8.0f);
  attractShotAction.StartLifetime(Random::Range(ATTRACT_MIN_SHOT, ATTRACT_MAX_SHOT));
}

void FpsActorController::UpdateAttractMode() {
  Actor* subject = attractSubject.get();
  // A death can shorten the shot but not lengthen it. Once cut, the time left no longer exceeds
  // ATTRACT_DEATH_SHOT, so the timer is not restarted on every frame.
  if (subject && subject->dead && attractShotAction.Remaining() > ATTRACT_DEATH_SHOT)
    attractShotAction.StartLifetime(ATTRACT_DEATH_SHOT);
  if (!subject || attractShotAction.TrueDone()) {
    PickAttractShot();
    subject = attractSubject.get();
  }
  Camera* tp = tpCamera.get();
  if (!subject || !tp) return;
  Vector3 facing = subject->controller ? subject->controller->FacingDirection() : subject->transform()->forward();
  // Flattened so the camera offset does not tilt with the subject's aim. A subject facing straight
  // up or down leaves no heading, and world forward stands in.
  facing.y = 0.0f;
  if (facing.sqrMagnitude() < 1e-6f) facing = Vector3::forward();
  const Quaternion frame = Quaternion::LookRotation(facing.normalized());
  Transform* t = tp->transform();
  const Vector3 goal = subject->Position() + frame * attractOffset;
  const float dt = Time::deltaTime();
  // The camera trails the goal: at 60 frames a second it covers about 0.8% of the gap per frame.
  // The clamp keeps a very long frame from overshooting.
  t->SetPosition(Vector3::Lerp(t->position(), goal, Mathf::Clamp01(0.5f * dt)));
  const Vector3 look = subject->Position() + Vector3(0.0f, 3.0f, 0.0f) - t->position();
  if (look.sqrMagnitude() > 1e-6f) t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(look), dt));
}

// ---- scope blackout

float FpsActorController::ScopeBlackoutAlpha() const {
  // Full black at the start, fading linearly: a quarter of the way through, the alpha is 0.75.
  return scopeBlackoutAction.TrueDone() ? 0.0f : 1.0f - scopeBlackoutAction.Ratio();
}

void FpsActorController::OnGUI() {
  const float alpha = ScopeBlackoutAlpha();
  if (alpha > 0.0f) DebugGui::FillScreen(Color(0.0f, 0.0f, 0.0f, alpha));
}

void FpsActorController::StartScopeBlackout() {
  scopeBlackoutAction.Start();
  // The cover is drawn by the overlay pass, which is off until something asks for it.
  if (!DebugGui::enabled()) DebugGui::Enable();
}

}  // namespace fp
