/*
 * Registers the global script types for maths, randomness, time, screen, input and team colours,
 * together with the mean filters. Most members forward to static engine functions; the maths the
 * library lacks is implemented in the unnamed namespace. Two pieces of state live here, the level
 * load time and the input switches, and RunReset callbacks registered during static initialisation
 * put both back for a new run. InstallGlobalConverters has to run before a scene loads for
 * timeSinceLevelLoad to count from that load.
 */
#include "scripting/proxies/global_members.h"

#include "engine/runtime/run_reset.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "core/color_scheme.h"
#include "core/game_effects.h"
#include "core/smath.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/render/screen.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/value_type_proxies.h"

namespace fp {

namespace {

using lua_detail::MemberKind;
using V = Vector3Proxy;
using Q = QuaternionProxy;

// ---- Mathf helpers the math library does not have ----

float GammaToLinearSpace(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
// The inverse of the function above. The straight segment near zero also takes negative input, so
// pow never sees a negative base. The limits match: 0.0031308 * 12.92 is about 0.04045. An input
// of 0.5 gives about 0.735, and values above 1 are not clamped.
float LinearToGammaSpace(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; }

// Compares the distances to the powers of two on either side. For 7 they are 8 and 4, and 8 is
// nearer; for 5 the answer is 4.
int ClosestPowerOfTwo(int v) {
  // Zero, negative numbers and 1 all end here, so the shift below never produces a lower bound of
  // 0.
  if (v <= 1) return 1;
  int upper = Mathf::NextPowerOfTwo(v);
  int lower = upper >> 1;
  // The strict comparison sends a tie downwards: 6 is 2 away from both 8 and 4 and gives 4.
  return (upper - v) < (v - lower) ? upper : lower;
}

// IEEE 754 half precision, rounded to nearest even; values beyond the range become infinities.
int FloatToHalf(float f) {
  std::uint32_t x;
  // Copying the bytes is the well-defined way to read a float's bits; a pointer cast would break
  // the aliasing rules.
  std::memcpy(&x, &f, sizeof x);
  // Moves the sign from bit 31 to bit 15, where the half format keeps it.
  std::uint32_t sign = (x >> 16) & 0x8000u;
  std::uint32_t mantissa = x & 0x007FFFFFu;
  int exponent = static_cast<int>((x >> 23) & 0xFFu);
  // An exponent of all ones means infinity or NaN. A NaN gets one mantissa bit set so that it
  // stays a NaN; the rest of its payload is lost.
  if (exponent == 0xFF) return static_cast<int>(sign | 0x7C00u | (mantissa ? 0x200u : 0u));
  // Changes the exponent bias from 127 to 15. For 1.0 the stored exponent is 127, so e is 15 and
  // the result is 0x3C00.
  int e = exponent - 127 + 15;
  // Too large for a half: 65536 has a stored exponent of 143, which gives e = 31 and so a signed
  // infinity.
  if (e >= 0x1F) return static_cast<int>(sign | 0x7C00u);
  // Too small for a normal half, so the value is built as a subnormal, which has no implied
  // leading bit.
  if (e <= 0) {
    // Below 2^-25 even rounding up cannot reach the smallest subnormal, so only the sign survives.
    // The test also keeps the shift below at 24 or less.
    if (e < -10) return static_cast<int>(sign);
    // Makes the implied leading 1 explicit, since it has to be shifted along with the other bits.
    mantissa |= 0x00800000u;
    // Thirteen bits for the narrower mantissa, one for the lost leading bit, and one more for each
    // step of e below zero. For 2^-15, e is 0 and the shift is 14, which gives 0x200.
    int shift = 14 - e;
    std::uint32_t half = mantissa >> shift;
    std::uint32_t rest = mantissa & ((1u << shift) - 1u);
    // Half of the last kept unit, the point that separates rounding down from rounding up.
    std::uint32_t mid = 1u << (shift - 1);
    // Rounds up above the midpoint, or on it when the kept value is odd. A carry out of 0x3FF
    // gives 0x400, which is the smallest normal half, so no extra case is needed.
    if (rest > mid || (rest == mid && (half & 1u))) ++half;
    return static_cast<int>(sign | half);
  }
  // Keeps the top 10 of the 23 mantissa bits; the 13 dropped bits decide the rounding next.
  std::uint32_t half = sign | (static_cast<std::uint32_t>(e) << 10) | (mantissa >> 13);
  std::uint32_t rest = mantissa & 0x1FFFu;
  // A carry may run into the exponent, and that is still correct: 65520 lies midway above the
  // largest half, 0x7BFF, and becomes 0x7C00, infinity.
  if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ++half;
  return static_cast<int>(half);
}

// Widens a half to a float. No rounding is needed, because a float can hold every finite half
// exactly.
float HalfToFloat(int value) {
  // Only the low 16 bits count, so higher bits in the script's number are ignored.
  std::uint32_t h = static_cast<std::uint32_t>(value) & 0xFFFFu;
  std::uint32_t sign = (h & 0x8000u) << 16;
  std::uint32_t exponent = (h >> 10) & 0x1Fu;
  std::uint32_t mantissa = h & 0x3FFu;
  std::uint32_t bits;
  if (exponent == 0) {
    if (mantissa == 0) {
      // Keeps the sign, so negative zero survives the conversion.
      bits = sign;
    } else {
      // A subnormal half is a normal float, so the mantissa is shifted until its leading bit
      // reaches bit 10, with e counting the extra steps. For the value 1 it takes ten shifts, e
      // ends at 9 and the exponent is 103, which is 2^-24. The loop ends because the mantissa is
      // not zero.
      int e = -1;
      do {
        ++e;
        mantissa <<= 1;
      } while ((mantissa & 0x400u) == 0);
      bits = sign | (static_cast<std::uint32_t>(127 - 15 - e) << 23) | ((mantissa & 0x3FFu) << 13);
    }
  } else if (exponent == 0x1F) {
    // Infinity keeps an empty mantissa, and a NaN keeps its non-zero one, so neither turns into
    // the other.
    bits = sign | 0x7F800000u | (mantissa << 13);
  } else {
    // Puts the bias back from 15 to 127: the exponent 15 of 0x3C00 becomes 127, which is 1.0.
    bits = sign | ((exponent + 127 - 15) << 23) | (mantissa << 13);
  }
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The colour of a black body at that temperature (1000 K to 40000 K), in gamma space.
Color CorrelatedColorTemperatureToRGB(float kelvin) {
  // Works in hundreds of kelvin, so t lies between 10 and 400; 6600 K gives 66.
  float t = Mathf::Clamp(kelvin, 1000.0f, 40000.0f) / 100.0f;
  float r, g, b;
  // Up to 66 red is full and the other two channels vary; above it blue is full. In the second
  // branch t - 60 is more than 6, so the powers have a positive base.
  if (t <= 66.0f) {
    r = 255.0f;
    g = 99.4708025861f * std::log(t) - 161.1195681661f;
    // Up to 1900 K there is no blue at all. The test also keeps the argument of the logarithm
    // above 9.
    b = t <= 19.0f ? 0.0f : 138.5177312231f * std::log(t - 10.0f) - 305.0447927307f;
  } else {
    r = 329.698727446f * std::pow(t - 60.0f, -0.1332047592f);
    g = 288.1221695283f * std::pow(t - 60.0f, -0.0755148492f);
    b = 255.0f;
  }
  // The fitted curves overshoot slightly: at t = 66 green comes to about 255.6, which is just over
  // 1 after the division. Clamping keeps the channels in 0 to 1, and alpha is 1.
  return {Mathf::Clamp01(r / 255.0f), Mathf::Clamp01(g / 255.0f), Mathf::Clamp01(b / 255.0f), 1.0f};
}

// Max and Min: two numbers, more numbers, or one table of numbers.
int Extreme(LuaStack& s, bool max) {
  std::vector<double> values;
  // The table form applies only when the table is the sole argument; a table among several
  // arguments goes to CheckNumber instead.
  if (s.Top() == 1 && s.TypeAt(1) == LuaType::Table) {
    values = LuaConvert<std::vector<double>>::Check(s, 1);
  } else {
    // Each argument passes through float, so both forms compare with the same precision as the
    // narrowing in the loop below.
    for (int i = 1; i <= s.Top(); ++i) values.push_back(static_cast<float>(s.CheckNumber(i)));
  }
  // Also the answer for no arguments or an empty table.
  float out = 0.0f;
  for (std::size_t i = 0; i < values.size(); ++i) {
    float v = static_cast<float>(values[i]);
    // The first value is taken without a comparison, so negative lists work: Max(-3, -5) gives -3.
    // A NaN in first place stays, because comparisons with it are false, and a later NaN is
    // ignored.
    if (i == 0 || (max ? v > out : v < out)) out = v;
  }
  // Makes sure the Lua stack has room before pushing. The function returns the number of results
  // it left there.
  s.Reserve(1);
  s.PushNumber(out);
  return 1;
}

bool IsWhole(double v) {
  return std::isfinite(v) && std::floor(v) == v && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// The player controller, or none outside a match.
FpsActorController* PlayerController() { return FpsActorController::instance.get(); }

// Where the current scene's time began (scaled seconds).
double levelLoadTime = 0.0;
// Alive while the listener that moves levelLoadTime is (an engine reset drops the listeners).
std::weak_ptr<int> levelLoadListener;
// A new run's clock starts at 0 with no level loaded yet.
const bool kLevelLoadTimeReset = RunReset::Add("Script level load time", [] {
  levelLoadTime = 0.0;
  // Forgetting the token makes the next InstallGlobalConverters call register a listener for the
  // new run.
  levelLoadListener.reset();
});

// Input switches of the platform with no device behind them here: kept for scripts to read back.
struct InputSwitches {
  Vector2 compositionCursorPos;
  bool backButtonLeavesApp = false;
  bool compensateSensors = true;
  bool multiTouchEnabled = true;
  bool simulateMouseWithTouches = true;
};
// A function-local static is built on first use, so it is ready whichever static initialiser or
// script asks first. It returns a reference, so setters change the stored switches directly.
InputSwitches& Switches() {
  static InputSwitches switches;
  return switches;
}
// The run's reset puts the switches back to the platform's defaults.
const bool kInputSwitchesReset = RunReset::Add("Script input switches", [] { Switches() = InputSwitches{}; });

}  // namespace

// ---- Mathf ----

void AddMembers(LuaTypeBuilder<FP_PROXY("Mathf")>& t, const LuaState& lua) {
  using P = FP_PROXY("Mathf");
  t.Constructor([] { return P(); });
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  // The constants have no setters, so a script cannot assign to them through these properties.
  t.StaticProperty("PI", [] { return Mathf::PI; });
  t.StaticProperty("Deg2Rad", [] { return Mathf::Deg2Rad; });
  t.StaticProperty("Rad2Deg", [] { return Mathf::Rad2Deg; });
  t.StaticProperty("Infinity", [] { return Mathf::Infinity; });
  t.StaticProperty("NegativeInfinity", [] { return Mathf::NegativeInfinity; });
  t.StaticProperty("Epsilon", [] { return Mathf::Epsilon; });
  t.Static("Abs", [](float f) { return Mathf::Abs(f); }, {"f"});
  t.Static("Sqrt", [](float f) { return Mathf::Sqrt(f); }, {"f"});
  t.Static("Sin", [](float f) { return Mathf::Sin(f); }, {"f"});
  t.Static("Cos", [](float f) { return Mathf::Cos(f); }, {"f"});
  t.Static("Tan", [](float f) { return Mathf::Tan(f); }, {"f"});
  t.Static("Asin", [](float f) { return Mathf::Asin(f); }, {"f"});
  t.Static("Acos", [](float f) { return Mathf::Acos(f); }, {"f"});
  t.Static("Atan", [](float f) { return Mathf::Atan(f); }, {"f"});
  t.Static("Atan2", [](float y, float x) { return Mathf::Atan2(y, x); }, {"y", "x"});
  t.Static("Exp", [](float power) { return Mathf::Exp(power); }, {"power"});
  t.Static("Log", [](float f) { return Mathf::Log(f); }, {"f"});
  // Changes the base by dividing two logarithms: f = 8 and p = 2 give about 3. A base of 1 divides
  // by zero.
  t.Static("Log", [](float f, float p) { return Mathf::Log(f) / Mathf::Log(p); }, {"f", "p"});
  t.Static("Log10", [](float f) { return Mathf::Log10(f); }, {"f"});
  t.Static("Pow", [](float f, float p) { return Mathf::Pow(f, p); }, {"f", "p"});
  t.Static("Floor", [](float f) { return Mathf::Floor(f); }, {"f"});
  t.Static("Ceil", [](float f) { return Mathf::Ceil(f); }, {"f"});
  t.Static("FloorToInt", [](float f) { return Mathf::FloorToInt(f); }, {"f"});
  t.Static("CeilToInt", [](float f) { return Mathf::CeilToInt(f); }, {"f"});
  // An exact half goes to the even neighbour.
  t.Static("Round", [](float f) { return Mathf::Round(f); }, {"f"});
  t.Static("RoundToInt", [](float f) { return Mathf::RoundToInt(f); }, {"f"});
  t.Static("Sign", [](float f) { return Mathf::Sign(f); }, {"f"});
  // Registered raw because Max and Min accept any number of arguments or a single table, which one
  // typed lambda cannot express.
  AddRawMember<P>(lua, MemberKind::Static, "Max", [](LuaStack& s) { return Extreme(s, true); });
  AddRawMember<P>(lua, MemberKind::Static, "Min", [](LuaStack& s) { return Extreme(s, false); });
  t.Static("Clamp", [](float v, float mn, float mx) { return Mathf::Clamp(v, mn, mx); }, {"value", "min", "max"});
  t.Static("Clamp01", [](float v) { return Mathf::Clamp01(v); }, {"value"});
  // The third argument is f in the lambda but t in the name list, because t is already the builder
  // in this function. The other blend functions follow the same pattern.
  t.Static("Lerp", [](float a, float b, float f) { return Mathf::Lerp(a, b, f); }, {"a", "b", "t"});
  t.Static("LerpUnclamped", [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); }, {"a", "b", "t"});
  t.Static("InverseLerp", [](float a, float b, float v) { return Mathf::InverseLerp(a, b, v); }, {"a", "b", "value"});
  t.Static("MoveTowards", [](float c, float g, float d) { return Mathf::MoveTowards(c, g, d); }, {"current", "target", "maxDelta"});
  t.Static("SmoothStep", [](float from, float to, float f) { return Mathf::SmoothStep(from, to, f); }, {"from", "to", "t"});
  t.Static("Repeat", [](float f, float length) { return Mathf::Repeat(f, length); }, {"t", "length"});
  t.Static("PingPong", [](float f, float length) { return Mathf::PingPong(f, length); }, {"t", "length"});
  t.Static("IsPowerOfTwo", [](int v) { return Mathf::IsPowerOfTwo(v); }, {"value"});
  t.Static("NextPowerOfTwo", [](int v) { return Mathf::NextPowerOfTwo(v); }, {"value"});
  t.Static("ClosestPowerOfTwo", [](int v) { return ClosestPowerOfTwo(v); }, {"value"});
  t.Static("PerlinNoise", [](float x, float y) { return Mathf::PerlinNoise(x, y); }, {"x", "y"});
  t.Static("GammaToLinearSpace", [](float v) { return GammaToLinearSpace(v); }, {"value"});
  t.Static("LinearToGammaSpace", [](float v) { return LinearToGammaSpace(v); }, {"value"});
  t.Static("Gamma", [](float v, float absmax, float gamma) { return Mathf::Gamma(v, absmax, gamma); }, {"value", "absmax", "gamma"});
  t.Static("FloatToHalf", [](float v) { return FloatToHalf(v); }, {"val"});
  t.Static("HalfToFloat", [](int v) { return HalfToFloat(v); }, {"val"});
  // The helper returns an engine colour, so it is wrapped here before it reaches the script.
  t.Static("CorrelatedColorTemperatureToRGB", [](float k) { return ColorProxy(CorrelatedColorTemperatureToRGB(k)); }, {"kelvin"});
  t.Static("Approximately", [](float a, float b) { return Mathf::Approximately(a, b); }, {"a", "b"});
  t.Static("DeltaAngle", [](float c, float g) { return Mathf::DeltaAngle(c, g); }, {"current", "target"});
  t.Static("LerpAngle", [](float a, float b, float f) { return Mathf::LerpAngle(a, b, f); }, {"a", "b", "t"});
  t.Static("MoveTowardsAngle", [](float c, float g, float d) { return Mathf::MoveTowardsAngle(c, g, d); }, {"current", "target", "maxDelta"});
  // The new velocity comes back as the second result.
  for (bool angle : {false, true}) {
    // Chooses the angle or the plain version when called. The loop variable is captured by value
    // because it is gone by then, and the velocity is a reference so that the function can update
    // it.
    auto damp = [angle](float c, float g, float& v, float st, float ms, float dt) {
      return angle ? Mathf::SmoothDampAngle(c, g, v, st, ms, dt) : Mathf::SmoothDamp(c, g, v, st, ms, dt);
    };
    const char* name = angle ? "SmoothDampAngle" : "SmoothDamp";
    // The short forms fill in what is missing: no speed limit, and the current frame's delta.
    // Time::deltaTime() is read on each call, not once at registration.
    t.Static(name, [damp](float c, float g, float& v, float st) { return damp(c, g, v, st, Mathf::Infinity, Time::deltaTime()); },
             {"current", "target", "currentVelocity", "smoothTime"});
    t.Static(name, [damp](float c, float g, float& v, float st, float ms) { return damp(c, g, v, st, ms, Time::deltaTime()); },
             {"current", "target", "currentVelocity", "smoothTime", "maxSpeed"});
    // The full form needs no defaults, so the lambda is registered as it is, with the script
    // supplying its own time step.
    t.Static(name, damp, {"current", "target", "currentVelocity", "smoothTime", "maxSpeed", "deltaTime"});
  }
}

// ---- Random ----

void AddMembers(LuaTypeBuilder<FP_PROXY("Random")>& t, const LuaState& lua) {
  using P = FP_PROXY("Random");
  t.Constructor([] { return P(); });
  // The text of this type is fixed at "0", both for tostring and for the ToString method.
  t.Meta(LuaMark::ToString, [](const P&) { return std::string("0"); }, {"self"});
  t.Method("ToString", [](const P&) { return std::string("0"); });
  t.StaticProperty("value", [] { return Random::value(); });
  // Two whole numbers take the integer form (the upper end excluded); any other pair the number
  // form (both ends possible).
  AddRawMember<P>(lua, MemberKind::Static, "Range", [](LuaStack& s) {
    // Both bounds are read as doubles first, so the choice of form rests on the script's exact
    // numbers, before any narrowing.
    double mn = s.CheckNumber(1), mx = s.CheckNumber(2);
    s.Reserve(1);
    // Range(1, 3) gives 1 or 2, while Range(1, 3.5) gives a fraction. Writing 3.0 does not select
    // the number form, since its value is whole. Whole numbers outside the int range fall through
    // to floats.
    if (IsWhole(mn) && IsWhole(mx)) {
      s.PushNumber(Random::Range(static_cast<int>(mn), static_cast<int>(mx)));
    } else {
      s.PushNumber(Random::Range(static_cast<float>(mn), static_cast<float>(mx)));
    }
    return 1;
  });
  // A negative seed wraps around to a large unsigned one, -1 to 4294967295, so it is still usable
  // and repeatable.
  t.Static("InitState", [](int seed) { Random::InitState(static_cast<std::uint32_t>(seed)); }, {"seed"});
  t.StaticProperty("insideUnitCircle", [] { return Vector2Proxy(Random::insideUnitCircle()); });
  t.StaticProperty("insideUnitSphere", [] { return V(Random::insideUnitSphere()); });
  t.StaticProperty("onUnitSphere", [] { return V(Random::onUnitSphere()); });
  t.StaticProperty("rotation", [] { return Q(Random::rotation()); });
  t.StaticProperty("rotationUniform", [] { return Q(Random::rotationUniform()); });
  // The overloads add one min and max pair at a time, in the order hue, saturation, value, alpha;
  // pairs left out are settled by the engine's own overloads.
  t.Static("ColorHSV", [] { return ColorProxy(Random::ColorHSV()); });
  t.Static("ColorHSV", [](float h0, float h1) { return ColorProxy(Random::ColorHSV(h0, h1)); }, {"hueMin", "hueMax"});
  t.Static("ColorHSV", [](float h0, float h1, float s0, float s1) { return ColorProxy(Random::ColorHSV(h0, h1, s0, s1)); },
           {"hueMin", "hueMax", "saturationMin", "saturationMax"});
  t.Static("ColorHSV",
           [](float h0, float h1, float s0, float s1, float v0, float v1) { return ColorProxy(Random::ColorHSV(h0, h1, s0, s1, v0, v1)); },
           {"hueMin", "hueMax", "saturationMin", "saturationMax", "valueMin", "valueMax"});
  t.Static("ColorHSV",
           [](float h0, float h1, float s0, float s1, float v0, float v1, float a0, float a1) {
             return ColorProxy(Random::ColorHSV(h0, h1, s0, s1, v0, v1, a0, a1));
           },
           {"hueMin", "hueMax", "saturationMin", "saturationMax", "valueMin", "valueMax", "alphaMin", "alphaMax"});
}

// ---- MathUtils ----

void AddMembers(LuaTypeBuilder<FP_PROXY("MathUtils")>& t, const LuaState& lua) {
  using P = FP_PROXY("MathUtils");
  t.Static("Damp", [](float c, float g, float s, float dt) { return SMath::Damp(c, g, s, dt); },
           {"current", "target", "smoothing", "deltaTime"});
  // The vector form shares its name with the number form above, so the argument types decide which
  // one runs.
  t.Static("Damp", [](const V& c, const V& g, float s, float dt) { return V(SMath::Damp(c.value(), g.value(), s, dt)); },
           {"current", "target", "smoothing", "deltaTime"});
  // Both overloads take current and target first, so one pair of names covers a nil in either of
  // them.
  AddNilFallback<P>(lua, MemberKind::Static, "Damp", {{"current", "target"}});
  t.Static("DampLinear", [](const Q& c, const Q& g, float s, float dt) { return Q(SMath::DampLerp(c.value(), g.value(), s, dt)); },
           {"current", "target", "smoothing", "deltaTime"});
  // The pair differs in the helper behind it: this one uses DampSlerp, and DampLinear above uses
  // DampLerp.
  t.Static("DampSpherical", [](const Q& c, const Q& g, float s, float dt) { return Q(SMath::DampSlerp(c.value(), g.value(), s, dt)); },
           {"current", "target", "smoothing", "deltaTime"});
  t.Static("LineVsPointClosest",
           [](const V& o, const V& d, const V& p) { return V(SMath::LineVsPointClosest(o.value(), d.value(), p.value())); },
           {"lineOrigin", "lineDirection", "point"});
  // The forms ending in T return a number along the line instead of a point, so there is no vector
  // to wrap.
  t.Static("LineVsPointClosestT",
           [](const V& o, const V& d, const V& p) { return SMath::LineVsPointClosestT(o.value(), d.value(), p.value()); },
           {"lineOrigin", "lineDirection", "point"});
  t.Static("LineSegmentVsPointClosest",
           [](const V& a, const V& b, const V& p) { return V(SMath::LineSegmentVsPointClosest(a.value(), b.value(), p.value())); },
           {"segmentStart", "segmentEnd", "point"});
  t.Static("LineSegmentVsPointClosestT",
           [](const V& a, const V& b, const V& p) { return SMath::LineSegmentVsPointClosestT(a.value(), b.value(), p.value()); },
           {"segmentStart", "segmentEnd", "point"});
  // The script's name and the helper's differ: this calls LookRotationRespectUp.
  t.Static("LookRotationConstrainUp", [](const V& f, const V& u) { return Q(SMath::LookRotationRespectUp(f.value(), u.value())); },
           {"forward", "up"});
}

// ---- Time ----

void AddMembers(LuaTypeBuilder<FP_PROXY("Time")>& t, const LuaState&) {
  // Stays a double, because a float loses fine steps in long sessions: at 16384 seconds
  // neighbouring floats are about 0.002 apart.
  t.StaticProperty("time", [] { return Time::timeAsDouble(); });
  t.StaticProperty("unscaledTime", [] { return Time::unscaledTimeAsDouble(); });
  // Subtracts in double and narrows afterwards. Narrowing first would lose the small difference
  // between two large times.
  t.StaticProperty("timeSinceLevelLoad", [] { return static_cast<float>(Time::timeAsDouble() - levelLoadTime); });
  t.StaticProperty("deltaTime", [] { return Time::deltaTime(); });
  t.StaticProperty("unscaledDeltaTime", [] { return Time::unscaledDeltaTime(); });
  t.StaticProperty("fixedDeltaTime", [] { return Time::fixedDeltaTime(); });
  // The physics keeps 60 steps per real second and the game's sound follows the speed. The
  // engine holds the physics step above zero, so a paused game (scale 0) keeps a valid step.
  t.StaticProperty(
      "timeScale", [] { return Time::timeScale(); },
      [](float s) {
        // The scale must be set first, because the next two lines read it back from Time and so
        // use the value the engine kept, not the script's argument. At a scale of 0.5 the step
        // becomes 0.5 / 60, about 0.0083 seconds.
        Time::SetTimeScale(s);
        Time::SetFixedDeltaTime(Time::timeScale() / 60.0f);
        GameEffects::SetMixerPitch(Time::timeScale());
      });
}

// ---- Screen ----

void AddMembers(LuaTypeBuilder<FP_PROXY("Screen")>& t, const LuaState&) {
  t.StaticProperty("width", [] { return Screen::width(); });
  t.StaticProperty("height", [] { return Screen::height(); });
  // Outside a match there is no player controller and nothing to unlock.
  t.Static("UnlockCursor", [] {
    if (FpsActorController* c = PlayerController()) c->unlockCursorVornscriptOverride = true;
  });
  t.Static("LockCursor", [] {
    // Clears only the flag that UnlockCursor sets; it does nothing without a controller.
    if (FpsActorController* c = PlayerController()) c->unlockCursorVornscriptOverride = false;
  });
}

// ---- Input ----

void AddMembers(LuaTypeBuilder<FP_PROXY("Input")>& t, const LuaState&) {
  using P = FP_PROXY("Input");
  using K = KeelInput::KeyBinds;
  t.Constructor([] { return P(); });
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  t.Static("GetKeyBindButton", [](K action) { return KeelInput::GetButton(action); }, {"action"});
  t.Static("GetKeyBindButtonDown", [](K action) { return KeelInput::GetButtonDown(action); }, {"action"});
  t.Static("GetKeyBindButtonUp", [](K action) { return KeelInput::GetButtonUp(action); }, {"action"});
  t.Static("GetKeyBindAxis", [](K action) { return KeelInput::GetAxis(action); }, {"action"});
  // The flag is static, so a script that sets it changes input for the whole game and not just for
  // itself.
  t.Static("DisableNumberRowInputs", [] { KeelInput::ignoreNumberRowBinds = true; });
  t.Static("EnableNumberRowInputs", [] { KeelInput::ignoreNumberRowBinds = false; });
  // Reads as 0 when there is no player controller, so a script that divides by it has to allow for
  // that.
  t.StaticProperty("mouseSensitivity", [] {
    FpsActorController* c = PlayerController();
    return c ? c->mouseSensitivity : 0.0f;
  });
  t.Static("GetKey", [](const std::string& name) { return Input::GetKey(name); }, {"name"});
  // Accepts a key code where the overload above accepts a name; the Down and Up members offer the
  // same two forms.
  t.Static("GetKey", [](KeyCode key) { return Input::GetKey(key); }, {"key"});
  t.Static("GetKeyDown", [](const std::string& name) { return Input::GetKeyDown(name); }, {"name"});
  t.Static("GetKeyDown", [](KeyCode key) { return Input::GetKeyDown(key); }, {"key"});
  t.Static("GetKeyUp", [](const std::string& name) { return Input::GetKeyUp(name); }, {"name"});
  t.Static("GetKeyUp", [](KeyCode key) { return Input::GetKeyUp(key); }, {"key"});
  t.Static("GetMouseButton", [](int b) { return Input::GetMouseButton(b); }, {"button"});
  t.Static("GetMouseButtonDown", [](int b) { return Input::GetMouseButtonDown(b); }, {"button"});
  t.Static("GetMouseButtonUp", [](int b) { return Input::GetMouseButtonUp(b); }, {"button"});
  t.Static("GetAxis", [](const std::string& name) { return Input::GetAxis(name); }, {"axisName"});
  t.Static("GetAxisRaw", [](const std::string& name) { return Input::GetAxisRaw(name); }, {"axisName"});
  // A named button is a key by its key-code name, or a named axis that is not at rest.
  t.Static("GetButton", [](const std::string& name) {
    KeyCode key;
    // Key names win over axis names. The variable key has no value until the parse succeeds, so it
    // is used only after a true result.
    if (ParseKeyCode(name, key)) return Input::GetKey(key);
    // The name is checked before the axis is read, so an unknown name gives false without asking
    // for its value.
    return Input::IsAxisName(name) && Input::GetAxisRaw(name) != 0.0f;
  }, {"buttonName"});
  // Knows only key names. An axis name that GetButton accepts gives false here and in GetButtonUp,
  // since an axis has no press or release of its own.
  t.Static("GetButtonDown", [](const std::string& name) {
    KeyCode key;
    return ParseKeyCode(name, key) && Input::GetKeyDown(key);
  }, {"buttonName"});
  t.Static("GetButtonUp", [](const std::string& name) {
    KeyCode key;
    return ParseKeyCode(name, key) && Input::GetKeyUp(key);
  }, {"buttonName"});
  t.Static("GetJoystickNames", [] { return Input::GetJoystickNames(); });
  // The platform's axes have no per-frame reset here: the key axes settle on their own.
  t.Static("ResetInputAxes", [] {});
  t.StaticProperty("anyKey", [] { return Input::anyKey(); });
  t.StaticProperty("anyKeyDown", [] { return Input::anyKeyDown(); });
  t.StaticProperty("mousePosition", [] { return V(Input::mousePosition()); });
  t.StaticProperty("mouseScrollDelta", [] { return Vector2Proxy(Input::mouseScrollDelta()); });
  t.StaticProperty("mousePresent", [] { return Input::mousePresent(); });
  t.StaticProperty("touchSupported", [] { return Input::touchSupported(); });
  // Fixed answers: pressure and stylus input are reported as unsupported whatever the device.
  t.StaticProperty("touchPressureSupported", [] { return false; });
  t.StaticProperty("stylusTouchSupported", [] { return false; });
  t.StaticProperty("touchCount", [] { return Input::touchCount(); });
  t.StaticProperty("acceleration", [] { return V(Input::acceleration()); });
  // Reports one event while the reading is not zero and none otherwise, so it is never more than
  // 1.
  t.StaticProperty("accelerationEventCount", [] { return Input::acceleration() == Vector3() ? 0 : 1; });
  t.StaticProperty("inputString", [] { return Input::inputString(); });
  t.StaticProperty("compositionString", [] { return std::string(); });
  t.StaticProperty("imeIsSelected", [] { return false; });
  // The value is only stored, so a script reads back what it wrote until the run is reset. The
  // four switches below work the same way.
  t.StaticProperty(
      "compositionCursorPos", [] { return Vector2Proxy(Switches().compositionCursorPos); },
      [](const Vector2Proxy& v) { Switches().compositionCursorPos = v.value(); });
  t.StaticProperty("backButtonLeavesApp", [] { return Switches().backButtonLeavesApp; },
                   [](bool v) { Switches().backButtonLeavesApp = v; });
  t.StaticProperty("compensateSensors", [] { return Switches().compensateSensors; }, [](bool v) { Switches().compensateSensors = v; });
  t.StaticProperty("multiTouchEnabled", [] { return Switches().multiTouchEnabled; }, [](bool v) { Switches().multiTouchEnabled = v; });
  t.StaticProperty("simulateMouseWithTouches", [] { return Switches().simulateMouseWithTouches; },
                   [](bool v) { Switches().simulateMouseWithTouches = v; });
}

// ---- ColorScheme ----

void AddMembers(LuaTypeBuilder<FP_PROXY("ColorScheme")>& t, const LuaState&) {
  t.Static("GetTeamColor", [](int team) { return ColorProxy(ColorScheme::TeamColor(team)); }, {"team"});
  t.Static("GetTeamColorBrighter", [](int team) { return ColorProxy(ColorScheme::TeamColorBrighter(team)); }, {"team"});
  // Returns the tag as text for use in rich text, so the result is not a colour proxy.
  t.Static("RichTextColorTag", [](const ColorProxy& c) { return ColorScheme::RichTextColorTag(c.value()); }, {"color"});
}

// ---- MeanFilter, MeanFilterVector3 ----

void AddMembers(LuaTypeBuilder<MeanFilterProxy>& t, const LuaState&) {
  using F = MeanFilterProxy;
  // The window size is passed on unchecked by this layer.
  t.Constructor([](int windowSize) { return F(windowSize); }, {"windowSize"});
  // Ticking goes through a const proxy: the constness covers the proxy, and filter() still gives
  // access to Tick.
  t.Method("Tick", [](const F& f, float value) { return f.filter().Tick(value); }, {"value"});
  t.Method("Value", [](const F& f) { return f.filter().Value(); });
  t.Method("ToString", [](const F& f) { return f.ToString(); });
  t.Meta(LuaMark::ToString, [](const F& f) { return f.ToString(); }, {"self"});
}

void AddMembers(LuaTypeBuilder<MeanFilterVector3Proxy>& t, const LuaState&) {
  using F = MeanFilterVector3Proxy;
  t.Constructor([](int windowSize) { return F(windowSize); }, {"windowSize"});
  // The vector form of the filter, which unwraps the input and wraps the returned mean.
  t.Method("Tick", [](const F& f, const V& input) { return V(f.filter().Tick(input.value())); }, {"input"});
  t.Method("Value", [](const F& f) { return V(f.filter().Value()); });
  t.Method("ToString", [](const F& f) { return f.ToString(); });
  t.Meta(LuaMark::ToString, [](const F& f) { return f.ToString(); }, {"self"});
}

// Registers the scene listener that keeps levelLoadTime current. It can be called again, for
// instance for another Lua state, without adding a second listener.
void InstallGlobalConverters(const LuaState&) {
  // An unexpired token means the listener is still registered, so there is nothing to do.
  if (!levelLoadListener.expired()) return;
  // The number is irrelevant; only the token's lifetime matters. Once this function returns, the
  // listener's capture is the sole owner, so the weak pointer expires when the event drops the
  // listener.
  auto token = std::make_shared<int>(0);
  levelLoadListener = token;
  SceneManager::sceneLoaded().AddListener([token](Scene*, LoadSceneMode mode) {
    // Only a Single load starts a new level; additive loads leave the time alone. If a level loads
    // at 12.5 seconds, timeSinceLevelLoad reads 2.5 at 15 seconds.
    if (mode == LoadSceneMode::Single) levelLoadTime = Time::timeAsDouble();
  });
}

}  // namespace fp
