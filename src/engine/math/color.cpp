/*
 * Converts colours between gamma and linear space, between RGB and HSV, and to and from hex or
 * named text. The text functions work on bytes: parsing builds a Color32 and widens it to Color,
 * while formatting narrows Color to Color32 first, so text carries 256 steps per channel. The
 * file-local helpers hold no state, and the colour table is constant.
 */
#include "engine/math/color.h"

#include <cctype>
#include <cmath>

namespace fp {
namespace {

float GammaToLinear(float c) {
  // The straight segment near black also takes negative input, so pow never gets a negative base.
  // Values above 1 are converted without clamping.
  if (c <= 0.04045f) return c / 12.92f;
  return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
  if (c <= 0.0031308f) return c * 12.92f;
  return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  const char* name;
  Color32 color;
};

// These differ from the Color constants in places: "green" is half-bright (0, 128, 0) and "lime"
// is the full green that Color::green() returns.
constexpr NamedColor NAMED_COLORS[] = {
    {"red", {255, 0, 0, 255}},        {"cyan", {0, 255, 255, 255}},     {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},   {"lime", {0, 255, 0, 255}},       {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},   {"black", {0, 0, 0, 255}},        {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},    {"maroon", {128, 0, 0, 255}},     {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},    {"navy", {0, 0, 128, 255}},       {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},     {"magenta", {255, 0, 255, 255}},
};

// The casts to unsigned char are needed because tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

void AppendHex(std::string& out, uint8_t v) {
  static const char* DIGITS = "0123456789ABCDEF";
  out += DIGITS[v >> 4];
  out += DIGITS[v & 15];
}

}  // namespace

Color Color::linear() const { return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a}; }
Color Color::gamma() const { return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a}; }

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  float mx = c.maxColorComponent();
  float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
  float d = mx - mn;
  v = mx;
  s = mx > 0.0f ? d / mx : 0.0f;
  // A grey has no hue; returning 0 here also avoids dividing by zero below.
  if (d <= 0.0f) {
    h = 0.0f;
    return;
  }
  float hue;  // in sixths of the circle
  if (mx == c.r) hue = (c.g - c.b) / d;
  else if (mx == c.g) hue = 2.0f + (c.b - c.r) / d;
  else hue = 4.0f + (c.r - c.g) / d;
  hue /= 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which wraps
  // to 0.917.
  if (hue < 0.0f) hue += 1.0f;
  h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color out(v, v, v, 1.0f);
  if (s != 0.0f) {
    // Subtracting the floor wraps any hue onto the circle, so 1.25 and -0.75 both read as 0.25. A
    // tiny negative hue can round up to a full 6 here, which the % 6 below turns into sector 0.
    float hh = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(std::floor(hh)) % 6;
    float f = hh - std::floor(hh);
    // p is the lowest channel, q falls and t rises across the sector. Hue 0.5 with s = v = 1 gives
    // sector 3, f = 0, p = 0, q = 1, hence cyan (0, 1, 1).
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0: out = {v, t, p, 1.0f}; break;
      case 1: out = {q, v, p, 1.0f}; break;
      case 2: out = {p, v, t, 1.0f}; break;
      case 3: out = {p, q, v, 1.0f}; break;
      case 4: out = {t, p, v, 1.0f}; break;
      default: out = {v, p, q, 1.0f}; break;
    }
  }
  if (!hdr) {
    out.r = Mathf::Clamp01(out.r);
    out.g = Mathf::Clamp01(out.g);
    out.b = Mathf::Clamp01(out.b);
  }
  return out;
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    for (const NamedColor& n : NAMED_COLORS) {
      if (EqualsIgnoreCase(text, n.name)) {
        color = n.color;
        return true;
      }
    }
    return false;
  }
  std::string_view hex = text.substr(1);
  int digits[8];
  // Checking the length before the loop keeps the writes within digits[8].
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  for (size_t i = 0; i < hex.size(); ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return false;
  }
  // Alpha starts opaque and stays so for the 3 and 6 digit forms, which fill just the first three
  // channels.
  uint8_t ch[4] = {255, 255, 255, 255};
  if (hex.size() <= 4) {
    // Short form: each digit is doubled, so "#F80" is "#FF8800".
    for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<uint8_t>(digits[i] * 17);
  } else {
    for (size_t i = 0; i < hex.size() / 2; ++i)
      ch[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
  }
  color = Color32(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
  // The conversion clamps and rounds, so an HDR channel of 1.5 is written as FF.
  Color32 c = color;
  std::string out;
  AppendHex(out, c.r);
  AppendHex(out, c.g);
  AppendHex(out, c.b);
  return out;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
  Color32 c = color;
  std::string out = ToHtmlStringRGB(color);
  AppendHex(out, c.a);
  return out;
}

}  // namespace fp
