/*
 * Measures altitude with one downward ray and falls back to the water height when the ray misses.
 */
#include "vehicles/aircraft_altitude.h"

#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "vehicles/vehicle.h"
#include "world/water_level.h"

namespace fp {

float AircraftAltitude::Measure(const Vehicle& vehicle) {
  const Vector3 origin = vehicle.TargetLockPoint() + Vector3::up() * PROBE_RAISE;
  RaycastHit hit;
  // The distance includes the probe's raise: a lock point 5 m above flat ground reports 6.
  if (Physics::Raycast(origin, Vector3::down(), hit, ALTITUDE_PROBE, GROUND_MASK)) return hit.distance;
  return Mathf::Max(0.0f, origin.y - WaterLevel::GetHeight());
}

}  // namespace fp
