/*
 * Generates a staircase mesh from the object's origin to its target and installs it for drawing
 * and collision. The height difference decides the number of steps, and the steps share height and
 * horizontal length evenly. BuildMesh lays out quads for treads, risers and optional side edges,
 * and returns null when there is nothing to build. Build then installs an empty mesh, which
 * IsBuilt reports as not built.
 */
#include "editor/stairways.h"

#include <cmath>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace fp {

int Stairways::StepCount() const {
  // Written as a negation so that NaN is rejected along with zero and negative heights.
  if (!(targetStepHeight > 0.0f)) return 0;
  return static_cast<int>(std::nearbyint(std::fabs(target.y) / targetStepHeight));
}

namespace {

struct Quads {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  void Add(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ta, Vector2 tb, Vector2 tc, Vector2 td) {
    // Quads never share vertices, so the recalculated normals stay flat on each face. The corner
    // order a, b, c, d decides which side faces out.
    const int i = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    uv.insert(uv.end(), {ta, tb, tc, td});
    triangles.insert(triangles.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  }
};

}  // namespace

std::shared_ptr<Mesh> Stairways::BuildMesh() const {
  const Vector3 h(target.x, 0, target.z);
  const float L = h.magnitude();
  const int n = StepCount();
  if (n == 0 || L <= 0.0f) return nullptr;
  const Vector3 d = h / L;
  // Dividing by the rounded count makes the last riser end exactly at the target: height -2 with a
  // wanted step of 0.3 gives 7 steps of about -0.286. The sign of r sets whether the stairs rise
  // or descend.
  const float r = target.y / static_cast<float>(n), u = L / static_cast<float>(n);
  const Vector3 s = Vector3(-d.z, 0, d.x).normalized();
  const Vector3 w = s * (width / 2.0f), e = s * edgeWidth;
  const Vector3 EL = leftEdge ? e : Vector3(), ER = rightEdge ? e : Vector3();
  // Maps a distance along the run and a height to a point on the centre line.
  auto P = [&](float a, float b) { return d * a + Vector3(0, b, 0); };
  Quads q;
  const float ua = leftEdge ? -edgeWidth : 0.0f, ub = rightEdge ? width + edgeWidth : width;
  q.Add(P(0, 0) - w - EL, P(0, 0) + w + ER, P(u, 0) + w + ER, P(u, 0) - w - EL, {ua, 0}, {ub, 0}, {ub, u}, {ua, u});
  for (int k = 0; k < n; ++k) {
    const float fk = static_cast<float>(k);
    // The tread at height 0 was added above, widened to cover the side edges.
    if (k > 0)
      q.Add(P(fk * u, fk * r) - w, P(fk * u, fk * r) + w, P((fk + 1) * u, fk * r) + w, P((fk + 1) * u, fk * r) - w, {0, fk * u},
            {width, fk * u}, {width, (fk + 1) * u}, {0, (fk + 1) * u});
    q.Add(P((fk + 1) * u, fk * r) - w, P((fk + 1) * u, fk * r) + w, P((fk + 1) * u, (fk + 1) * r) + w, P((fk + 1) * u, (fk + 1) * r) - w,
          {0, fk * r}, {width, fk * r}, {width, (fk + 1) * r}, {0, (fk + 1) * r});
  }
  const float fn = static_cast<float>(n);
  // Corners of the slanted side panel. For target (0, -2, 4), 4 steps and depth 1, as (distance,
  // height): A (1, 0), B (-1, 0), C (3, -2), D (5, -2). A to D runs along the step corners (2,
  // -0.5), (3, -1).
  const Vector3 A = P(u, 0), B = P(-depth * u, 0), C = P((fn - depth) * u, fn * r), D = P((fn + 1) * u, fn * r);
  const Vector2 tA(u, 0), tB(-depth * u, 0), tC((fn - depth) * u, fn * r), tD((fn + 1) * u, fn * r);
  if (leftEdge) {
    // Each edge gets an inner side, a strip along A to D and an outer side; the two sides use
    // opposite corner orders to face apart.
    q.Add(A - w, B - w, C - w, D - w, tA, tB, tC, tD);
    q.Add(A - w - e, A - w, D - w, D - w - e, {edgeWidth, 0}, {0, 0}, {0, (fn + 1) * u}, {edgeWidth, (fn + 1) * u});
    q.Add(B - w - e, A - w - e, D - w - e, C - w - e, tB, tA, tD, tC);
  }
  if (rightEdge) {
    q.Add(B + w, A + w, D + w, C + w, tB, tA, tD, tC);
    q.Add(A + w, A + w + e, D + w + e, D + w, {0, 0}, {edgeWidth, 0}, {edgeWidth, (fn + 1) * u}, {0, (fn + 1) * u});
    q.Add(A + w + e, B + w + e, C + w + e, D + w + e, tA, tB, tC, tD);
  }
  // Spans the slope from B to C across the full width, edges included.
  if (leftEdge || rightEdge)
    q.Add(B - w - EL, C - w - EL, C + w + ER, B + w + ER, {0, 0}, {0, fn * r}, {width, fn * r}, {width, 0});
  auto mesh = Mesh::Create("Staircase");
  mesh->SetVertices(std::move(q.vertices));
  mesh->SetUV(std::move(q.uv));
  mesh->SetTriangles(q.triangles);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

bool StairwaysExtensions::IsBuilt(const Stairways& stairs) {
  const MeshFilter* filter = stairs.gameObject()->GetComponent<MeshFilter>();
  return filter && filter->sharedMesh() && filter->sharedMesh()->vertexCount() > 0;
}

void StairwaysExtensions::Build(Stairways& stairs) {
  GameObject* go = stairs.gameObject();
  std::shared_ptr<Mesh> mesh = stairs.BuildMesh();
  // Replaces the former mesh and collider shape with an empty one instead of leaving them in
  // place.
  if (!mesh) mesh = Mesh::Create("Staircase");
  MeshFilter* filter = go->GetComponent<MeshFilter>();
  if (!filter) filter = go->AddComponent<MeshFilter>();
  filter->SetSharedMesh(mesh);
  MeshCollider* collider = go->GetComponent<MeshCollider>();
  if (!collider) collider = go->AddComponent<MeshCollider>();
  collider->SetMesh(mesh->vertices(), mesh->triangles());
}

}  // namespace fp
