#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"

namespace fp {

// A 4x4 matrix acting on column vectors (M * v). Stored column-major: m[col * 4 + row].
struct Matrix4x4 {
  float m[16] = {0};

  constexpr Matrix4x4() = default;

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 identity();
  static Matrix4x4 zero() { return Matrix4x4(); }
  static Matrix4x4 Translate(const Vector3& t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& s);
  // Translation * rotation * scale.
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  // A right-handed clip-space projection looking down -Z in view space (OpenGL style, depth -1..1).
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // An object-to-world matrix at `from` whose +Z looks at `to`.
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;

  Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
  Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
  void SetColumn(int i, const Vector4& v) {
    m[i * 4] = v.x; m[i * 4 + 1] = v.y; m[i * 4 + 2] = v.z; m[i * 4 + 3] = v.w;
  }
  void SetRow(int i, const Vector4& v) { m[i] = v.x; m[4 + i] = v.y; m[8 + i] = v.z; m[12 + i] = v.w; }
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform of a point (ignores the projective row).
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  Vector3 MultiplyVector(const Vector3& v) const;

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  bool operator==(const Matrix4x4& o) const;
};

}  // namespace fp
