/*
 * Binds a minimap marker to a vehicle and answers the questions of where it is, which way it
 * faces, whether it shows and in what colour. SetVehicle comes first; LateUpdate then refreshes
 * the colour before handing over to the base class, or removes the marker once the vehicle is dead
 * or gone.
 */
#include "frontend/vehicle_blip.h"

#include "ai/squad.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "modes/spawn_point.h"
#include "modes/vehicle_spawner.h"
#include "vehicles/vehicle.h"

namespace fp {

void VehicleBlip::SetVehicle(Vehicle* v) {
  if (!blipImage) blipImage = GetComponentInChildren<RawImage>(true);
  vehicle = v;
  if (!v) return;
  if (RawImage* image = blipImage.get()) image->texture = v->blip;
  // Multiplies the current scale, so call it once per marker: blipScale 1.5 gives three times the
  // size it had.
  transform()->SetLocalScale(transform()->localScale() * (v->blipScale * SCALE_FACTOR));
}

Vector3 VehicleBlip::GetWorldPosition() const {
  Vehicle* v = vehicle.get();
  return v ? v->transform()->position() : transform()->position();
}

float VehicleBlip::GetHeading() const {
  Vehicle* v = vehicle.get();
  return v ? v->transform()->eulerAngles().y : 0.0f;
}

bool VehicleBlip::ShouldShow() const {
  Vehicle* v = vehicle.get();
  if (!v) return false;
  const int playerTeam = GameManager::PlayerTeam();
  const bool seen = v->IsHighlighted() || GameManager::IsSpectating();
  // Turrets are settled here: an empty one stays hidden even when highlighted.
  if (v->isTurret) return !v->IsEmpty() && (seen || v->ownerTeam == playerTeam);
  if (v->dead) return false;
  if (seen) return true;
  VehicleSpawner* spawner = v->spawner.get();
  if (v->ownerTeam == playerTeam || !spawner) return true;
  // An unowned vehicle that its spawner still counts as unused shows only if the player's team
  // holds the spawn point.
  if (v->ownerTeam == -1 && spawner->lastSpawnedVehicleHasBeenUsed) return true;
  SpawnPoint* point = spawner->spawnPoint.get();
  return point && point->owner == playerTeam;
}

Color VehicleBlip::BlipColor() const {
  Vehicle* v = vehicle.get();
  if (!v || v->ownerTeam == -1) return Color::grey();
  Squad* squad = v->claimingSquad.get();
  const bool playerSquad = squad && squad->HasPlayerLeader();
  // A pure red team colour becomes (1, 0.2, 0.2) normally and (1, 0.8, 0.8) for the player's
  // squad.
  return Color::Lerp(ColorScheme::TeamColor(v->ownerTeam), Color::white(), playerSquad ? 0.8f : 0.2f);
}

void VehicleBlip::LateUpdate() {
  Vehicle* v = vehicle.get();
  if (!v || v->dead) {
    // The marker leaves its parent before it is destroyed, and the return keeps the base update
    // from running for it.
    transform()->SetParent(nullptr, true);
    Object::Destroy(gameObject());
    SetEnabled(false);
    return;
  }
  color = BlipColor();
  if (RawImage* image = blipImage.get()) image->SetColor(color);
  MinimapBlip::LateUpdate();
}

}  // namespace fp
