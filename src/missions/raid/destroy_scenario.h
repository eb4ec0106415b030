#pragma once
// Destroy a locked enemy vehicle: the player plants C4 on it, or orders the squad to (the
// vehicle's order point); the nearest squad-mate walks up and throws the charge.
#include "core/timed_action.h"
#include "missions/raid/raid_scenario.h"
#include "modes/vehicle_spawner.h"

namespace fp {

class AiActorController;
class Vehicle;

class DestroyScenario : public SpecOpsScenario {
 public:
  static constexpr int C4_THROW_MASK = 4096;
  static constexpr const char* NO_VEHICLE_TEXT = "Oops this objective failed";
  static constexpr const char* ORDER_TEXT_FORMAT = "PLANT EXPLOSIVE ({0}s)";

  // The order point's text with the detonation time.
  static std::string OrderText();
  // The spawner of the first high-value type, else the first; none without spawners.
  static VehicleSpawner* PickTargetSpawner(const std::vector<Ref<VehicleSpawner>>& spawners);
  // The charge's launch velocity from `from` to `target` (the arc's apex 1 m over the higher end).
  static Vector3 ThrowVelocity(const Vector3& from, const Vector3& target, float gravityY);

  bool IsCompletedTest() override;
  void Update() override;
  void Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) override;
  bool DetectionTest() override;
  // The squad's C4 order at the vehicle (the order point's issue callback).
  void C4Order();

  Ref<Vehicle> targetVehicle;
  Ref<AiActorController> c4Carrier;
  Vector3 c4Target, c4ThrowPosition;
  bool c4Thrown = false;
  TimedAction c4ApproachTimer{1.0f};
  TimedAction c4ThrowTimer{0.5f};

 private:
  void ThrowC4();
};

}  // namespace fp
