// The narrow phase's shortcuts: pairs of spheres, boxes and capsules that lie apart, and the
// triangles of a terrain that a shape cannot touch, get no contact test (see narrow_phase.h); and
// the algorithms that hand spheres, capsules and boxes the closed-form contacts of contact_forms.h.
#include "engine/physics/internal/narrow_phase.h"

#include "engine/physics/internal/contact_forms.h"
#include "engine/physics/internal/lookahead.h"
#include "engine/physics/internal/terrain_shape.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereSphereCollisionAlgorithm.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <typeinfo>

namespace fp::physics_detail {
namespace {

// The space a sphere, box or capsule fills with its margin, in the terrain's space: the points
// within `radius` of a segment (a point for a sphere), or a box (its axes scaled by its half sizes).
struct Solid {
  bool box = false;
  btVector3 a, b;  // the segment
  btScalar radius = 0;
  btVector3 axes[3];

  // The smallest d . x over the solid.
  btScalar Lowest(const btVector3& d) const {
    if (box)
      return d.dot(a) - btFabs(d.dot(axes[0])) - btFabs(d.dot(axes[1])) - btFabs(d.dot(axes[2]));
    return std::min(d.dot(a), d.dot(b)) - radius;
  }
};

// False for a shape this algorithm is not registered for.
bool DescribeSolid(const btCollisionShape* shape, const btTransform& pose, Solid& out) {
  const btMatrix3x3& basis = pose.getBasis();
  out.a = out.b = pose.getOrigin();
  out.box = false;
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: out.radius = static_cast<const btSphereShape*>(shape)->getRadius(); return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      // Bullet's capsule is its axis segment with the radius as its margin.
      auto* c = static_cast<const btCapsuleShape*>(shape);
      const btVector3 half = basis.getColumn(c->getUpAxis()) * c->getHalfHeight();
      out.a += half;
      out.b -= half;
      out.radius = c->getRadius();
      return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
      // The full box holds the rounded core the triangle test uses.
      const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      out.box = true;
      for (int i = 0; i < 3; ++i) out.axes[i] = basis.getColumn(i) * h[i];
      return true;
    }
    default: return false;
  }
}

// Bullet's box at `pose` as the closed forms take it: its core, rounded by its margin (`radius`).
BoxCore DescribeBox(const btBoxShape& box, const btTransform& pose, btScalar& radius) {
  BoxCore core;
  core.centre = pose.getOrigin();
  core.half = box.getHalfExtentsWithoutMargin();
  for (int i = 0; i < 3; ++i) core.axes[i] = pose.getBasis().getColumn(i);
  radius = box.getMargin();
  return core;
}

// What one pass over a field's triangles tests against. Kept outside the algorithm, which must fit
// the dispatcher's blocks; a pass never starts another.
struct Pass {
  Solid solid;
  btScalar reach = 0;
  bool usable = false;
  // Spheres, capsules and boxes on a height field: their contacts come from the closest points of
  // their axis or box and each triangle, in the terrain's space, into `result`.
  bool closedForm = false;
  BoxCore box;  // a box's core and its rounding, for the closed form
  btScalar boxRadius = 0;
  bool terrainFirst = false;  // the terrain is the result's first object
  btScalar margin = 0, breaking = 0;
  btTransform terrainPose;
  const TerrainShape* terrain = nullptr;
  btManifoldResult* result = nullptr;
};
Pass pass;

// Bullet's triangle callback, which runs its convex-against-triangle test on every triangle in the
// shape's box, behind a test that passes over the triangles the shape stays clear of.
class TriangleTests : public btConvexTriangleCallback {
 public:
  using btConvexTriangleCallback::btConvexTriangleCallback;

  // The shape, the triangles' margin and the distance within which a point is kept, for one pass.
  // With `closedForm`, spheres and capsules on a terrain shape whose ground lies below its +Y side
  // get their points from the closed forms.
  void Prepare(const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* terrain, btScalar triangleMargin,
               btManifoldResult* result, bool closedForm, bool terrainFirst) {
    const btTransform inTerrain = terrain->getWorldTransform().inverse() * convex->getWorldTransform();
    pass.usable = DescribeSolid(convex->getCollisionShape(), inTerrain, pass.solid);
    pass.closedForm = closedForm && pass.usable && OpenAbove(terrain->getCollisionShape());
    if (pass.closedForm && pass.solid.box) {
      // Bullet's box is its core rounded by its margin; a box thinner than its margin keeps
      // Bullet's test.
      pass.box = DescribeBox(*static_cast<const btBoxShape*>(convex->getCollisionShape()), inTerrain, pass.boxRadius);
      pass.closedForm = pass.box.half[pass.box.half.minAxis()] > 0;
    }
    pass.terrain = static_cast<const TerrainShape*>(terrain->getCollisionShape());
    pass.terrainFirst = terrainFirst;
    pass.margin = triangleMargin;
    pass.breaking = m_manifoldPtr->getContactBreakingThreshold();
    pass.terrainPose = terrain->getWorldTransform();
    pass.result = result;
    // The slack covers the rounding of the triangle test at the terrain's coordinates, many
    // times over.
    constexpr btScalar SLACK = 0.01f;
    pass.reach = m_manifoldPtr->getContactBreakingThreshold() + triangleMargin + SLACK;
  }

  // Handed only the triangles that pass the box test Bullet's test starts with (it does nothing
  // more for a triangle outside the box).
  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    if (pass.usable && Apart(triangle)) return;
    if (pass.closedForm) return ClosedForm(triangle, partId, triangleIndex);
    btConvexTriangleCallback::processTriangle(triangle, partId, triangleIndex);
  }

 private:
  // Whether the field is our terrain shape, whose ground lies below its surface along +Y.
  static bool OpenAbove(const btCollisionShape* field) {
    if (typeid(*field) != typeid(TerrainShape)) return false;
    const auto* terrain = static_cast<const TerrainShape*>(field);
    return terrain->DefaultSplit() && terrain->getLocalScaling().y() > 0;
  }

  // The terrain's triangles around one of them, in the cells next to its own: the faces that
  // share its edges and corners.
  struct Neighbours final : AdjacentFaces {
    const TerrainShape& shape;
    int x, z, second;
    Neighbours(const TerrainShape& s, int cx, int cz, int half) : shape(s), x(cx), z(cz), second(half) {}
    bool Cover(const btVector3& p, const btVector3& q) const override {
      // q comes from the shared vertices' own coordinates; the slack covers the rounding of the
      // closest-point arithmetic at the terrain's coordinates.
      const btScalar slack = btScalar(1e-4) * (1 + q.length());
      btVector3 v[3];
      for (int cz = std::max(0, z - 1); cz <= std::min(shape.CellsZ() - 1, z + 1); ++cz)
        for (int cx = std::max(0, x - 1); cx <= std::min(shape.CellsX() - 1, x + 1); ++cx)
          for (int half = 0; half < 2; ++half) {
            if (cx == x && cz == z && half == second) continue;
            shape.CellTriangle(cx, cz, half, v);
            if ((ClosestOnTriangle(q, v) - q).length2() > slack * slack) continue;
            if (OverTriangle(p, v, slack)) return true;
          }
      return false;
    }
  };

  // The sphere's, capsule's or box's points on one triangle, handed to the result as a triangle test
  // hands them: the normal from the terrain towards the shape, the point on the terrain, the
  // triangle's numbers on the terrain's side.
  static void ClosedForm(const btVector3* triangle, int partId, int triangleIndex) {
    const Solid& solid = pass.solid;
    ContactPoint points[BOX_TRIANGLE_CONTACTS];
    const Neighbours adjacent(*pass.terrain, partId >> 1, triangleIndex, partId & 1);
    const btVector3 up(0, 1, 0);
    const int n = solid.box ? BoxTriangleContacts(pass.box, pass.boxRadius, triangle, pass.margin, up, pass.breaking,
                                                  points, &adjacent)
                            : SegmentTriangleContacts(solid.a, solid.b, solid.radius, triangle, pass.margin, up,
                                                      pass.breaking, points, &adjacent);
    if (!n) return;
    if (pass.terrainFirst)
      pass.result->setShapeIdentifiersA(partId, triangleIndex);
    else
      pass.result->setShapeIdentifiersB(partId, triangleIndex);
    const btMatrix3x3& basis = pass.terrainPose.getBasis();
    for (int i = 0; i < n; ++i)
      pass.result->addContactPoint(basis * points[i].normal, pass.terrainPose * points[i].point, points[i].depth);
  }

  // Whether the triangle's plane or one of its edges (seen in the triangle's plane) separates it
  // from the shape by more than the reach: then the test cannot find a point to keep, since the
  // distance it reports is never below the true one.
  static bool Apart(const btVector3* t) {
    const Solid& solid = pass.solid;
    const btScalar reach = pass.reach;
    btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
    const btScalar area = n.length();
    if (area < btScalar(1e-9)) return false;
    n /= area;
    const btScalar level = n.dot(t[0]);
    if (solid.Lowest(n) - level > reach || solid.Lowest(-n) + level > reach) return true;
    for (int i = 0; i < 3; ++i) {
      const btVector3& from = t[i];
      const btVector3& to = t[(i + 1) % 3];
      btVector3 out = (to - from).cross(n);
      const btScalar length = out.length();
      if (length < btScalar(1e-9)) continue;
      out /= length;
      if (out.dot(t[(i + 2) % 3] - from) > 0) out = -out;
      if (solid.Lowest(out) - out.dot(from) > reach) return true;
    }
    return false;
  }
};

// Whether two manifold points agree in everything but their age (the frames a point has been
// kept, which only a debug drawing reads) and the padding between their fields.
bool SamePoint(const btManifoldPoint& a, const btManifoldPoint& b) {
  auto same = [&](size_t from, size_t to) {
    return std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from, to - from) == 0;
  };
  return same(offsetof(btManifoldPoint, m_localPointA), offsetof(btManifoldPoint, m_index1) + sizeof(int)) &&
         same(offsetof(btManifoldPoint, m_userPersistentData), offsetof(btManifoldPoint, m_lifeTime)) &&
         same(offsetof(btManifoldPoint, m_lateralFrictionDir1), offsetof(btManifoldPoint, m_lateralFrictionDir2) + sizeof(btVector3));
}

// What a contact test reads of a body besides its pose: its shape (which our shapes never change
// in place) and the settings a new point takes its flags, friction and bounciness from.
struct BodySettings {
  const btCollisionShape* shape = nullptr;
  int flags = 0;
  // Friction, bounciness, rolling and spinning friction, contact stiffness and damping.
  btScalar values[6] = {};

  static BodySettings Of(const btCollisionObject* o) {
    return {o->getCollisionShape(),
            o->getCollisionFlags(),
            {o->getFriction(), o->getRestitution(), o->getRollingFriction(), o->getSpinningFriction(),
             o->getContactStiffness(), o->getContactDamping()}};
  }
  bool operator==(const BodySettings& o) const {
    return shape == o.shape && flags == o.flags && std::memcmp(values, o.values, sizeof(values)) == 0;  // bit for bit
  }
};

// A sleeping body at rest on a static field. A test of such a pair reads only: the two objects'
// poses, shapes and material settings, the colliders' materials (through the contact callback) and
// the manifold; it writes only the manifold. Once a test found the manifold as it left it (but for
// the points' age), a later test with none of these changed would leave it so again, and is not
// made. What it holds: the body's pose and settings, the field's revision (Bullet counts every
// change of an object's pose, shape or material settings; a body's also counts each velocity set,
// which the sleep bookkeeping does at every step), the friction and bounciness the contact callback
// gives the pair, and the manifold as that test left it, byte for byte (so that any write to it
// since, such as a solve, shows).
struct Rest {
  btScalar pose[12];  // the basis' rows and the origin, without their unused fourth parts
  BodySettings body;
  int fieldRevision = 0;
  btScalar friction = 0, restitution = 0;
  int points = 0;
  btManifoldPoint cache[MANIFOLD_CACHE_SIZE];

  static void Pose(const btTransform& t, btScalar* out) {
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) out[3 * r + k] = t.getBasis()[r][k];
    for (int k = 0; k < 3; ++k) out[9 + k] = t.getOrigin()[k];
  }
  // The friction and bounciness the contact callback gives a point of the pair (none without it).
  static void Material(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, btScalar& friction,
                       btScalar& restitution) {
    friction = restitution = 0;
    constexpr int CUSTOM = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (!gContactAddedCallback || !((a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags()) & CUSTOM))
      return;
    btManifoldPoint probe;  // (which leaves these two unset)
    probe.m_combinedFriction = probe.m_combinedRestitution = 0;
    gContactAddedCallback(probe, a, -1, -1, b, -1, -1);
    friction = probe.m_combinedFriction;
    restitution = probe.m_combinedRestitution;
  }
  // Whether the pair is of a sleeping body (not a compound's part) on a static object.
  static bool Applies(const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* field) {
    constexpr int KINDS = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    return !convex->m_parent && !field->m_parent && convex->getCollisionObject()->getActivationState() == ISLAND_SLEEPING &&
           (field->getCollisionObject()->getCollisionFlags() & KINDS) == btCollisionObject::CF_STATIC_OBJECT;
  }
  bool Holds(const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* field, const btPersistentManifold& m) const {
    btScalar now[12];
    Pose(convex->getWorldTransform(), now);
    if (std::memcmp(now, pose, sizeof(pose)) != 0 || !(BodySettings::Of(convex->getCollisionObject()) == body) ||
        field->getCollisionObject()->getUpdateRevisionInternal() != fieldRevision || !Kept(m))
      return false;
    btScalar f, r;
    Material(convex, field, f, r);
    return std::memcmp(&f, &friction, sizeof(f)) == 0 && std::memcmp(&r, &restitution, sizeof(r)) == 0;
  }
  void Note(const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* field, const btPersistentManifold& m) {
    Pose(convex->getWorldTransform(), pose);
    body = BodySettings::Of(convex->getCollisionObject());
    fieldRevision = field->getCollisionObject()->getUpdateRevisionInternal();
    Material(convex, field, friction, restitution);
    Keep(m);
  }
  // Copies the manifold's points, byte for byte.
  void Keep(const btPersistentManifold& m) {
    points = m.getNumContacts();
    if (points) std::memcpy(static_cast<void*>(cache), &m.getContactPoint(0), sizeof(btManifoldPoint) * points);
  }
  // Whether the manifold holds the kept points, byte for byte.
  bool Kept(const btPersistentManifold& m) const {
    return m.getNumContacts() == points &&
           (points == 0 || std::memcmp(&m.getContactPoint(0), cache, sizeof(btManifoldPoint) * points) == 0);
  }
  // Whether the manifold holds the same points as this record's copy, but for their age.
  bool SamePoints(const btPersistentManifold& m) const {
    if (m.getNumContacts() != points) return false;
    for (int i = 0; i < points; ++i)
      if (!SamePoint(m.getContactPoint(i), cache[i])) return false;
    return true;
  }
};

// Bullet's convex-against-concave algorithm for a height field, with the triangle callback above:
// the manifold is made and released at the same moments and its points come from the same tests,
// except for a sleeping body at rest, whose repeated tests would change nothing (see Rest).
class ConvexTerrainAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  ConvexTerrainAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, bool swapped, bool closedForm)
      : btActivatingCollisionAlgorithm(ci, body0, body1),
        triangles_(ci.m_dispatcher1, body0, body1, swapped),
        swapped_(swapped),
        closedForm_(closedForm) {}

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const btCollisionObjectWrapper* convex = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* terrain = swapped_ ? body0 : body1;
    btPersistentManifold& manifold = *triangles_.m_manifoldPtr;
    const bool resting = Rest::Applies(convex, terrain);
    if (!resting) {
      settled_ = false;
    } else if (settled_ && rest_->Holds(convex, terrain, manifold)) {
      return;
    } else {
      // The manifold before the test, to tell whether the test changes it.
      if (!rest_) rest_ = std::make_unique<Rest>();
      rest_->Keep(manifold);
    }
    const auto* field = static_cast<const btConcaveShape*>(terrain->getCollisionShape());
    const btScalar margin = field->getMargin();
    result->setPersistentManifold(&manifold);
    triangles_.setTimeStepAndCounters(margin, info, convex, terrain, result);
    manifold.setBodies(convex->getCollisionObject(), terrain->getCollisionObject());
    triangles_.Prepare(convex, terrain, margin, result, closedForm_, result->getBody0Internal() == terrain->getCollisionObject());
    ProcessTrianglesInBox(*field, triangles_, triangles_.getAabbMin(), triangles_.getAabbMax());
    result->refreshContactPoints();
    triangles_.clearWrapperData();
    if (resting) {
      settled_ = rest_->SamePoints(manifold);
      if (settled_) rest_->Note(convex, terrain, manifold);
    }
  }

  // Only asked by a continuous dispatch, which this world never makes.
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return btScalar(1);
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (triangles_.m_manifoldPtr) manifolds.push_back(triangles_.m_manifoldPtr);
  }
  const btPersistentManifold* manifold() const { return triangles_.m_manifoldPtr; }
  // Asks the memory for what the test of a pair at rest reads first: its record and the points
  // of the manifold it compares (the first two, as the point count is not read yet).
  void FetchRest() const {
    if (!settled_) return;
    Prefetch(rest_.get(), offsetof(Rest, cache) + 2 * sizeof(btManifoldPoint));
    Prefetch(&triangles_.m_manifoldPtr->getContactPoint(0), 2 * sizeof(btManifoldPoint));
  }

  template <bool SWAPPED, bool CLOSED_FORM>
  struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
      void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexTerrainAlgorithm));
      return new (memory) ConvexTerrainAlgorithm(ci, body0, body1, SWAPPED, CLOSED_FORM);
    }
  };

 private:
  TriangleTests triangles_;
  bool swapped_;
  bool closedForm_;
  bool settled_ = false;        // rest_ holds: the last test, of the pair at rest, changed nothing
  std::unique_ptr<Rest> rest_;  // made once the pair is first tested at rest
};

// A sphere against a capsule, along the closest points of the sphere's centre and the capsule's
// axis, or a capsule against a box, along the closest points of its axis and the box's core:
// Bullet has no test of its own for these pairs and would run its general convex one. Its
// manifold is made with the first test (or handed in, for a group's member) and refreshed as
// Bullet's convex test refreshes its own.
class RoundedPairAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  RoundedPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                       const btCollisionObjectWrapper* body1)
      : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(ci.m_manifold) {}
  ~RoundedPairAlgorithm() override {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    if (!manifold_) {
      manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
      ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);
    const ContactPoint c = Contact(body0, body1);
    if (c.depth < manifold_->getContactBreakingThreshold()) result->addContactPoint(c.normal, c.point, c.depth);
    if (ownManifold_) result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return btScalar(1);
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (btPersistentManifold* m = ownManifold()) manifolds.push_back(m);
  }
  // The manifold it made for itself, or null (none yet, or a group's member's, handed in).
  btPersistentManifold* ownManifold() const { return ownManifold_ ? manifold_ : nullptr; }

  // The contact of body0 (A) with body1 (B), as Bullet's tests give it.
  static ContactPoint Contact(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1) {
    const bool box0 = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool box1 = body1->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (!box0 && !box1) {
      Solid a, b;
      DescribeSolid(body0->getCollisionShape(), body0->getWorldTransform(), a);
      DescribeSolid(body1->getCollisionShape(), body1->getWorldTransform(), b);
      return RoundedSegmentsContact(a.a, a.b, a.radius, b.a, b.b, b.radius);
    }
    // A capsule and a box: the capsule's contact with the box, turned round where the box is A
    // (the normal reversed, the point moved onto the capsule).
    const btCollisionObjectWrapper* box = box0 ? body0 : body1;
    const btCollisionObjectWrapper* other = box0 ? body1 : body0;
    btScalar rounding;
    const BoxCore core =
        DescribeBox(*static_cast<const btBoxShape*>(box->getCollisionShape()), box->getWorldTransform(), rounding);
    Solid segment;
    DescribeSolid(other->getCollisionShape(), other->getWorldTransform(), segment);
    const ContactPoint c = RoundedSegmentBoxContact(segment.a, segment.b, segment.radius, core, rounding);
    if (!box0) return c;
    return {-c.normal, c.point + c.normal * c.depth, c.depth};
  }

  struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
      void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundedPairAlgorithm));
      return new (memory) RoundedPairAlgorithm(ci, body0, body1);
    }
  };

 private:
  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
};

// The dispatcher hands out algorithm memory in blocks sized for Bullet's largest algorithms (the
// default configuration's blocks hold the largest of these four).
static_assert(sizeof(ConvexTerrainAlgorithm) <= sizeof(btCompoundCompoundCollisionAlgorithm));
static_assert(sizeof(btCompoundCompoundCollisionAlgorithm) >= sizeof(btConvexConcaveCollisionAlgorithm) &&
              sizeof(btCompoundCompoundCollisionAlgorithm) >= sizeof(btCompoundCollisionAlgorithm));
static_assert(sizeof(RoundedPairAlgorithm) <= sizeof(btConvexConvexAlgorithm));

// A ball around a sphere, box or capsule that holds the whole shape with its margin, centred on
// the object's origin (where such a shape sits); false for other shapes.
bool BoundingRadius(const btCollisionShape* shape, btScalar& radius) {
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: radius = static_cast<const btSphereShape*>(shape)->getRadius(); return true;
    case BOX_SHAPE_PROXYTYPE:
      // The full box: the box-box test uses it, the others its rounded core, which lies inside.
      radius = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin().length();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      radius = c->getHalfHeight() + c->getRadius();
      return true;
    }
    default: return false;
  }
}

// The widest gap between two solids (in one space) along the face normals of the boxes among
// them: no point of one lies nearer the other than that. Below any reach when neither is a box.
btScalar FaceGap(const Solid& a, const Solid& b) {
  btScalar gap = -BT_LARGE_FLOAT;
  for (const Solid* box : {&a, &b}) {
    if (!box->box) continue;
    for (const btVector3& axis : box->axes) {
      const btScalar length = axis.length();
      if (length < btScalar(1e-9)) continue;
      const btVector3 d = axis / length;
      gap = std::max({gap, a.Lowest(d) + b.Lowest(-d), b.Lowest(d) + a.Lowest(-d)});
    }
  }
  return gap;
}

// The manifold a pair of spheres, boxes and capsules keeps for itself (its algorithm makes it with
// the first test), or null.
btPersistentManifold* OwnManifold(btCollisionAlgorithm* algorithm) {
  // The most common such pair's, read straight from it.
  if (&typeid(*algorithm) == &typeid(RoundedPairAlgorithm))
    return static_cast<const RoundedPairAlgorithm*>(algorithm)->ownManifold();
  static btManifoldArray manifolds;
  manifolds.resize(0);
  algorithm->getAllContactManifolds(manifolds);
  return manifolds.size() == 1 ? manifolds[0] : nullptr;
}

// The manifold of an algorithm that keeps at most one in its first two cache lines: the terrain
// algorithm and Bullet's algorithms for pairs of convex shapes. Null for others (a compound's or a
// group's walks its children). Only a hint: the types are told apart by their type records'
// addresses, without comparing names.
const btPersistentManifold* SingleManifold(btCollisionAlgorithm* algorithm) {
  const std::type_info* type = &typeid(*algorithm);
  if (type == &typeid(RoundedPairAlgorithm)) return static_cast<const RoundedPairAlgorithm*>(algorithm)->ownManifold();
  if (type == &typeid(ConvexTerrainAlgorithm)) return static_cast<const ConvexTerrainAlgorithm*>(algorithm)->manifold();
  if (type != &typeid(btConvexConvexAlgorithm) && type != &typeid(btBoxBoxCollisionAlgorithm) &&
      type != &typeid(btSphereSphereCollisionAlgorithm) && type != &typeid(btSphereBoxCollisionAlgorithm))
    return nullptr;
  return OwnManifold(algorithm);
}

}  // namespace

void FetchPairState(int stage, const btBroadphasePair& pair) {
  if (!pair.m_algorithm) return;
  if (stage == 0) return Prefetch(pair.m_algorithm, 128);
  // The test reads the manifold's point count and breaking distance (behind its points) first.
  if (const btPersistentManifold* m = SingleManifold(pair.m_algorithm)) {
    const char* tail = reinterpret_cast<const char*>(&m->getContactPoint(0) + MANIFOLD_CACHE_SIZE);
    Prefetch(tail, 32);
  }
  if (&typeid(*pair.m_algorithm) == &typeid(ConvexTerrainAlgorithm))
    static_cast<const ConvexTerrainAlgorithm*>(pair.m_algorithm)->FetchRest();
}

void ProcessPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  btScalar r0, r1;
  if (!pair.m_algorithm || info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE || !BoundingRadius(s0, r0) ||
      !BoundingRadius(s1, r1))
    return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (!dispatcher.needsCollision(o0, o1)) return;
  btCollisionObjectWrapper w0(nullptr, s0, o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, s1, o1, o1->getWorldTransform(), -1, -1);
  btManifoldResult result(&w0, &w1);
  const btScalar gap = (o0->getWorldTransform().getOrigin() - o1->getWorldTransform().getOrigin()).length() - r0 - r1;
  // Such a pair only refreshes the points its manifold holds: a test reports no nearer distance
  // than the true one, and a point beyond the breaking distance is never added. The slack covers
  // the rounding of the tests at the world's coordinates.
  // A box's faces often keep it apart from a part whose ball its own ball overlaps (a ragdoll's
  // torso box and its arms), so such a pair also tries the boxes' face normals.
  constexpr btScalar SLACK = 0.01f;
  const bool box = s0->getShapeType() == BOX_SHAPE_PROXYTYPE || s1->getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (gap > SLACK || box) {
    if (btPersistentManifold* m = OwnManifold(pair.m_algorithm)) {
      const btScalar reach = m->getContactBreakingThreshold() + SLACK;
      bool apart = gap > reach;
      if (!apart && box) {
        Solid a, b;
        DescribeSolid(s0, o0->getWorldTransform(), a);
        DescribeSolid(s1, o1->getWorldTransform(), b);
        apart = FaceGap(a, b) > reach;
      }
      if (apart) {
        result.setPersistentManifold(m);
        if (m->getNumContacts()) result.refreshContactPoints();
        return;
      }
    }
  }
  pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

namespace {

template <bool CLOSED_FORM>
void RegisterTerrain(btCollisionDispatcher* dispatcher) {
  static ConvexTerrainAlgorithm::Create<false, CLOSED_FORM> convexFirst;
  static ConvexTerrainAlgorithm::Create<true, CLOSED_FORM> terrainFirst;
  for (int shape : {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
    dispatcher->registerCollisionCreateFunc(shape, TERRAIN_SHAPE_PROXYTYPE, &convexFirst);
    dispatcher->registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, shape, &terrainFirst);
  }
}

}  // namespace

void UseTerrainContacts(btCollisionDispatcher* dispatcher) { RegisterTerrain<false>(dispatcher); }

void UseClosedFormContacts(btCollisionDispatcher* dispatcher) {
  RegisterTerrain<true>(dispatcher);
  static RoundedPairAlgorithm::Create rounded;
  dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &rounded);
  dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &rounded);
  dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &rounded);
  dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &rounded);
}

}  // namespace fp::physics_detail
