// Colliders: registration with the world and the shapes of each kind.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/terrain_shape.h"
#include "engine/runtime/log.h"

namespace fp {

using namespace physics_detail;

namespace {
// Ties collider components to the physics world and turns their fields into Bullet shapes.
// Enabling a collider or changing its shape marks it dirty with the world, and each kind's
// BuildShape fills a ShapeBuilder with a shape that has the scale worked in where that kind uses
// it, plus a local offset. Fields that are refused are logged and leave the builder without a
// shape, so readers must cope with a null one. bounds and ClosestPoint flush the world before they
// read the built shape. The state shared by these steps lives in ColliderState, one for each
// collider.
std::string NameOf(const Collider* c) { return c->gameObject() ? c->gameObject()->name() : std::string(); }
// A size, radius or height must be a finite number above zero: anything else is refused, with a
// message naming the object and the field.
bool CheckSize(const Collider* c, const char* kind, const char* field, float value) {
  if (std::isfinite(value) && value > 0.0f) return true;
  Log::Error(std::string(kind) + " '" + NameOf(c) + "': " + field + " is " + std::to_string(value) +
             "; it must be a finite number above zero");
  return false;
}
bool CheckSize(const Collider* c, const char* kind, const char* field, const Vector3& v) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.x > 0 && v.y > 0 && v.z > 0) return true;
  Log::Error(std::string(kind) + " '" + NameOf(c) + "': " + field + " is (" + std::to_string(v.x) + ", " +
             std::to_string(v.y) + ", " + std::to_string(v.z) + "); each part must be a finite number above zero");
  return false;
}
Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
// The scale keeps its sign here, unlike in the shape sizes, so a negative scale mirrors the
// centre: centre (1, 0, 0) with scale (-2, 1, 1) ends at (-2, 0, 0).
btTransform Offset(const Vector3& centre, const Vector3& scale) {
  return btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(centre, scale)));
}
}  // namespace

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}
// The copy gets a fresh ColliderState, so it never shares a Bullet object or a registration with
// the original. Only the settings carry over.
Collider::Collider(const Collider& other)
    : Behaviour(other),
      contactOffset(other.contactOffset),
      isTrigger_(other.isTrigger_),
      material_(other.material_),
      state_(std::make_unique<ColliderState>()) {}
Collider::~Collider() {
  // state_ is freed after this body has run, so a collider the world may still know has to be
  // taken out here.
  if (state_->registered || state_->active || state_->body) {
    state_->active = false;
    World().RemoveCollider(this);
  }
}

void Collider::OnEnable() {
  // Set even when there is no shape yet: MarkShapeDirty queues only active colliders, so a shape
  // supplied later depends on this flag.
  state_->active = true;
  if (!HasShape()) return;
  World().MarkColliderDirty(this);
}

void Collider::OnDisable() {
  if (!HasShape()) {
    state_->active = false;
    return;
  }
  World().RemoveCollider(this);
}

void Collider::OnDestroy() {
  // The state is tested first so that a collider with nothing left in the world is not removed
  // again.
  if (HasShape() && (state_->active || state_->registered || state_->body)) World().RemoveCollider(this);
  state_->active = false;
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // The pair filter reads the flag at once; the proxy's kind follows it.
  if (state_->object && state_->inWorld) UpdatePairKind(state_->object.get());
  // The trigger flag can change the shape itself: a MeshCollider under an active body uses a hull
  // when solid, but keeps its triangles as a trigger unless convex_ is set.
  MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
  // Recorded for inactive colliders as well, so a change made while disabled is not lost; OnEnable
  // queues the collider later.
  state_->shapeDirty = true;
  if (state_->active && HasShape()) World().MarkColliderDirty(this);
}

namespace physics_detail {
Rigidbody* ActiveBodyOn(GameObject* go) {
  Rigidbody* rb = go->GetComponent<Rigidbody>();
  return rb && rb->state().active ? rb : nullptr;
}
}  // namespace physics_detail

Rigidbody* Collider::attachedRigidbody() const {
  if (!gameObject()) return nullptr;
  // Starts at the collider's own object and goes up, so the nearest active body wins. An object
  // whose body is inactive is passed over and the search goes on with its parent.
  for (Transform* t = transform(); t; t = t->parent())
    if (Rigidbody* rb = physics_detail::ActiveBodyOn(t->gameObject())) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (!state_->active || !HasShape()) return Bounds();
  World().Flush();
  if (!state_->built.shape) return Bounds();
  btVector3 mn, mx;
  // The box is aligned to the world axes and so grows when the shape turns: a unit cube turned 45
  // degrees about y is about 1.4 wide in x and z.
  state_->built.shape->getAabb(ColliderWorldPose(this), mn, mx);
  Bounds b;
  b.SetMinMax(FromBt(mn), FromBt(mx));
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  if (!state_->active || !HasShape()) return position;
  World().Flush();
  const btCollisionShape* shape = state_->built.shape.get();
  if (!shape) return position;
  btTransform pose = ColliderWorldPose(this);
  // The search is done in the shape's own space. The pose holds only rotation and position, so
  // distances stay the same on the way in and back. A point inside a box, sphere or capsule is
  // returned unchanged.
  btVector3 p = pose.invXform(ToBt(position));
  btVector3 q = p;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      // Bullet keeps a box's half extents with the collision margin taken off; this call gives the
      // full size back.
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      q.setValue(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z()));
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      // The strict comparison also keeps a zero vector away from normalized().
      if (p.length2() > r * r) q = p.normalized() * r;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      int up = c->getUpAxis();
      btScalar half = c->getHalfHeight(), r = c->getRadius();
      btVector3 axisPoint(0, 0, 0);
      // The nearest point on the middle segment is found first, then the radius is applied around
      // it. With half 0.5 and radius 0.5 on the y axis, (2, 3, 0) gives the axis point (0, 0.5, 0)
      // and the result (0.31, 0.89, 0).
      axisPoint[up] = std::clamp(p[up], -half, half);
      btVector3 d = p - axisPoint;
      q = d.length2() > r * r ? axisPoint + d.normalized() * r : p;
      break;
    }
    default: {
      // Other shapes, such as hulls, triangle meshes and terrain, are answered from their world
      // box, so the result can lie off the real surface. It is already in world space and must not
      // go through the pose below.
      Bounds b = bounds();
      return b.ClosestPoint(position);
    }
  }
  return FromBt(pose * q);
}

void BoxCollider::BuildShape(ShapeBuilder& out) const {
  if (!CheckSize(this, "BoxCollider", "size", size_)) return;
  Vector3 half = Abs(Vector3::Scale(size_, out.scale)) * 0.5f;
  out.shape = std::make_unique<btBoxShape>(ToBt(half));
  out.local = Offset(center_, out.scale);
}

void SphereCollider::BuildShape(ShapeBuilder& out) const {
  if (!CheckSize(this, "SphereCollider", "radius", radius_)) return;
  // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 with scale (1, 3,
  // 2) gives 1.5.
  out.shape = std::make_unique<btSphereShape>(std::fabs(radius_) * MaxAbs(out.scale));
  out.local = Offset(center_, out.scale);
}

void CapsuleCollider::BuildShape(ShapeBuilder& out) const {
  if (!CheckSize(this, "CapsuleCollider", "radius", radius_) || !CheckSize(this, "CapsuleCollider", "height", height_))
    return;
  Vector3 s = Abs(out.scale);
  int d = std::clamp(direction_, 0, 2);
  float along = d == 0 ? s.x : (d == 1 ? s.y : s.z);
  float across = d == 0 ? std::max(s.y, s.z) : (d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
  float r = std::fabs(radius_) * across;
  // The height follows the scale along the axis, the radius the larger scale across it. Height 2
  // and radius 0.5 on the y axis with scale (1, 2, 3) give r = 1.5 and h = 4 - 3 = 1. When the
  // caps use up the whole height, h is 0 and a sphere remains.
  float h = std::max(std::fabs(height_) * along - 2.0f * r, 0.0f);
  if (d == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, h);
  else if (d == 1) out.shape = std::make_unique<btCapsuleShape>(r, h);
  else out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
  out.local = Offset(center_, out.scale);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  MarkShapeDirty();
}

void MeshCollider::BuildShape(ShapeBuilder& out) const {
  if (vertices_.empty() || triangles_.size() < 3) {
    Log::Error("MeshCollider '" + (gameObject() ? gameObject()->name() : std::string()) + "' has no triangles");
    return;
  }
  // A moving body cannot carry a concave mesh: it gets the convex hull instead.
  bool useConvex = convex_ || (attachedRigidbody() != nullptr && !isTrigger());
  if (useConvex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // The hull takes in every vertex, whether a triangle uses it or not. Passing false puts off
    // the bounds update, which recalcLocalAabb then does once for all points.
    for (const Vector3& v : vertices_) hull->addPoint(ToBt(Vector3::Scale(v, out.scale)), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    out.shape = std::move(hull);
    return;
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  int n = static_cast<int>(vertices_.size());
  // One or two indices left over at the end are ignored: 7 indices make 2 triangles.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      Log::Error("MeshCollider '" + (gameObject() ? gameObject()->name() : std::string()) +
                 "' has a triangle index outside its vertices; the triangle is skipped");
      continue;
    }
    mesh->addTriangle(ToBt(Vector3::Scale(vertices_[a], out.scale)), ToBt(Vector3::Scale(vertices_[b], out.scale)),
                      ToBt(Vector3::Scale(vertices_[c], out.scale)));
  }
  // Every triangle may have been skipped above; the collider then gets no shape.
  if (mesh->getNumTriangles() == 0) return;
  out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  // The Bullet shape refers to the triangle mesh without owning it, so the mesh is handed over too
  // and must live as long as the shape.
  out.mesh = std::move(mesh);
  out.concave = true;
}

void TerrainCollider::SetHeights(int width, int depth, std::vector<float> heights, const Vector3& size) {
  // A refused call returns before any field is touched, so the previous terrain stays. The sign
  // checks come first, which keeps a negative number out of the size_t product.
  if (width < 2 || depth < 2 || heights.size() != static_cast<size_t>(width) * static_cast<size_t>(depth)) {
    Log::Error("TerrainCollider '" + (gameObject() ? gameObject()->name() : std::string()) +
               "': heights must hold width x depth samples with width and depth of at least 2");
    return;
  }
  width_ = width;
  depth_ = depth;
  heights_ = std::move(heights);
  size_ = size;
  MarkShapeDirty();
}

float TerrainCollider::SampleHeight(const Vector3& worldPosition) const {
  if (width_ < 2 || depth_ < 2 || !gameObject() ||
      static_cast<long long>(width_) * depth_ != static_cast<long long>(heights_.size()))
    return 0.0f;
  // Only the position is taken off: rotation and scale of the object play no part. The result is a
  // height above the object's origin, and 0 is returned outside the grid.
  Vector3 local = worldPosition - transform()->position();
  float fx = local.x / size_.x * static_cast<float>(width_ - 1);
  float fz = local.z / size_.z * static_cast<float>(depth_ - 1);
  if (fx < 0 || fz < 0 || fx > width_ - 1 || fz > depth_ - 1) return 0.0f;
  // The cell index stops one short of the last sample so that x0 + 1 and z0 + 1 exist. At the far
  // edge of a grid 3 wide, fx = 2 gives x0 = 1 and tx = 1, which is the last sample.
  int x0 = std::min(static_cast<int>(fx), width_ - 2), z0 = std::min(static_cast<int>(fz), depth_ - 2);
  float tx = fx - x0, tz = fz - z0;
  auto h = [&](int x, int z) { return heights_[static_cast<size_t>(z) * width_ + x]; };
  float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
  float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
  return (a + (b - a) * tz) * size_.y;
}

void TerrainCollider::BuildShape(ShapeBuilder& out) const {
  // The grid read from a document is checked against its heights here, where the shape is made:
  // a field's walks read width x depth samples.
  const long long samples = static_cast<long long>(width_) * static_cast<long long>(depth_);
  if (width_ < 2 || depth_ < 2 || samples != static_cast<long long>(heights_.size())) {
    Log::Error("TerrainCollider '" + NameOf(this) + "': a grid of width " + std::to_string(width_) + " and depth " +
               std::to_string(depth_) + " needs width x depth samples (each at least 2), but heights holds " +
               std::to_string(heights_.size()));
    return;
  }
  if (!CheckSize(this, "TerrainCollider", "size", size_)) return;
  // Has to come before minmax_element, whose ordering does not hold with NaN values.
  if (!std::all_of(heights_.begin(), heights_.end(), [](float h) { return std::isfinite(h); })) {
    Log::Error("TerrainCollider '" + NameOf(this) + "': heights holds a value that is not a finite number");
    return;
  }
  auto [mnIt, mxIt] = std::minmax_element(heights_.begin(), heights_.end());
  float mn = *mnIt, mx = *mxIt;
  // Flat ground gets a thin height range so that its minimum and maximum differ.
  if (mx - mn < 1e-4f) mx = mn + 1e-4f;
  // A row of n samples has n - 1 gaps: 101 samples over a size of 100 lie 1 apart. The heights are
  // multiplied by size_.y, so a range of 0.2 to 0.6 with size_.y = 50 puts the centre used for the
  // offset at y = 20.
  auto shape = std::make_unique<TerrainShape>(width_, depth_, heights_.data(), mn, mx,
                                              btVector3(size_.x / static_cast<float>(width_ - 1), size_.y,
                                                        size_.z / static_cast<float>(depth_ - 1)));
  // Bullet centres the field on its bounds; the field starts at the object's position.
  out.local = btTransform(btQuaternion::getIdentity(), btVector3(size_.x * 0.5f, (mn + mx) * 0.5f * size_.y, size_.z * 0.5f));
  out.shape = std::move(shape);
  out.terrain = true;
  out.concave = true;
}

}  // namespace fp
