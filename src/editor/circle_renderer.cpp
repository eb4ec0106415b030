/*
 * Computes points around a circle and shows them either as a line or as a filled fan mesh. Awake
 * prepares the mesh, a private material and both renderers, switched off; Rebuild fills one of
 * them and switches it on. Update compares a hash of the settings with that of the last build, so
 * changing a public field is enough to redraw.
 */
#include "editor/circle_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace fp {

namespace {
template <class T>
void Mix(size_t& h, const T& v) {
  // The running hash is shifted into each step, so the order of the values counts and swapping
  // radius and angle gives another result.
  h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

// The angle the circle covers: |sliceAngle|, or beyond one turn what is left over a whole turn.
float CoveredAngle(float sliceAngle) {
  // Both 450 and -450 give 90, while exactly 360 stays 360.
  const float a = std::fabs(sliceAngle);
  return a > 360.0f ? std::fabs(std::fmod(sliceAngle, 360.0f)) : a;
}
}  // namespace

LineRenderer* CircleRenderer::lineRenderer() const { return lineRenderer_.get(); }
MeshRenderer* CircleRenderer::meshRenderer() const { return meshRenderer_.get(); }

void CircleRenderer::Awake() {
  // Made anew here, also on a copy, so copies never share the mesh or the renderers' material.
  mesh_ = Mesh::Create("Circle");
  triangles_.clear();
  vertices_.clear();
  // Rebuild sets the colour on this copy, which leaves the supplied material unchanged.
  materialCopy_ = material ? std::make_shared<Material>(*material) : Material::Unlit(color);
  GameObject* go = gameObject();
  MeshFilter* filter = go->GetOrAddComponent<MeshFilter>();
  filter->SetSharedMesh(mesh_);
  meshFilter_ = filter;
  MeshRenderer* mr = go->GetOrAddComponent<MeshRenderer>();
  LineRenderer* lr = go->GetOrAddComponent<LineRenderer>();
  for (Renderer* r : {static_cast<Renderer*>(mr), static_cast<Renderer*>(lr)}) {
    r->SetEnabled(false);
    r->SetSharedMaterial(materialCopy_);
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
  }
  lr->useWorldSpace = false;
  lr->loop = true;
  meshRenderer_ = mr;
  lineRenderer_ = lr;
  built_ = false;
}

size_t CircleRenderer::SettingsHash() const {
  // Starting from the object's address keeps a copy's hash apart from that of its source.
  size_t h = std::hash<const void*>{}(this);
  Mix(h, pointsPerRevolution);
  Mix(h, radius);
  Mix(h, isFilled);
  Mix(h, sliceAngle);
  Mix(h, color.r);
  Mix(h, color.g);
  Mix(h, color.b);
  Mix(h, color.a);
  Mix(h, static_cast<const void*>(material.get()));
  return h;
}

void CircleRenderer::Update() {
  if (!built_ || SettingsHash() != builtHash_) Rebuild();
}

bool CircleRenderer::IsFullCircle(float sliceAngle) { return CoveredAngle(sliceAngle) >= 360.0f; }

std::vector<Vector3> CircleRenderer::Points(int pointsPerRevolution, float radius, float sliceAngle) {
  const float a = std::clamp(CoveredAngle(sliceAngle), 0.0f, 360.0f);
  const int n = std::max(0, Mathf::RoundToInt(a / 360.0f * static_cast<float>(pointsPerRevolution)));
  std::vector<Vector3> out;
  out.reserve(static_cast<size_t>(n));
  // The step divides by one point less than a revolution has. With 64 points it is a 63rd of a
  // turn, so point 63 lands on point 0. A count of 1 would divide by zero and gets step 0.
  const float step = pointsPerRevolution > 1 ? Mathf::Sign(sliceAngle) * 2.0f * Mathf::PI / static_cast<float>(pointsPerRevolution - 1) : 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = step * static_cast<float>(i);
    out.emplace_back(std::cos(t) * radius, 0.0f, std::sin(t) * radius);
  }
  return out;
}

void CircleRenderer::Rebuild() {
  MeshRenderer* mr = meshRenderer_.get();
  LineRenderer* lr = lineRenderer_.get();
  // Both go off first, so switching isFilled never leaves the old shape showing beside the new.
  if (mr) mr->SetEnabled(false);
  if (lr) lr->SetEnabled(false);
  if (materialCopy_) materialCopy_->SetColor(color);
  const std::vector<Vector3> points = Points(pointsPerRevolution, radius, sliceAngle);
  const bool full = IsFullCircle(sliceAngle);
  if (isFilled) {
    vertices_.clear();
    // The centre is vertex 0, so circle point i is vertex i + 1.
    vertices_.push_back(Vector3::zero());
    vertices_.insert(vertices_.end(), points.begin(), points.end());
    triangles_.clear();
    const int n = static_cast<int>(points.size());
    // A full circle gets one more triangle to close it. With 4 points, i = 4 joins vertex 4 to (4
    // % 4) + 1 = 1; an open arc stops at i = 3.
    const int last = full ? n : n - 1;
    for (int i = 1; i <= last && n > 0; ++i) {
      triangles_.push_back(0);
      triangles_.push_back((i % n) + 1);
      triangles_.push_back(i);
    }
    if (mesh_) {
      // Cleared first so that old triangles cannot refer to vertices a smaller circle no longer
      // has.
      mesh_->Clear();
      mesh_->SetVertices(vertices_);
      mesh_->SetTriangles(triangles_, 0, true);
      mesh_->RecalculateBounds();
      mesh_->RecalculateNormals();
    }
    if (mr) mr->SetEnabled(true);
  } else {
    vertices_ = points;
    triangles_.clear();
    if (lr) {
      lr->loop = full;
      lr->SetPositions(points);
      lr->SetEnabled(true);
    }
  }
  builtHash_ = SettingsHash();
  built_ = true;
  ++buildCount_;
}

}  // namespace fp
