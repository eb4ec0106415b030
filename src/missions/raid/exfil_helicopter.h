#pragma once
// The helicopter that picks the special-operations squad up: spawned 1,500 m beyond the landing
// zone, it flies in at a safe height, slows down within 300 m, lands within 40 m and waits until
// the player and the whole squad sit in it; then it lifts off and the mode wins.
#include <functional>

#include "engine/math/vector3.h"
#include "engine/object/object.h"

namespace fp {

class AiActorController;
class GameObject;
class Helicopter;
class SpecOpsMode;
class Squad;
class Vehicle;

class ExfilHelicopter {
 public:
  static constexpr float TARGET_MIN_DISTANCE = 100.0f;
  static constexpr float TARGET_MAX_DISTANCE = 300.0f;
  static constexpr float SPAWN_HEIGHT = 200.0f;
  static constexpr float SPAWN_DISTANCE = 1500.0f;
  static constexpr float FLIGHT_HEIGHT = 80.0f;
  static constexpr float APPROACH_FLIGHT_HEIGHT = 40.0f;
  static constexpr float SLOW_DOWN_DISTANCE = 300.0f;
  static constexpr float APPROACH_SPEED = 0.6f;
  static constexpr float LANDING_DISTANCE = 40.0f;
  static constexpr float CLEARANCE = 40.0f;
  static constexpr float LOOK_AHEAD = 3.0f;
  static constexpr int HEIGHT_TESTS = 20;
  static constexpr int FALLBACK_CREW_SEATS = 4;
  static constexpr int TERRAIN_MASK = 4194305;  // layers 0 and 22
  static constexpr float LIFT_OFF_DISTANCE = 5000.0f;

  // A line test from `from` to `to`: true with the hit point when it hits.
  using LineTest = std::function<bool(const Vector3& from, const Vector3& to, Vector3& hit)>;
  // The lowest flight height before the approach: 40 m above the zone, or 40 m above the last
  // of the 20 line tests from 100 m above the zone towards the spawn point that hits.
  static float MinimumHeight(const Vector3& zone, const Vector3& spawn, const LineTest& test);
  // Seats other than the first that carry no mounted weapon.
  static int PassengerSeats(const Vehicle& vehicle);
  // The team's own template serves when its passenger seats hold the whole squad.
  static bool UseTeamTemplate(int passengerSeats, int squadMembers) { return passengerSeats >= squadMembers; }
  // The phase the helicopter's look-ahead ground distance x to the zone calls for.
  static bool ApproachBegins(float x) { return x < SLOW_DOWN_DISTANCE; }
  static bool LandingBegins(float x) { return x < LANDING_DISTANCE; }

  explicit ExfilHelicopter(SpecOpsMode* mode) : mode(mode) {}
  // Spawns the helicopter and its crew and sends it to the zone (once).
  void StartExfiltration(const Vector3& landingZone);
  // Per frame from the mode.
  void Update();
  // Every member of the player's squad sits in the helicopter (the player included).
  bool WholeSquadAboard() const;

  SpecOpsMode* mode = nullptr;
  bool slowedDown = false;
  Ref<Vehicle> helicopter;
  Ref<Squad> crewSquad;
  Ref<AiActorController> pilot;
  Vector3 landingZone;
  bool liftedOff = false;
  bool touchedDown = false;
  float minimumHeight = 0.0f;
  // Which template was used, for the log and the tests.
  bool usedTeamTemplate = false;
};

}  // namespace fp
