/*
 * Gradient noise on a unit lattice: Noise3D hashes the eight corners of the cell around the point,
 * takes Grad at each and blends the results by Fade weights. Noise2D samples the z = 0 plane and
 * rescales it. The table behind Perm() is built on first use and only read afterwards.
 */
#include "engine/math/perlin.h"

#include <cmath>
#include <cstdint>

namespace fp {
namespace {

// Permutation of 0..255 from a fixed linear congruential shuffle, doubled to avoid wrapping.
struct Permutation {
  uint8_t p[512];
  Permutation() {
    uint8_t base[256];
    for (int i = 0; i < 256; ++i) base[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x9E3779B9u;
    // Fisher-Yates from the top down; changing the constants or the order changes all noise
    // output.
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
      uint8_t t = base[i];
      base[i] = base[j];
      base[j] = t;
    }
    // Lookups reach at most 255 + 255 + 1 = 511.
    for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
  }
};

const Permutation& Perm() {
  static const Permutation perm;
  return perm;
}

// Zero slope at 0 and 1 lets neighbouring cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + t * (b - a); }

float Grad(int hash, float x, float y, float z) {
  // The low four bits pick a gradient along a cube edge, so no multiplication is needed.
  int h = hash & 15;
  float u = h < 8 ? x : y;
  float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
  return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

float Perlin::Noise3D(float x, float y, float z) {
  const uint8_t* p = Perm().p;
  float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  // The mask also wraps negatives, -1 to 255, so the pattern repeats every 256 units.
  int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255, Z = static_cast<int>(fz) & 255;
  x -= fx; y -= fy; z -= fz;
  float u = Fade(x), v = Fade(y), w = Fade(z);
  int A = p[X] + Y, AA = p[A] + Z, AB = p[A + 1] + Z;
  int B = p[X + 1] + Y, BA = p[B] + Z, BB = p[B + 1] + Z;
  return Lerp(Lerp(Lerp(Grad(p[AA], x, y, z), Grad(p[BA], x - 1, y, z), u),
                   Lerp(Grad(p[AB], x, y - 1, z), Grad(p[BB], x - 1, y - 1, z), u), v),
              Lerp(Lerp(Grad(p[AA + 1], x, y, z - 1), Grad(p[BA + 1], x - 1, y, z - 1), u),
                   Lerp(Grad(p[AB + 1], x, y - 1, z - 1), Grad(p[BB + 1], x - 1, y - 1, z - 1), u), v),
              w);
}

float Perlin::Noise2D(float x, float y) {
  float n = Noise3D(x, y, 0.0f);
  // At whole x and y the noise is 0, giving exactly 0.5.
  float v = n * 0.5f + 0.5f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace fp
