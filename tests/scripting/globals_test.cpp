// The math, random, time, input, screen and colour globals and the moving averages, as scripts
// call them: rounding and comparison rules, the integer Range, the time scale's side effects, the
// key bindings' edges and the number-row switch, the cursor override and the team colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_effects.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "scripting/proxies/proxy_classes.h"
#include "vehicles/seat.h"
#include "player/player_fixture.h"
#include "scripting/script_console.h"
#include "scripting/script_engine.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

// One script chunk with the number it must give. The source needs its own `return`, because
// CheckNumbers runs it unwrapped and reads the first result.
struct NumberCase {
  const char* source;
  double expected;
};

// Shared helpers for the tests of the globals: CheckNumbers compares a table of numeric results,
// and Text compares anything else through its printed form.
class Globals : public ScriptingTest {
 protected:
  // The tolerance is absolute, not relative to the expected value. ASSERT_TRUE leaves only this
  // helper, so a chunk that fails to run skips the rest of its table while the calling test goes
  // on; a wrong number is reported and the loop continues.
  void CheckNumbers(const std::vector<NumberCase>& cases, double tolerance = 1e-6) {
    for (const NumberCase& c : cases) {
      LuaCallResult r = Engine().lua().TryRun(c.source, "case");
      ASSERT_TRUE(r.ok) << c.source << " -> " << r.error;
      EXPECT_NEAR(r.First().As<double>(), c.expected, tolerance) << c.source;
    }
  }
  // Wraps the source in a function that is called at once, so that statements such as `local` or
  // an assignment may stand before the `return`. The tostring runs in the script, so the text
  // compared is the one a script author would see.
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
};

TEST_F(Globals, MathfRulesAndFunctions) {
  // Some results worth tracing: PingPong(4, 3) climbs to 3 and comes back 1, giving 2.
  // LerpAngle(350, 10, 0.5) takes half of the short +20 turn and gives 360, not wrapped to 0.
  // ClosestPowerOfTwo(5) is 4, since 4 is 1 away and 8 is 3 away. FloatToHalf(1) is the bit
  // pattern of a half-precision 1: exponent 15 shifted left by 10, so 15360.
  CheckNumbers({
      // Halves round to the even neighbour.
      {"return Mathf.Round(2.5)", 2}, {"return Mathf.Round(3.5)", 4}, {"return Mathf.Round(-2.5)", -2},
      {"return Mathf.Round(0.5)", 0}, {"return Mathf.Round(1.5)", 2}, {"return Mathf.Round(-0.5)", 0},
      {"return Mathf.RoundToInt(2.5)", 2}, {"return Mathf.RoundToInt(2.6)", 3},
      {"return Mathf.Sign(0)", 1}, {"return Mathf.Sign(-3)", -1}, {"return Mathf.Sign(2)", 1},
      {"return Mathf.PI", 3.1415927}, {"return Mathf.Deg2Rad", 0.017453292}, {"return Mathf.Rad2Deg", 57.29578},
      {"return Mathf.Max(3, 7)", 7}, {"return Mathf.Max(3, 9, 7)", 9}, {"return Mathf.Min({4, -2, 8})", -2},
      {"return Mathf.Clamp(5, 0, 3)", 3}, {"return Mathf.Clamp01(-1)", 0},
      {"return Mathf.Lerp(0, 10, 2)", 10}, {"return Mathf.LerpUnclamped(0, 10, 2)", 20},
      {"return Mathf.InverseLerp(10, 20, 15)", 0.5}, {"return Mathf.InverseLerp(10, 20, 30)", 1},
      {"return Mathf.MoveTowards(0, 10, 3)", 3}, {"return Mathf.SmoothStep(0, 1, 0.5)", 0.5},
      {"return Mathf.Repeat(7, 3)", 1}, {"return Mathf.PingPong(4, 3)", 2},
      {"return Mathf.DeltaAngle(350, 10)", 20}, {"return Mathf.DeltaAngle(10, 350)", -20},
      {"return Mathf.LerpAngle(350, 10, 0.5)", 360}, {"return Mathf.MoveTowardsAngle(350, 10, 5)", 355},
      {"return Mathf.Log(8, 2)", 3}, {"return Mathf.Log10(1000)", 3}, {"return Mathf.Pow(2, 10)", 1024},
      {"return Mathf.Atan2(1, 1)", 0.78539816}, {"return Mathf.FloorToInt(-1.5)", -2}, {"return Mathf.CeilToInt(1.2)", 2},
      {"return Mathf.NextPowerOfTwo(5)", 8}, {"return Mathf.ClosestPowerOfTwo(5)", 4}, {"return Mathf.ClosestPowerOfTwo(7)", 8},
      {"return Mathf.FloatToHalf(1)", 15360}, {"return Mathf.HalfToFloat(15360)", 1}, {"return Mathf.HalfToFloat(Mathf.FloatToHalf(-2.5))", -2.5},
      {"return Mathf.GammaToLinearSpace(0.5)", 0.2140411}, {"return Mathf.LinearToGammaSpace(0.2140411)", 0.5},
      {"return Mathf.Abs(-4)", 4}, {"return Mathf.Sqrt(9)", 3},
  }, 1e-5);
  // Together with the next check this brackets the margin for values near 1: a difference of 1e-7
  // counts as equal, one of 1e-5 does not.
  EXPECT_EQ(Text("return Mathf.Approximately(1, 1.0000001)"), "true");
  EXPECT_EQ(Text("return Mathf.Approximately(1, 1.00001)"), "false");
  // A margin that only scaled with the operands would shrink to almost nothing here, so this holds
  // only if the comparison also has an absolute floor.
  EXPECT_EQ(Text("return Mathf.Approximately(0, Mathf.Epsilon)"), "true");
  EXPECT_EQ(Text("return Mathf.IsPowerOfTwo(8) and not Mathf.IsPowerOfTwo(6)"), "true");
  EXPECT_EQ(Text("return Mathf.Infinity == math.huge and Mathf.NegativeInfinity == -math.huge"), "true");
  // A positive number below 1e-44 lies in the subnormal range of single precision, whose smallest
  // normal number is about 1.2e-38. Flushing subnormals to zero on the way to the script would
  // break the first half.
  EXPECT_EQ(Text("return Mathf.Epsilon > 0 and Mathf.Epsilon < 1e-44"), "true");
  EXPECT_EQ(Text("return Mathf.CorrelatedColorTemperatureToRGB(6600).r"), "1");
  // Calling a static class's global gives a value that prints as the class name, except for
  // Random, whose ToString prints its placeholder number 0.
  EXPECT_EQ(Text("return tostring(Mathf()) .. ' ' .. Random():ToString() .. ' ' .. tostring(Input())"), "Mathf 0 Input");
  // The angle form of SmoothDamp goes the short way round.
  EXPECT_LT(Run("local p = Mathf.SmoothDampAngle(350, 10, 0, 0.3, math.huge, 0.1) return p").As<double>(), 370.0);
  // From 350 the short way to 10 climbs towards 370, so one step of 0.1 s must end between the
  // two. Going the long way would fall below 350. `local p` keeps just the first value the call
  // returns.
  EXPECT_GT(Run("local p = Mathf.SmoothDampAngle(350, 10, 0, 0.3, math.huge, 0.1) return p").As<double>(), 350.0);
}

TEST_F(Globals, RandomRangesAndSeeds) {
  // Whole numbers take the integer form: the upper end is never returned.
  LuaValue r = Run(
      "Random.InitState(7) local lo, hi, whole = 100, -100, true "
      "for i = 1, 3000 do local v = Random.Range(0, 10) lo = math.min(lo, v) hi = math.max(hi, v) "
      "whole = whole and v == math.floor(v) end return { lo, hi, whole }");
  // With ten possible values, the chance that 3000 draws miss a given one is 0.9^3000, practically
  // nil, so the exact lowest and highest values can be demanded.
  EXPECT_EQ(r.Get(1).As<double>(), 0);
  EXPECT_EQ(r.Get(2).As<double>(), 9);
  EXPECT_TRUE(r.Get(3).As<bool>());
  // One bound with a fraction, here 0.5, is enough to select the fractional form, even though the
  // other bound is whole. The third result turns true once a draw is not a whole number.
  LuaValue f = Run(
      "local lo, hi, fraction = 100, -100, false "
      "for i = 1, 3000 do local v = Random.Range(0, 0.5) lo = math.min(lo, v) hi = math.max(hi, v) "
      "fraction = fraction or v ~= math.floor(v) end return { lo, hi, fraction }");
  EXPECT_GE(f.Get(1).As<double>(), 0.0);
  EXPECT_LE(f.Get(2).As<double>(), 0.5);
  // Shows that the draws fill the range instead of staying near the bottom: a tenth of the
  // interval lies above 0.45, so 3000 draws practically cannot all miss it.
  EXPECT_GT(f.Get(2).As<double>(), 0.45);
  EXPECT_TRUE(f.Get(3).As<bool>());
  // Equal whole bounds give that bound back, although the upper end is otherwise excluded.
  EXPECT_EQ(Run("return Random.Range(4, 4)").As<double>(), 4);
  // Seeding again with the same number restarts the sequence, so the first draw after each
  // InitState must be identical, not just close.
  EXPECT_EQ(Text("Random.InitState(11) local a = Random.value Random.InitState(11) return a == Random.value"), "true");
  EXPECT_EQ(Text("local v = Random.value return v >= 0 and v <= 1"), "true");
  EXPECT_EQ(Text("return Random.insideUnitCircle.magnitude <= 1 and Random.insideUnitSphere.magnitude <= 1"), "true");
  // Points on the sphere have length 1 up to rounding, whereas the two `inside` members above need
  // only stay within it.
  EXPECT_EQ(Text("return math.abs(Random.onUnitSphere.magnitude - 1) < 1e-5"), "true");
  EXPECT_EQ(Text("local q = Random.rotationUniform return math.abs(Quaternion.Dot(q, q) - 1) < 1e-4"), "true");
  EXPECT_EQ(Text("local c = Random.ColorHSV() return c.a"), "1");
  // The arguments come in pairs of lowest and highest for hue, saturation and value. Collapsing
  // each pair leaves one possible colour: hue 0 at full saturation and value, which is red. The
  // next check uses a fourth pair to fix the alpha, which is otherwise 1.
  EXPECT_EQ(Text("local c = Random.ColorHSV(0, 0, 1, 1, 1, 1) return c == Color.red"), "true");
  EXPECT_EQ(Text("local c = Random.ColorHSV(0, 1, 0, 1, 0, 1, 0.25, 0.25) return c.a"), "0.25");
}

TEST_F(Globals, MathUtilsDampingAndClosestPoints) {
  // Damp leaves smoothing^dt of the gap: with 0.5 half remains after 1 s, giving 5, and a quarter
  // after 2 s, giving 7.5. Smoothing 0 arrives at once and 1 never moves. The T forms count in
  // lengths of the given direction: the point at x = 3 on a line with direction (2, 0, 0) gives 3
  // / 2 = 1.5, which the segment form clamps to 1.
  CheckNumbers({
      {"return MathUtils.Damp(0, 10, 0.5, 1)", 5},
      {"return MathUtils.Damp(0, 10, 0.5, 2)", 7.5},
      {"return MathUtils.Damp(0, 10, 0, 0.1)", 10},
      {"return MathUtils.Damp(0, 10, 1, 5)", 0},
      {"return MathUtils.Damp(Vector3(0, 0, 0), Vector3(10, 20, 0), 0.5, 1).y", 10},
      {"return MathUtils.LineVsPointClosest(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(3, 4, 0)).x", 3},
      {"return MathUtils.LineVsPointClosestT(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(3, 4, 0))", 1.5},
      {"return MathUtils.LineSegmentVsPointClosestT(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(3, 4, 0))", 1},
      {"return MathUtils.LineSegmentVsPointClosest(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 4, 0)).x", 1},
      {"return Quaternion.Angle(MathUtils.DampSpherical(Quaternion.identity, Quaternion.Euler(0, 90, 0), 0.5, 1), Quaternion.Euler(0, 45, 0))", 0},
  }, 1e-3);
  // The up axis is exactly up; the forward axis is the forward made level.
  EXPECT_EQ(Text("local q = MathUtils.LookRotationConstrainUp(Vector3(1, 0.5, 1), Vector3.up) return (q * Vector3.up):ToString('F3')"),
            "(0.000, 1.000, 0.000)");
  // Levelling (1, 0.5, 1) drops the height and leaves (1, 0, 1), which normalises to about 0.7071
  // on x and z. The difference is measured by its length, so rounding in the last digits does not
  // matter.
  EXPECT_EQ(Text("local q = MathUtils.LookRotationConstrainUp(Vector3(1, 0.5, 1), Vector3.up) "
                 "return (q * Vector3.forward - Vector3(0.70710678, 0, 0.70710678)).magnitude < 1e-5"),
            "true");
  // Each pair is a chunk that must fail and a piece of text its error must contain. The quoted
  // names are part of what script authors see, so renaming a parameter in a binding breaks its
  // row. For the property assignment in the last row the name is `value`.
  const char* errors[][2] = {
      {"return MathUtils.Damp(nil, Vector3.one, 0.5, 1)", "argument 'current' is nil"},
      {"return MathUtils.Damp(Vector3.one, nil, 0.5, 1)", "argument 'target' is nil"},
      {"return MathUtils.LineVsPointClosest(nil, Vector3.one, Vector3.one)", "argument 'lineOrigin' is nil"},
      {"return MathUtils.LineVsPointClosestT(Vector3.one, nil, Vector3.one)", "argument 'lineDirection' is nil"},
      {"return MathUtils.LineSegmentVsPointClosest(nil, Vector3.one, Vector3.one)", "argument 'segmentStart' is nil"},
      {"return MathUtils.LineSegmentVsPointClosestT(Vector3.one, nil, Vector3.one)", "argument 'segmentEnd' is nil"},
      {"return MathUtils.LineSegmentVsPointClosestT(Vector3.one, Vector3.one, nil)", "argument 'point' is nil"},
      {"return MathUtils.LookRotationConstrainUp(nil, Vector3.up)", "argument 'forward' is nil"},
      {"return MathUtils.LookRotationConstrainUp(Vector3.up, nil)", "argument 'up' is nil"},
      {"return ColorScheme.RichTextColorTag(nil)", "argument 'color' is nil"},
      {"return MeanFilterVector3(2):Tick(nil)", "argument 'input' is nil"},
      {"Input.compositionCursorPos = nil", "argument 'value' is nil"},
  };
  for (const auto& e : errors) {
    LuaCallResult r = Engine().lua().TryRun(e[0], "case");
    ASSERT_FALSE(r.ok) << e[0];
    // Looks for the text anywhere in the message, since the error may carry more around it, such
    // as the chunk name and line.
    EXPECT_NE(r.error.find(e[1]), std::string::npos) << e[0] << " -> " << r.error;
  }
}

TEST_F(Globals, TeamColoursAndMovingAverages) {
  EXPECT_EQ(Text("return ColorScheme.GetTeamColor(Team.Neutral)"), "RGBA(0.750, 0.750, 0.750, 1.000)");
  // A team number outside the named teams falls back to the neutral grey instead of raising an
  // error.
  EXPECT_EQ(Text("return ColorScheme.GetTeamColor(5)"), "RGBA(0.750, 0.750, 0.750, 1.000)");
  EXPECT_EQ(Text("return ColorScheme.GetTeamColor(Team.Blue)"), "RGBA(0.000, 0.000, 1.000, 1.000)");
  EXPECT_EQ(Text("return ColorScheme.GetTeamColor(Team.Red)"), "RGBA(1.000, 0.000, 0.000, 1.000)");
  // The two empty channels rise from 0 to 0.4, while the full blue channel and the alpha stay at
  // 1.
  EXPECT_EQ(Text("return ColorScheme.GetTeamColorBrighter(Team.Blue)"), "RGBA(0.400, 0.400, 1.000, 1.000)");
  EXPECT_EQ(Text("return ColorScheme.RichTextColorTag(Color(1, 0, 0, 1))"), "<color=#FF0000>");
  // Channels are cut down, not rounded: 0.5 * 255 = 127.5 becomes 127, hex 7F, and 0.1 * 255 =
  // 25.5 becomes 25, hex 19. Rounding up would give 80 and 1A. The alpha of 0.2 does not appear in
  // the tag.
  EXPECT_EQ(Text("return ColorScheme.RichTextColorTag(Color(0.5, 0.1, 1, 0.2))"), "<color=#7F19FF>");
  // The window starts full of zeros; window 0 behaves as 1.
  EXPECT_EQ(Run("return MeanFilter(0):Tick(7)").As<double>(), 7);
  // A single sample of 10 is averaged with the three zeros still in the window: 10 / 4 = 2.5. A
  // mean over just the samples received would be 10.
  EXPECT_EQ(Run("local f = MeanFilter(4) f:Tick(10) return f:Value()").As<double>(), 2.5);
  // The third sample pushes out the first, so Tick returns (20 + 40) / 2 = 30. Tick gives the new
  // mean directly, without a call to Value.
  EXPECT_EQ(Run("local f = MeanFilter(2) f:Tick(10) f:Tick(20) return f:Tick(40)").As<double>(), 30);
  EXPECT_EQ(Text("local f = MeanFilterVector3(2) f:Tick(Vector3(2, 0, 0)) return f:Value()"), "(1.0, 0.0, 0.0)");
  // A negative window is also treated as 1, so the sample comes back unchanged.
  EXPECT_EQ(Text("return MeanFilterVector3(-3):Tick(Vector3(0, 4, 0))"), "(0.0, 4.0, 0.0)");
  EXPECT_EQ(Text("return MeanFilter(3):ToString() .. ' ' .. tostring(MeanFilterVector3(3))"), "MeanFilter MeanFilterVector3");
  // Two constructor calls are two filters.
  EXPECT_EQ(Run("local a, b = MeanFilter(1), MeanFilter(1) a:Tick(5) return b:Value()").As<double>(), 0);
}

TEST_F(Globals, ClocksAndTheTimeScale) {
  // The effects object must exist before the scale is changed, because the test reads the pitch
  // back from its mixer.
  GameObject::Create("Effects")->AddComponent<GameEffects>();
  ASSERT_NE(GameEffects::Instance(), nullptr);
  Step(5, 0.02f);
  EXPECT_NEAR(Run("return Time.time").As<double>(), Time::timeAsDouble(), 1e-6);
  EXPECT_NEAR(Run("return Time.deltaTime").As<double>(), 0.02, 1e-6);
  EXPECT_NEAR(Run("return Time.unscaledDeltaTime").As<double>(), 0.02, 1e-6);
  EXPECT_NEAR(Run("return Time.timeSinceLevelLoad").As<double>(), Time::timeAsDouble(), 1e-6);
  Run("Time.timeScale = 0.5");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  // The physics step shrinks with the scale, 0.5 / 60 or about 0.0083 s of game time, so the
  // number of physics steps in a real second stays the same.
  EXPECT_NEAR(Run("return Time.fixedDeltaTime").As<double>(), 0.5 / 60.0, 1e-7);
  float pitch = 0.0f;
  // Asserted rather than expected: if the read failed, the local variable would keep its earlier
  // number and the check below would compare a stale value.
  ASSERT_TRUE(GameEffects::Instance()->sfxMixer->GetFloat("pitch", pitch));
  EXPECT_FLOAT_EQ(pitch, 0.5f);
  EXPECT_NEAR(Run("return Time.timeScale").As<double>(), 0.5, 1e-7);
  // A paused game keeps a physics step above zero.
  Run("Time.timeScale = 0");
  // Scaling alone would give 0 / 60 = 0 here, so the step needs a lower limit. The mixer pitch has
  // none and does go to 0.
  EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
  ASSERT_TRUE(GameEffects::Instance()->sfxMixer->GetFloat("pitch", pitch));
  EXPECT_FLOAT_EQ(pitch, 0.0f);
  Run("Time.timeScale = 1");
  // The step has to be worked out from the fixed base of 1/60 each time. Scaling the current step
  // instead could not find its way back from the paused value.
  EXPECT_NEAR(Time::fixedDeltaTime(), 1.0 / 60.0, 1e-7);
  EXPECT_EQ(Text("return Screen.width .. 'x' .. Screen.height"), std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
}

// Bindings refreshed once per frame, as the game manager does.
class KeyBindRefresh : public MonoBehaviour {
 public:
  // One refresh for each Step is what makes a pressed or released edge last exactly one frame in
  // the tests below.
  void Update() override { KeelInput::Update(); }
};

// Adds simulated devices and live key bindings to the script engine. A test changes a key through
// the simulator, calls Step so that the bindings refresh, and then reads the result from a script.
class InputGlobals : public Globals {
 protected:
  // The order matters: the simulator is cleared first so that no key is held at the start, and the
  // two bindings are set after the preset is loaded so that the preset cannot replace them. The
  // closing Step runs a first refresh with nothing held, which gives the edges a baseline.
  void SetUp() override {
    Globals::SetUp();
    InputSimulator::Clear();
    KeelInput::Initialize();
    KeelInput::LoadPreset(*KeelInputPreset::AddDefault(GameObject::Create("Defaults")));
    // Weapon1 goes on a number-row key and Fire on a mouse button, so that the number-row switch
    // should affect one and leave the other alone.
    KeelInput::BindPositiveKeyCode(KeelInput::KeyBinds::Weapon1, KeyCode::Alpha1);
    KeelInput::BindPositiveKeyCode(KeelInput::KeyBinds::Fire, KeyCode::Mouse0);
    GameObject::Create("Bindings")->AddComponent<KeyBindRefresh>();
    Step();
  }
  // The simulator is driven through static calls and does not belong to the fixture, so held keys
  // are cleared here and not left for the next test.
  void TearDown() override {
    InputSimulator::Clear();
    Globals::TearDown();
  }
  // Held, pressed and released of a binding, as the script sees them.
  std::string Edges(const char* action) {
    // The three booleans are joined without separators: "truetruefalse" reads as held, pressed
    // this frame, not released. The action is pasted into the source, so it must be the name of a
    // KeyBinds member.
    return Text(std::string("local a = KeyBinds.") + action +
                " return tostring(Input.GetKeyBindButton(a)) .. tostring(Input.GetKeyBindButtonDown(a)) .. "
                "tostring(Input.GetKeyBindButtonUp(a))");
  }
};

TEST_F(InputGlobals, KeyBindButtonEdges) {
  EXPECT_EQ(Edges("Weapon1"), "falsefalsefalse");
  // The simulated press is read only after the next Step, as the binding changes state when it is
  // refreshed.
  InputSimulator::PressKey(KeyCode::Alpha1);
  Step();
  EXPECT_EQ(Edges("Weapon1"), "truetruefalse");  // the press frame: no release
  EXPECT_EQ(Text("return Input.GetKey('Alpha1') and Input.GetKey(KeyCode.Alpha1) and Input.GetKeyDown(KeyCode.Alpha1)"), "true");
  // A binding with just a positive key gives the full axis value of 1 while that key is held.
  EXPECT_EQ(Run("return Input.GetKeyBindAxis(KeyBinds.Weapon1)").As<double>(), 1.0);
  Step();
  EXPECT_EQ(Edges("Weapon1"), "truefalsefalse");
  InputSimulator::ReleaseKey(KeyCode::Alpha1);
  Step();
  EXPECT_EQ(Edges("Weapon1"), "falsefalsetrue");  // exactly the frame it is let go
  Step();
  EXPECT_EQ(Edges("Weapon1"), "falsefalsefalse");
  // The simulator's button 0 and KeyCode::Mouse0, bound to Fire in SetUp, are the same input, so
  // the raw button and the binding must show the same press.
  InputSimulator::PressMouseButton(0);
  Step();
  EXPECT_EQ(Text("return Input.GetMouseButton(0) and Input.GetMouseButtonDown(0) and not Input.GetMouseButtonUp(0)"), "true");
  EXPECT_EQ(Edges("Fire"), "truetruefalse");
}

TEST_F(InputGlobals, NumberRowSwitch) {
  InputSimulator::PressKey(KeyCode::Alpha1);
  // Two steps take the binding past its pressed edge, so that any edge seen later comes from the
  // switch and not from the key.
  Step(2);
  EXPECT_EQ(Edges("Weapon1"), "truefalsefalse");
  Run("Input.DisableNumberRowInputs()");
  // The script call sets the flag at once, but the binding's state follows at the next refresh,
  // hence the Step before the edges are read.
  EXPECT_TRUE(KeelInput::ignoreNumberRowBinds);
  Step();
  EXPECT_EQ(Edges("Weapon1"), "falsefalsetrue");  // the held binding reports its release once
  Step();
  EXPECT_EQ(Edges("Weapon1"), "falsefalsefalse");
  EXPECT_EQ(Run("return Input.GetKeyBindAxis(KeyBinds.Weapon1)").As<double>(), 0.0);
  // Other bindings are unaffected, and the key itself still reads as held.
  InputSimulator::PressMouseButton(0);
  Step();
  EXPECT_EQ(Edges("Fire"), "truetruefalse");
  EXPECT_EQ(Text("return Input.GetKey(KeyCode.Alpha1)"), "true");
  Run("Input.EnableNumberRowInputs()");
  EXPECT_FALSE(KeelInput::ignoreNumberRowBinds);
  Step();
  // The key was never let go, yet the binding reports a new press: its edges compare its own state
  // between refreshes, and that state was off while the switch was set.
  EXPECT_EQ(Edges("Weapon1"), "truetruefalse");
}

TEST_F(InputGlobals, DeviceMembers) {
  InputSimulator::SetMousePosition(Vector2(120, 80));
  InputSimulator::TypeText("ab");
  Step();
  // The position is set as two numbers but scripts read a three-part vector, with z at 0.
  EXPECT_EQ(Text("return Input.mousePosition"), "(120.0, 80.0, 0.0)");
  EXPECT_EQ(Text("return Input.inputString"), "ab");
  EXPECT_EQ(Text("return Input.mousePresent"), "true");
  EXPECT_EQ(Text("Input.compositionCursorPos = Vector2(3, 4) return Input.compositionCursorPos"), "(3.0, 4.0)");
  EXPECT_EQ(Text("Input.multiTouchEnabled = false return Input.multiTouchEnabled"), "false");
  Run("Input.multiTouchEnabled = true");
  EXPECT_EQ(Text("return type(Input.GetJoystickNames())"), "table");
  // Outside a match there is no player controller: no sensitivity, and the cursor calls do nothing.
  EXPECT_EQ(Run("return Input.mouseSensitivity").As<double>(), 0.0);
  // With no controller there is no state to compare, so the check is that both calls return
  // without an error.
  EXPECT_TRUE(Engine().lua().TryRun("Screen.UnlockCursor() Screen.LockCursor()", "case").ok);
}

}  // namespace

// The player's soldier in a match with the script engine: the cursor override and the look
// sensitivity reach the player controller.
class PlayerScriptGlobals : public PlayerControllerTest {
 protected:
  // The base fixture comes first because it provides the player and its actor. The console is made
  // the current instance before the engine is constructed, so it is already in place while the
  // engine starts.
  void SetUp() override {
    PlayerControllerTest::SetUp();
    console = GameObject::Create("Console")->AddComponent<ScriptConsole>();
    ScriptConsole::instance = console;
    engine = std::make_unique<ScriptEngine>(ScriptEngine::DefaultOptions(), test::BuiltinScriptFolder());
  }
  // The engine goes first, so that the proxies its scripts hold are released while their objects
  // still exist. The cache is then emptied before the base fixture takes the match down.
  void TearDown() override {
    engine.reset();
    ObjectCache::Clear();
    PlayerControllerTest::TearDown();
  }
  LuaValue Run(const std::string& source) { return engine->lua().Run(source, "case")[0]; }
  ScriptConsole* console = nullptr;
  std::unique_ptr<ScriptEngine> engine;
};

TEST_F(PlayerScriptGlobals, CursorOverrideAndSensitivity) {
  EXPECT_FALSE(player->IsCursorFree());
  engine->lua().Run("Screen.UnlockCursor()", "case");
  EXPECT_TRUE(player->unlockCursorVornscriptOverride);
  EXPECT_TRUE(player->IsCursorFree());
  // The override must last: letting frames pass shows that the controller's own per-frame work
  // does not lock the cursor again.
  Frames(2);
  EXPECT_TRUE(player->IsCursorFree());
  engine->lua().Run("Screen.LockCursor()", "case");
  EXPECT_FALSE(player->IsCursorFree());
  // Changed on the controller after the engine started, so the script has to read the current
  // value and not one copied at start-up. 1.75 is exact in single precision.
  player->mouseSensitivity = 1.75f;
  EXPECT_NEAR(Run("return Input.mouseSensitivity").As<double>(), 1.75, 1e-6);
}

TEST_F(PlayerScriptGlobals, SeatCameraTypeTellsThePlayersController) {
  auto* seat = GameObject::Create("Seat")->AddComponent<Seat>();
  // Gives scripts the seat through a function that asks for its proxy on each call. The lambda
  // holds a plain pointer, so the seat must live as long as scripts may call it.
  engine->lua().SetFunction("theSeat", [seat] { return FP_PROXY("Seat")::New(seat); });
  // The occupant has to be set before the assignment, because it decides whether the change is
  // passed on to the player's controller.
  seat->occupant = actor;
  engine->lua().Run("theSeat().cameraType = SeatCameraType.AlwaysLockedUnarmed", "case");
  EXPECT_EQ(seat->type, Seat::Type::AlwaysLockedUnarmed);
  EXPECT_TRUE(player->seatLookLocked);
  EXPECT_FALSE(player->seatFreeLookWhileAiming);
  engine->lua().Run("theSeat().cameraType = SeatCameraType.FreelookArmed", "case");
  // Each assignment settles both flags: moving to FreelookArmed clears the lock set by the
  // previous type as well as turning free look on.
  EXPECT_FALSE(player->seatLookLocked);
  EXPECT_TRUE(player->seatFreeLookWhileAiming);
  // A bot's seat does not reach the player's controller.
  auto* bot = GameObject::Create("Bot")->AddComponent<Actor>();
  bot->aiControlled = true;
  seat->occupant = bot;
  engine->lua().Run("theSeat().cameraType = SeatCameraType.LockedAllowFreelookUnarmed", "case");
  // The seat takes the new type whoever sits in it. Just the step to the controller depends on the
  // occupant, so the lock flag stays as the player's last assignment left it.
  EXPECT_EQ(seat->type, Seat::Type::LockedAllowFreelookUnarmed);
  EXPECT_FALSE(player->seatLookLocked);
  // A script reads the type back as a plain number.
  EXPECT_EQ(Run("return theSeat().cameraType").As<double>(), 1.0);
}

}  // namespace fp::test
