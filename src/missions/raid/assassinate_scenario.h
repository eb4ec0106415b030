#pragma once
// Kill a communications officer: the last defender of the point, named "Lt. ..."; the player
// identifies him by keeping him in the centre of view for 1 s while he can see the player.
#include "core/timed_action.h"
#include "missions/raid/raid_scenario.h"

namespace fp {

class AssassinateScenario : public SpecOpsScenario {
 public:
  static constexpr float IDENTIFY_DISTANCE = 300.0f;
  static constexpr float IDENTIFY_COSINE = 0.99f;
  static constexpr const char* NAME_PREFIX = "Lt. ";
  static constexpr const char* OBJECTIVE_TEXT = "Neutralize Comm. Officer";

  // The officer is in view: nearly straight ahead, seeing the player and closer than 300 m.
  static bool OfficerInView(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& officerCentre,
                            bool canSeePlayer, float distanceToPlayer);

  bool IsCompletedTest() override;
  void Update() override;
  void Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) override;

  Ref<Actor> officer;
  bool officerIdentified = false;
  TimedAction identifyTimer{1.0f};
};

}  // namespace fp
