// Closest points of points, segments, boxes and triangles, and the contacts of spheres, capsules and
// boxes that follow from them (see contact_forms.h).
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

// Whether the segment a..b meets the box.
bool SegmentMeetsBox(const btVector3& a, const btVector3& b, const BoxCore& box) {
  btScalar lo = 0, hi = 1;
  for (int k = 0; k < 3; ++k) {
    const btScalar start = box.axes[k].dot(a - box.centre), rate = box.axes[k].dot(b - a);
    if (btFabs(rate) < btScalar(1e-12)) {
      if (btFabs(start) > box.half[k]) return false;
      continue;
    }
    btScalar enter = (-box.half[k] - start) / rate, leave = (box.half[k] - start) / rate;
    if (enter > leave) std::swap(enter, leave);
    lo = std::max(lo, enter);
    hi = std::min(hi, leave);
    if (lo > hi) return false;
  }
  return true;
}

// Cuts the convex polygon in[0..n) to the side of the plane through `from` that `inward` points
// to, into `out` (room for n + 1 points); returns how many points are left.
int CutPolygon(const btVector3* in, int n, const btVector3& inward, const btVector3& from, btVector3* out) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const btVector3& p = in[i];
    const btVector3& q = in[(i + 1) % n];
    const btScalar dp = inward.dot(p - from), dq = inward.dot(q - from);
    if (dp >= 0) out[m++] = p;
    if ((dp >= 0) != (dq >= 0)) out[m++] = p + (q - p) * (dp / (dp - dq));
  }
  return m;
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

bool ClosestBoxSegment(const BoxCore& box, const btVector3& a, const btVector3& b, btVector3& p, btVector3& q) {
  if (SegmentMeetsBox(a, b, box)) return false;
  // In the box's own frame. Apart, the nearest points are an end of the segment and its nearest
  // point of the box, or a pair of one of the box's edges and the segment; the box's point lies
  // on an edge only where the segment's point lies beyond both faces beside it, so only the edges
  // between two faces the segment reaches past count.
  btVector3 la(0, 0, 0), lb(0, 0, 0);
  int beyond = 0;  // bit 2k: the segment reaches past the -k face; 2k + 1: the +k face
  for (int k = 0; k < 3; ++k) {
    la[k] = box.axes[k].dot(a - box.centre);
    lb[k] = box.axes[k].dot(b - box.centre);
    if (std::min(la[k], lb[k]) <= -box.half[k]) beyond |= 1 << (2 * k);
    if (std::max(la[k], lb[k]) >= box.half[k]) beyond |= 2 << (2 * k);
  }
  btScalar best = BT_LARGE_FLOAT;
  btVector3 lp = la, lq = la;
  for (const btVector3* end : {&la, &lb}) {
    btVector3 onBox;
    for (int k = 0; k < 3; ++k) onBox[k] = std::min(std::max((*end)[k], -box.half[k]), box.half[k]);
    if ((onBox - *end).length2() < best) {
      best = (onBox - *end).length2();
      lp = onBox;
      lq = *end;
    }
  }
  for (int k = 0; k < 3; ++k) {
    const int j = (k + 1) % 3, l = (k + 2) % 3;
    for (int side = 0; side < 4; ++side) {
      const int sj = side & 1, sl = side >> 1;
      if (!((beyond >> (2 * j + sj)) & 1) || !((beyond >> (2 * l + sl)) & 1)) continue;
      btVector3 e0, e1;
      e0[k] = -box.half[k];
      e1[k] = box.half[k];
      e0[j] = e1[j] = sj ? box.half[j] : -box.half[j];
      e0[l] = e1[l] = sl ? box.half[l] : -box.half[l];
      btVector3 pi, qi;
      ClosestOnSegments(e0, e1, la, lb, pi, qi);
      if ((pi - qi).length2() < best) {
        best = (pi - qi).length2();
        lp = pi;
        lq = qi;
      }
    }
  }
  p = box.centre + box.axes[0] * lp[0] + box.axes[1] * lp[1] + box.axes[2] * lp[2];
  q = box.centre + box.axes[0] * lq[0] + box.axes[1] * lq[1] + box.axes[2] * lq[2];
  return true;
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

int BoxTriangleContacts(const BoxCore& box, btScalar radius, const btVector3* t, btScalar margin, const btVector3& up,
                        btScalar reach, ContactPoint* out, const AdjacentFaces* adjacent) {
  int count = 0;
  // Along the closest points of the box and an edge, where they are near enough.
  auto addAlong = [&](const btVector3& p, const btVector3& q) {
    const btVector3 d = p - q;
    const btScalar gap = d.length();
    if (gap <= btScalar(1e-6) || gap - radius - margin >= reach || (adjacent && adjacent->Cover(p, q))) return;
    const btVector3 normal = d / gap;
    out[count++] = {normal, q + normal * margin, gap - radius - margin};
  };
  // The nearest pair of the box and the edges in `edges` (bit i: the edge from corner i), unless
  // the box reaches across one of them.
  auto closestToEdges = [&](int edges, btVector3& p, btVector3& q) {
    btScalar best = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
      if (!((edges >> i) & 1)) continue;
      btVector3 pi, qi;
      if (!ClosestBoxSegment(box, t[i], t[(i + 1) % 3], pi, qi)) return false;
      if ((pi - qi).length2() < best) {
        best = (pi - qi).length2();
        p = pi;
        q = qi;
      }
    }
    return true;
  };
  btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
  btVector3 p, q;
  if (Flat(n, t)) {
    // No face: the nearest of the edges (a neighbouring triangle holds the face there).
    if (closestToEdges(7, p, q)) addAlong(p, q);
    return count;
  }
  n.normalize();
  if (n.dot(up) < 0) n = -n;
  btVector3 inward[3];
  for (int i = 0; i < 3; ++i) {
    inward[i] = n.cross(t[(i + 1) % 3] - t[i]);
    if (inward[i].dot(t[(i + 2) % 3] - t[i]) < 0) inward[i] = -inward[i];
  }
  // The faces of the box that look down on the triangle, cut to its edges: the points of the box
  // over the face nearest it lie on them.
  constexpr int MOST = 3 * 7;  // three faces of up to seven points each after three cuts
  ContactPoint found[MOST];
  int kept = 0;
  bool under = false;
  for (int k = 0; k < 3; ++k) {
    const btScalar facing = box.axes[k].dot(n);
    if (btFabs(facing) < btScalar(1e-6)) continue;  // upright: its edges belong to the faces beside it
    const int j = (k + 1) % 3, l = (k + 2) % 3;
    const btVector3 centre = box.centre + box.axes[k] * (facing > 0 ? -box.half[k] : box.half[k]);
    const btVector3 u = box.axes[j] * box.half[j], v = box.axes[l] * box.half[l];
    // A face whose lowest corner lies beyond reach gives no point (nor lies under the face).
    if (n.dot(centre - t[0]) - btFabs(n.dot(u)) - btFabs(n.dot(v)) - radius - margin >= reach) continue;
    btVector3 polygon[2][8] = {{centre + u + v, centre + u - v, centre - u - v, centre - u + v}};
    int size = 4, side = 0;
    for (int i = 0; i < 3 && size; ++i, side ^= 1)
      size = CutPolygon(polygon[side], size, inward[i], t[i], polygon[side ^ 1]);
    for (int i = 0; i < size; ++i) {
      const btVector3& e = polygon[side][i];
      const btScalar height = n.dot(e - t[0]);
      under = under || height < 0;
      const btScalar depth = height - radius - margin;
      if (depth < reach) found[kept++] = {n, e - n * height + n * margin, depth};
    }
  }
  // Four of them at most: the deepest, then each time the one farthest from those taken, where a
  // point must lie twice as far for each metre it lies higher (a box on its edge keeps both ends
  // of that edge before the raised corners).
  if (kept) {
    bool taken[MOST] = {};
    int next = 0;
    for (int i = 1; i < kept; ++i)
      if (found[i].depth < found[next].depth) next = i;
    const btScalar deepest = found[next].depth;
    while (next >= 0) {
      taken[next] = true;
      out[count++] = found[next];
      if (count == 4) break;
      next = -1;
      btScalar best = -BT_LARGE_FLOAT;
      for (int i = 0; i < kept; ++i) {
        if (taken[i]) continue;
        btScalar nearest = BT_LARGE_FLOAT;
        for (int c = 0; c < count; ++c) nearest = std::min(nearest, (found[i].point - out[c].point).length2());
        if (nearest <= btScalar(1e-8)) continue;  // one already taken
        const btScalar score = btSqrt(nearest) - 2 * (found[i].depth - deepest);
        if (score > best) {
          best = score;
          next = i;
        }
      }
    }
  }
  // Beyond the edges the box reaches past, the closest points of the box and those edges, unless
  // the box reaches under the face (held there by the points above) or across an edge, or the
  // box's point lies over the face, where the face's points are nearer.
  int beyond = 0;
  for (int i = 0; i < 3; ++i) {
    btScalar lowest = inward[i].dot(box.centre - t[i]);
    for (int k = 0; k < 3; ++k) lowest -= btFabs(inward[i].dot(box.axes[k])) * box.half[k];
    if (lowest < 0) beyond |= 1 << i;
  }
  if (!beyond || under || !closestToEdges(beyond, p, q)) return count;
  for (int i = 0; i < 3; ++i)
    if (inward[i].dot(p - t[i]) < 0) {
      addAlong(p, q);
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

ContactPoint RoundedSegmentBoxContact(const btVector3& a, const btVector3& b, btScalar ra, const BoxCore& box,
                                      btScalar rb) {
  btVector3 p, q;
  if (ClosestBoxSegment(box, a, b, p, q)) {
    const btVector3 d = q - p;
    const btScalar gap = d.length();
    if (gap > btScalar(1e-6)) {
      const btVector3 normal = d / gap;
      return {normal, p + normal * rb, gap - ra - rb};
    }
  }
  // The segment reaches into the box: the shortest way out is along one of the box's axes or
  // across the segment and one of them, whichever needs the least travel.
  const btVector3 d = b - a;
  btVector3 axes[6];
  int n = 0;
  for (int k = 0; k < 3; ++k) {
    axes[n++] = box.axes[k];
    const btVector3 across = d.cross(box.axes[k]);
    if (across.length2() > btScalar(1e-12) * std::max(btScalar(1), d.length2())) axes[n++] = across.normalized();
  }
  btScalar least = BT_LARGE_FLOAT;
  btVector3 normal(0, 1, 0);
  for (int i = 0; i < n; ++i) {
    const btVector3& axis = axes[i];
    const btScalar centre = axis.dot(box.centre);
    btScalar reach = 0;
    for (int k = 0; k < 3; ++k) reach += btFabs(axis.dot(box.axes[k])) * box.half[k];
    const btScalar lo = std::min(axis.dot(a), axis.dot(b)), hi = std::max(axis.dot(a), axis.dot(b));
    // Travel along +axis until the segment's lowest point clears the box's top, or along -axis.
    const btScalar up = centre + reach - lo, down = hi - (centre - reach);
    if (up < least) {
      least = up;
      normal = axis;
    }
    if (down < least) {
      least = down;
      normal = -axis;
    }
  }
  // The segment's point deepest along the way out (the middle of it where it lies across).
  const btScalar da = normal.dot(a), db = normal.dot(b);
  const btVector3 deepest = btFabs(da - db) <= btScalar(1e-6) ? (a + b) * btScalar(0.5) : (da < db ? a : b);
  return {normal, deepest + normal * (least + rb), -least - ra - rb};
}

}  // namespace fp::physics_detail
