/*
 * Does four-component float arithmetic by value, following the same conventions as Vector3:
 * explicit narrowing, tolerant equality and a zero result when normalising a tiny vector. All four
 * components count equally in lengths, dot products and comparisons; w gets no special treatment.
 */
#pragma once
#include <cmath>

#include "engine/math/vector3.h"

namespace fp {

struct Vector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Widening without a given w sets it to 0; use the two-argument constructor to choose another
  // value.
  constexpr explicit Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
  // Drops w without dividing by it, so any perspective divide must be done before converting.
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // w is part of the length: (0, 0, 3, 4) becomes (0, 0, 0.6, 0.8).
  Vector4 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector4();
  }

  constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  // Equal when the distance across all four components is below 1e-5.
  bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(const Vector4& o) const { return !(*this == o); }

  static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 one() { return {1, 1, 1, 1}; }
};

}  // namespace fp
