/*
 * Turns a zoom into an orthographic size through the curve, and finds the way back by search.
 */
#include "editor/orthographic_camera.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace fp {

float OrthographicCamera::Size(float t) const {
  return Mathf::Clamp(zoomToSizeCurve.Evaluate(Mathf::Clamp01(t)) * 100.0f, MIN_ORTHOGRAPHIC_SIZE, MAX_ORTHOGRAPHIC_SIZE);
}

float OrthographicCamera::ZoomForSize(float current) const {
  // With the straight-line curve, 30 falls between 29/99 and 30/99, giving about 0.298.
  for (int i = 1; i <= 100; ++i) {
    const float lo = static_cast<float>(i - 1) / 99.0f, hi = static_cast<float>(i) / 99.0f;
    if (Size(lo) < current && current <= Size(hi)) return (lo + hi) / 2.0f;
  }
  return 0.5f;
}

}  // namespace fp
