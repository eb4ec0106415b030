/*
 * Turns a row of points into a camera-facing strip of triangles. LineRenderer takes its points
 * from the caller, while TrailRenderer records its own positions in LateUpdate and drops them as
 * they age. Both CollectDraws methods pass world-space points, plus a 0 to 1 value for each, to
 * BuildRibbon, which refills one reused mesh and queues its draws.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/time.h"

namespace fp {

// Colour and alpha have separate keys, so the alpha of a colour key is overwritten. Keys must be
// in ascending time; t outside their range takes the nearest end key.
Color Gradient::Evaluate(float t) const {
  auto lerpKeys = [t](const auto& keys, auto get, auto fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        float span = keys[i].time - keys[i - 1].time;
        // Keys at 0.2 and 0.6 with t = 0.3 give u = 0.25. Two keys at the same time make a hard
        // step.
        float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * u;
      }
    }
    return get(keys.back());
  };
  Color c = lerpKeys(colorKeys, [](const GradientColorKey& k) { return k.color; }, Color::white());
  float a = lerpKeys(alphaKeys, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
  c.a = a;
  return c;
}

LineRenderer::LineRenderer() {
  SetSharedMaterial(Material::Unlit(Color::white()));
  shadowCastingMode = ShadowCastingMode::Off;
}

// The ribbon mesh is left out, so a copy creates its own on its first draw instead of two lines
// rewriting one mesh.
LineRenderer::LineRenderer(const LineRenderer& o)
    : Renderer(o),
      useWorldSpace(o.useWorldSpace),
      loop(o.loop),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      widthMultiplier(o.widthMultiplier),
      startColor(o.startColor),
      endColor(o.endColor),
      colorGradient(o.colorGradient),
      useGradient(o.useGradient),
      positions_(o.positions_) {}

// An index out of range is ignored; the list does not grow.
void LineRenderer::SetPosition(int i, const Vector3& p) {
  if (i >= 0 && i < positionCount()) positions_[static_cast<size_t>(i)] = p;
}
Vector3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions_[static_cast<size_t>(i)] : Vector3::zero();
}

Bounds LineRenderer::bounds() const {
  Bounds b;
  bool first = true;
  for (const auto& p0 : positions_) {
    Vector3 p = useWorldSpace || !transform() ? p0 : transform()->TransformPoint(p0);
    // The box starts at the first point, so that a default box does not add a place the line never
    // touches.
    if (first) b = Bounds(p, Vector3::zero());
    else b.Encapsulate(p);
    first = false;
  }
  b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
  return b;
}

void LineRenderer::BuildRibbon(const Camera& cam, const std::vector<Vector3>& pts, const std::vector<float>& along,
                               detail::DrawList& out) {
  // A single point has no direction, and the tangent below relies on there being a neighbour.
  if (pts.size() < 2) return;
  if (!ribbon_) {
    ribbon_ = Mesh::Create("Line");
    ribbon_->MarkDynamic();
    ribbon_->SetIndexFormat(IndexFormat::UInt32);
  }
  Vector3 camPos = cam.transform() ? cam.transform()->position() : Vector3::zero();
  Vector3 camFwd = cam.transform() ? cam.transform()->forward() : Vector3::forward();
  std::vector<Vector3> v;
  std::vector<Color> c;
  std::vector<Vector2> uv;
  std::vector<int> tris;
  for (size_t i = 0; i < pts.size(); ++i) {
    // The last point has no next one, so it reuses the direction of the segment before it.
    Vector3 tangent = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
    // Orthographic view rays are parallel, so one direction serves all points; in perspective it
    // differs per point.
    Vector3 toCam = cam.orthographic ? -camFwd : camPos - pts[i];
    Vector3 side = Vector3::Cross(tangent, toCam).normalized();
    float t = along[i];
    // Halved because the two vertices move apart from the centre line: width 0.2 puts each 0.1
    // away.
    float w = Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier * 0.5f;
    Color col = useGradient ? colorGradient.Evaluate(t) : Color::Lerp(startColor, endColor, t);
    v.push_back(pts[i] - side * w);
    v.push_back(pts[i] + side * w);
    c.push_back(col);
    c.push_back(col);
    uv.push_back({t, 0});
    uv.push_back({t, 1});
    if (i + 1 < pts.size()) {
      // Each point owns two vertices, so segment 1 has b = 2 and triangles 2, 3, 5 and 2, 5, 4.
      int b = static_cast<int>(i) * 2;
      tris.insert(tris.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
  // Old triangles must go first: after a line gets shorter they would index past the new vertices.
  ribbon_->Clear();
  ribbon_->SetVertices(std::move(v));
  ribbon_->SetColors(std::move(c));
  ribbon_->SetUV(std::move(uv));
  ribbon_->SetTriangles(tris);
  AddMeshDraws(ribbon_.get(), Matrix4x4::identity(), out);
}

void LineRenderer::CollectDraws(const Camera& cam, detail::DrawList& out) {
  std::vector<Vector3> pts;
  for (const auto& p : positions_) pts.push_back(useWorldSpace || !transform() ? p : transform()->TransformPoint(p));
  // Two points are not closed, as the strip would only fold back on itself.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  std::vector<float> along(pts.size());
  // Spread by index, not by length: five points get 0, 0.25, 0.5, 0.75 and 1 however unevenly they
  // lie.
  for (size_t i = 0; i < pts.size(); ++i) along[i] = pts.size() > 1 ? static_cast<float>(i) / static_cast<float>(pts.size() - 1) : 0.0f;
  BuildRibbon(cam, pts, along, out);
}

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  // Points expire even when not emitting, so a stopped trail shrinks away.
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (emitting && transform()) {
    Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
      points_.push_back({here, now});
  }
  // Waits until emission is off and the last point has expired, so the tail fades out before the
  // object goes.
  if (autodestruct && points_.empty() && !emitting && gameObject()) Object::Destroy(gameObject());
}

void TrailRenderer::CollectDraws(const Camera& cam, detail::DrawList& out) {
  std::vector<Vector3> pts;
  std::vector<float> along;
  float now = Time::time();
  // Newest point at the start of the trail (t = 0), oldest at the end.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    pts.push_back(it->position);
    // Age as a share of the lifetime: 0.5 s old with time = 2 gives 0.25. A zero lifetime would
    // divide by zero.
    along.push_back(time > 0.0f ? Mathf::Clamp01((now - it->born) / time) : 0.0f);
  }
  BuildRibbon(cam, pts, along, out);
}

}  // namespace fp
