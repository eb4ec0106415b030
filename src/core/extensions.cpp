/*
 * Defines the two helpers that need Mathf or SMath, keeping those headers out of extensions.h.
 */
#include "core/extensions.h"

#include "core/smath.h"
#include "engine/math/mathf.h"

namespace fp {

float Extensions::AtanAngle(const Vector2& v) { return Mathf::Atan2(v.y, v.x); }

float Extensions::ProjectionScalar(const Vector3& a, const Vector3& b) { return SMath::ProjectScalar(a, b); }

}  // namespace fp
