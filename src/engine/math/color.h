#pragma once
// RGBA colours: Color with float channels (nominally 0..1, never clamped by the arithmetic) and
// Color32 with byte channels, plus the "#RRGGBB" / "#RRGGBBAA" text form used by rich text tags.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/mathf.h"
#include "engine/math/vector4.h"

namespace fp {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr explicit operator Vector4() const { return {r, g, b, a}; }

  float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // A warm yellow (235/255 green, 4/255 blue), the shade the game's texts expect.
  static constexpr Color yellow() { return {1.0f, 0.9215686f, 0.01568628f, 1.0f}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  // Gamma (sRGB) to linear space, per colour channel; alpha unchanged.
  Color linear() const;
  // Linear to gamma (sRGB) space, per colour channel; alpha unchanged.
  Color gamma() const;

  static Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Hue, saturation and value, each in 0..1, of the colour's r, g, b.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // A colour from hue (0..1 around the circle), saturation and value; alpha 1. Channels are
  // clamped to 0..1 only when hdr is false.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  Color& operator+=(const Color& o) { return *this = *this + o; }
  Color& operator-=(const Color& o) { return *this = *this - o; }
  Color& operator*=(const Color& o) { return *this = *this * o; }
  Color& operator*=(float s) { return *this = *this * s; }
  // Equal when the squared difference of the four channels is below 1e-10.
  bool operator==(const Color& o) const {
    float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
  }
  bool operator!=(const Color& o) const { return !(*this == o); }
};

inline constexpr Color operator*(float s, const Color& c) { return c * s; }

// A colour with one byte per channel. Converting from Color clamps each channel to 0..1 and
// rounds it to the nearest of the 256 steps.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  constexpr bool operator==(const Color32&) const = default;

  // Per-channel interpolation, t clamped to 0..1, each channel rounded to the nearest byte.
  static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
    auto ch = [t](uint8_t p, uint8_t q) {
      float v = p + (q - p) * t;
      return static_cast<uint8_t>(Mathf::Clamp(Mathf::RoundToInt(v), 0, 255));
    };
    return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
  }

  static uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
  }
};

// Colours as text, for rich text tags and settings files.
struct ColorUtility {
  // Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; alpha defaults to
  // opaque) and the colour names red, cyan, blue, darkblue, lightblue, purple, yellow, lime,
  // fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive, navy, teal, aqua,
  // magenta (any case). Leaves `color` untouched and returns false for anything else.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  // "RRGGBB" in upper-case hex, without the leading '#'; channels clamped to 0..1.
  static std::string ToHtmlStringRGB(const Color& color);
  // "RRGGBBAA" in upper-case hex, without the leading '#'.
  static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace fp
