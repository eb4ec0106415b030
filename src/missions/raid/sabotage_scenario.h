#pragma once
// Destroy ammunition crates: the point's resupply crates give way to up to five placed crates, of
// which all but two must be destroyed.
#include <string>
#include <vector>

#include "missions/raid/raid_scenario.h"

namespace fp {

class Destructible;

class SabotageScenario : public SpecOpsScenario {
 public:
  static constexpr int CRATES = 5;
  static constexpr int SPARED = 2;
  static constexpr int PLACEMENT_TRIES = 100;
  static constexpr float CLEAR_CRATES_RANGE = 200.0f;
  static constexpr float PLACEMENT_SIDEWAYS = 20.0f;
  static constexpr float PLACEMENT_VERTICAL = 2.0f;
  static constexpr int FORBIDDEN_NODE_TAG = 3;
  static constexpr const char* TEXT_FORMAT = "Destroy Ammo Crates {0}/{1}";

  static std::string ObjectiveText(int destroyed, int required);

  bool IsCompletedTest() override;
  void Update() override;
  void Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) override;
  bool DetectionTest() override;

  std::vector<Ref<Destructible>> targets;
  int destroyedCount = 0;
  int requiredCount = 0;

 private:
  void PlaceCrates();
};

}  // namespace fp
