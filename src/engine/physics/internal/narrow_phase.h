#pragma once
// Private to the physics library: the narrow phase's shortcuts, and our own contact tests for
// spheres and capsules. Each shortcut gives exactly the contact points Bullet's own tests give, in
// the same order, and skips only tests that cannot add one; the own tests (UseClosedFormContacts)
// give the exact closest points instead of Bullet's iterative ones.
// - Two spheres, boxes or capsules whose bounding balls lie farther apart than their manifold's
//   breaking distance, or that a box's face normal keeps that far apart, get no test: their
//   manifold's points are refreshed as the test would have done. Most pairs of one ragdoll's parts
//   are such pairs.
// - Spheres, boxes and capsules against terrain height fields: Bullet tests such a pair triangle
//   by triangle, and a ragdoll part lying on a large terrain cell reaches two or more triangles,
//   most of which it does not touch. The terrain algorithm walks only the triangles that pass the
//   box test Bullet's triangle test starts with (the terrain shape's own walk), and runs Bullet's
//   test on them, but not on those that the triangle's plane or one of its edges keeps beyond the
//   breaking distance.
#include <btBulletCollisionCommon.h>

namespace fp::physics_detail {

// Bullet's near callback (defaultNearCallback) with the first shortcut.
void ProcessPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// Asks the memory for what the near callback reads first of a pair, for a pass that reads ahead:
// at stage 0 its algorithm, at a later stage (once the algorithm has arrived) its manifold's point
// count and breaking distance.
void FetchPairState(int stage, const btBroadphasePair& pair);

// Makes `dispatcher` use the terrain algorithm for spheres, boxes and capsules against height fields.
void UseTerrainContacts(btCollisionDispatcher* dispatcher);

// As UseTerrainContacts, but spheres and capsules on our terrain shape, and spheres and boxes
// against capsules, get their points from the closed forms of contact_forms.h instead of Bullet's general
// convex test: the same manifolds, thresholds and refreshes, points from the exact closest points
// (a capsule lying on a triangle gets a point at each end); boxes on our terrain shape likewise,
// from the box faces over each triangle and the closest points beyond its edges.
void UseClosedFormContacts(btCollisionDispatcher* dispatcher);

}  // namespace fp::physics_detail
