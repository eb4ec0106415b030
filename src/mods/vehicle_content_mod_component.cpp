#include "mods/vehicle_content_mod_component.h"

namespace fp {

GameObject* VehicleContentModComponent::GetVehicleTemplate(int t) const {
  // Spawn type values: Jeep 0, JeepMachineGun 1, Quad 2, Tank 3, AttackHelicopter 4, AttackPlane 5,
  // Rhib 6, AttackBoat 7, BomberPlane 8, TransportHelicopter 9, Apc 10; 11 to 14 have no field.
  switch (t) {
    case 0: return jeep.get();
    case 1: return jeepMachineGun.get();
    case 2: return quad.get();
    case 3: return tank.get();
    case 4: return attackHelicopter.get();
    case 5: return attackPlane.get();
    case 6: return rhib.get();
    case 7: return attackBoat.get();
    case 8: return bombPlane.get();
    case 9: return transportHelicopter.get();
    case 10: return apc.get();
    default: return nullptr;
  }
}

GameObject* VehicleContentModComponent::GetTurretTemplate(int t) const {
  switch (t) {
    case 0: return turretMachineGun.get();
    case 1: return turretAntiTank.get();
    case 2: return turretAntiAir.get();
    default: return nullptr;
  }
}

}  // namespace fp
