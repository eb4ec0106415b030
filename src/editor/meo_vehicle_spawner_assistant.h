/*
 * Carries the vehicle object references that a visitor reaches through Reflect under the name
 * vehiclePrefabs.
 */
#pragma once
#include <vector>

#include "editor/meo_assistant.h"

namespace fp {

class MeoVehicleSpawnerAssistant : public MeoAssistant {
 public:
  template <class V>
  void Reflect(V& v) {
    v("vehiclePrefabs", vehiclePrefabs);
  }
  std::vector<Ref<GameObject>> vehiclePrefabs;  // by VehicleSpawnType
};

}  // namespace fp
