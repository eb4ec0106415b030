/*
 * Drives the player-facing side of a toggleable item. The toggle overrides run the base class
 * first, then stop for a bot's goggles, so a bot never touches the static flag or the flare
 * rendering through them. LateUpdate reads the toggle cooldown every frame and fades the black
 * overlay from it. The flag is shared by all instances and is also cleared by the run reset.
 */
#include "weapons/night_vision.h"

#include <exception>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/run_reset.h"
#include "player/fps_actor_controller.h"
#include "weapons/ir_flares_renderer.h"

namespace fp {

namespace {
// The run's reset switches night vision off.
const bool kNightVisionReset = RunReset::Add("NightVision", [] {
  NightVision::isEnabled = false;
});
}  // namespace

void NightVision::Awake() {
  ToggleableItem::Awake();
  overlayCanvas = GetComponentInChildren<Canvas>(true);
}

// An item without a user counts as the player's, so only an AI-controlled user is excluded.
bool NightVision::ServesPlayer() const {
  Actor* u = user();
  return !u || !u->aiControlled;
}

void NightVision::PlayClip(const std::shared_ptr<AudioClip>& clip) {
  if (clip && audioSource) audioSource->PlayOneShot(clip);
}

void NightVision::Equip(Actor* actor) {
  ToggleableItem::Equip(actor);
  if (Canvas* canvas = overlayCanvas.get()) canvas->SetEnabled(UserIsPlayer());
}

// Spectating, a missing player controller and photo mode all turn the request into a forced one
// before the base class sees it.
void NightVision::Toggle(bool force) {
  FpsActorController* player = FpsActorController::instance.get();
  if (GameManager::IsSpectating() || !player || player->inPhotoMode) force = true;
  ToggleableItem::Toggle(force);
}

void NightVision::ToggleEnable() {
  ToggleableItem::ToggleEnable();
  if (!ServesPlayer()) return;
  isEnabled = true;
  IRFlaresRenderer::SetFlareRenderingEnabled(true);
  PlayClip(enableClip);
  if (Image* v = vignette.get()) v->SetEnabled(true);
}

void NightVision::ToggleDisable() {
  ToggleableItem::ToggleDisable();
  if (!ServesPlayer()) return;
  isEnabled = false;
  IRFlaresRenderer::SetFlareRenderingEnabled(false);
  PlayClip(disableClip);
  if (Image* v = vignette.get()) v->SetEnabled(false);
}

// Unlike ToggleDisable, this skips the ServesPlayer test and the clip. The flag is cleared before
// the vignette is touched, so an exception there cannot leave it set.
void NightVision::ForceDisable() {
  ToggleableItem::ToggleDisable();
  isEnabled = false;
  IRFlaresRenderer::SetFlareRenderingEnabled(false);
  try {
    if (Image* v = vignette.get()) v->SetEnabled(false);
  } catch (...) {
    // Switching off must not fail half-way; the flag is already clear.
  }
}

void NightVision::LateUpdate() {
  if (!ServesPlayer()) return;
  // Pinning the canvas's parent to the world origin each frame cancels any movement it inherits.
  if (Canvas* canvas = overlayCanvas.get())
    if (Transform* parent = canvas->transform()->parent()) parent->SetPositionAndRotation(Vector3(), Quaternion::identity());
  Image* overlay = blackOverlay.get();
  if (!overlay) return;
  if (toggleCooldownAction.TrueDone()) {
    overlay->SetEnabled(false);
    return;
  }
  // Black for the first half of the cooldown, clearing over the second half.
  overlay->SetEnabled(!GameManager::IsPaused());
  // At ratio 0.25 the alpha is 1.5, clamped to 1; at 0.75 it is 0.5.
  overlay->SetColor(Color(0, 0, 0, Mathf::Clamp01((1.0f - toggleCooldownAction.Ratio()) * 2.0f)));
}

}  // namespace fp
