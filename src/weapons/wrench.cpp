/*
 * Turns a melee hit on a vehicle into damage or repair, depending on its driver and team.
 */
#include "weapons/wrench.h"

#include <exception>
#include <stdexcept>

#include "actors/actor.h"
#include "frontend/ingame_ui.h"
#include "mods/mod_manager.h"
#include "vehicles/vehicle.h"

namespace fp {

void Wrench::HitVehicle(const Vector3& direction, const RaycastHit& hit) {
  (void)direction;
  try {
    Vehicle* vehicle = hit.collider ? hit.collider->GetComponentInParent<Vehicle>() : nullptr;
    // The catch below passes this to ModManager, so the swing's caller never sees it.
    if (!vehicle) throw std::runtime_error("a collider on the vehicle layer has no Vehicle");
    Actor* u = user();
    const int team = u ? u->team : -1;
    if (vehicle->HasDriver() && vehicle->ownerTeam != team) {
      vehicle->Damage(u, repairHealth);
      return;
    }
    // The sound needs a repair that reports success; the player's vehicle bar flashes either way.
    if (vehicle->Repair(repairHealth)) PlayOnce(repairSound);
    if (UserIsPlayer()) IngameUi::FlashVehicleBar(vehicle->GetHealthRatio());
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

}  // namespace fp
