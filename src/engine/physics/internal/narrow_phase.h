#pragma once
// Private to the physics library: our own contact algorithms, plugged into Bullet's dispatcher.
// - Spheres, boxes and capsules against our terrain shape: only the triangles that pass the box
//   test Bullet's triangle test starts with (the terrain shape's own walk) are tested, and those
//   that the triangle's plane or one of its edges keeps beyond the breaking distance are skipped.
// - With UseClosedFormContacts, spheres, capsules and boxes on the terrain and spheres and boxes
//   against capsules get the exact closest points of contact_forms.h instead of Bullet's
//   iterative convex test.
#include <btBulletCollisionCommon.h>

namespace fp::physics_detail {

// Makes `dispatcher` use the terrain algorithm for spheres, boxes and capsules against height fields.
void UseTerrainContacts(btCollisionDispatcher* dispatcher);

// As UseTerrainContacts, but spheres and capsules on our terrain shape, and spheres and boxes
// against capsules, get their points from the closed forms of contact_forms.h instead of Bullet's general
// convex test: the same manifolds, thresholds and refreshes, points from the exact closest points
// (a capsule lying on a triangle gets a point at each end); boxes on our terrain shape likewise,
// from the box faces over each triangle and the closest points beyond its edges.
void UseClosedFormContacts(btCollisionDispatcher* dispatcher);

}  // namespace fp::physics_detail
