/*
 * Plays the horn as a weapon shot, records the shot time, highlights the user if the weapon is
 * loud, and always reports success.
 */
#include "vehicles/car_horn.h"

#include "actors/actor.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {

void PlayShot(MountedWeapon& weapon) {
  if (AudioSource* a = weapon.audioSource.get()) a->Play();
  weapon.lastFireTime = Time::time();
}

}  // namespace

bool CarHorn::Shoot(const Vector3&, bool) {
  if (Actor* u = user(); u && configuration.loud) u->Highlight(HIGHLIGHT_TIME);
  PlayShot(*this);
  return true;
}

}  // namespace fp
