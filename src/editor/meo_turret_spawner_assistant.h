/*
 * Carries a list of turret object references and offers it to whichever visitor calls Reflect.
 */
#pragma once
#include <vector>

#include "editor/meo_assistant.h"

namespace fp {

class MeoTurretSpawnerAssistant : public MeoAssistant {
 public:
  template <class V>
  void Reflect(V& v) {
    v("turretPrefabs", turretPrefabs);
  }
  std::vector<Ref<GameObject>> turretPrefabs;  // by TurretSpawnType
};

}  // namespace fp
