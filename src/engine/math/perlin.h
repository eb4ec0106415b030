#pragma once

namespace fp {

// Classic gradient noise over a fixed permutation, so the same coordinates always give the same
// value on every machine.
struct Perlin {
  // In [0, 1], about 0.5 on average; continuous in x and y.
  static float Noise2D(float x, float y);
  // In [-1, 1].
  static float Noise3D(float x, float y, float z);
};

}  // namespace fp
