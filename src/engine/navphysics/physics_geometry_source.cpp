#include "engine/navphysics/physics_geometry_source.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"

namespace fp {
namespace {

// Pose the physics shapes are built in: position, rotation, and the lossy scale baked in.
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  Vector3 Apply(const Vector3& local) const { return position + rotation * Vector3::Scale(local, scale); }
};

Pose PoseOf(const Collider& c) {
  const Transform* t = c.transform();
  return {t->position(), t->rotation(), t->lossyScale()};
}

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Turns every triangle from `first` on so that its normal (Recast's cross(b - a, c - a)) points
// away from `inside`; true for any closed convex shape around that point.
void OrientOutward(NavInputMesh& m, size_t first, const Vector3& inside) {
  for (size_t i = first; i + 2 < m.triangles.size(); i += 3) {
    const Vector3& a = m.vertices[m.triangles[i]];
    const Vector3& b = m.vertices[m.triangles[i + 1]];
    const Vector3& c = m.vertices[m.triangles[i + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    Vector3 out = (a + b + c) * (1.0f / 3.0f) - inside;
    if (Vector3::Dot(n, out) < 0) std::swap(m.triangles[i + 1], m.triangles[i + 2]);
  }
}

void AppendBox(NavInputMesh& m, const Pose& pose, const Vector3& center, const Vector3& size) {
  int base = static_cast<int>(m.vertices.size());
  size_t firstTri = m.triangles.size();
  Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back(pose.Apply(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z)));
  const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces)
    m.triangles.insert(m.triangles.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  OrientOutward(m, firstTri, pose.Apply(center));
}

// A capsule along local `axis` (0, 1, 2) with cylinder half length `half` (0: a sphere), in world
// space around `c` with rotation `rot`. Rings of the two caps are joined by the cylinder band.
void AppendRound(NavInputMesh& m, const Vector3& c, const Quaternion& rot, int axis, float radius, float half,
                 int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2) & ~1;  // even, so the equator ring exists on both caps
  if (rings < 2) rings = 2;
  auto local = [&](float along, float u, float v) {
    // (u, v) across the axis, `along` on it.
    Vector3 p;
    if (axis == 0) p = {along, u, v};
    else if (axis == 1) p = {u, along, v};
    else p = {u, v, along};
    return c + rot * p;
  };
  int base = static_cast<int>(m.vertices.size());
  size_t firstTri = m.triangles.size();
  // Ring r = 0 .. rings: polar angle from +axis pole to -axis pole; the upper half is shifted by
  // +half, the lower by -half; the equator appears twice (once per cap), making the band.
  std::vector<int> ringStart;
  int bottomPole = -1;
  m.vertices.push_back(local(half + radius, 0, 0));
  int topPole = base;
  for (int r = 1; r < rings; ++r) {
    float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    float along = std::cos(theta) * radius, across = std::sin(theta) * radius;
    auto emit = [&](float shift) {
      ringStart.push_back(static_cast<int>(m.vertices.size()));
      for (int s = 0; s < segments; ++s) {
        float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back(local(along + shift, std::cos(phi) * across, std::sin(phi) * across));
      }
    };
    if (r * 2 == rings) {
      emit(half);
      emit(-half);
    } else {
      emit(r * 2 < rings ? half : -half);
    }
  }
  bottomPole = static_cast<int>(m.vertices.size());
  m.vertices.push_back(local(-half - radius, 0, 0));
  auto at = [&](size_t ring, int s) { return ringStart[ring] + (s % segments); };
  for (int s = 0; s < segments; ++s) m.triangles.insert(m.triangles.end(), {topPole, at(0, s), at(0, s + 1)});
  for (size_t r = 0; r + 1 < ringStart.size(); ++r)
    for (int s = 0; s < segments; ++s)
      m.triangles.insert(m.triangles.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
  size_t last = ringStart.size() - 1;
  for (int s = 0; s < segments; ++s) m.triangles.insert(m.triangles.end(), {bottomPole, at(last, s + 1), at(last, s)});
  OrientOutward(m, firstTri, c);
}

bool AppendMesh(NavInputMesh& m, const MeshCollider& mc, const Pose& pose) {
  const auto& v = mc.vertices();
  const auto& t = mc.triangles();
  if (v.empty() || t.size() < 3) return false;
  int base = static_cast<int>(m.vertices.size());
  int n = static_cast<int>(v.size());
  for (const Vector3& p : v) m.vertices.push_back(pose.Apply(p));
  // A mirroring scale turns the winding inside out; undo that.
  bool mirrored = pose.scale.x * pose.scale.y * pose.scale.z < 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    int a = t[i], b = t[i + 1], c = t[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // the physics side logs these
    if (mirrored) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {base + a, base + b, base + c});
  }
  return true;
}

bool AppendTerrain(NavInputMesh& m, const TerrainCollider& tc, const Bounds& clip) {
  int w = tc.width(), d = tc.depth();
  const auto& h = tc.heights();
  if (w < 2 || d < 2 || h.size() < static_cast<size_t>(w) * d) return false;
  const Transform* tr = tc.transform();
  Vector3 origin = tr->position();
  Quaternion rot = tr->rotation();
  Vector3 size = tc.size();
  float dx = size.x / static_cast<float>(w - 1), dz = size.z / static_cast<float>(d - 1);
  auto world = [&](int x, int z) {
    return origin + rot * Vector3(x * dx, h[static_cast<size_t>(z) * w + x] * size.y, z * dz);
  };
  Vector3 up = rot * Vector3::up();
  // Only the cells whose box touches `clip` are emitted; vertices are shared within the field.
  std::vector<int> index(static_cast<size_t>(w) * d, -1);
  auto vertex = [&](int x, int z) {
    int& slot = index[static_cast<size_t>(z) * w + x];
    if (slot < 0) {
      slot = static_cast<int>(m.vertices.size());
      m.vertices.push_back(world(x, z));
    }
    return slot;
  };
  for (int z = 0; z + 1 < d; ++z) {
    for (int x = 0; x + 1 < w; ++x) {
      Vector3 p00 = world(x, z), p10 = world(x + 1, z), p01 = world(x, z + 1), p11 = world(x + 1, z + 1);
      Bounds cell(p00, Vector3::zero());
      cell.Encapsulate(p10);
      cell.Encapsulate(p01);
      cell.Encapsulate(p11);
      if (!cell.Intersects(clip)) continue;
      int i00 = vertex(x, z), i10 = vertex(x + 1, z), i01 = vertex(x, z + 1), i11 = vertex(x + 1, z + 1);
      int tris[2][3] = {{i00, i01, i10}, {i10, i01, i11}};
      for (auto& tri : tris) {
        Vector3 n = Vector3::Cross(m.vertices[tri[1]] - m.vertices[tri[0]], m.vertices[tri[2]] - m.vertices[tri[0]]);
        if (Vector3::Dot(n, up) < 0) std::swap(tri[1], tri[2]);
        m.triangles.insert(m.triangles.end(), {tri[0], tri[1], tri[2]});
      }
    }
  }
  return true;
}

}  // namespace

bool PhysicsGeometrySource::Triangulate(const Collider& collider, const Bounds& clip, NavInputMesh& out) const {
  if (!collider.gameObject()) return false;
  Pose pose = PoseOf(collider);
  NavInputMesh m;
  m.layer = collider.gameObject()->layer();
  m.collider = true;
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    AppendBox(m, pose, box->center(), box->size());
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    float r = std::fabs(sphere->radius()) * MaxAbs(pose.scale);
    AppendRound(m, pose.Apply(sphere->center()), pose.rotation, 1, r, 0.0f, roundSegments, roundRings);
  } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&collider)) {
    // The same radius and length rule as the physics shape: radius scaled by the larger cross
    // axis, height by the axis, the caps inside the height.
    Vector3 s(std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z));
    int axis = std::clamp(cap->direction(), 0, 2);
    float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float r = std::fabs(cap->radius()) * across;
    float half = std::max(std::fabs(cap->height()) * along - 2.0f * r, 0.0f) * 0.5f;
    AppendRound(m, pose.Apply(cap->center()), pose.rotation, axis, r, half, roundSegments, roundRings);
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    if (!AppendMesh(m, *mesh, pose)) return false;
  } else if (auto* terrain = dynamic_cast<const TerrainCollider*>(&collider)) {
    if (!AppendTerrain(m, *terrain, clip)) return false;
  } else {
    return false;
  }
  if (m.triangles.empty()) return false;
  out = std::move(m);
  return true;
}

void PhysicsGeometrySource::Collect(const Bounds& worldBounds, int layerMask, NavRasterize kind,
                                    std::vector<NavInputMesh>& out) const {
  // Static colliders follow their transforms only at physics steps; a scan must see them where
  // they stand now.
  Physics::SyncTransforms();
  std::vector<Collider*> found =
      Physics::OverlapBox(worldBounds.center, worldBounds.extents, Quaternion::identity(), layerMask,
                          QueryTriggerInteraction::Ignore);
  for (Collider* c : found) {
    if (!c || c->isTrigger() || !c->gameObject()) continue;
    if ((layerMask & (1 << (c->gameObject()->layer() & 31))) == 0) continue;
    bool isTerrain = dynamic_cast<const TerrainCollider*>(c) != nullptr;
    if (kind == NavRasterize::Meshes && !isTerrain) continue;
    NavInputMesh m;
    if (Triangulate(*c, worldBounds, m)) {
      m.collider = kind == NavRasterize::Colliders;
      out.push_back(std::move(m));
    }
  }
}

}  // namespace fp
