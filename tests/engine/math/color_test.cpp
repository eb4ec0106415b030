/*
 * Checks colour parsing, formatting, arithmetic and colour-space conversion against worked values.
 * Text cases go through the parser into a float Color and are compared as Color32, so byte
 * rounding is tested along with the parsing. The formatter's output is fed back to the parser, and
 * HSV and gamma are checked by converting there and back. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"

namespace fp {
namespace {

TEST(ColorUtility, ParsesHexFormsAndNames) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  // Short forms double each digit, so F80 reads as FF 88 00, or 255, 136, 0, and the fourth digit
  // of F808 gives alpha 136. Without alpha digits the colour is opaque.
  const Case cases[] = {
      {"#FF0000", {255, 0, 0, 255}},     {"#ff2222ff", {255, 34, 34, 255}}, {"#ffffff80", {255, 255, 255, 128}},
      {"#BFBFBF", {191, 191, 191, 255}}, {"#5F5F60", {95, 95, 96, 255}},    {"#F80", {255, 136, 0, 255}},
      {"#F808", {255, 136, 0, 136}},     {"red", {255, 0, 0, 255}},          {"Grey", {128, 128, 128, 255}},
      {"orange", {255, 165, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Color out;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out));
    EXPECT_EQ(Color32(out), c.expected);
  }
}

TEST(ColorUtility, RejectsMalformedTextAndLeavesTheColour) {
  // The digit count must be 3, 4, 6 or 8, so five, seven and ten fail. "#12 456" has an accepted
  // length and fails on the space alone.
  const char* bad[] = {"", "#", "FF0000", "#FF000", "#FF00000", "#GG0000", "#FF0000FF00", "reddish", "#12 456", "# FF0000"};
  for (const char* text : bad) {
    // Starting from cyan makes a write to the output on a failed parse visible.
    Color out = Color::cyan();
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, Color::cyan());
  }
}

TEST(ColorUtility, FormatsUpperCaseHexAndRoundTrips) {
  // Halves round up here: 0.5 * 255 = 127.5 becomes 128, which is 80 in hex.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0.5f)), "0000FF80");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.2f)), "FF0033");  // clamped
  Color back;
  std::string text = "#";
  // The formatter returns bare digits, while the parser requires the leading '#' on hex text.
  text += ColorUtility::ToHtmlStringRGBA(Color32(18, 52, 86, 120));
  ASSERT_TRUE(ColorUtility::TryParseHtmlString(text, back));
  EXPECT_EQ(Color32(back), Color32(18, 52, 86, 120));
}

TEST(Color, ConstantsArithmeticAndConversions) {
  EXPECT_EQ(Color(), Color::clear());
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f), Color::grey());
  EXPECT_EQ(Color32(Color::yellow()), Color32(255, 235, 4, 255));
  // Addition does not clamp, and alpha is summed too: 1 + 1 = 2.
  EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
  // Black and white both have alpha 1, so extrapolating to t = 2 doubles the colour channels but
  // leaves alpha at 1.
  EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 2.0f), Color(2, 2, 2, 1));
  EXPECT_FLOAT_EQ(Color(1, 1, 1).grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color(0, 1, 0).grayscale(), 0.587f);
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(128, 50, 5, 128));
  Color c = Color32(51, 102, 153, 204);
  EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST(Color, HsvRoundTripAndGammaRoundTrip) {
  const Color colours[] = {{1, 0, 0}, {0.2f, 0.7f, 0.3f}, {0.1f, 0.2f, 0.9f}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.1f, 0.6f}};
  for (const Color& c : colours) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    EXPECT_GE(h, 0.0f);
    // Hue is a fraction of a full turn in [0, 1), and the grey sample, which has no hue, must
    // still give a value in that range.
    EXPECT_LT(h, 1.0f);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
    Color g = c.linear().gamma();
    EXPECT_NEAR(g.r, c.r, 1e-5f);
    EXPECT_NEAR(g.b, c.b, 1e-5f);
  }
  float h, s, v;
  Color::RGBToHSV(Color(0, 0, 1), h, s, v);
  EXPECT_NEAR(h, 2.0f / 3.0f, 1e-6f);
  // The last argument selects HDR output: false caps the value of 2 at 1, true lets it through.
  EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color(1, 1, 1, 1));
  EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, true), Color(2, 2, 2, 1));
  EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.214041f, 1e-5f);
}

}  // namespace
}  // namespace fp
