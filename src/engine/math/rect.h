#pragma once
// An axis-aligned 2D rectangle given by its corner (x, y) and its size. A rectangle may have a
// negative width or height; the min/max accessors then give the actual bounds only through the
// allowInverse forms of Contains and Overlaps.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  float xMin() const { return Mathf::Min(x, x + width); }
  float yMin() const { return Mathf::Min(y, y + height); }
  float xMax() const { return Mathf::Max(x, x + width); }
  float yMax() const { return Mathf::Max(y, y + height); }
  // Setting one edge keeps the opposite edge where it is.
  void SetXMin(float v) { float mx = x + width; x = v; width = mx - v; }
  void SetYMin(float v) { float my = y + height; y = v; height = my - v; }
  void SetXMax(float v) { width = v - x; }
  void SetYMax(float v) { height = v - y; }

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  void SetPosition(Vector2 p) { x = p.x; y = p.y; }
  void SetSize(Vector2 s) { width = s.x; height = s.y; }
  void SetCenter(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
  void SetMinMax(Vector2 mn, Vector2 mx) { *this = MinMaxRect(mn.x, mn.y, mx.x, mx.y); }

  // Whether the point lies inside: the min edges are included, the max edges are not, so
  // rectangles that tile a plane never both contain a point. With allowInverse, a rectangle of
  // negative size counts as the box it spans.
  bool Contains(Vector2 p, bool allowInverse = false) const {
    if (!allowInverse) return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  bool Contains(const Vector3& p, bool allowInverse = false) const { return Contains(Vector2(p.x, p.y), allowInverse); }
  // Whether the two rectangles share some area (touching edges do not count).
  bool Overlaps(const Rect& o, bool allowInverse = false) const {
    Rect a = *this, b = o;
    if (allowInverse) {
      a = MinMaxRect(xMin(), yMin(), xMax(), yMax());
      b = MinMaxRect(o.xMin(), o.yMin(), o.xMax(), o.yMax());
    }
    return b.x + b.width > a.x && b.x < a.x + a.width && b.y + b.height > a.y && b.y < a.y + a.height;
  }

  // The point at normalised coordinates (0..1 on each axis, clamped) inside the rectangle.
  static Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
    return {Mathf::Lerp(r.x, r.x + r.width, n.x), Mathf::Lerp(r.y, r.y + r.height, n.y)};
  }
  // The normalised coordinates (clamped to 0..1) of a point relative to the rectangle.
  static Vector2 PointToNormalized(const Rect& r, Vector2 p) {
    return {Mathf::InverseLerp(r.x, r.x + r.width, p.x), Mathf::InverseLerp(r.y, r.y + r.height, p.y)};
  }

  constexpr bool operator==(const Rect&) const = default;
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
  constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace fp
