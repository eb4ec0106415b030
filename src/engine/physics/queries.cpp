// Physics settings and scene queries: rays, shape casts and overlaps with layer masks.

#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>
#include <typeinfo>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/ray_reference.h"
#include "engine/physics/internal/sphere_sweep.h"
#include "engine/physics/internal/terrain_shape.h"
#include "engine/physics/physics.h"

namespace fp {
namespace {
// Four floats or four lane masks in the compiler's portable vector form (the same code on every
// machine; where the machine has four-lane vector instructions, the compiler uses them).
typedef float F4 __attribute__((vector_size(16)));
typedef int I4 __attribute__((vector_size(16)));
inline F4 Splat(float v) { return F4{v, v, v, v}; }
inline F4 Load4(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}
inline F4 Min4(F4 a, F4 b) { return a < b ? a : b; }
inline F4 Max4(F4 a, F4 b) { return a > b ? a : b; }
// Bit k set where lane k of the mask is.
inline unsigned LaneBits(I4 m) {
  return (m[0] ? 1u : 0u) | (m[1] ? 2u : 0u) | (m[2] ? 4u : 0u) | (m[3] ? 8u : 0u);
}
}  // namespace

using namespace physics_detail;

namespace physics_detail {

// What a query accepts.
struct QueryFilter {
  int layerMask = Physics::DefaultRaycastLayers;
  bool hitTriggers = true;
  const btCollisionObject* ignoreObject = nullptr;
  Rigidbody* ignoreBody = nullptr;  // colliders attached to this body are skipped
  bool Accepts(const Collider* c) const {
    if (!c || !c->gameObject()) return false;
    if (!((static_cast<uint32_t>(layerMask) >> (c->gameObject()->layer() & 31)) & 1u)) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    if (ignoreBody && c->state().body == ignoreBody) return false;
    return true;
  }
  // From the proxy alone where it can: the layer and the trigger kind of a collider's own object.
  bool MayAccept(const btBroadphaseProxy* p) const {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o == ignoreObject) return false;
    const int g = p->m_collisionFilterGroup;
    if (!(g & PROXY_COLLIDER) || ignoreBody) return MayAccept(o);
    return LayerAndKindAccepted(g);
  }
  // For the proxy of a collider's own object or of a group: whether its layer and trigger kind
  // pass.
  bool LayerAndKindAccepted(int group) const {
    if (!((static_cast<uint32_t>(layerMask) >> ProxyGroupLayer(group)) & 1u)) return false;
    return hitTriggers || !(group & PAIR_TRIGGERS);
  }
  // Whether the layer of some collider of a body passes (a body's hits name its child colliders,
  // which need not share its layer, and are never triggers: a trigger has its own object).
  bool SomeChildAccepted(const btCollisionObject* body) const {
    return (static_cast<uint32_t>(layerMask) & static_cast<uint32_t>(body->getUserIndex3())) != 0;
  }
  bool MayAccept(const btCollisionObject* o) const {
    if (o == ignoreObject) return false;
    if (o->getUserIndex() == KIND_COLLIDER) return Accepts(static_cast<const Collider*>(o->getUserPointer()));
    // A body or a group: the collider each hit names is tested.
    return o->getUserIndex() == KIND_BODY || o->getUserIndex() == KIND_GROUP;
  }
};

RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance, int triangle) {
  RaycastHit h;
  h.point = FromBt(point);
  h.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
  h.distance = distance;
  h.collider = c;
  h.rigidbody = c->state().body;
  h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
  h.triangleIndex = triangle;
  h.isTerrain = c->state().built.terrain;
  return h;
}

// The collider a query result hit. On a body the shape index names the child collider; on a
// static mesh it is the triangle, returned in `triangle`.
Collider* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info, int& triangle) {
  int child = -1;
  if (info) {
    if (o->getUserIndex() == KIND_BODY || o->getUserIndex() == KIND_GROUP)
      child = info->m_triangleIndex;
    else
      triangle = info->m_triangleIndex;
  }
  return WorldImpl::ResolveCollider(o, child);
}

// The nearest hit of each collider a query met, in the order first met. Queries meet few colliders,
// so a short list searched from its start serves better than a tree.
struct NearestPerCollider {
  std::vector<RaycastHit> hits;
  // Keeps `h` unless the collider already has a hit at most as far (the first of equal ones stays).
  void Offer(const RaycastHit& h) {
    for (RaycastHit& kept : hits)
      if (kept.collider == h.collider) {
        if (h.distance < kept.distance) kept = h;
        return;
      }
    hits.push_back(h);
  }
  // The hits by distance, then by collider instance id.
  std::vector<RaycastHit> Sorted() {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
      if (a.distance != b.distance) return a.distance < b.distance;
      return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return std::move(hits);
  }
};

// Collects the nearest hit, or the nearest hit of each collider.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, float length, bool all)
      : filter(f), from(from), to(to), length(length), all(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* o = r.m_collisionObject;
    int triangle = -1;
    Collider* c = HitCollider(o, r.m_localShapeInfo, triangle);
    if (!filter.Accepts(c)) return m_closestHitFraction;
    if (firstHitOnly) {
      // Whether anything is hit is all that was asked: a hit fraction of 0 ends the search.
      m_closestHitFraction = 0;
      m_collisionObject = o;
      return 0;
    }
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btScalar f = r.m_hitFraction;
    if (!all) {
      m_closestHitFraction = f;
      m_collisionObject = o;
      best = MakeHit(c, from.lerp(to, f), n, offset + f * length, triangle);
      return f;
    }
    hits.Offer(MakeHit(c, from.lerp(to, f), n, offset + f * length, triangle));
    m_collisionObject = o;
    return m_closestHitFraction;
  }
  // Forgets every hit, for a search made again from the start.
  void Restart() {
    m_closestHitFraction = 1;
    m_collisionObject = nullptr;
    best = RaycastHit();
  }
  const QueryFilter& filter;
  btVector3 from, to;
  float length;
  float offset = 0.0f;  // distance from the query's origin to `from`
  bool all;
  bool firstHitOnly = false;
  RaycastHit best;
  NearestPerCollider hits;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, float length, bool all)
      : filter(f), from(from), to(to), length(length), all(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* o = r.m_hitCollisionObject;
    int triangle = -1;
    Collider* c = HitCollider(o, r.m_localShapeInfo, triangle);
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btScalar f = r.m_hitFraction;
    // Bullet reports the world point of contact in m_hitPointLocal.
    RaycastHit h = MakeHit(c, r.m_hitPointLocal, n, offset + f * length, triangle);
    if (!all) {
      if (f < m_closestHitFraction) {
        m_closestHitFraction = f;
        best = h;
        any = true;
      }
      return f;
    }
    hits.Offer(h);
    any = true;
    return m_closestHitFraction;
  }
  const QueryFilter& filter;
  btVector3 from, to;
  float length;
  float offset = 0.0f;
  bool all;
  bool any = false;
  RaycastHit best;
  NearestPerCollider hits;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  explicit OverlapCallback(const QueryFilter& f, const btCollisionObject* probe) : filter(f), probe(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != probe && filter.MayAccept(o);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0.0f) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    Collider* c = WorldImpl::ResolveCollider(other);
    if (filter.Accepts(c)) found.insert(c);
    return 0;
  }
  const QueryFilter& filter;
  const btCollisionObject* probe;
  std::set<Collider*> found;
};

QueryFilter MakeFilter(int mask, QueryTriggerInteraction q) {
  WorldImpl& w = World();
  w.Flush();
  if (w.autoSync) w.SyncTransforms(0.0f);
  QueryFilter f;
  f.layerMask = mask;
  f.hitTriggers = w.HitsTriggers(q);
  return f;
}

int Fill(const std::vector<RaycastHit>& all, std::span<RaycastHit> out) {
  size_t n = std::min(all.size(), out.size());
  std::copy_n(all.begin(), n, out.begin());
  return static_cast<int>(n);
}

// Whether a segment hits a sphere, a capsule or a box, for rays that only ask whether anything is
// hit, from the exact closed forms where the answer is clear. Bullet's ray test of a convex shape
// (a point cast against the shape by conservative advancement) stops once the segment comes
// within about a centimetre of the shape, and counts no hit for a segment starting inside; so
// where the segment passes or starts within a band around the surface (wider than that
// centimetre) the answer is left to Bullet's test (Unsure), and elsewhere the closed form gives
// Bullet's answer.
namespace {

enum class Verdict { Miss, Hit, Unsure };

// The segment from..to in a shape's space, in double.
struct LocalSegment {
  double a[3], d[3];  // start, and end minus start
  double Dot(const double* u, const double* v) const { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }
};

LocalSegment ToShape(const btTransform& pose, const btVector3& from, const btVector3& to) {
  const btMatrix3x3& r = pose.getBasis();
  const btVector3& o = pose.getOrigin();
  LocalSegment s;
  const double pa[3] = {double(from.x()) - o.x(), double(from.y()) - o.y(), double(from.z()) - o.z()};
  const double pb[3] = {double(to.x()) - o.x(), double(to.y()) - o.y(), double(to.z()) - o.z()};
  for (int i = 0; i < 3; ++i) {
    // Row i of the transposed basis is column i of the basis.
    const double c[3] = {r[0][i], r[1][i], r[2][i]};
    s.a[i] = s.Dot(c, pa);
    s.d[i] = s.Dot(c, pb) - s.a[i];
  }
  return s;
}

// The band around a surface where the answer is left to Bullet: well over Bullet's stopping
// distance, plus float's rounding of the coordinates.
double Band(const LocalSegment& s) {
  const double size = std::max({std::fabs(s.a[0]), std::fabs(s.a[1]), std::fabs(s.a[2]), std::fabs(s.d[0]),
                                std::fabs(s.d[1]), std::fabs(s.d[2])});
  return 0.05 + 1e-4 * size;
}

// From the segment's smallest distance to the shape's core (a point or an axis), the start's
// distance to it and the shape's radius.
Verdict RoundVerdict(double closest, double start, double radius, double band) {
  if (start < radius - band || closest > radius + band) return Verdict::Miss;
  if (start > radius + band && closest < radius - band) return Verdict::Hit;
  return Verdict::Unsure;
}

Verdict SphereVerdict(const LocalSegment& s, double radius) {
  const double dd = s.Dot(s.d, s.d);
  const double t = dd > 0 ? std::clamp(-s.Dot(s.a, s.d) / dd, 0.0, 1.0) : 0.0;
  double closest = 0;
  for (int i = 0; i < 3; ++i) closest += (s.a[i] + t * s.d[i]) * (s.a[i] + t * s.d[i]);
  return RoundVerdict(std::sqrt(closest), std::sqrt(s.Dot(s.a, s.a)), radius, Band(s));
}

// The distance from a point to the axis segment from -half to half along coordinate `axis`.
double AxisDistance(const double* p, int axis, double half) {
  double q = 0;
  for (int i = 0; i < 3; ++i) {
    const double e = i == axis ? p[i] - std::clamp(p[i], -half, half) : p[i];
    q += e * e;
  }
  return std::sqrt(q);
}

Verdict CapsuleVerdict(const LocalSegment& s, double radius, double half, int axis) {
  // The smallest distance between the segment and the axis segment. The distance from the
  // segment's point at t to the axis segment is convex in t; at its smallest, the nearest point of
  // the axis segment is inside it (then t is the segment's nearest approach to the axis's line)
  // or one of its ends (then t is the nearest approach to that end), or t is 0 or 1: the smallest
  // of those candidates, clamped to the segment, is the answer.
  auto at = [&](double t) {
    const double p[3] = {s.a[0] + t * s.d[0], s.a[1] + t * s.d[1], s.a[2] + t * s.d[2]};
    return AxisDistance(p, axis, half);
  };
  double closest = std::min(at(0.0), at(1.0));
  // Nearest approach to the axis's infinite line: minimise the distance across the axis.
  double dd = 0, ad = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) {
      dd += s.d[i] * s.d[i];
      ad += s.a[i] * s.d[i];
    }
  if (dd > 0) closest = std::min(closest, at(std::clamp(-ad / dd, 0.0, 1.0)));
  // Nearest approach to each end's point.
  for (double end : {-half, half}) {
    double pd = 0, all = 0;
    for (int i = 0; i < 3; ++i) {
      const double c = i == axis ? end : 0.0;
      pd += (s.a[i] - c) * s.d[i];
      all += s.d[i] * s.d[i];
    }
    if (all > 0) closest = std::min(closest, at(std::clamp(-pd / all, 0.0, 1.0)));
  }
  return RoundVerdict(closest, at(0.0), radius, Band(s));
}

// Whether the segment meets the box of half extents `half` (all positive).
bool SegmentMeetsBox(const LocalSegment& s, const double* half) {
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    if (s.d[i] == 0) {
      if (std::fabs(s.a[i]) > half[i]) return false;
      continue;
    }
    double u = (-half[i] - s.a[i]) / s.d[i], v = (half[i] - s.a[i]) / s.d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

Verdict BoxVerdict(const LocalSegment& s, const btVector3& extents) {
  const double band = Band(s);
  double outer[3], inner[3];
  bool startInside = true, startOutside = false, innerExists = true;
  for (int i = 0; i < 3; ++i) {
    outer[i] = std::fabs(double(extents[i])) + band;
    inner[i] = std::fabs(double(extents[i])) - band;
    innerExists = innerExists && inner[i] > 0;
    startInside = startInside && std::fabs(s.a[i]) < inner[i];
    startOutside = startOutside || std::fabs(s.a[i]) > outer[i];
  }
  // Outside the grown box a point lies farther than the band from the box.
  if (!SegmentMeetsBox(s, outer) || (innerExists && startInside)) return Verdict::Miss;
  if (startOutside && innerExists && SegmentMeetsBox(s, inner)) return Verdict::Hit;
  return Verdict::Unsure;
}

// The closed forms' verdict for a shape at `pose`; Unsure for the shapes without one.
Verdict ConvexVerdict(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                      const btVector3& to) {
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return SphereVerdict(ToShape(pose, from, to), static_cast<const btSphereShape*>(shape)->getRadius());
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      return CapsuleVerdict(ToShape(pose, from, to), capsule->getRadius(), capsule->getHalfHeight(),
                            capsule->getUpAxis());
    }
    case BOX_SHAPE_PROXYTYPE:
      // The extents Bullet's support function of the box uses (its margin included).
      return BoxVerdict(ToShape(pose, from, to), static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
    default:
      return Verdict::Unsure;
  }
}

}  // namespace

// The broadphase entries that a query with the filter's layer mask and trigger choice can accept at
// all (whatever it ignores besides), in the world's order of objects; null when they are not
// few against the entries in all (then the trees, which pass by far-away entries in bulk, serve
// better). The lists of the last few masks are kept while no entry comes, goes or changes its
// layer or trigger kind; the copy of their boxes is refreshed before a ray reads it whenever a
// box may have changed since it was made.
const WorldImpl::RayCandidateList* RayCandidates(const QueryFilter& f) {
  WorldImpl& w = World();
  const btCollisionObjectArray& objects = w.world->getCollisionObjectArray();
  auto few = [&](WorldImpl::RayCandidateList& list) -> const WorldImpl::RayCandidateList* {
    if (list.tooMany) return nullptr;
    if (list.boxes != w.boxChanges) {
      const size_t n = list.proxies.size();
      // The lanes past the last entry are never read as boxes (the tests mask them off).
      list.quads.assign((n + 3) / 4, WorldImpl::BoxQuad{});
      for (size_t i = 0; i < n; ++i) {
        if (i + 4 < n) __builtin_prefetch(static_cast<const btDbvtProxy*>(list.proxies[i + 4])->leaf);
        const btDbvtVolume& box = static_cast<const btDbvtProxy*>(list.proxies[i])->leaf->volume;
        WorldImpl::BoxQuad& q = list.quads[i / 4];
        for (int a = 0; a < 3; ++a) {
          q.lo[a][i % 4] = box.Mins()[a];
          q.hi[a][i % 4] = box.Maxs()[a];
        }
      }
      list.boxes = w.boxChanges;
    }
    return &list;
  };
  for (WorldImpl::RayCandidateList& list : w.rayCandidates)
    if (list.changes == w.proxyChanges && list.layerMask == f.layerMask && list.hitTriggers == f.hitTriggers)
      return few(list);
  WorldImpl::RayCandidateList& list = w.rayCandidates[w.nextRayCandidates++ % std::size(w.rayCandidates)];
  list.layerMask = f.layerMask;
  list.hitTriggers = f.hitTriggers;
  list.changes = w.proxyChanges;
  list.boxes = ~uint64_t(0);
  list.proxies.clear();
  // The list is not few once it holds more than a quarter of the objects: the making stops there
  // (the count of objects stays while no entry comes or goes, so the answer holds as the list does).
  const size_t most = static_cast<size_t>(objects.size()) / 4;
  list.tooMany = false;
  for (int i = 0; i < objects.size(); ++i) {
    if (i + 8 < objects.size()) __builtin_prefetch(objects[i + 8]);
    if (i + 4 < objects.size()) __builtin_prefetch(objects[i + 4]->getBroadphaseHandle());
    const btCollisionObject* o = objects[i];
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    if (!p) continue;
    const int g = p->m_collisionFilterGroup;
    if (g & PROXY_COLLIDER ? f.LayerAndKindAccepted(g) : o->getUserIndex() != KIND_BODY || f.SomeChildAccepted(o)) {
      if (list.proxies.size() == most) {
        list.tooMany = true;
        list.proxies.clear();
        break;
      }
      list.proxies.push_back(p);
    }
  }
  return few(list);
}

// A ray's walk through the broadphase's two trees: the same box test, the same order of trees and
// leaves and the same per-object test (Bullet's rayTestSingle on each leaf the result callback
// accepts) as Bullet's own walk, with shortcuts that leave the answer as it is:
// - when only whether anything is hit is asked, the terrain colliders are tested apart from the
//   walk: first (most line-of-sight rays are stopped by the ground), or, with a short list of the
//   entries the mask accepts, after the entries whose shapes the closed forms decide (a clear hit
//   there spares the terrain's walk); the search ends at the first accepted hit;
// - when only whether anything is hit, or every hit, is asked, the walk takes the leaves in the
//   order that waits least on memory;
// - for the nearest hit, the ray's reach shrinks to the nearest hit found so far (plus a small
//   slack for rounding in the box test), so boxes beyond it are not entered: every broadphase box
//   holds its object's shape, so nothing in them could be nearer (a hit only replaces a strictly
//   farther one);
// - a terrain is tested through its own walk of its cells (the same triangles and hits).
struct TreeRay : btBroadphaseRayCallback {
  TreeRay(const btVector3& from, const btVector3& to, RayCallback& result) : from(from), result(result) {
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
    }
    m_lambda_max = dir.dot(to - from);
    simd = std::isfinite(m_rayDirectionInverse[0]) && std::isfinite(m_rayDirectionInverse[1]) &&
           std::isfinite(m_rayDirectionInverse[2]);
    for (int i = 0; i < 3; ++i) {
      origin4[i] = from[i];
      inverse4[i] = m_rayDirectionInverse[i];
    }
  }
  // One leaf: the object is tested when the result callback asks for it (as Bullet's walk does).
  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == btScalar(0)) return false;
    // The proxy is its object's own broadphase handle: the filter reads what it can from the proxy,
    // so that a leaf rejected by layer or trigger kind never touches its object.
    if (!result.filter.MayAccept(proxy)) return true;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if ((proxy->m_collisionFilterGroup & PROXY_TERRAIN) &&
        o->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE &&
        !(result.m_flags & btTriangleRaycastCallback::kF_DisableHeightfieldAccelerator))
      TerrainTest(o);
    else if (result.firstHitOnly || result.all)
      ShapeTest(o, o->getCollisionShape(), o->getWorldTransform(), -1);
    else
      btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(), result);
    return true;
  }
  // Bullet's ray test of an object (or of the compound child `child` of it, at `pose`), with the
  // closed forms deciding first where their answer is Bullet's. A ray that only asks whether
  // anything is hit takes their verdict on spheres, capsules and boxes where it is clear. A ray
  // that asks for every hit needs Bullet's own point and normal of each hit, so it only passes by
  // the spheres and capsules the closed form says it misses (each one's cast is tested alone, the
  // callback's reach staying whole, so a cast left out changes no other); on a box Bullet's cast
  // now and then reports a hit off the box, which its closed form would drop. A compound's
  // children are those Bullet's own test of the compound tries (its tree of children, walked in
  // the compound's space, or all of them), in its order, at the same poses; every hit names the
  // innermost child, as Bullet's does.
  void ShapeTest(btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose, int child) {
    if (result.m_closestHitFraction == btScalar(0)) return;
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      struct Children : btDbvt::ICollide {
        TreeRay* ray;
        btCollisionObject* o;
        const btCompoundShape* compound;
        const btTransform* pose;
        void Process(const btDbvtNode* leaf) override { Child(leaf->dataAsInt); }
        void Child(int i) {
          ray->ShapeTest(o, compound->getChildShape(i), *pose * compound->getChildTransform(i), i);
        }
      } children;
      children.ray = this;
      children.o = o;
      children.compound = compound;
      children.pose = &pose;
      if (const btDbvt* tree = compound->getDynamicAabbTree()) {
        const btVector3 localFrom = pose.inverseTimes(fromPose).getOrigin();
        const btVector3 localTo = pose.inverseTimes(toPose).getOrigin();
        btDbvt::rayTest(tree->m_root, localFrom, localTo, children);
      } else {
        for (int i = 0, n = compound->getNumChildShapes(); i < n; ++i) children.Child(i);
      }
      return;
    }
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    const bool decided = result.firstHitOnly || shape->getShapeType() != BOX_SHAPE_PROXYTYPE;
    switch (decided ? ConvexVerdict(shape, pose, fromPose.getOrigin(), toPose.getOrigin()) : Verdict::Unsure) {
      case Verdict::Miss: return;
      case Verdict::Hit:
        if (result.firstHitOnly) {
          btCollisionWorld::LocalRayResult hit(o, child >= 0 ? &info : nullptr, btVector3(0, 0, 0), 0);
          result.addSingleResult(hit, true);
          return;
        }
        break;
      case Verdict::Unsure:
        if (closedFormsOnly) {
          undecided = true;
          return;
        }
        break;
    }
    if (child < 0) {
      btCollisionWorld::rayTestSingle(fromPose, toPose, o, shape, pose, result);
      return;
    }
    // A compound child's hits carry its index unless a deeper part named itself.
    struct NameChild : btCollisionWorld::RayResultCallback {
      RayCallback* outer;
      btCollisionWorld::LocalShapeInfo* info;
      bool needsCollision(btBroadphaseProxy*) const override { return true; }
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (!r.m_localShapeInfo) r.m_localShapeInfo = info;
        const btScalar f = outer->addSingleResult(r, normalInWorldSpace);
        m_closestHitFraction = outer->m_closestHitFraction;
        return f;
      }
    } named;
    named.outer = &result;
    named.info = &info;
    named.m_closestHitFraction = result.m_closestHitFraction;
    named.m_flags = result.m_flags;
    btCollisionWorld::rayTestSingle(fromPose, toPose, o, shape, pose, named);
  }
  // Bullet's ray test of a terrain object (the segment taken into the shape's space, a triangle
  // callback starting from the result's hit fraction, each hit reported with its normal turned
  // back into the world and the cell as shape part and row as triangle) with the terrain's own
  // walk of its cells in place of Bullet's heightfield raycast.
  void TerrainTest(const btCollisionObject* o) {
    struct Report : btTriangleRaycastCallback {
      Report(const btVector3& a, const btVector3& b, RayCallback& r, const btCollisionObject* o)
          : btTriangleRaycastCallback(a, b, r.m_flags), result(r), object(o) {}
      btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = triangle;
        const btVector3 worldNormal = object->getWorldTransform().getBasis() * normal;
        btCollisionWorld::LocalRayResult r(object, &info, worldNormal, fraction);
        return result.addSingleResult(r, true);
      }
      RayCallback& result;
      const btCollisionObject* object;
    };
    const btTransform toShape = o->getWorldTransform().inverse();
    const btVector3 a = toShape * fromPose.getOrigin(), b = toShape * toPose.getOrigin();
    Report cb(a, b, result, o);
    cb.m_hitFraction = result.m_closestHitFraction;
    static_cast<const TerrainShape*>(o->getCollisionShape())->CastRay(cb, a, b);
  }
  // Whether the ray, within `reach`, crosses a box: Bullet's btRayAabb2 (from 0 to `reach`). With a
  // finite inverse direction no slab distance is NaN, and btRayAabb2's pairwise tests of the
  // axes' entry and exit distances then say exactly whether the largest entry is at most the
  // smallest exit; the entry and exit of an axis are the smaller and larger of its two distances
  // (the sign of the inverse picks the same ones). So four lanes compute the same answer at once.
  bool Crosses(const btVector3& mn, const btVector3& mx, btScalar reach) const {
    if (!simd) {
      const btVector3 bounds[2] = {mn, mx};
      btScalar tmin = 1;
      return btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, tmin, 0, reach);
    }
    float entry[3], exit[3];
    for (int k = 0; k < 3; ++k) {
      const float a = (mn[k] - origin4[k]) * inverse4[k], b = (mx[k] - origin4[k]) * inverse4[k];
      entry[k] = a < b ? a : b;
      exit[k] = a > b ? a : b;
    }
    const float entryYZ = entry[1] > entry[2] ? entry[1] : entry[2];
    const float exitYZ = exit[1] < exit[2] ? exit[1] : exit[2];
    const float tmin = entry[0] > entryYZ ? entry[0] : entryYZ, tmax = exit[0] < exitYZ ? exit[0] : exitYZ;
    return tmin <= tmax && tmin < reach && tmax > 0;
  }
  // An answer-only query against the terrain colliders alone; true when one of them is hit. The
  // walk then passes them by.
  bool HitsTerrain(const std::vector<btCollisionObject*>& terrains) {
    for (btCollisionObject* t : terrains) {
      const btBroadphaseProxy* p = t->getBroadphaseHandle();
      if (Crosses(p->m_aabbMin, p->m_aabbMax, m_lambda_max)) process(p);
      if (result.m_collisionObject) return true;
    }
    skipBits = PROXY_TERRAIN;
    return false;
  }
  // Walks one tree for the nearest hit; false once the search is over (a hit at the segment's
  // very start, which nothing can come before). The nodes are visited in Bullet's order, and each one is entered when its box crosses the reach of that
  // moment, but a node's two children are tested together when it is entered, so that the reads
  // of their boxes overlap instead of following one another, and each child kept asks ahead for
  // what it leads to (its children, or a leaf's proxy). A child tested before the reach shrank is
  // tested again when its turn comes; as a box that misses a reach misses every shorter one, the
  // nodes entered are Bullet's.
  bool Walk(const btDbvtNode* root) {
    if (!root) return true;
    btScalar reach = Reach();
    if (!Crosses(root->volume.Mins(), root->volume.Maxs(), reach)) return true;
    // The nodes still to visit, each found crossing the reach when it was put here: on the stack
    // for trees of ordinary depth, on the heap beyond. Those below `stale` were tested against a
    // longer reach than the present one.
    const btDbvtNode* local[128];
    std::vector<const btDbvtNode*> heap;
    const btDbvtNode** stack = local;
    size_t capacity = 128, depth = 1, stale = 0;
    stack[0] = root;
    do {
      const btDbvtNode* node = stack[--depth];
      if (depth < stale) {
        stale = depth;
        if (!Crosses(node->volume.Mins(), node->volume.Maxs(), reach)) continue;
      }
      if (node->isinternal()) {
        if (depth + 2 > capacity) {
          if (stack == local) heap.assign(local, local + depth);
          heap.resize(capacity *= 2);
          stack = heap.data();
        }
        KeepCrossingChildren(node, reach, stack, depth);
        continue;
      }
      const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
      if (proxy->m_collisionFilterGroup & skipBits) continue;
      const btScalar before = result.m_closestHitFraction;
      process(proxy);
      if (result.m_closestHitFraction != before) {
        if (result.m_closestHitFraction == btScalar(0)) return false;
        reach = Reach();
        stale = depth;
      }
    } while (depth);
    return true;
  }
  // Walks one tree, in any order, for a query whose answer does not depend on the order in which
  // the leaves are tried: whether anything is hit (false once it is), or every hit (each collider's
  // hits come from the one leaf that holds it, and they are sorted by distance and collider at the
  // end). The leaves tried are Bullet's (those whose box and every ancestor's box the ray crosses
  // within the whole segment; neither query shortens it). The nodes are visited
  // first found, first visited, so that the memory has the time of all the nodes queued before a
  // node to bring what its visit reads (its children's boxes, a leaf's proxy), where a walk in
  // Bullet's order visits one of a node's two children at once.
  bool WalkAnyOrder(const btDbvtNode* root) {
    if (!root || !Crosses(root->volume.Mins(), root->volume.Maxs(), m_lambda_max)) return true;
    // The queue of nodes found crossing and not yet visited is [head, tail): on the stack for
    // walks of ordinary length, on the heap beyond.
    const btDbvtNode* local[512];
    std::vector<const btDbvtNode*> heap;
    const btDbvtNode** queue = local;
    size_t capacity = 512, head = 0, tail = 0;
    queue[tail++] = root;
    while (head < tail) {
      const btDbvtNode* node = queue[head++];
      if (node->isinternal()) {
        if (tail + 2 > capacity) {
          const size_t queued = tail - head;
          if (queued + 2 > capacity) {
            std::vector<const btDbvtNode*> bigger(capacity * 2);
            std::copy(queue + head, queue + tail, bigger.begin());
            heap.swap(bigger);
            queue = heap.data();
            capacity = heap.size();
          } else {
            std::copy(queue + head, queue + tail, queue);
          }
          head = 0;
          tail = queued;
        }
        KeepCrossingChildren(node, m_lambda_max, queue, tail);
        continue;
      }
      const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
      if (proxy->m_collisionFilterGroup & skipBits) continue;
      process(proxy);
      if (result.m_closestHitFraction == btScalar(0)) return false;
    }
    return true;
  }
  // Tests, in any order, the leaves of the given proxies instead of walking the trees, for the
  // queries WalkAnyOrder serves; the leaves tried are those WalkAnyOrder tries among them (a box
  // the ray crosses within the segment lies in boxes it crosses too: the four-lane test's bounds
  // only grow outwards from a leaf to its ancestors, and the test is monotone in them, so the
  // ancestors' tests need not be made). False once something is hit in an answer-only query.
  bool WalkCandidates(const WorldImpl::RayCandidateList& list) {
    return ForEachCrossed(list, [&](size_t at) {
      process(list.proxies[at]);
      return result.m_closestHitFraction != btScalar(0);
    });
  }
  // Calls `visit` with the place in the list of each entry whose box the ray crosses within the
  // segment and whose proxy carries none of skipBits, in the list's order, while it returns true;
  // false once it returned false.
  template <class Visit>
  bool ForEachCrossed(const WorldImpl::RayCandidateList& list, Visit&& visit) {
    const size_t n = list.proxies.size();
    const F4 reach = Splat(m_lambda_max);
    for (size_t i = 0; i < n; i += 4) {
      F4 entry, exit;
      QuadSlabs(list.quads[i / 4], entry, exit);
      for (unsigned crossed = CrossingLanes(entry, exit, reach, n - i); crossed; crossed &= crossed - 1) {
        const size_t at = i + static_cast<size_t>(__builtin_ctz(crossed));
        if (list.proxies[at]->m_collisionFilterGroup & skipBits) continue;
        if (!visit(at)) return false;
      }
    }
    return true;
  }
  // Whether anything is hit, for an answer-only query with a list of the entries it can accept:
  // first the entries whose shapes the closed forms decide (a clear hit ends the search before
  // the terrain's walk of its cells, the dearest test), then the terrain colliders, then the
  // entries the closed forms left undecided, each tried in full. Each test is the one the walk in
  // any order makes, none depends on another while nothing is hit, and the answer does not
  // depend on the order, so it is the walk's.
  void AnswerAmong(const WorldImpl::RayCandidateList& list, const std::vector<btCollisionObject*>& terrains) {
    skipBits = PROXY_TERRAIN;
    closedFormsOnly = true;
    uint32_t local[64];
    std::vector<uint32_t> heap;
    size_t left = 0;
    const bool open = ForEachCrossed(list, [&](size_t at) {
      undecided = false;
      process(list.proxies[at]);
      if (result.m_closestHitFraction == btScalar(0)) return false;
      if (undecided) {
        if (left < std::size(local)) local[left] = static_cast<uint32_t>(at);
        else heap.push_back(static_cast<uint32_t>(at));
        ++left;
      }
      return true;
    });
    closedFormsOnly = false;
    if (!open || HitsTerrain(terrains)) return;
    for (size_t k = 0; k < left; ++k) {
      process(list.proxies[k < std::size(local) ? local[k] : heap[k - std::size(local)]]);
      if (result.m_closestHitFraction == btScalar(0)) return;
    }
  }
  // The largest entry and smallest exit distance of the ray into each of four boxes (lane k for
  // box k): the same operations on the same numbers as Crosses' four-lane form for one box (the
  // smallest and largest are exact, so their order does not matter), so the same results.
  void QuadSlabs(const WorldImpl::BoxQuad& q, F4& entry, F4& exit) const {
    F4 in[3], out[3];
    for (int a = 0; a < 3; ++a) {
      const F4 o = Splat(origin4[a]), inv = Splat(inverse4[a]);
      const F4 lo = (Load4(q.lo[a]) - o) * inv;
      const F4 hi = (Load4(q.hi[a]) - o) * inv;
      in[a] = Min4(lo, hi);
      out[a] = Max4(lo, hi);
    }
    entry = Max4(in[0], Max4(in[1], in[2]));
    exit = Min4(out[0], Min4(out[1], out[2]));
  }
  // The lanes (bit k for box k, of the first `count`) whose box the ray crosses within `reach`.
  static unsigned CrossingLanes(F4 entry, F4 exit, F4 reach, size_t count) {
    const I4 crossed = (entry <= exit) & (entry < reach) & (exit > Splat(0.0f));
    const unsigned lanes = LaneBits(crossed);
    return count >= 4 ? lanes : lanes & ((1u << count) - 1);
  }
  // The nearest hit among the leaves of the given proxies, with the reach shrinking as in Walk;
  // false when another leaf than the one hit still lies within the final reach, so that another
  // object could hit at the very same distance (twins, faces that touch), and only Bullet's order
  // of leaves, which the list does not keep, can say which comes first: the caller then walks
  // the trees afresh. Otherwise the nearest hit is unique, and so the one Bullet's walk finds.
  bool NearestAmong(const WorldImpl::RayCandidateList& list) {
    // The places in the list of the entries whose box the ray crossed.
    uint32_t local[64];
    std::vector<uint32_t> heap;
    size_t crossed = 0;
    btScalar reach = Reach();
    const size_t n = list.proxies.size();
    for (size_t i = 0; i < n; i += 4) {
      F4 entry, exit;
      QuadSlabs(list.quads[i / 4], entry, exit);
      const F4 entries = entry;
      // The lanes crossed within the reach when the quad is met; a lane's entry is compared again
      // with the reach of its turn, which a hit in an earlier lane may have shortened.
      for (unsigned lanes = CrossingLanes(entry, exit, Splat(reach), n - i); lanes; lanes &= lanes - 1) {
        const unsigned lane = static_cast<unsigned>(__builtin_ctz(lanes));
        if (!(entries[lane] < reach)) continue;
        const size_t at = i + lane;
        if (crossed < std::size(local)) local[crossed] = static_cast<uint32_t>(at);
        else heap.push_back(static_cast<uint32_t>(at));
        ++crossed;
        const btScalar before = result.m_closestHitFraction;
        process(list.proxies[at]);
        if (result.m_closestHitFraction != before) reach = Reach();
      }
    }
    if (!result.m_collisionObject) return true;
    for (size_t k = 0; k < crossed; ++k) {
      const size_t at = k < std::size(local) ? local[k] : heap[k - std::size(local)];
      if (list.proxies[at]->m_clientObject == result.m_collisionObject) continue;
      F4 entry, exit;
      QuadSlabs(list.quads[at / 4], entry, exit);
      if (CrossingLanes(entry, exit, Splat(reach), 4) & (1u << (at % 4))) return false;
    }
    return true;
  }
  // Tests both children of an internal node against `reach` (together, so that the reads of their
  // boxes overlap) and keeps those the ray crosses, the first child first.
  void KeepCrossingChildren(const btDbvtNode* node, btScalar reach, const btDbvtNode** list, size_t& end) const {
    const btDbvtNode* first = node->childs[0];
    const btDbvtNode* second = node->childs[1];
    const bool keepFirst = Crosses(first->volume.Mins(), first->volume.Maxs(), reach);
    const bool keepSecond = Crosses(second->volume.Mins(), second->volume.Maxs(), reach);
    if (keepFirst) Keep(list, end, first);
    if (keepSecond) Keep(list, end, second);
  }
  // Puts a node on the walk's stack or queue and asks ahead for what visiting it reads next.
  static void Keep(const btDbvtNode** stack, size_t& depth, const btDbvtNode* node) {
    stack[depth++] = node;
    if (node->isinternal()) {
      __builtin_prefetch(node->childs[0]);
      __builtin_prefetch(node->childs[1]);
    } else {
      __builtin_prefetch(node->data);
    }
  }
  // How far along the ray a box may start and still hold the answer.
  btScalar Reach() const {
    if (result.firstHitOnly || result.all) return m_lambda_max;
    const btScalar d = result.m_closestHitFraction * m_lambda_max;
    return std::min(m_lambda_max, d + btScalar(0.1) + d * btScalar(1e-4));
  }

  btVector3 from;
  btTransform fromPose, toPose;
  bool simd = false;  // the inverse direction is finite: Crosses uses its four-lane form
  F4 origin4{0, 0, 0, 0}, inverse4{0, 0, 0, 0};
  RayCallback& result;
  int skipBits = 0;  // leaves whose proxy carries one of these bits were answered before the walk
  // While set, ShapeTest decides only the shapes whose closed form gives a clear answer, and
  // marks `undecided` for the others (which it leaves untried).
  bool closedFormsOnly = false;
  bool undecided = false;
};

// Casts a ray; closest mode fills `best`, all mode fills `hits`. Returns whether anything was hit.
// In closest mode without `best` the search ends at the first hit found, which need not be the
// closest: only whether there is one is asked. `bulletWalk` (all mode, or closest mode with
// `best`) has Bullet's own world ray test find the hits instead of the walk above.
bool RayQuery(const QueryFilter& f, const Vector3& origin, const Vector3& direction, float maxDistance, bool all,
              RaycastHit* best, std::vector<RaycastHit>* hits, bool bulletWalk = false) {
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  WorldImpl& w = World();
  float start = 0, length = 0;
  if (!w.ClipToWorld(origin, dir, maxDistance, 0.0f, start, length)) return false;
  btVector3 from = ToBt(origin + dir * start), to = ToBt(origin + dir * (start + length));
  RayCallback cb(f, from, to, length, all);
  cb.offset = start;
  cb.firstHitOnly = !all && !best;
  if (bulletWalk && (all || best)) {
    w.world->rayTest(from, to, cb);
  } else {
    TreeRay ray(from, to, cb);
    const btDbvtNode* moving = w.broadphase->m_sets[0].m_root;
    const btDbvtNode* resting = w.broadphase->m_sets[1].m_root;
    if (!all && !cb.firstHitOnly) {
      const auto* candidates = ray.simd ? RayCandidates(f) : nullptr;
      if (!candidates || !ray.NearestAmong(*candidates)) {
        cb.Restart();
        if (ray.Walk(moving)) ray.Walk(resting);
      }
    } else if (const auto* candidates = cb.firstHitOnly && ray.simd ? RayCandidates(f) : nullptr) {
      ray.AnswerAmong(*candidates, w.terrains);
    } else if (!(cb.firstHitOnly && ray.HitsTerrain(w.terrains))) {
      // With the four-lane box test, a short list of the entries the query can accept at all
      // replaces the walk of the trees, whose refused leaves (hit zones and ragdolls, for a line
      // of sight) are most of what it visits.
      if (const auto* candidates = ray.simd ? RayCandidates(f) : nullptr) ray.WalkCandidates(*candidates);
      else if (ray.WalkAnyOrder(moving)) ray.WalkAnyOrder(resting);
    }
  }
  if (all) {
    *hits = cb.hits.Sorted();
    return !hits->empty();
  }
  if (!cb.m_collisionObject) return false;
  if (best) *best = cb.best;
  return true;
}

std::vector<RaycastHit> RaycastAllByBulletWalk(const Vector3& origin, const Vector3& direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  RayQuery(MakeFilter(layerMask, q), origin, direction, maxDistance, true, nullptr, &hits, true);
  return hits;
}

bool RaycastByBulletWalk(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                         QueryTriggerInteraction q, RaycastHit& hit) {
  return RayQuery(MakeFilter(layerMask, q), origin, direction, maxDistance, false, &hit, nullptr, true);
}

bool RaysTestCandidateList(int layerMask, QueryTriggerInteraction q) {
  return RayCandidates(MakeFilter(layerMask, q)) != nullptr;
}

// A sphere cast: Bullet's convexSweepTest (its broadphase walk of the swept box, each object cast
// by objectQuerySingle), except that a terrain's triangles are swept exactly. They are the
// triangles Bullet's cast tries that the sphere's swept box touches (no others can be reached),
// and each is reported to the callback as Bullet's triangle cast reports it: as a shape part and
// triangle number, a world point and normal, if its fraction is below the one at the start and at
// most the callback's nearest.
struct SphereSweep : btBroadphaseRayCallback {
  SphereSweep(const btSphereShape& s, const btTransform& a, const btTransform& b, SweepCallback& c)
      : shape(s), from(a), to(b), cb(c) {
    const btVector3 move = to.getOrigin() - from.getOrigin();
    const btVector3 dir = move.fuzzyZero() ? btVector3(0, 0, 0) : move.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(move);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* s = o->getCollisionShape();
    if (typeid(*s) == typeid(TerrainShape) && static_cast<const TerrainShape*>(s)->DefaultSplit())
      Terrain(o, *static_cast<const TerrainShape*>(s));
    else
      btCollisionWorld::objectQuerySingle(&shape, from, to, o, s, o->getWorldTransform(), cb, 0);
    return true;
  }
  void Terrain(const btCollisionObject* o, const TerrainShape& terrain) {
    struct Triangles : btTriangleCallback {
      const btCollisionObject* object;
      SweepCallback& cb;
      btVector3 a, move;
      double radius;
      btScalar startFraction;
      void processTriangle(btVector3* v, int part, int index) override {
        SphereSweepHit h;
        if (!SweepSphereTriangle(a, move, radius, v, h)) return;
        const btScalar f = btScalar(h.fraction);
        if (!(f < startFraction) || f > cb.m_closestHitFraction) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = index;
        const btTransform& pose = object->getWorldTransform();
        btCollisionWorld::LocalConvexResult r(object, &info, pose.getBasis() * h.normal, pose * h.point, f);
        cb.addSingleResult(r, true);
      }
      Triangles(const btCollisionObject* o, SweepCallback& c) : object(o), cb(c) {}
    } triangles(o, cb);
    const btTransform toShape = o->getWorldTransform().inverse();
    const btVector3 a = toShape * from.getOrigin(), b = toShape * to.getOrigin();
    triangles.a = a;
    triangles.move = b - a;
    triangles.radius = shape.getRadius();
    triangles.startFraction = cb.m_closestHitFraction;
    btVector3 boxMin, boxMax;
    shape.getAabb(btTransform(toShape.getBasis() * to.getBasis()), boxMin, boxMax);
    btVector3 mn = a, mx = a;
    mn.setMin(b);
    mx.setMax(b);
    terrain.ProcessTrianglesInBox(triangles, mn + boxMin, mx + boxMax);
  }
  const btSphereShape& shape;
  btTransform from, to;
  SweepCallback& cb;
};

bool SweepQuery(const QueryFilter& f, btConvexShape* shape, const Vector3& origin, const Quaternion& rotation,
                const Vector3& direction, float maxDistance, bool all, RaycastHit* best, std::vector<RaycastHit>* hits,
                bool bulletWalk = false) {
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  WorldImpl& w = World();
  btVector3 mn, mx;
  shape->getAabb(btTransform(ToBt(rotation)), mn, mx);
  float start = 0, length = 0;
  if (!w.ClipToWorld(origin, dir, maxDistance, (mx - mn).length() * 0.5f, start, length)) return false;
  btTransform from = MakeTransform(origin + dir * start, rotation);
  btTransform to = MakeTransform(origin + dir * (start + length), rotation);
  SweepCallback cb(f, from.getOrigin(), to.getOrigin(), length, all);
  cb.offset = start;
  if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE && !bulletWalk) {
    SphereSweep walk(*static_cast<btSphereShape*>(shape), from, to, cb);
    btVector3 boxMin, boxMax;
    shape->getAabb(btTransform(from.getRotation()), boxMin, boxMax);
    w.world->getBroadphase()->rayTest(from.getOrigin(), to.getOrigin(), walk, boxMin, boxMax);
  } else {
    w.world->convexSweepTest(shape, from, to, cb, 0.0f);
  }
  if (!all) {
    if (!cb.any) return false;
    if (best) *best = cb.best;
    return true;
  }
  *hits = cb.hits.Sorted();
  return !hits->empty();
}

bool SphereCastByBulletWalk(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                            int layerMask, QueryTriggerInteraction q, RaycastHit& hit) {
  btSphereShape shape(std::max(radius, 1e-4f));
  return SweepQuery(MakeFilter(layerMask, q), &shape, origin, Quaternion::identity(), direction, maxDistance, false,
                    &hit, nullptr, true);
}

std::vector<RaycastHit> SphereCastAllByBulletWalk(const Vector3& origin, float radius, const Vector3& direction,
                                                  float maxDistance, int layerMask, QueryTriggerInteraction q) {
  btSphereShape shape(std::max(radius, 1e-4f));
  std::vector<RaycastHit> hits;
  SweepQuery(MakeFilter(layerMask, q), &shape, origin, Quaternion::identity(), direction, maxDistance, true, nullptr,
             &hits, true);
  return hits;
}

std::vector<Collider*> OverlapQuery(const QueryFilter& f, btCollisionShape* shape, const Vector3& centre,
                                    const Quaternion& rotation) {
  btCollisionObject probe;
  probe.setCollisionShape(shape);
  probe.setWorldTransform(MakeTransform(centre, rotation));
  OverlapCallback cb(f, &probe);
  World().world->contactTest(&probe, cb);
  std::vector<Collider*> out(cb.found.begin(), cb.found.end());
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

int FillColliders(const std::vector<Collider*>& all, std::span<Collider*> out) {
  size_t n = std::min(all.size(), out.size());
  std::copy_n(all.begin(), n, out.begin());
  return static_cast<int>(n);
}

// A capsule between two sphere centres: its shape (Y-aligned), centre and rotation.
struct CapsuleProbe {
  btCapsuleShape shape;
  Vector3 centre;
  Quaternion rotation;
  CapsuleProbe(const Vector3& p1, const Vector3& p2, float radius)
      : shape(std::max(radius, 1e-4f), (p2 - p1).magnitude()), centre((p1 + p2) * 0.5f) {
    Vector3 axis = p2 - p1;
    rotation = axis.sqrMagnitude() > 1e-12f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
  }
};

// Queries used by the character controller: a capsule swept while skipping its own object.
bool SweepCapsuleIgnoring(const btCollisionObject* self, int layerMask, const Vector3& p1, const Vector3& p2,
                          float radius, const Vector3& direction, float distance, RaycastHit& hit) {
  QueryFilter f = MakeFilter(layerMask, QueryTriggerInteraction::Ignore);
  f.ignoreObject = self;
  CapsuleProbe probe(p1, p2, radius);
  return SweepQuery(f, &probe.shape, probe.centre, probe.rotation, direction, distance, false, &hit, nullptr);
}

bool SweepCapsuleAll(const btCollisionObject* self, int layerMask, const Vector3& p1, const Vector3& p2, float radius,
                     const Vector3& direction, float distance, std::vector<RaycastHit>& hits) {
  QueryFilter f = MakeFilter(layerMask, QueryTriggerInteraction::Ignore);
  f.ignoreObject = self;
  CapsuleProbe probe(p1, p2, radius);
  return SweepQuery(f, &probe.shape, probe.centre, probe.rotation, direction, distance, true, nullptr, &hits);
}

bool RayIgnoringBody(Rigidbody* body, int layerMask, const Vector3& origin, const Vector3& direction, float distance,
                     RaycastHit& hit) {
  QueryFilter f = MakeFilter(layerMask, QueryTriggerInteraction::Ignore);
  f.ignoreBody = body;
  return RayQuery(f, origin, direction, distance, false, &hit, nullptr);
}

// Penetration of a capsule into the world: the push that separates it, summed over contacts.
Vector3 CapsulePenetration(const btCollisionObject* self, int layerMask, const Vector3& p1, const Vector3& p2,
                           float radius) {
  QueryFilter f = MakeFilter(layerMask, QueryTriggerInteraction::Ignore);
  f.ignoreObject = self;
  CapsuleProbe cap(p1, p2, radius);
  btCollisionObject probe;
  probe.setCollisionShape(&cap.shape);
  probe.setWorldTransform(MakeTransform(cap.centre, cap.rotation));
  struct Cb : btCollisionWorld::ContactResultCallback {
    const QueryFilter* filter;
    const btCollisionObject* probe;
    btVector3 push{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != probe && filter->MayAccept(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      if (cp.getDistance() >= 0) return 0;
      bool probeIsA = w0->getCollisionObject() == probe;
      Collider* c = WorldImpl::ResolveCollider(probeIsA ? w1 : w0);
      if (!filter->Accepts(c)) return 0;
      // Normal on B points from B to A; move the probe out along it.
      btVector3 n = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      btVector3 d = n * (-cp.getDistance());
      for (int i = 0; i < 3; ++i)
        if (std::fabs(d[i]) > std::fabs(push[i])) push[i] = d[i];
      return 0;
    }
  } cb;
  cb.filter = &f;
  cb.probe = &probe;
  World().world->contactTest(&probe, cb);
  return FromBt(cb.push);
}

bool RayTestCollider(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit) {
  auto& s = c->state();
  if (!s.active || !s.built.shape) return false;
  float start = 0, length = 0;
  if (!World().ClipToWorld(ray.origin, ray.direction(), maxDistance, 0.0f, start, length)) return false;
  btVector3 from = ToBt(ray.origin + ray.direction() * start);
  btVector3 to = ToBt(ray.origin + ray.direction() * (start + length));
  QueryFilter f;
  f.layerMask = Physics::AllLayers;
  f.hitTriggers = true;
  RayCallback cb(f, from, to, length, false);
  cb.offset = start;
  btCollisionObject probe;
  probe.setCollisionShape(s.built.shape.get());
  btTransform pose = ColliderWorldPose(c);
  probe.setWorldTransform(pose);
  probe.setUserPointer(const_cast<Collider*>(c));
  probe.setUserIndex(KIND_COLLIDER);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), &probe, s.built.shape.get(), pose, cb);
  if (!cb.m_collisionObject) return false;
  hit = cb.best;
  return true;
}

}  // namespace physics_detail

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  World().Flush();
  return RayTestCollider(this, ray, maxDistance, hit);
}

Vector3 Physics::gravity() { return World().gravity; }
void Physics::SetGravity(const Vector3& g) {
  WorldImpl& w = World();
  w.gravity = g;
  w.world->setGravity(ToBt(g));
  for (Rigidbody* rb : w.bodies) rb->ApplySettingsInternal();
}
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }
bool Physics::autoSyncTransforms() { return World().autoSync; }
void Physics::SetAutoSyncTransforms(bool sync) { World().autoSync = sync; }
void Physics::SyncTransforms() {
  World().Flush();
  World().SyncTransforms(0.0f);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  WorldImpl& w = World();
  uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
  if (ignore) {
    w.pairRulesChanged = true;
    w.layerMatrix[layer1] &= ~b2;
    w.layerMatrix[layer2] &= ~b1;
  } else {
    w.pairRulesChanged = true;
    w.layerMatrix[layer1] |= b2;
    w.layerMatrix[layer2] |= b1;
  }
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return !World().LayersCollide(layer1, layer2);
}
void Physics::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
  if (!a || !b) return;
  int x = a->GetInstanceID(), y = b->GetInstanceID();
  auto key = std::make_pair(std::min(x, y), std::max(x, y));
  if (ignore) World().ignoredPairs.insert(key);
  else World().ignoredPairs.erase(key);
  World().pairRulesChanged = true;
}
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  return a && b && !World().CollidersCollide(a, b);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return RayQuery(MakeFilter(layerMask, q), origin, direction, maxDistance, false, nullptr, nullptr);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return RayQuery(MakeFilter(layerMask, q), origin, direction, maxDistance, false, &hit, nullptr);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction(), hit, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return RaycastAll(ray.origin, ray.direction(), maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  RayQuery(MakeFilter(layerMask, q), origin, direction, maxDistance, true, nullptr, &hits);
  return hits;
}
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
  return Fill(RaycastAll(ray, maxDistance, layerMask, q), results);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
  Vector3 d = end - start;
  float len = d.magnitude();
  if (len <= 0) return false;
  return Raycast(start, d / len, len, layerMask, q);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
  Vector3 d = end - start;
  float len = d.magnitude();
  if (len <= 0) return false;
  return Raycast(start, d / len, hit, len, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  btSphereShape shape(std::max(radius, 1e-4f));
  return SweepQuery(MakeFilter(layerMask, q), &shape, origin, Quaternion::identity(), direction, maxDistance, false,
                    &hit, nullptr);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  return SphereCast(ray.origin, radius, ray.direction(), hit, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction q) {
  btSphereShape shape(std::max(radius, 1e-4f));
  std::vector<RaycastHit> hits;
  SweepQuery(MakeFilter(layerMask, q), &shape, ray.origin, Quaternion::identity(), ray.direction(), maxDistance, true,
             nullptr, &hits);
  return hits;
}
int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                                int layerMask, QueryTriggerInteraction q) {
  return Fill(SphereCastAll(ray, radius, maxDistance, layerMask, q), results);
}
bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  btBoxShape shape(ToBt(halfExtents));
  return SweepQuery(MakeFilter(layerMask, q), &shape, center, orientation, direction, maxDistance, false, &hit,
                    nullptr);
}
int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                             int layerMask, QueryTriggerInteraction q) {
  btBoxShape shape(ToBt(halfExtents));
  std::vector<RaycastHit> hits;
  SweepQuery(MakeFilter(layerMask, q), &shape, center, orientation, direction, maxDistance, true, nullptr, &hits);
  return Fill(hits, results);
}
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  CapsuleProbe probe(point1, point2, radius);
  return SweepQuery(MakeFilter(layerMask, q), &probe.shape, probe.centre, probe.rotation, direction, maxDistance,
                    false, &hit, nullptr);
}
std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction q) {
  CapsuleProbe probe(point1, point2, radius);
  std::vector<RaycastHit> hits;
  SweepQuery(MakeFilter(layerMask, q), &probe.shape, probe.centre, probe.rotation, direction, maxDistance, true,
             nullptr, &hits);
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  btSphereShape shape(std::max(radius, 1e-4f));
  return OverlapQuery(MakeFilter(layerMask, q), &shape, position, Quaternion::identity());
}
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction q) {
  return FillColliders(OverlapSphere(position, radius, layerMask, q), results);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
  btBoxShape shape(ToBt(halfExtents));
  return OverlapQuery(MakeFilter(layerMask, q), &shape, center, orientation);
}
int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
  return FillColliders(OverlapBox(center, halfExtents, orientation, layerMask, q), results);
}
std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QueryTriggerInteraction q) {
  CapsuleProbe probe(point0, point1, radius);
  return OverlapQuery(MakeFilter(layerMask, q), &probe.shape, probe.centre, probe.rotation);
}
int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask, QueryTriggerInteraction q) {
  return FillColliders(OverlapCapsule(point0, point1, radius, layerMask, q), results);
}
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  return !OverlapSphere(position, radius, layerMask, q).empty();
}
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction q) {
  return !OverlapBox(center, halfExtents, orientation, layerMask, q).empty();
}
bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction q) {
  return !OverlapCapsule(start, end, radius, layerMask, q).empty();
}

}  // namespace fp
