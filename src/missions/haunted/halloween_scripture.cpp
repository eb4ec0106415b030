/*
 * Checks each frame whether a standing, living player is within 2 m of the scroll and then
 * collects it once, as Collect destroys the object.
 */
#include "missions/haunted/halloween_scripture.h"

#include <exception>

#include "actors/actor.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "player/fps_actor_controller.h"
#include "missions/haunted/scripture_ui.h"
#include "missions/haunted/spirit_track.h"

namespace fp {

void HalloweenScripture::Update() {
  FpsActorController* pc = FpsActorController::instance.get();
  Actor* a = pc ? pc->actor.get() : nullptr;
  if (!a || a->dead || a->fallenOver) return;
  if (Vector3::Distance(a->Position(), transform()->position()) < PICKUP_DISTANCE) Collect();
}

void HalloweenScripture::Collect() {
  ScriptureUi::Show(*this);
  // SpiritTrack looks only for the presence of this key, not its value. It is saved before the
  // track is advanced, so an exception there cannot lose it.
  PlayerPrefs::SetInt(PrefsKey(number), 1);
  PlayerPrefs::Save();
  try {
    if (SpiritTrack* track = SpiritTrack::instance.get()) track->NextTrack();
  } catch (...) {
    // The scroll is recorded and removed whatever the track does.
  }
  Object::Destroy(gameObject());
}

}  // namespace fp
