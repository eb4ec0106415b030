#pragma once
// A patrol of a special-operations match: a squad on foot, in a car or a boat that walks a closed
// route, investigates flares, attacks the raiding squad once it spots it and warns the player
// (through the radio) when it comes near. It counts as an objective when the mode makes it one.
#include <memory>
#include <vector>

#include "ai/order.h"
#include "ai/pathfinding_box.h"
#include "core/timed_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "missions/raid/raid_objective.h"

namespace fp {

class SpawnPoint;
class Squad;
class Vehicle;

class SpecOpsPatrol : public SpecOpsObjective {
 public:
  static constexpr int SQUAD_SIZE = 4;
  static constexpr float WARNING_COOLDOWN = 120.0f;
  static constexpr float INVESTIGATE_WAIT = 10.0f;

  // The waypoints rotated to start at the one farthest from `from` (the first of equal distances).
  static std::vector<Vector3> RotateToStartFarthest(std::vector<Vector3> waypoints, const Vector3& from);
  // The objective text of a patrol type.
  static const char* ObjectiveText(PathfindingBox::Type type);

  // The route, maybe reversed (even odds), then rotated away from the squad's insertion point.
  SpecOpsPatrol(PathfindingBox::Type type, const std::vector<Vector3>& waypoints, SpecOpsMode* mode);
  ~SpecOpsPatrol() override;

  // Creates the soldiers (and the vehicle of a car or boat patrol) at the route's start.
  void Spawn();
  void InitializeObjective();
  // Sends the patrol to the point unless it is attacking the squad.
  void InvestigateFlare(SpawnPoint* spawnPoint);
  bool IsCompletedTest() override;
  void Update() override;

  // The incoming-patrol warning for a leader at distance d from the player: true when the mode
  // should be told (the leader came within 140 m and the cooldown was done).
  bool CheckWarning(float distance);

  PathfindingBox::Type type = PathfindingBox::Type::Infantry;
  std::vector<Vector3> waypoints;
  Ref<Squad> squad;
  OrderPtr patrolOrder;
  OrderPtr investigateOrder;
  Vector3 spawnPosition;
  Quaternion spawnRotation = Quaternion::identity();
  TimedAction warningCooldown{WARNING_COOLDOWN};
  TimedAction investigateWaitTimer{INVESTIGATE_WAIT};
  bool waitingAtInvestigation = false;
  bool playerWasNear = false;
  bool isEngaging = false;
  Ref<Vehicle> vehicle;
};

}  // namespace fp
