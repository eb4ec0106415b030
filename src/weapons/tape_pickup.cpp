/*
 * Records the find in the saved preferences, then tells the player with an overlay message and a
 * sound.
 */
#include "weapons/tape_pickup.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "frontend/overlay_ui.h"
#include "weapons/weapon.h"

namespace fp {

bool TapePickup::TryPickUp() {
  PlayerPrefs::SetInt(UNLOCKED_MUSIC_KEY, 1);
  // Writing at once keeps the unlock even if the game ends abruptly later.
  PlayerPrefs::Save();
  OverlayUi::ShowOverlayText("FOUND A TAPE!", OVERLAY_TIME);
  // Without a game manager only the sound is lost; the pickup still succeeds.
  if (GameManager* gm = GameManager::instance.get())
    if (AudioSource* sound = gm->secretTapeSound.get()) sound->Play();
  return true;
}

}  // namespace fp
