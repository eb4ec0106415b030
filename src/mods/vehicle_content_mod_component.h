#pragma once
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

// One vehicle template per vehicle spawn type and one turret template per turret spawn type;
// any may be empty. Registered for documents as "VehicleContentMod".
class VehicleContentModComponent : public MonoBehaviour {
 public:
  Ref<GameObject> jeep, jeepMachineGun, quad, tank, apc, attackBoat, rhib, attackHelicopter, transportHelicopter,
      attackPlane, bombPlane, turretMachineGun, turretAntiTank, turretAntiAir;
  // The template for a vehicle spawn type (none for the types a bundle cannot supply).
  GameObject* GetVehicleTemplate(int vehicleSpawnType) const;
  GameObject* GetTurretTemplate(int turretSpawnType) const;
  template <class V>
  void Reflect(V& v) {
    v("jeep", jeep);
    v("jeepMachineGun", jeepMachineGun);
    v("quad", quad);
    v("tank", tank);
    v("apc", apc);
    v("attackBoat", attackBoat);
    v("rhib", rhib);
    v("attackHelicopter", attackHelicopter);
    v("transportHelicopter", transportHelicopter);
    v("attackPlane", attackPlane);
    v("bombPlane", bombPlane);
    v("turretMachineGun", turretMachineGun);
    v("turretAntiTank", turretAntiTank);
    v("turretAntiAir", turretAntiAir);
  }
};

}  // namespace fp
