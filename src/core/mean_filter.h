#pragma once
// Moving averages over a fixed window. The window starts full of zeros, so the first samples are
// averaged with them.
// The float and vector filters stay here: each is a few lines over the one template.
#include <deque>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace fp {

template <class T>
class BasicMeanFilter {
 public:
  // A window of n samples; 0 or below behaves as 1.
  explicit BasicMeanFilter(int n) : windowSize(n > 1 ? n : 1), samples(static_cast<size_t>(windowSize), T{}), sum{} {}

  // Adds a sample, drops the oldest; returns the new mean.
  T Tick(const T& sample) {
    T oldest = samples.front();
    samples.pop_front();
    sum = sum - oldest + sample;
    samples.push_back(sample);
    return Value();
  }
  T Value() const { return sum / static_cast<float>(windowSize); }

  int windowSize;
  std::deque<T> samples;
  T sum;
};

class MeanFilter : public BasicMeanFilter<float> {
 public:
  explicit MeanFilter(int n) : BasicMeanFilter<float>(n) {}
};

class MeanFilterVector2 : public BasicMeanFilter<Vector2> {
 public:
  explicit MeanFilterVector2(int n) : BasicMeanFilter<Vector2>(n) {}
};

class MeanFilterVector3 : public BasicMeanFilter<Vector3> {
 public:
  explicit MeanFilterVector3(int n) : BasicMeanFilter<Vector3>(n) {}
};

}  // namespace fp
