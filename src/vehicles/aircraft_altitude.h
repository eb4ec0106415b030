#pragma once
// The height an aircraft reports to its HUD and its AI pilot: measured from a probe 1 m above the
// vehicle's lock point, down to the level geometry when a ray finds it within ALTITUDE_PROBE
// metres, else down to the sea (never below 0).
namespace fp {

class Vehicle;

struct AircraftAltitude {
  static constexpr float PROBE_RAISE = 1.0f;
  static constexpr float ALTITUDE_PROBE = 1000.0f;
  static constexpr int GROUND_MASK = 1;

  static float Measure(const Vehicle& vehicle);
};

}  // namespace fp
