#pragma once
// Private to the physics library and its tests: the exact sweep of a sphere against a triangle.
#include <LinearMath/btVector3.h>

namespace fp::physics_detail {

// Where a swept sphere first touches a triangle: the fraction of the move, the touched point of the
// triangle and the normal from it towards the sphere's centre.
struct SphereSweepHit {
  double fraction = 0;
  btVector3 point, normal;
};

// The sphere of `radius` whose centre moves from `from` to `from + move` against the triangle
// `v[0..2]`: the first contact with the triangle grown by the radius (its face moved out along both
// normals, its edges as capsules, its corners as spheres), from the closed forms in double.
// As Bullet's convex cast does, it reports no contact for a move that does not close on the triangle
// at its start (the move's component towards the nearest point is at most float's epsilon), and a
// sphere already touching the triangle at the start touches it at fraction 0, at its nearest point.
bool SweepSphereTriangle(const btVector3& from, const btVector3& move, double radius, const btVector3* v,
                         SphereSweepHit& hit);

}  // namespace fp::physics_detail
