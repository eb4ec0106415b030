#pragma once
// Private to the physics library: contacts of spheres, boxes and capsules with terrain height
// fields. Bullet tests each such pair triangle by triangle; a ragdoll part lying on a large terrain
// cell reaches two or more triangles, most of which it does not touch. This algorithm gives the
// same contact points as Bullet's own (it runs Bullet's triangle test), but skips the triangles a
// separating direction proves to lie beyond the manifold's breaking distance, which would add no
// point.
#include <btBulletCollisionCommon.h>

namespace fp::physics_detail {

// Makes `dispatcher` use that algorithm for spheres, boxes and capsules against height fields.
void UseTerrainContacts(btCollisionDispatcher* dispatcher);

}  // namespace fp::physics_detail
