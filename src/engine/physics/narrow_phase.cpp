// The narrow phase's shortcuts: pairs of spheres, boxes and capsules that lie apart, and the
// triangles of a terrain that a shape cannot touch, get no contact test (see narrow_phase.h); and
// the algorithms that hand spheres, capsules and boxes the closed-form contacts of contact_forms.h.
#include "engine/physics/internal/narrow_phase.h"

#include "engine/physics/internal/contact_forms.h"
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

// Bullet's convex-against-concave algorithm for a height field, with the triangle callback above:
// the manifold is made and released at the same moments and its points come from the same tests.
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
    const auto* field = static_cast<const btConcaveShape*>(terrain->getCollisionShape());
    const btScalar margin = field->getMargin();
    result->setPersistentManifold(&manifold);
    triangles_.setTimeStepAndCounters(margin, info, convex, terrain, result);
    manifold.setBodies(convex->getCollisionObject(), terrain->getCollisionObject());
    triangles_.Prepare(convex, terrain, margin, result, closedForm_, result->getBody0Internal() == terrain->getCollisionObject());
    ProcessTrianglesInBox(*field, triangles_, triangles_.getAabbMin(), triangles_.getAabbMax());
    result->refreshContactPoints();
    triangles_.clearWrapperData();
  }

  // Only asked by a continuous dispatch, which this world never makes.
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return btScalar(1);
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (triangles_.m_manifoldPtr) manifolds.push_back(triangles_.m_manifoldPtr);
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
      : btActivatingCollisionAlgorithm(ci, body0, body1), dispatcher_(ci.m_dispatcher1), manifold_(ci.m_manifold) {}
  ~RoundedPairAlgorithm() override {
    if (ownManifold_ && manifold_) dispatcher_->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    if (!manifold_) {
      manifold_ = dispatcher_->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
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
  btDispatcher* dispatcher_;
  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
};



}  // namespace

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
