#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class Vehicle;

// A vehicle screen's lock warning: the missile marker while a missile tracks the vehicle found
// among the parents, else the lock marker while a lock-on is in progress; at most one shows.
class ActivateWhenLocked : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("isBeingLockedObject", isBeingLockedObject);
    v("isTrackedByMissileObject", isTrackedByMissileObject);
  }
  void Awake() override;
  void LateUpdate() override;

  Ref<GameObject> isBeingLockedObject, isTrackedByMissileObject;
  Ref<Vehicle> vehicle;
};

}  // namespace fp
