#pragma once
// A vehicle spawner that records when it would schedule its next vehicle.
#include "modes/vehicle_spawner.h"

namespace fp::test {

class RecordingVehicleSpawner : public VehicleSpawner {
 public:
  int scheduled = 0;

 protected:
  void ScheduleNextVehicle() override { ++scheduled; }
};

// A handle to any object, typed as T without needing T's definition (stands in for actors and
// vehicles in tests of code that only compares handles).
template <class T>
Ref<T> HandleTo(Object* obj) {
  Ref<T> r;
  r.Rebind(obj);
  return r;
}

}  // namespace fp::test
