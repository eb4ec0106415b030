/*
 * Holds the points, widths and colours that describe a line, and the extra settings of a trail.
 * TrailRenderer inherits the line's look but keeps its own private list of points, apart from the
 * positions set by callers. Both override CollectDraws, and BuildRibbon is protected so that it is
 * within reach of either. Each Reflect hands its fields by name to a visitor, the base class
 * first.
 */
#pragma once
// Lines drawn as camera-facing ribbons: LineRenderer through given points, TrailRenderer behind
// a moving object (points older than `time` seconds fall away).
#include <memory>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace fp {

struct GradientColorKey {
  Color color;
  float time = 0.0f;
};
struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

// Colour keys and alpha keys interpolated linearly over 0..1.
template <class V>
void FpReflect(V& v, GradientColorKey& k) {
  v("color", k.color);
  v("time", k.time);
}
template <class V>
void FpReflect(V& v, GradientAlphaKey& k) {
  v("alpha", k.alpha);
  v("time", k.time);
}

// Colour and alpha have separate key lists, so the two may differ in length and in key times. The
// defaults are opaque white from 0 to 1.
class Gradient {
 public:
  std::vector<GradientColorKey> colorKeys{{Color::white(), 0.0f}, {Color::white(), 1.0f}};
  std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};
  // Takes both lists by value and moves them in, replacing the old keys. They are stored in the
  // order given, neither sorted nor clamped to 0..1.
  void SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    colorKeys = std::move(c);
    alphaKeys = std::move(a);
  }
  Color Evaluate(float t) const;
  template <class V>
  void Reflect(V& v) {
    v("colorKeys", colorKeys);
    v("alphaKeys", alphaKeys);
  }
};

class LineRenderer : public Renderer {
 public:
  LineRenderer();
  LineRenderer(const LineRenderer& other);

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v("positions", positions_);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("widthMultiplier", widthMultiplier);
    v("startColor", startColor);
    v("endColor", endColor);
    v("colorGradient", colorGradient);
    v("useGradient", useGradient);
  }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // A negative count is treated as 0, so -3 empties the line. Growing keeps the existing points
  // and appends new ones; shrinking drops points from the end.
  void SetPositionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  // Replaces the count along with the points, so no SetPositionCount is needed first.
  void SetPositions(std::vector<Vector3> p) { positions_ = std::move(p); }
  const std::vector<Vector3>& positions() const { return positions_; }

  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  // When it has keys, overrides startColor/endColor.
  Gradient colorGradient;
  bool useGradient = false;

  void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
  void SetColors(const Color& start, const Color& end) { startColor = start; endColor = end; }
  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, detail::DrawList& out) override;

 protected:
  // Builds a ribbon through world points facing the camera.
  void BuildRibbon(const Camera& camera, const std::vector<Vector3>& world, const std::vector<float>& along,
                   detail::DrawList& out);
  std::vector<Vector3> positions_;
  // Not visited by Reflect, unlike positions_. Being a shared pointer, a plain memberwise copy
  // would leave two renderers on one mesh.
  std::shared_ptr<Mesh> ribbon_;
};

class TrailRenderer : public LineRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    // Only settings are visited after the base fields; the points in points_ are runtime state and
    // stay out of reflected data.
    LineRenderer::Reflect(v);
    v("time", time);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
    v("autodestruct", autodestruct);
  }
  float time = 5.0f;           // seconds a point lives
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool autodestruct = false;

  // Empties the trail only; the positions_ inherited from LineRenderer are untouched, and
  // positionCount() is likewise separate from trailPointCount().
  void Clear() { points_.clear(); }
  int trailPointCount() const { return static_cast<int>(points_.size()); }
  void LateUpdate() override;
  void CollectDraws(const Camera& camera, detail::DrawList& out) override;

 private:
  struct Point {
    Vector3 position;
    float born = 0.0f;
  };
  std::vector<Point> points_;
};

}  // namespace fp
