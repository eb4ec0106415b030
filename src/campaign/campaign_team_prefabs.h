#pragma once
// A side's equipment by technology: each group contributes its weapons, vehicles or turrets to a
// battle's team equipment once its technology is unlocked (an empty id always contributes). A
// content document (content/campaign/).
#include <string>
#include <vector>

#include "engine/object/reflect.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"

namespace fp {

class CampaignTeamPrefabs {
 public:
  static constexpr const char* TYPE_NAME = "CampaignTeamPrefabs";

  struct WeaponGroup {
    std::string techId;
    std::vector<std::string> weaponEntryNames;
    template <class V>
    void Reflect(V& v) {
      v("techId", techId);
      v("weaponEntryNames", weaponEntryNames);
    }
  };
  struct VehicleEntry {
    // Empty: the scene's default vehicle of the slot.
    std::string vehicleName;
    VehicleSpawner::VehicleSpawnType slot = VehicleSpawner::VehicleSpawnType::Jeep;
    int priority = 0;
    template <class V>
    void Reflect(V& v) {
      v("vehicleName", vehicleName);
      v("slot", slot);
      v("priority", priority);
    }
  };
  struct VehicleGroup {
    std::string techId;
    std::vector<VehicleEntry> entries;
    template <class V>
    void Reflect(V& v) {
      v("techId", techId);
      v("entries", entries);
    }
  };
  struct TurretEntry {
    std::string turretName;
    TurretSpawner::TurretSpawnType slot = TurretSpawner::TurretSpawnType::MachineGun;
    int priority = 0;
    template <class V>
    void Reflect(V& v) {
      v("turretName", turretName);
      v("slot", slot);
      v("priority", priority);
    }
  };
  struct TurretGroup {
    std::string techId;
    std::vector<TurretEntry> entries;
    template <class V>
    void Reflect(V& v) {
      v("techId", techId);
      v("entries", entries);
    }
  };

  std::vector<WeaponGroup> weaponGroups;
  std::vector<VehicleGroup> vehicleGroups;
  std::vector<TurretGroup> turretGroups;

  template <class V>
  void Reflect(V& v) {
    v("weaponGroups", weaponGroups);
    v("vehicleGroups", vehicleGroups);
    v("turretGroups", turretGroups);
  }
};

}  // namespace fp
