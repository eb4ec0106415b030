#pragma once
// Private to the physics library and its tests: the reference walks of rays and sphere casts.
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

// Whether answer-only rays and RaycastAll with this mask and trigger rule test a short list of the
// entries the mask can accept instead of walking the broadphase's trees (so that tests know
// which way they check).
bool RaysTestCandidateList(int layerMask, QueryTriggerInteraction q);

// SphereCast's nearest hit and SphereCastAll's hits as Bullet's own convexSweepTest finds them
// (its iterative cast of the sphere against every object, terrain triangles included).
bool SphereCastByBulletWalk(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                            int layerMask, QueryTriggerInteraction q, RaycastHit& hit);
std::vector<RaycastHit> SphereCastAllByBulletWalk(const Vector3& origin, float radius, const Vector3& direction,
                                                  float maxDistance, int layerMask, QueryTriggerInteraction q);

}  // namespace fp::physics_detail
