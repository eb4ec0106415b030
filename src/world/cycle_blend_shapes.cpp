/*
 * Crossfades a ring of blend shapes from the clock alone: each Update asks WeightAt for every
 * shape's weight, so no blend state carries over between frames.
 */
#include "world/cycle_blend_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/time.h"

namespace fp {

float CycleBlendShapes::WeightAt(float time, float frequency, int n, int shape) {
  if (n < 1) return 0.0f;
  const float t = time * frequency;
  const float a = std::floor(t);
  const float f = t - a;
  // Adding n before the last modulo keeps the index non-negative when time or frequency is
  // negative. With n = 10 and t = 9.25, first is 9 and second wraps to 0, with weights 75 and 25.
  const int first = static_cast<int>(std::fmod(a, static_cast<float>(n)) + static_cast<float>(n)) % n;
  const int second = (first + 1) % n;
  if (shape == first) return (1.0f - f) * 100.0f;
  if (shape == second) return f * 100.0f;
  return 0.0f;
}

void CycleBlendShapes::Awake() {
  if (!skinnedMeshRenderer) skinnedMeshRenderer = GetComponent<SkinnedMeshRenderer>();
}

void CycleBlendShapes::Update() {
  SkinnedMeshRenderer* r = skinnedMeshRenderer.get();
  if (!r || nBlendShapes < 1) return;
  for (int i = 0; i < nBlendShapes; ++i) r->SetBlendShapeWeight(i, WeightAt(Time::time(), frequency, nBlendShapes, i));
}

}  // namespace fp
