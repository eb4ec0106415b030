#pragma once
// A vehicle spawner that records when it would schedule its next vehicle.
#include "engine/object/game_object.h"
#include "modes/vehicle_spawner.h"

namespace fp::test {

class RecordingVehicleSpawner : public VehicleSpawner {
 public:
  int scheduled = 0;

 protected:
  void ScheduleNextVehicle() override { ++scheduled; }
};

// The object's T (added when it has none), for tests of code that only compares handles to
// actors and vehicles.
template <class T>
Ref<T> HandleTo(GameObject* go) {
  return Ref<T>(go->GetOrAddComponent<T>());
}

}  // namespace fp::test
