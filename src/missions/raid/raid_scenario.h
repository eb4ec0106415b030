#pragma once
// An objective bound to one enemy spawn point: it spawns and commands the point's defenders
// (patrolling the point, unalert, detecting slowly), turns their alert into a defence of the
// point, fires flares, and lets them roam 30 s after the objective is done.
#include <vector>

#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "missions/raid/raid_objective.h"

namespace fp {

class Actor;
class RandomGenerator;
class SpawnPoint;
class Squad;

class SpecOpsScenario : public SpecOpsObjective {
 public:
  static constexpr float ROAM_DELAY = 30.0f;
  static constexpr float FLARE_ALERT_DELAY = 10.0f;
  static constexpr float OBJECTIVE_MARKER_RAISE = 10.0f;
  // The layer mask of level geometry (layers 0, 12, 17 and 21).
  static constexpr int LEVEL_MASK = 2232321;

  // Defenders per scenario by the difficulty option (0 easy, 1 normal, 2 hard) before the extra 0 or 1.
  static int BaseDefenderCount(int difficulty);
  // The base count plus a random 0 or 1 from the stream.
  static int DefenderCount(int difficulty, RandomGenerator& random);

  // Also starts the roam timer when the base completed the row.
  bool CompleteObjective() override;
  void Update() override;
  // Stores both and spawns the defenders; the kinds extend it. May throw.
  virtual void Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint);
  // Whether the attackers gave themselves away here (never in the base).
  virtual bool DetectionTest() { return false; }
  // A hook no operation of the mode raises.
  virtual void OnDetected() {}
  // Runs once when every defender is dead: the area-clear line.
  virtual void OnAllDefendersDead();

  // The point's position raised 10 m.
  Vector3 SpawnPointObjectivePosition() const;
  // The squad has no order, or one other than patrolling its base.
  bool HasBeenDetected() const;
  // Every AI defender detects out to 500 m at once, the squad is alert and defends the point.
  void AlertReaction();

  std::vector<Ref<Actor>> actors;
  Ref<Squad> squad;
  Ref<SpawnPoint> spawn;
  TimedAction roamTimer{ROAM_DELAY};
  TimedAction alertTimer{FLARE_ALERT_DELAY};
  bool allDefendersDeadHandled = false;
  bool alertHandled = false;
  bool defenderSpottedByAttackers = false;

 protected:
  void SpawnActors(SpawnPoint* spawnPoint, int team, int count);
};

}  // namespace fp
