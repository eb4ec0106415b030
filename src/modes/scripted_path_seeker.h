#pragma once
// Walks one walker along one scripted path, frame by frame: the owner calls Update once per frame
// while isTraversingPath and copies position, rotation, stance and the modifier results onto its
// actor. A walker at a sync node stands until its group releases the node's number; a node's wait
// holds it after arrival (the last node's wait is ignored: the walk ends there).
#include <cstdint>
#include <deque>
#include <memory>

#include "core/timed_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "modes/scripted_path.h"

namespace fp {

// The seeker's owner, told of animation modifiers.
class IScriptedPathSeekerCallbackTarget {
 public:
  virtual ~IScriptedPathSeekerCallbackTarget() = default;
  virtual void OnAnimationTriggered(AnimationModifier::Animation animation) = 0;
};

class ScriptedPathSeeker {
 public:
  static constexpr uint8_t SYNC_NUMBER_NONE = 255;
  static constexpr float MIN_SPEED = 0.5f;
  static constexpr const char* TOO_FEW_NODES_MESSAGE = "ScriptedPath must have {0} or more nodes";

  // What the modifiers leave for the owner to read.
  struct ModifierData {
    Vector3 overrideLookAtPoint;
    bool hasOverrideLookAtPoint = false;
    Vector3 prevHeadLookAtPoint;
    Vector3 headLookAtPoint;
    bool hasHeadLookAtPoint = false;
    bool isNotAlert = false;
    bool isLeaning = false;
    float lean = 0.0f;
  };

  // The target is the seeker's owner and outlives it.
  explicit ScriptedPathSeeker(IScriptedPathSeekerCallbackTarget* callbackTarget) : callbackTarget(callbackTarget) {}

  // Starts walking towards node startNodeIndex (1 to node count), as if just arrived at the node
  // before it. A path of fewer than 2 nodes is reported to the mod error sink and leaves the
  // seeker idle.
  void SetPath(ScriptedPath* path, const Vector3& position, const Quaternion& rotation, int startNodeIndex);
  // One frame of movement and at most one modifier.
  void Update(float deltaTime, float defaultSpeed);
  // Releases the walker standing at a sync node with this number.
  void Synchronize(uint8_t syncNumber);
  void Stop() { isTraversingPath = false; }
  // The speed of the leg that starts at nodeIndex (defaultSpeed where none starts), times 0.4 for
  // a braked turn when asked.
  float GetNodeSpeed(int nodeIndex, float defaultSpeed, bool applyTurnSlowdown) const;
  void OverrideLookAtPoint(const Vector3& point, LookAtModifier::Target target);
  void CancelOverrideLookAtPoint(LookAtModifier::Target target);
  // Where the head looks, moving between points over 0.3 s.
  Vector3 GetInterpolatedHeadLookAtPoint() const;
  // How strongly head aiming applies, fading in and out over 0.3 s.
  float GetInterpolatedHeadIKWeight() const;

  Ref<ScriptedPath> path;
  // Where the walker stood when it last left a node.
  Vector3 previousNodePosition;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  // Where the body faces this frame.
  Vector3 lookAtPoint;
  int destinationNodeIndex = 0;
  bool isTraversingPath = false;
  ScriptedPathNode::Stance stance = ScriptedPathNode::Stance::Standing;
  uint8_t nextSyncNumber = SYNC_NUMBER_NONE;
  bool awaitingSync = false;
  bool awaitingTimer = false;
  TimedAction waitAction{1.0f, true};
  // Leg index plus the fraction walked along it.
  float edgeProgress = 0.0f;
  IScriptedPathSeekerCallbackTarget* callbackTarget = nullptr;
  ModifierData modifierData;
  TimedAction interpolateHeadWeightAction{0.3f, true};
  TimedAction interpolateHeadPositionAction{0.3f, true};
  // The path's modifiers still to pass, in sequence order.
  std::deque<std::shared_ptr<ScriptedPathEdgeModifier>> modifierQueue;

 private:
  void ArriveAtDestination();
  void FindNextSyncNumber();
  void ReachDestination();
  void MovementStep(float deltaTime, float defaultSpeed);
  void ModifierStep();
};

}  // namespace fp
