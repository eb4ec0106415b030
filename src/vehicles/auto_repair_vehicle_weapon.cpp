/*
 * Firing repairs the vehicle that the user sits in; the direction arguments are ignored.
 */
#include "vehicles/auto_repair_vehicle_weapon.h"

#include "actors/actor.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/time.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

bool AutoRepairVehicleWeapon::Shoot(const Vector3&, bool) {
  if (Actor* u = user())
    if (Seat* s = u->seat.get())
      if (Vehicle* v = s->vehicle.get()) v->Repair(repairAmount);
  if (AudioSource* a = audioSource.get()) a->Play();
  // Reached even when no vehicle was found, so the shot still counts.
  lastFireTime = Time::time();
  return true;
}

}  // namespace fp
