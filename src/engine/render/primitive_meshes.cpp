// The built-in primitive meshes, made once and shared.
#include <cmath>
#include <map>

#include "engine/math/mathf.h"
#include "engine/render/mesh.h"

namespace fp {
namespace {

// Gathers one mesh's data. v, n and uv run in parallel, so one index names a corner in all three,
// and tris holds three such indices per triangle. Corners must go in through Add before Tri reads
// their positions.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> tris;

  // Equal positions are not merged, since a corner where faces meet needs a separate normal for
  // each face.
  int Add(const Vector3& p, const Vector3& normal, Vector2 t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<int>(v.size()) - 1;
  }
  // Adds a triangle wound so it faces `facing` (clockwise seen from the front).
  void Tri(int a, int b, int c, const Vector3& facing) {
    Vector3 f = Vector3::Cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                               v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]);
    // The sign tells which way a, b, c turns, and swapping two corners reverses it. Callers can
    // therefore list corners in either order as long as `facing` is right; a dot product of
    // exactly zero keeps the order given.
    if (Vector3::Dot(f, facing) < 0.0f) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  std::shared_ptr<Mesh> Build(const char* name) {
    auto m = Mesh::Create(name);
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUV(uv);
    m->SetTriangles(tris);
    // Comes last because tangents depend on the positions, normals, UVs and triangles set above.
    m->RecalculateTangents();
    return m;
  }
};

std::shared_ptr<Mesh> MakeCube() {
  Builder b;
  const Vector3 normals[] = {Vector3::right(), Vector3::left(), Vector3::up(), Vector3::down(), Vector3::forward(), Vector3::back()};
  for (const Vector3& nrm : normals) {
    // u must not be parallel to the normal, or the cross product below would be zero, so the top
    // and bottom faces take right instead of up. For the right face, u is (0, 1, 0), w is (0, 0,
    // 1) and i0 lands at (0.5, -0.5, -0.5).
    Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3::right() : Vector3::up();
    Vector3 w = Vector3::Cross(nrm, u);
    Vector3 c = nrm * 0.5f;
    int i0 = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
    int i1 = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
    int i2 = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
    int i3 = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
    b.Tri(i0, i1, i2, nrm);
    b.Tri(i0, i2, i3, nrm);
  }
  return b.Build("Cube");
}

// A latitude-longitude sphere of radius r; with a split, the upper half moves up and the lower
// half down by `split`, which makes a capsule.
std::shared_ptr<Mesh> MakeRoundBody(const char* name, float r, float split, int slices, int stacks) {
  Builder b;
  std::vector<std::vector<int>> rings;
  for (int i = 0; i <= stacks; ++i) {
    float lat = Mathf::PI * (static_cast<float>(i) / static_cast<float>(stacks) - 0.5f);  // -pi/2 .. pi/2
    std::vector<int> ring;
    auto addRing = [&](float offset) {
      std::vector<int> rr;
      // Runs to `slices` inclusive: the last corner repeats the first position with u = 1, so the
      // texture closes at the seam.
      for (int j = 0; j <= slices; ++j) {
        float lon = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(slices);
        Vector3 nrm(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        Vector3 p = nrm * r + Vector3(0, offset, 0);
        rr.push_back(b.Add(p, nrm, {static_cast<float>(j) / static_cast<float>(slices), static_cast<float>(i) / static_cast<float>(stacks)}));
      }
      rings.push_back(rr);
    };
    // Doubles the equator ring. With 10 stacks that is i = 5, where lat is 0; the capsule gets
    // rings at y = -0.5 and 0.5, and the band between them is its straight wall.
    if (split > 0.0f && i * 2 == stacks) {
      addRing(-split);
      addRing(split);
    } else {
      addRing(lat < 0.0f ? -split : split);
    }
  }
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (int j = 0; j < slices; ++j) {
      auto s = static_cast<size_t>(j);
      int a = rings[i][s], c = rings[i][s + 1], d = rings[i + 1][s + 1], e = rings[i + 1][s];
      Vector3 centre = (b.v[static_cast<size_t>(a)] + b.v[static_cast<size_t>(d)]) * 0.5f;
      Vector3 out = b.n[static_cast<size_t>(a)] + b.n[static_cast<size_t>(d)];
      if (out.sqrMagnitude() < 1e-8f) out = centre;
      {
        // At a pole the ring shrinks to a point, so a and c (bottom) or d and e (top) coincide;
        // the triangle using both has no area and is left out.
        if ((b.v[static_cast<size_t>(a)] - b.v[static_cast<size_t>(c)]).sqrMagnitude() > 1e-12f) b.Tri(a, c, d, out);
        if ((b.v[static_cast<size_t>(d)] - b.v[static_cast<size_t>(e)]).sqrMagnitude() > 1e-12f) b.Tri(a, d, e, out);
      }
    }
  return b.Build(name);
}

std::shared_ptr<Mesh> MakeCylinder() {
  Builder b;
  const int slices = 20;
  // h is half the height: the wall runs from y = -1 to 1.
  const float r = 0.5f, h = 1.0f;
  for (int j = 0; j < slices; ++j) {
    float a0 = 2.0f * Mathf::PI * static_cast<float>(j) / slices, a1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / slices;
    Vector3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
    float u0 = static_cast<float>(j) / slices, u1 = static_cast<float>(j + 1) / slices;
    int p0 = b.Add(n0 * r + Vector3(0, -h, 0), n0, {u0, 0}), p1 = b.Add(n1 * r + Vector3(0, -h, 0), n1, {u1, 0});
    int p2 = b.Add(n1 * r + Vector3(0, h, 0), n1, {u1, 1}), p3 = b.Add(n0 * r + Vector3(0, h, 0), n0, {u0, 1});
    Vector3 out = n0 + n1;
    b.Tri(p0, p1, p2, out);
    b.Tri(p0, p2, p3, out);
    // The caps need corners of their own because their normals differ from the wall's. Both pass
    // c, e0, e1 in the same order, and Tri swaps it for the top cap.
    for (float side : {1.0f, -1.0f}) {
      Vector3 nrm(0, side, 0);
      int c = b.Add({0, h * side, 0}, nrm, {0.5f, 0.5f});
      int e0 = b.Add(n0 * r + Vector3(0, h * side, 0), nrm, {0.5f + n0.x * 0.5f, 0.5f + n0.z * 0.5f});
      int e1 = b.Add(n1 * r + Vector3(0, h * side, 0), nrm, {0.5f + n1.x * 0.5f, 0.5f + n1.z * 0.5f});
      b.Tri(c, e0, e1, nrm);
    }
  }
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  const int cells = 10;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, Vector3::up(),
            {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // Rows hold cells + 1 = 11 corners. For x = 2, z = 1, i is 13, its neighbour in the next row
      // is 24, the diagonal one 25 and the one beside it 14.
      int i = z * (cells + 1) + x;
      b.Tri(i, i + cells + 1, i + cells + 2, Vector3::up());
      b.Tri(i, i + cells + 2, i + 1, Vector3::up());
    }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  Vector3 n = Vector3::back();
  int a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0}), c = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  int d = b.Add({0.5f, 0.5f, 0}, n, {1, 1}), e = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  b.Tri(a, c, d, n);
  b.Tri(a, d, e, n);
  return b.Build("Quad");
}

}  // namespace

// Callers share one mesh per type, so a change made through one pointer shows for all. The cache's
// own reference keeps it alive between uses.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
  auto& slot = cache[type];
  if (!slot) {
    switch (type) {
      case PrimitiveType::Cube: slot = MakeCube(); break;
      case PrimitiveType::Sphere: slot = MakeRoundBody("Sphere", 0.5f, 0.0f, 16, 10); break;
      case PrimitiveType::Capsule: slot = MakeRoundBody("Capsule", 0.5f, 0.5f, 16, 10); break;
      case PrimitiveType::Cylinder: slot = MakeCylinder(); break;
      case PrimitiveType::Plane: slot = MakePlane(); break;
      case PrimitiveType::Quad: slot = MakeQuad(); break;
    }
  }
  return slot;
}

}  // namespace fp
