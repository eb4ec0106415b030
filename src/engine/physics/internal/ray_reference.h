#pragma once
// Private to the physics library and its tests: the rays' reference walk.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace fp::physics_detail {

// RaycastAll as Bullet's own world ray test finds it (its broadphase walk, and Bullet's ray test of
// each object, the terrain's heightfield walk included): the reference the query walk must match
// hit for hit, bit for bit.
std::vector<RaycastHit> RaycastAllByBulletWalk(const Vector3& origin, const Vector3& direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction q);
// Raycast's nearest hit as Bullet's own world ray test finds it: the first of the nearest hits in
// Bullet's order of leaves.
bool RaycastByBulletWalk(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                         QueryTriggerInteraction q, RaycastHit& hit);

}  // namespace fp::physics_detail
