// Closest points of points, segments and triangles, and the contacts of spheres and capsules that
// follow from them (see contact_forms.h).
#include "engine/physics/internal/contact_forms.h"

#include <algorithm>

namespace fp::physics_detail {
namespace {

btScalar Clamp01(btScalar v) { return std::min(std::max(v, btScalar(0)), btScalar(1)); }

// Whether the triangle's area is too small, against its edges, for its face normal to mean anything.
bool Flat(const btVector3& cross, const btVector3* t) {
  const btScalar longest =
      std::max({(t[1] - t[0]).length2(), (t[2] - t[0]).length2(), (t[2] - t[1]).length2()});
  return cross.length2() <= btScalar(1e-10) * longest * longest || longest == 0;
}

// The points of the segment a..b and of the triangle's edges nearest each other.
void ClosestToEdges(const btVector3& a, const btVector3& b, const btVector3* t, btVector3& p, btVector3& q) {
  p = a;
  q = t[0];
  btScalar best = BT_LARGE_FLOAT;
  for (int i = 0; i < 3; ++i) {
    btVector3 pi, qi;
    ClosestOnSegments(a, b, t[i], t[(i + 1) % 3], pi, qi);
    const btScalar d = (pi - qi).length2();
    if (d < best) {
      best = d;
      p = pi;
      q = qi;
    }
  }
}

// Some unit vector across `axis` (any unit vector when it is zero).
btVector3 Across(const btVector3& axis) {
  if (axis.length2() < btScalar(1e-12)) return btVector3(0, 1, 0);
  const btVector3 other = btFabs(axis.x()) < btFabs(axis.y()) ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
  return axis.cross(other).normalized();
}

}  // namespace

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 d = b - a;
  const btScalar length2 = d.length2();
  if (length2 <= btScalar(0)) return a;
  return a + d * Clamp01((p - a).dot(d) / length2);
}

void ClosestOnSegments(const btVector3& a0, const btVector3& a1, const btVector3& b0, const btVector3& b1, btVector3& p,
                       btVector3& q) {
  const btVector3 da = a1 - a0, db = b1 - b0, r = a0 - b0;
  const btScalar aa = da.length2(), bb = db.length2();
  constexpr btScalar TINY = btScalar(1e-12);
  if (aa <= TINY) {
    p = a0;
    q = ClosestOnSegment(a0, b0, b1);
    return;
  }
  if (bb <= TINY) {
    q = b0;
    p = ClosestOnSegment(b0, a0, a1);
    return;
  }
  const btScalar ab = da.dot(db), ar = da.dot(r), br = db.dot(r);
  const btScalar denominator = aa * bb - ab * ab;
  btScalar s;
  if (denominator > btScalar(1e-6) * aa * bb) {
    s = Clamp01((ab * br - ar * bb) / denominator);
  } else {
    // Parallel: the middle of the part of A that lies alongside B, or A's end nearer B.
    const btScalar s0 = (b0 - a0).dot(da) / aa, s1 = (b1 - a0).dot(da) / aa;
    const btScalar lo = std::max(btScalar(0), std::min(s0, s1)), hi = std::min(btScalar(1), std::max(s0, s1));
    s = lo <= hi ? (lo + hi) * btScalar(0.5) : (std::max(s0, s1) < 0 ? btScalar(0) : btScalar(1));
  }
  // B's point nearest A's, then A's point nearest that where B's had to be clamped.
  const btScalar t = (ab * s + br) / bb;
  if (t < 0) {
    q = b0;
    p = a0 + da * Clamp01(-ar / aa);
  } else if (t > 1) {
    q = b1;
    p = a0 + da * Clamp01((ab - ar) / aa);
  } else {
    q = b0 + db * t;
    p = a0 + da * s;
  }
}

btVector3 ClosestOnTriangle(const btVector3& p, const btVector3* t) {
  const btVector3 &a = t[0], &b = t[1], &c = t[2];
  const btVector3 ab = b - a, ac = c - a;
  if (Flat(ab.cross(ac), t)) {
    btVector3 best = a, q;
    btScalar bestDistance = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
      q = ClosestOnSegment(p, t[i], t[(i + 1) % 3]);
      if ((q - p).length2() < bestDistance) {
        bestDistance = (q - p).length2();
        best = q;
      }
    }
    return best;
  }
  // Which of the triangle's regions (corners, edges, face) p lies in, from its offsets along the
  // two edges out of each corner.
  const btVector3 ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar inverse = 1 / (va + vb + vc);
  return a + ab * (vb * inverse) + ac * (vc * inverse);
}

void ClosestSegmentTriangle(const btVector3& a, const btVector3& b, const btVector3* t, btVector3& onSegment,
                            btVector3& onTriangle) {
  const btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
  if (!Flat(n, t)) {
    // A segment through the face meets it.
    const btScalar da = n.dot(a - t[0]), db = n.dot(b - t[0]);
    if ((da <= 0) != (db <= 0) || da == 0) {
      const btVector3 crossing = da == db ? a : a + (b - a) * (da / (da - db));
      const btVector3 q = ClosestOnTriangle(crossing, t);
      if ((q - crossing).length2() <= btScalar(1e-12) * std::max(btScalar(1), crossing.length2())) {
        onSegment = onTriangle = crossing;
        return;
      }
    }
  }
  // Else the nearest points are an end and its nearest point of the triangle, or a pair of the
  // segment and an edge.
  ClosestToEdges(a, b, t, onSegment, onTriangle);
  btScalar best = (onSegment - onTriangle).length2();
  for (const btVector3* end : {&a, &b}) {
    const btVector3 q = ClosestOnTriangle(*end, t);
    if ((q - *end).length2() < best) {
      best = (q - *end).length2();
      onSegment = *end;
      onTriangle = q;
    }
  }
}

bool OverTriangle(const btVector3& p, const btVector3* t, btScalar slack) {
  const btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
  if (Flat(n, t)) return false;
  for (int i = 0; i < 3; ++i) {
    btVector3 inward = n.cross(t[(i + 1) % 3] - t[i]);
    const btScalar length = inward.length();
    if (inward.dot(t[(i + 2) % 3] - t[i]) < 0) inward = -inward;
    if (inward.dot(p - t[i]) < -slack * length) return false;
  }
  return true;
}

int SegmentTriangleContacts(const btVector3& a, const btVector3& b, btScalar radius, const btVector3* t, btScalar margin,
                            const btVector3& up, btScalar reach, ContactPoint* out, const AdjacentFaces* adjacent) {
  int count = 0;
  auto add = [&](const btVector3& normal, const btVector3& onFace, btScalar gap) {
    const btScalar depth = gap - radius - margin;
    if (depth < reach) out[count++] = {normal, onFace + normal * margin, depth};
  };
  // Along the closest points of the segment and an edge, where they are apart.
  auto addAlong = [&](const btVector3& p, const btVector3& q) {
    const btVector3 d = p - q;
    const btScalar gap = d.length();
    if (gap > btScalar(1e-6)) add(d / gap, q, gap);
  };
  btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
  btVector3 p, q;
  if (Flat(n, t)) {
    // No face: the nearest of the edges (a neighbouring triangle holds the face there).
    ClosestToEdges(a, b, t, p, q);
    addAlong(p, q);
    return count;
  }
  n.normalize();
  if (n.dot(up) < 0) n = -n;
  // The part of the segment over the face: inside the three planes through the edges across it.
  const btVector3 d = b - a;
  btVector3 inward[3];
  btScalar lo = 0, hi = 1;
  for (int i = 0; i < 3; ++i) {
    const btVector3& from = t[i];
    inward[i] = n.cross(t[(i + 1) % 3] - from);
    if (inward[i].dot(t[(i + 2) % 3] - from) < 0) inward[i] = -inward[i];
    const btScalar start = inward[i].dot(a - from), rate = inward[i].dot(d);
    if (rate > 0)
      lo = std::max(lo, -start / rate);
    else if (rate < 0)
      hi = std::min(hi, -start / rate);
    else if (start < 0)
      hi = -1;
  }
  if (lo <= hi) {
    // Each end of that part, at its height over the face (below zero: under it, pushed out on the
    // open side).
    for (btScalar s : {lo, hi}) {
      const btVector3 e = a + d * s;
      const btScalar height = n.dot(e - t[0]);
      add(n, e - n * height, height);
      if ((hi - lo) * (hi - lo) * d.length2() <= btScalar(1e-8)) break;  // one point
    }
    if (lo <= 0 && hi >= 1) return count;  // the whole segment lies over the face
  }
  // Beyond the face: along the closest points of the segment and the edges, unless the segment's
  // point lies over the face, where the face's points above are nearer.
  ClosestToEdges(a, b, t, p, q);
  for (int i = 0; i < 3; ++i)
    if (inward[i].dot(p - t[i]) < 0) {
      // Asked of the neighbours only for a point near enough to keep.
      if ((p - q).length() - radius - margin < reach && (!adjacent || !adjacent->Cover(p, q))) addAlong(p, q);
      break;
    }
  return count;
}

ContactPoint RoundedSegmentsContact(const btVector3& a0, const btVector3& a1, btScalar ra, const btVector3& b0,
                                    const btVector3& b1, btScalar rb) {
  btVector3 p, q;
  ClosestOnSegments(a0, a1, b0, b1, p, q);
  const btVector3 d = p - q;
  const btScalar gap = d.length();
  btVector3 normal;
  if (gap > btScalar(1e-6)) {
    normal = d / gap;
  } else {
    // The axes meet: any way out across B's axis (across A's when B is a point).
    const btVector3 axis = (b1 - b0).length2() > btScalar(1e-12) ? b1 - b0 : a1 - a0;
    normal = Across(axis);
  }
  return {normal, q + normal * rb, gap - ra - rb};
}

}  // namespace fp::physics_detail
