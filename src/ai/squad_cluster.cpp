/*
 * Each update reads the host's position, heading and speed, lets same-team squads join or leave by
 * distance and direction, and then derives one speed limit for the cluster and a speed bonus per
 * child. Joining and leaving are asked of the squads themselves, while this side holds the set of
 * children that also widens the radius. The limit is lifted at the start of an update and set
 * again only if children are found in range.
 */
#include "ai/squad_cluster.h"

#include <limits>
#include <vector>

#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "vehicles/vehicle.h"

namespace fp {

bool SquadCluster::ByNumber::operator()(const Squad* a, const Squad* b) const {
  // Equal numbers fall back to the address, so two squads sharing a number can both be in the set.
  return a->number != b->number ? a->number < b->number : a < b;
}

void SquadCluster::AddChild(Squad* squad) {
  if (squad) children.insert(squad);
}

void SquadCluster::RemoveChild(Squad* squad) { children.erase(squad); }

float SquadCluster::GetRadius() const {
  float radius = BASE_RADIUS;
  // With a coarse radius of 4 and two children the result is 35 + 8 + 10 = 53.
  if (const Squad* h = host.get())
    if (const Vehicle* v = h->squadVehicle.get()) radius += 2.0f * v->GetAvoidanceCoarseRadius();
  return radius + RADIUS_PER_CHILD * static_cast<float>(children.size());
}

float SquadCluster::GetMaxAllowedSpeed() const {
  return restrictSpeed ? maxAllowedSpeed : std::numeric_limits<float>::max();
}

void SquadCluster::Update() {
  Squad* h = host.get();
  if (!h) return;
  // 1.
  const float radius = GetRadius();
  const Vector3 H = h->LeaderPosition();
  const Vector3 d = h->LeaderVelocity().normalized();
  maxAllowedSpeed = h->GetMaxTopSpeed();
  // Cleared before the front check, so a host that moves away from the front gets its full speed
  // back.
  restrictSpeed = false;
  // 2.
  if (!(h->closestEnemySpawnPointDistance < FRONT_DISTANCE || h->IsTakingFire())) return;
  // 3. Squads that join now count from the next update.
  std::vector<Squad*> childrenInRange;
  for (const Ref<Squad>& r : ActorManager::GetSquadsOnTeam(h->team)) {
    Squad* s = r.get();
    if (!s || s == h || s->disbanded) continue;
    const bool inRange = Vector3::Dot(d, s->LeaderVelocity().normalized()) > SAME_HEADING_DOT &&
                         Vector3::Distance(s->LeaderPosition(), H) < radius;
    if (!s->parentCluster) {
      if (inRange) s->JoinParentCluster(this);
    } else if (s->parentCluster == this) {
      if (inRange) childrenInRange.push_back(s);
      else s->LeaveParentCluster();
    }
  }
  // 4.
  for (Squad* child : childrenInRange) {
    restrictSpeed = true;
    maxAllowedSpeed = std::min(maxAllowedSpeed, child->GetMaxTopSpeed());
    // The child's lead over the host in cluster radii: at radius 50, a child 30 ahead gives 0.6
    // and is slowed, one 5 ahead gives 0.1 and is sped up.
    const float b = Vector3::Dot(d, child->LeaderPosition() - H) / radius;
    int bonus = 0;
    if (b > 0.5f) bonus = -1;
    else if (b > 0.0f && b < 0.2f) bonus = 1;
    else if (b > -0.2f && b < 0.0f) bonus = -1;
    else if (b < -0.5f) bonus = 1;
    child->bonusSpeedInParentCluster = bonus;
  }
}

void SquadCluster::Destroy() {
  if (Squad* h = host.get(); h && h->hostCluster == this) h->hostCluster = nullptr;
  const std::set<Squad*, ByNumber> leaving = children;
  children.clear();
  for (Squad* child : leaving)
    if (child->parentCluster == this) {
      child->parentCluster = nullptr;
      child->bonusSpeedInParentCluster = 0;
    }
}

}  // namespace fp
