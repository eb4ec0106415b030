/*
 * Builds, combines, inverts and takes apart 4x4 transforms. Vectors are columns, so in A * B it is
 * B that acts first, and the translation sits in m[12] to m[14]. A default-constructed matrix is
 * all zeros, so each builder either starts from identity() or fills in the entries it needs. TRS
 * builds on Rotate and LookAt on TRS; lossyScale() and rotation() read scale and rotation back
 * from the columns.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace fp {

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
  Matrix4x4 r = identity();
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
  return r;
}

// Normalizing first keeps a non-unit quaternion from adding scale, and turns a near-zero one into
// the identity. A quarter turn about Z gives r(1, 0) = 1 and r(0, 1) = -1, so +X goes to +Y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& qIn) {
  Quaternion q = Quaternion::Normalize(qIn);
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r = identity();
  r(0, 0) = 1 - 2 * (yy + zz); r(0, 1) = 2 * (xy - wz);     r(0, 2) = 2 * (xz + wy);
  r(1, 0) = 2 * (xy + wz);     r(1, 1) = 1 - 2 * (xx + zz); r(1, 2) = 2 * (yz - wx);
  r(2, 0) = 2 * (xz - wy);     r(2, 1) = 2 * (yz + wx);     r(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
  Matrix4x4 r;
  r.m[0] = s.x; r.m[5] = s.y; r.m[10] = s.z; r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns equals Rotate(q) * Scale(s) without a full product. The translation column
  // is left out, so s doesn't affect t.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
  return r;
}

// fov is the full vertical angle in degrees; 90 gives c = 1. With n = 1 and f = 3 the depth row is
// -2, -3: z = -1 yields -1 / 1 = -1 and z = -3 yields 3 / 3 = 1. Expects n and f to differ and
// aspect to be nonzero.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
  Matrix4x4 r;
  float c = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  r(0, 0) = c / aspect;
  r(1, 1) = c;
  r(2, 2) = -(f + n) / (f - n);
  r(2, 3) = -2.0f * f * n / (f - n);
  // Puts -z into w for the perspective divide; r(3, 3) must stay zero, or w would no longer be the
  // depth alone.
  r(3, 2) = -1.0f;
  return r;
}

// Maps each range linearly onto [-1, 1] and leaves w at 1: l = 0 and rt = 10 give scale 0.2 and
// offset -1. The depth scale is negative because the view looks down -Z.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r = identity();
  r(0, 0) = 2.0f / (rt - l);
  r(1, 1) = 2.0f / (t - b);
  r(2, 2) = -2.0f / (f - n);
  r(0, 3) = -(rt + l) / (rt - l);
  r(1, 3) = -(t + b) / (t - b);
  r(2, 3) = -(f + n) / (f - n);
  return r;
}

// The result places an object and isn't a view matrix: +Z points at the target, whereas
// Perspective looks down -Z.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  // Accumulating into a separate matrix lets either operand also be the destination, as in a = a *
  // a.
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += (*this)(rr, k) * o(k, c);
      r(rr, c) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  Vector4 r;
  for (int rr = 0; rr < 4; ++rr)
    r[rr] = (*this)(rr, 0) * v.x + (*this)(rr, 1) * v.y + (*this)(rr, 2) * v.z + (*this)(rr, 3) * v.w;
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  // With w = 0 the point has no finite image, so x, y and z are returned undivided.
  float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
  return {r.x * w, r.y * w, r.z * w};
}

// Agrees with MultiplyPoint when the bottom row is 0, 0, 0, 1, and saves the divide.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column, so directions don't shift, but scale still changes their
// length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r(i, j) = (*this)(j, i);
  return r;
}

namespace {
// The 2x2 minors of the upper and lower column pairs, shared by the determinant and the inverse.
struct Minors {
  // b00 to b05 come from columns 0 and 1, b06 to b11 from columns 2 and 3. Within each six the row
  // pairs run 01, 02, 03, 12, 13, 23.
  float b00, b01, b02, b03, b04, b05, b06, b07, b08, b09, b10, b11;
  explicit Minors(const float* a)
      : b00(a[0] * a[5] - a[1] * a[4]), b01(a[0] * a[6] - a[2] * a[4]), b02(a[0] * a[7] - a[3] * a[4]),
        b03(a[1] * a[6] - a[2] * a[5]), b04(a[1] * a[7] - a[3] * a[5]), b05(a[2] * a[7] - a[3] * a[6]),
        b06(a[8] * a[13] - a[9] * a[12]), b07(a[8] * a[14] - a[10] * a[12]), b08(a[8] * a[15] - a[11] * a[12]),
        b09(a[9] * a[14] - a[10] * a[13]), b10(a[9] * a[15] - a[11] * a[13]), b11(a[10] * a[15] - a[11] * a[14]) {}
  // Laplace expansion: each minor meets the one over the other two rows, such as b00 (rows 0, 1)
  // with b11 (rows 2, 3).
  float determinant() const { return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06; }
};
}  // namespace

float Matrix4x4::determinant() const { return Minors(m).determinant(); }

Matrix4x4 Matrix4x4::inverse() const {
  const float* a = m;
  const Minors k(a);
  const float b00 = k.b00, b01 = k.b01, b02 = k.b02, b03 = k.b03, b04 = k.b04, b05 = k.b05;
  const float b06 = k.b06, b07 = k.b07, b08 = k.b08, b09 = k.b09, b10 = k.b10, b11 = k.b11;
  // The cutoff is absolute: a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
  float det = k.determinant();
  // A singular matrix has no inverse; answer the zero matrix rather than infinities.
  if (std::fabs(det) < 1e-20f) return zero();
  float id = 1.0f / det;
  Matrix4x4 r;
  float* o = r.m;
  // Each entry is a cofactor from the transposed position, divided by the determinant. Signs and
  // indices depend on the minors' order, so change them together.
  o[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * id;
  o[1] = (a[2] * b10 - a[1] * b11 - a[3] * b09) * id;
  o[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * id;
  o[3] = (a[10] * b04 - a[9] * b05 - a[11] * b03) * id;
  o[4] = (a[6] * b08 - a[4] * b11 - a[7] * b07) * id;
  o[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * id;
  o[6] = (a[14] * b02 - a[12] * b05 - a[15] * b01) * id;
  o[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * id;
  o[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * id;
  o[9] = (a[1] * b08 - a[0] * b10 - a[3] * b06) * id;
  o[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * id;
  o[11] = (a[9] * b02 - a[8] * b04 - a[11] * b00) * id;
  o[12] = (a[5] * b07 - a[4] * b09 - a[6] * b06) * id;
  o[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * id;
  o[14] = (a[13] * b01 - a[12] * b03 - a[14] * b00) * id;
  o[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * id;
  return r;
}

bool Matrix4x4::isIdentity() const { return *this == identity(); }

// Column lengths carry no sign: a scale of -2 reads back as 2.
Vector3 Matrix4x4::lossyScale() const {
  return {Vector3((*this)(0, 0), (*this)(1, 0), (*this)(2, 0)).magnitude(),
          Vector3((*this)(0, 1), (*this)(1, 1), (*this)(2, 1)).magnitude(),
          Vector3((*this)(0, 2), (*this)(1, 2), (*this)(2, 2)).magnitude()};
}

// LookRotation normalizes forward and rebuilds the right axis from a cross product, so positive
// scale drops out. Column 0 isn't read, so a mirrored X goes unnoticed.
Quaternion Matrix4x4::rotation() const {
  Vector3 f((*this)(0, 2), (*this)(1, 2), (*this)(2, 2));
  Vector3 u((*this)(0, 1), (*this)(1, 1), (*this)(2, 1));
  return Quaternion::LookRotation(f, u);
}

// The tolerance applies per element whatever its size, and makes equality non-transitive.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(m[i] - o.m[i]) > 1e-5f) return false;
  return true;
}

}  // namespace fp
