/*
 * Moves a walker from node to node and keeps the position, facing, stance and head aim that its
 * owner reads. SetPath counts the walker as arrived at the node before its first destination;
 * Update then does a movement step and at most one modifier. Reaching a node leads either straight
 * to ArriveAtDestination or to a stand that Synchronize ends. Arrival advances
 * destinationNodeIndex, which the movement and the sync look-up both read.
 */
#include "modes/scripted_path_seeker.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/smath.h"
#include "engine/math/mathf.h"
#include "engine/runtime/log.h"
#include "mods/mod_manager.h"

namespace fp {

void ScriptedPathSeeker::SetPath(ScriptedPath* newPath, const Vector3& newPosition, const Quaternion& newRotation,
                                 int startNodeIndex) {
  path = newPath;
  modifierQueue.clear();
  if (newPath) {
    newPath->SortModifiers();
    for (const auto& m : newPath->modifiers)
      if (m) modifierQueue.push_back(m);
  }
  position = newPosition;
  rotation = newRotation;
  if (!newPath || newPath->GetNodeCount() < 2) {
    isTraversingPath = false;
    const std::string format = TOO_FEW_NODES_MESSAGE;
    const size_t at = format.find("{0}");
    ModManager::HandleModException(std::runtime_error(format.substr(0, at) + "2" + format.substr(at + 3)));
    return;
  }
  modifierData = ModifierData{};
  isTraversingPath = true;
  // Counted as just arrived at the node before the first destination; a start past the list ends
  // the walk at once.
  destinationNodeIndex = std::clamp(startNodeIndex, 1, newPath->GetNodeCount()) - 1;
  // Needs position already set, since arrival copies it as the start of the leg. Arrival also
  // advances the index, so it comes before the sync look-up: with startNodeIndex 1 the walker
  // takes node 0's stance and wait, then heads for node 1, and a sync flag on node 0 is not
  // heeded.
  ArriveAtDestination();
  FindNextSyncNumber();
}

void ScriptedPathSeeker::ArriveAtDestination() {
  const ScriptedPath* p = path.get();
  const ScriptedPathNode& node = p->pathNodes[static_cast<size_t>(destinationNodeIndex)];
  previousNodePosition = position;
  awaitingSync = false;
  stance = node.stance;
  destinationNodeIndex += 1;
  if (destinationNodeIndex == p->GetNodeCount()) {
    isTraversingPath = false;  // the last node: its wait does not count
    return;
  }
  if (node.waitTime > 0.0f) waitAction.StartLifetime(node.waitTime);
}

void ScriptedPathSeeker::FindNextSyncNumber() {
  nextSyncNumber = SYNC_NUMBER_NONE;
  const ScriptedPath* p = path.get();
  for (int i = destinationNodeIndex; i < p->GetNodeCount(); ++i) {
    const ScriptedPathNode& node = p->pathNodes[static_cast<size_t>(i)];
    if (node.synchronize) {
      nextSyncNumber = node.syncNumber;
      return;
    }
  }
}

void ScriptedPathSeeker::ReachDestination() {
  // The sync look-up is not repeated here: nextSyncNumber keeps naming the sync node ahead.
  if (path->pathNodes[static_cast<size_t>(destinationNodeIndex)].synchronize)
    awaitingSync = true;
  else
    ArriveAtDestination();
}

void ScriptedPathSeeker::Synchronize(uint8_t syncNumber) {
  if (!awaitingSync || syncNumber != nextSyncNumber || !path) return;
  ArriveAtDestination();
  FindNextSyncNumber();
}

void ScriptedPathSeeker::Update(float deltaTime, float defaultSpeed) {
  if (!path || !isTraversingPath || awaitingSync || !waitAction.TrueDone()) return;
  MovementStep(deltaTime, defaultSpeed);
  ModifierStep();
}

float ScriptedPathSeeker::GetNodeSpeed(int nodeIndex, float defaultSpeed, bool applyTurnSlowdown) const {
  const ScriptedPath* p = path.get();
  if (!p || nodeIndex < 0 || nodeIndex >= p->GetNodeCount() - 1) return defaultSpeed;
  const ScriptedPathNode& node = p->pathNodes[static_cast<size_t>(nodeIndex)];
  return applyTurnSlowdown && node.slowDownForNextTurn ? node.speed * 0.4f : node.speed;
}

void ScriptedPathSeeker::MovementStep(float deltaTime, float defaultSpeed) {
  const ScriptedPath* p = path.get();
  const int d = destinationNodeIndex;
  const int count = p->GetNodeCount();
  const Vector3 target = p->GetNodeWorldPosition(d);
  const Vector3 toTarget = target - position;
  const float distToTarget = toTarget.magnitude();
  const float distFromStart = (position - previousNodePosition).magnitude();
  const float legLength = (target - previousNodePosition).magnitude();

  // The speed eases from the last leg's to this one's over half the leg or half of prevSpeed in
  // metres, whichever is shorter. From 4 to 2 m/s on a 10 m leg that is 2 m, so 1 m in the walker
  // does 3 m/s. On the first leg d - 2 is -1, which yields defaultSpeed.
  const float prevSpeed = std::max(MIN_SPEED, GetNodeSpeed(d - 2, defaultSpeed, true));
  const float legSpeed = std::max(MIN_SPEED, GetNodeSpeed(d - 1, defaultSpeed, false));
  float speed = Mathf::Lerp(prevSpeed, legSpeed,
                            Mathf::InverseLerp(0.0f, std::min(legLength * 0.5f, prevSpeed * 0.5f), distFromStart));
  // Braking ends at 0.4 of the speed, the same factor the next leg starts with through prevSpeed.
  // With both speeds at 4 on a 10 m leg it begins 4 m out, and 2 m out the factor is 0.7.
  if (d >= 1 && p->pathNodes[static_cast<size_t>(d - 1)].slowDownForNextTurn) {
    const float brake = std::min(legLength * 0.5f, (prevSpeed + legSpeed) * 0.5f);
    speed *= Mathf::Lerp(1.0f, 0.4f, Mathf::InverseLerp(brake, 0.0f, distToTarget));
  }
  speed = std::max(MIN_SPEED, speed);

  // Standing on the node already: a zero step, which reads as reached below.
  const Vector3 candidate = distToTarget > 0.0f ? position + toTarget / distToTarget * speed * deltaTime : position;
  // t falls below 1 when the step would pass the node: a 0.4 m step with 0.1 m to go gives 0.25,
  // and the walker ends on the node instead of beyond it.
  const float t = SMath::LineSegmentVsPointClosestT(position, candidate, target);
  const Vector3 newPosition = position + (candidate - position) * t;

  const float lookAhead = std::max(2.0f, 2.0f * legSpeed);
  if (modifierData.hasOverrideLookAtPoint) {
    lookAtPoint = modifierData.overrideLookAtPoint;
  } else if (distToTarget > lookAhead) {
    lookAtPoint = target;
  } else if (d < count - 1) {
    const Vector3 next = p->GetNodeWorldPosition(d + 1);
    // Near a node the look point slides along the next leg, so the body starts turning early. With
    // a look-ahead of 6 m, 4 m to go and 5 m walked, it lies 2 m past the node if the next leg is
    // that long. The distFromStart term keeps it from jumping ahead at the start of a short leg.
    const float shift = std::min({lookAhead - distToTarget, 2.0f * distFromStart, (next - target).magnitude()});
    lookAtPoint = Vector3::MoveTowards(target, next, shift);
  } else {
    lookAtPoint = newPosition;
  }
  const Vector3 facing = lookAtPoint - position;
  if (facing.sqrMagnitude() > 0.0f)
    rotation = SMath::DampSlerp(rotation, Quaternion::LookRotation(facing), 0.005f, deltaTime);
  // Stored before ReachDestination, which may copy it as the next leg's start. Progress uses the
  // distance before this step: 3 m along a 4 m leg towards node 2 gives 1.75.
  position = newPosition;
  edgeProgress = (legLength > 0.0f ? distFromStart / legLength : 1.0f) + static_cast<float>(d - 1);
  if (t < 1.0f) ReachDestination();
}

void ScriptedPathSeeker::ModifierStep() {
  if (modifierQueue.empty() || !(edgeProgress > modifierQueue.front()->SequenceValue())) return;
  // Taken off the queue before it runs, so a modifier that throws is not tried again, and held
  // here so that it lives until OnPassed returns.
  std::shared_ptr<ScriptedPathEdgeModifier> modifier = std::move(modifierQueue.front());
  modifierQueue.pop_front();
  try {
    modifier->OnPassed(*this);
  } catch (const std::exception& e) {
    Log::Error(std::string("Scripted path modifier failed: ") + e.what());
  }
}

void ScriptedPathSeeker::OverrideLookAtPoint(const Vector3& point, LookAtModifier::Target target) {
  if (target == LookAtModifier::Target::Body) {
    modifierData.overrideLookAtPoint = point;
    modifierData.hasOverrideLookAtPoint = true;
    return;
  }
  if (modifierData.hasHeadLookAtPoint) {
    modifierData.prevHeadLookAtPoint = modifierData.headLookAtPoint;
    interpolateHeadPositionAction.Start();
  } else {
    interpolateHeadWeightAction.Start();
  }
  modifierData.headLookAtPoint = point;
  modifierData.hasHeadLookAtPoint = true;
}

void ScriptedPathSeeker::CancelOverrideLookAtPoint(LookAtModifier::Target target) {
  if (target == LookAtModifier::Target::Body) {
    modifierData.hasOverrideLookAtPoint = false;
    return;
  }
  // headLookAtPoint is kept, so the head still has a point to aim at while the weight fades out.
  modifierData.hasHeadLookAtPoint = false;
  interpolateHeadWeightAction.Start();
}

Vector3 ScriptedPathSeeker::GetInterpolatedHeadLookAtPoint() const {
  if (interpolateHeadPositionAction.TrueDone()) return modifierData.headLookAtPoint;
  const float r = Mathf::Clamp01(interpolateHeadPositionAction.Ratio());
  return modifierData.prevHeadLookAtPoint + (modifierData.headLookAtPoint - modifierData.prevHeadLookAtPoint) * r;
}

float ScriptedPathSeeker::GetInterpolatedHeadIKWeight() const {
  if (interpolateHeadWeightAction.TrueDone()) return modifierData.hasHeadLookAtPoint ? 1.0f : 0.0f;
  const float r = interpolateHeadWeightAction.Ratio();
  return modifierData.hasHeadLookAtPoint ? r : 1.0f - r;
}

}  // namespace fp
