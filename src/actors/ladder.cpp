/*
 * Answers where a climber is on a ladder and where it gets off, all derived from the object's
 * transform and height. Starting only schedules registration; when the delay has passed, Register
 * enters the ladder in the actor registry and asks for its path-finding nodes. The inherited link
 * code reads the two exit positions as its ends.
 */
#include "actors/ladder.h"

#include "actors/actor_manager.h"
#include "ai/pathfinding_manager.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"

namespace fp {

Ladder::Ladder() {
  RegisterInvokable("Register", [this] { Register(); });
}

// The callback captures this, so a copy registers its own instead of sharing the source's. The
// node references are left out and start empty.
Ladder::Ladder(const Ladder& other) : PathfindingLink(other), height(other.height),
    bottomExitDirection(other.bottomExitDirection), topExitDirection(other.topExitDirection) {
  RegisterInvokable("Register", [this] { Register(); });
}

void Ladder::Start() { Invoke("Register", REGISTER_DELAY); }

Vector3 Ladder::Up() const { return transform()->up(); }

Vector3 Ladder::GetBottomPosition() const { return transform()->position(); }

Vector3 Ladder::GetTopPosition() const { return GetPositionAtHeight(height); }

Vector3 Ladder::GetPositionAtHeight(float h) const { return GetBottomPosition() + Up() * h; }

// With height 10, a point 12 up the axis gives 10 and a point 3 below the base gives 0.
float Ladder::GetProjectedHeightAtPosition(const Vector3& point) const {
  return Mathf::Clamp(Vector3::Dot(point - GetBottomPosition(), Up()), 0.0f, height);
}

Vector3 Ladder::GetClosestPositionTo(const Vector3& point) const {
  return GetPositionAtHeight(GetProjectedHeightAtPosition(point));
}

Vector3 Ladder::GetBottomExitPosition() const { return transform()->TransformPoint(bottomExitDirection); }

// An unrotated, unscaled ladder at the origin with the default fields has its bottom exit at (0,
// 0, -1) and its top exit at (0, 10, 1).
Vector3 Ladder::GetTopExitPosition() const { return GetTopPosition() + transform()->TransformVector(topExitDirection); }

void Ladder::OnNodeCreated(NavNode& node) { node.SetTag(PathfindingManager::LADDER_TAG); }

void Ladder::Register() {
  ActorManager::RegisterLadder(this);
  if (!PathfindingManager::FindLadderNodes(*this))
    Log::Info("No pathfinding nodes found for ladder " + gameObject()->name() + ", is pathfinding navmesh outdated?");
}

}  // namespace fp
