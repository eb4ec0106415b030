/*
 * Looks the vehicle up once in Awake, then sets both markers from its state in each LateUpdate.
 */
#include "frontend/activate_when_locked.h"

#include "engine/object/game_object.h"
#include "vehicles/vehicle.h"

namespace fp {

void ActivateWhenLocked::Awake() { vehicle = GetComponentInParent<Vehicle>(); }

void ActivateWhenLocked::LateUpdate() {
  Vehicle* v = vehicle.get();
  // Without a vehicle above it, both markers keep the state they had.
  if (!v) return;
  const bool tracked = v->IsBeingTrackedByMissile();
  if (GameObject* missile = isTrackedByMissileObject.get()) missile->SetActive(tracked);
  if (GameObject* locked = isBeingLockedObject.get()) locked->SetActive(!tracked && v->IsBeingLocked());
}

}  // namespace fp
