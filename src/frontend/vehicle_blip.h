#pragma once
// A vehicle's minimap marker: shown to the player for its own team's vehicles, for empty ones
// that are free to take, and while highlighted or spectating; grey while empty, else its team's
// colour, whiter when the player's squad holds it. It removes itself once the vehicle is gone.
#include "engine/math/color.h"
#include "engine/object/object.h"
#include "frontend/minimap_blip.h"

namespace fp {

class Vehicle;

class VehicleBlip : public MinimapBlip {
 public:
  static constexpr float SCALE_FACTOR = 2.0f;

  void SetVehicle(Vehicle* v);
  Vector3 GetWorldPosition() const override;
  float GetHeading() const override;
  bool ShouldShow() const override;
  // The marker's colour for the vehicle's owner and claim.
  Color BlipColor() const;
  void LateUpdate() override;

  Ref<Vehicle> vehicle;
  Color color = Color::grey();
};

}  // namespace fp
