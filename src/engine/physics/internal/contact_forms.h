#pragma once
// Private to the physics library: contact points of rounded segments (spheres and capsules) and
// rounded boxes with triangles, and of rounded segments with each other, from the closest points
// of the underlying point, segment, box and triangle. A sphere is the rounded segment whose two
// ends coincide.
#include <LinearMath/btVector3.h>

namespace fp::physics_detail {

// A contact of a shape A with a shape B: the normal points from B towards A, the point lies on
// B's surface, and the depth is the gap along the normal (below zero where they overlap).
struct ContactPoint {
  btVector3 normal;
  btVector3 point;
  btScalar depth;
};

// The point of the segment a..b nearest p.
btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b);

// The points of the segments a0..a1 and b0..b1 nearest each other (p on the first, q on the
// second). Parallel segments give a pair from the middle of their overlap.
void ClosestOnSegments(const btVector3& a0, const btVector3& a1, const btVector3& b0, const btVector3& b1, btVector3& p,
                       btVector3& q);

// The point of the triangle t nearest p; a triangle with no area counts as its three edges.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3* t);

// The points of the segment a..b and the triangle t nearest each other.
void ClosestSegmentTriangle(const btVector3& a, const btVector3& b, const btVector3* t, btVector3& onSegment,
                            btVector3& onTriangle);

// Tells whether another face of the surface a triangle belongs to holds the point q of the
// triangle's boundary and lies under p (p is within the face's edges, seen along its normal): that
// face's own contact is then at least as near as the one along p - q, which would only catch a
// part crossing from one face to the next on the edge between them.
struct AdjacentFaces {
  virtual bool Cover(const btVector3& p, const btVector3& q) const = 0;

 protected:
  ~AdjacentFaces() = default;
};

// Whether p lies within the triangle's edges seen along its normal (within `slack`).
bool OverTriangle(const btVector3& p, const btVector3* t, btScalar slack);

// Contacts of the rounded segment a..b (radius `radius`) with the triangle t grown by `margin`,
// keeping those whose depth is below `reach`, in `out`; returns how many (at most 3).
// `up` tells the triangle's open side: a segment that reaches under the face (through it, or
// lying below it within its edges) is pushed out on that side along the face normal, as a
// height field's ground is solid below its surface. Where the segment lies over the face, each end
// of the part of it above the face gives a point, so that a capsule lying flat on the ground
// rests on two points; where it passes beyond an edge or a corner, the closest points give one.
// `adjacent` (may be null) drops the contacts beyond an edge or corner that a neighbouring face
// covers.
int SegmentTriangleContacts(const btVector3& a, const btVector3& b, btScalar radius, const btVector3* t, btScalar margin,
                            const btVector3& up, btScalar reach, ContactPoint* out,
                            const AdjacentFaces* adjacent = nullptr);

// A box: its centre, its unit axes and its half size along each.
struct BoxCore {
  btVector3 centre;
  btVector3 axes[3];
  btVector3 half;
};

// The points of the box and of the segment a..b nearest each other (p on the box, q on the
// segment), unless they meet: then false.
bool ClosestBoxSegment(const BoxCore& box, const btVector3& a, const btVector3& b, btVector3& p, btVector3& q);

// The most contacts BoxTriangleContacts gives.
constexpr int BOX_TRIANGLE_CONTACTS = 5;

// Contacts of the box (grown by `radius`) with the triangle t (grown by `margin`), as
// SegmentTriangleContacts gives them for a rounded segment: depths below `reach`, in `out`
// (at most BOX_TRIANGLE_CONTACTS); returns how many. Over the face, the box's downward faces cut
// to the triangle's edges give up to four points at their heights over the face (a box lying on
// the ground rests on its corners), pushed out on the open side `up` where they lie under it.
// Where the box passes beyond an edge or a corner without reaching the triangle, the closest
// points of the box and those edges give one more, unless `adjacent` (may be null) says a
// neighbouring face covers it.
int BoxTriangleContacts(const BoxCore& box, btScalar radius, const btVector3* t, btScalar margin, const btVector3& up,
                        btScalar reach, ContactPoint* out, const AdjacentFaces* adjacent = nullptr);

// The contact of the rounded segment a0..a1 (radius ra, shape A) with the rounded segment b0..b1
// (radius rb, shape B): along their closest points. Segments that cross get a normal across B's
// axis.
ContactPoint RoundedSegmentsContact(const btVector3& a0, const btVector3& a1, btScalar ra, const btVector3& b0,
                                    const btVector3& b1, btScalar rb);

// The contact of the rounded segment a..b (radius ra, shape A) with the box (grown by rb, shape
// B): along their closest points, or where the segment reaches into the box, out along the
// shortest way (a box face's normal, or across the segment and a box edge).
ContactPoint RoundedSegmentBoxContact(const btVector3& a, const btVector3& b, btScalar ra, const BoxCore& box,
                                      btScalar rb);

}  // namespace fp::physics_detail
