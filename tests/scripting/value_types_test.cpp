// The value script types and the math globals as scripts see them, through the real binding:
// each case is a script snippet and what it returns (or the error it raises).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/actor_manager.h"
#include "engine/math/vector3.h"
#include "scripting_fixture.h"
#include "support/physics_helpers.h"

namespace fp::test {
namespace {

// Feeds Lua snippets to the script engine and compares what comes back with values written beside
// them, so the binding is tested from the script side. A snippet that yields a number goes into
// this struct, one judged by its text form into the next, and one that must fail into the third;
// each kind has its own checker in the fixture. Where one result is not enough, a test calls Run
// and reads a returned table, sometimes setting it against a direct C++ call of the same function.
// Explosion damage also needs scene state, which its test builds before any blast case runs.
struct NumberCase {
  const char* source;
  double expected;
};
struct TextCase {
  const char* source;
  // Compared character for character with the tostring result, so the number of decimals is part
  // of the expectation: vectors print one by default, quaternions five and colours three.
  const char* expected;
};
struct ErrorCase {
  const char* source;
  // Needs to be just a part of the raised error, so whatever the interpreter puts around the
  // message does not matter.
  const char* message;
};

// The three checkers stop at the first snippet with the wrong outcome, because a failed ASSERT
// returns from the helper. That return does not leave the test body, so tables after the failed
// one still run. A mere mismatch of value is an EXPECT and lets the rest of its table go on.
class ValueTypes : public ScriptingTest {
 protected:
  // The tolerance is absolute, not relative to the expected value. Tables whose results pass
  // through angles or colour conversion give a wider one.
  void CheckNumbers(const std::vector<NumberCase>& cases, double tolerance = 1e-5) {
    for (const NumberCase& c : cases) {
      LuaCallResult r = Engine().lua().TryRun(c.source, "case");
      ASSERT_TRUE(r.ok) << c.source << " -> " << r.error;
      // The type is checked before the conversion, so a snippet that returns a boolean or nil
      // fails here under its own source text. This is why a comparison in a number table is folded
      // with "and 1 or 0".
      ASSERT_TRUE(r.First().Is<double>()) << c.source;
      EXPECT_NEAR(r.First().As<double>(), c.expected, tolerance) << c.source;
    }
  }
  // The snippet's result through tostring.
  void CheckTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
      // The snippet becomes the body of a function called on the spot, which lets it declare
      // locals and use its own return. "return Vector2()" turns into "return tostring((function()
      // return Vector2() end)())". Since tostring looks at its first argument only, further
      // results of a snippet are dropped unless it joins them into one string itself.
      LuaCallResult r = Engine().lua().TryRun(std::string("return tostring((function() ") + c.source + " end)())", "case");
      ASSERT_TRUE(r.ok) << c.source << " -> " << r.error;
      EXPECT_EQ(r.First().As<std::string>(), c.expected) << c.source;
    }
  }
  void CheckErrors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
      LuaCallResult r = Engine().lua().TryRun(c.source, "case");
      // A snippet that succeeds has no message to search, so the check ends here and names the
      // source.
      ASSERT_FALSE(r.ok) << c.source;
      EXPECT_NE(r.error.find(c.message), std::string::npos) << c.source << " -> " << r.error;
    }
  }
};

// Covers how values come into being: constructors with missing components, named constants,
// in-place setters and formatting. Constants must yield a new value at each read, or one script's
// write to Vector3.zero would change it for later readers.
TEST_F(ValueTypes, ConstructorsDefaultsAndConstantsAsNewValues) {
  // Components left out become 0, also for Quaternion() and Matrix4x4(), so neither is an
  // identity; the identity has to be asked for by name. The pairs that write z.x = 5 show both
  // halves of the copy rule: the variable changes to 5 while a fresh read of the constant still
  // gives 0.
  CheckTexts({
      {"return Vector3(1, 2)", "(1.0, 2.0, 0.0)"},
      {"return Vector2()", "(0.0, 0.0)"},
      {"return Vector4(1, 2, 3)", "(1.0, 2.0, 3.0, 0.0)"},
      {"return Vector4(1, 2)", "(1.0, 2.0, 0.0, 0.0)"},
      {"return Quaternion()", "(0.00000, 0.00000, 0.00000, 0.00000)"},
      {"return Quaternion.identity", "(0.00000, 0.00000, 0.00000, 1.00000)"},
      {"return Matrix4x4() == Matrix4x4.zero", "true"},
      {"return Matrix4x4().isIdentity", "false"},
      {"return Matrix4x4.identity.isIdentity", "true"},
      {"return Vector2.left", "(-1.0, 0.0)"},
      {"return Vector2.up", "(0.0, 1.0)"},
      {"return Vector3.left", "(-1.0, 0.0, 0.0)"},
      {"return Vector3.forward", "(0.0, 0.0, 1.0)"},
      {"return Vector3.back", "(0.0, 0.0, -1.0)"},
      {"return Vector4.one", "(1.0, 1.0, 1.0, 1.0)"},
      // A constant read into a variable is a copy of its own.
      {"local z = Vector3.zero z.x = 5 return Vector3.zero", "(0.0, 0.0, 0.0)"},
      {"local z = Vector3.zero z.x = 5 return z", "(5.0, 0.0, 0.0)"},
      {"return rawequal(Vector3.up, Vector3.up)", "false"},
      {"local v = Vector3(1, 2, 3) v:Set(4, 5, 6) return v", "(4.0, 5.0, 6.0)"},
      {"return Vector3(1.25, 2, 3):ToString('F2')", "(1.25, 2.00, 3.00)"},
      {"return Vector3(1.25, 2, 3):ToString('0.000')", "(1.250, 2.000, 3.000)"},
      {"return Vector3(1, 2, 3):ToString()", "(1.0, 2.0, 3.0)"},
  });
  // In m12 the first digit is the row and the second the column, both from zero. Writing 7 there
  // must therefore show up as the third component, z, of GetRow(1).
  CheckNumbers({
      {"return Vector3.kEpsilon", 0.00001},
      {"return Vector2.kEpsilon", 0.00001},
      {"return Quaternion.kEpsilon", 0.000001},
      {"return Vector3(3, 4, 0).magnitude", 5},
      {"return Vector3(3, 4, 0).sqrMagnitude", 25},
      {"return Vector2(3, 4):SqrMagnitude()", 25},
      {"return Vector4.SqrMagnitude(Vector4(1, 2, 2, 4))", 25},
      {"return Matrix4x4.identity.m22", 1},
      {"local m = Matrix4x4() m.m12 = 7 return m.m12", 7},
      {"local m = Matrix4x4() m.m12 = 7 return m:GetRow(1).z", 7},
      {"return Vector3(1, 2, 3):GetHashCode() == Vector3(1, 2, 3):GetHashCode() and 1 or 0", 1},
  });
}

// Runs the vector functions in their static form and, where both exist, in the method form that
// changes the value itself, as with Normalize and Scale.
TEST_F(ValueTypes, VectorMembers) {
  // The equality cases sit on both sides of the limit: a gap of 0.000001 squares to 1e-12 and
  // counts as equal, while 0.00002 squares to 4e-10 and does not. Project does not depend on the
  // length of its target: for (2, 3, 0) on (0, 5, 0) the dot product 15 over the squared length 25
  // gives 0.6, and 0.6 times 5 is 3.
  CheckTexts({
      // Lerp clamps t; LerpUnclamped gives 2b - a at t = 2.
      {"local a, b = Vector3(1, 1, 1), Vector3(3, 5, 7) return Vector3.Lerp(a, b, 2) == b", "true"},
      {"local a, b = Vector3(1, 1, 1), Vector3(3, 5, 7) return Vector3.LerpUnclamped(a, b, 2)", "(5.0, 9.0, 13.0)"},
      {"return Vector3.Lerp(Vector3(1, 1, 1), Vector3(3, 5, 7), -1)", "(1.0, 1.0, 1.0)"},
      {"return Vector2.Lerp(Vector2(0, 0), Vector2(4, 2), 0.5)", "(2.0, 1.0)"},
      {"return Vector4.LerpUnclamped(Vector4(0, 0, 0, 0), Vector4(1, 1, 1, 1), 3)", "(3.0, 3.0, 3.0, 3.0)"},
      // Equality within a squared distance of 1e-10.
      {"return Vector3(0, 0, 0) == Vector3(0, 0, 0.000001)", "true"},
      {"return Vector3(0, 0, 0) ~= Vector3(0, 0, 0.000001)", "false"},
      {"return Vector3(0, 0, 0) == Vector3(0, 0, 0.00002)", "false"},
      {"return Vector2(1, 1) == Vector2(1, 1.000001)", "true"},
      // Normalize gives zero at a length of at most 0.00001.
      {"return Vector3(0.000005, 0, 0).normalized", "(0.0, 0.0, 0.0)"},
      {"return Vector3(0.00002, 0, 0).normalized", "(1.0, 0.0, 0.0)"},
      {"local v = Vector3(0, 3, 4) v:Normalize() return v:ToString('F1')", "(0.0, 0.6, 0.8)"},
      {"return Vector3.Normalize(Vector3(0, 0, 0))", "(0.0, 0.0, 0.0)"},
      {"return Vector4.Normalize(Vector4(0, 0, 0, 2))", "(0.0, 0.0, 0.0, 1.0)"},
      {"return Vector3.Cross(Vector3.right, Vector3.up)", "(0.0, 0.0, 1.0)"},
      {"return Vector3.Scale(Vector3(1, 2, 3), Vector3(2, 3, 4))", "(2.0, 6.0, 12.0)"},
      {"local v = Vector3(1, 2, 3) v:Scale(Vector3(2, 2, 2)) return v", "(2.0, 4.0, 6.0)"},
      {"return Vector3.Max(Vector3(1, 5, 3), Vector3(4, 2, 6))", "(4.0, 5.0, 6.0)"},
      {"return Vector3.Min(Vector3(1, 5, 3), Vector3(4, 2, 6))", "(1.0, 2.0, 3.0)"},
      {"return Vector3.MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 3)", "(3.0, 0.0, 0.0)"},
      {"return Vector3.MoveTowards(Vector3(0, 0, 0), Vector3(1, 0, 0), 3)", "(1.0, 0.0, 0.0)"},
      {"return Vector3.ClampMagnitude(Vector3(0, 10, 0), 2)", "(0.0, 2.0, 0.0)"},
      {"return Vector3.Project(Vector3(2, 3, 0), Vector3(0, 5, 0))", "(0.0, 3.0, 0.0)"},
      {"return Vector3.ProjectOnPlane(Vector3(2, 3, 0), Vector3(0, 1, 0))", "(2.0, 0.0, 0.0)"},
      {"return Vector3.Reflect(Vector3(1, -1, 0), Vector3.up)", "(1.0, 1.0, 0.0)"},
      {"return Vector4.Project(Vector4(2, 3, 0, 0), Vector4(0, 2, 0, 0))", "(0.0, 3.0, 0.0, 0.0)"},
      // Operators: a number on either side of *, a vector divided by a number.
      {"local v = Vector3(1, 2, 3) return 2 * v == v * 2", "true"},
      {"return Vector3(2, 4, 6) / 2", "(1.0, 2.0, 3.0)"},
      {"return -Vector2(1, -2)", "(-1.0, 2.0)"},
      {"return Vector4(1, 2, 3, 4) - Vector4(1, 1, 1, 1)", "(0.0, 1.0, 2.0, 3.0)"},
      // OrthoNormalize writes both values back and hands them back after nil.
      {"local n, t = Vector3(0, 2, 0), Vector3(1, 1, 0) local r, n2, t2 = Vector3.OrthoNormalize(n, t) "
       "return tostring(r) .. ' ' .. tostring(rawequal(n, n2) and rawequal(t, t2)) .. ' ' .. tostring(n) .. ' ' .. tostring(t)",
       "nil true (0.0, 1.0, 0.0) (1.0, 0.0, 0.0)"},
      {"local n, t, b = Vector3(0, 2, 0), Vector3(1, 1, 0), Vector3(3, 3, 3) Vector3.OrthoNormalize(n, t, b) return b",
       "(0.0, 0.0, 1.0)"},
  });
  // RotateTowards limits the turn and the change of length separately: the length may grow by 0.5
  // from 1 towards 2, hence 1.5. SlerpUnclamped also blends lengths, so halfway between 2 and 4
  // lies 3. An angle with a zero vector is 0, not an error.
  CheckNumbers({
      {"return Vector3.Angle(Vector3.right, Vector3.up)", 90},
      {"return Vector3.Angle(Vector3.zero, Vector3.up)", 0},
      {"return Vector2.Angle(Vector2(1, 0), Vector2(-1, 0))", 180},
      {"return Vector3.Distance(Vector3(1, 0, 0), Vector3(4, 4, 0))", 5},
      {"return Vector3.Dot(Vector3(1, 2, 3), Vector3(4, 5, 6))", 32},
      {"return Vector4.Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1))", 10},
      {"return Vector4.Magnitude(Vector4(1, 1, 1, 1))", 2},
      {"return Vector3.Magnitude(Vector3(0, 0, -2))", 2},
      {"return Vector3.SqrMagnitude(Vector3(1, 2, 2))", 9},
      {"return Vector3.RotateTowards(Vector3(1, 0, 0), Vector3(0, 0, 2), math.pi / 2, 0.5).magnitude", 1.5},
      {"return Vector3.Slerp(Vector3(1, 0, 0), Vector3(0, 0, 1), 2).z", 1},
      {"return Vector3.SlerpUnclamped(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5).magnitude", 3},
  });
}

// SmoothDamp has to hand back a position and a new velocity. The tests compare the script call
// with the same C++ call, so they check the passing of arguments and results and not the damping
// formula.
TEST_F(ValueTypes, SmoothDampWritesTheVelocityValueInPlace) {
  Vector3 velocity;
  // The velocity goes in as zero and is overwritten by this call, so afterwards it holds the
  // expected velocity for the script's vel.
  Vector3 expected = Vector3::SmoothDamp(Vector3(), Vector3(10, 0, 0), velocity, 0.3f, Mathf::Infinity, 0.1f);
  // The three facts are packed into one table because Run gives back a single value. Here
  // math.huge plays the part of Mathf::Infinity, so both calls run without a speed limit.
  LuaValue r = Run(
      "local vel = Vector3(0, 0, 0) "
      "local p, v = Vector3.SmoothDamp(Vector3(0, 0, 0), Vector3(10, 0, 0), vel, 0.3, math.huge, 0.1) "
      "return { p.x, vel.x, rawequal(v, vel) }");
  EXPECT_NEAR(r.Get(1).As<double>(), expected.x, 1e-5);
  EXPECT_NEAR(r.Get(2).As<double>(), velocity.x, 1e-5);
  // Guards the comparison above: had both velocities stayed at zero, they would have matched
  // without anything being written.
  EXPECT_GT(velocity.x, 0.0f);
  // The second result must be the very value passed in, not an equal copy, so a script may use
  // either name for it.
  EXPECT_TRUE(r.Get(3).As<bool>());
  // With four arguments the frame's scaled delta time is used; it is 0 before the first frame,
  // so nothing moves.
  EXPECT_EQ(Run("local vel = Vector3() return Vector3.SmoothDamp(Vector3(), Vector3(10, 0, 0), vel, 0.3).x").As<double>(),
            static_cast<double>(Vector3::SmoothDamp(Vector3(), Vector3(10, 0, 0), velocity = Vector3(), 0.3f, Mathf::Infinity,
                                                    Time::deltaTime())
                                    .x));
  // Vector2 has the six-argument form only.
  LuaValue v2 = Run(
      "local vel = Vector2(0, 0) local p, v = Vector2.SmoothDamp(Vector2(0, 0), Vector2(10, 0), vel, 0.3, 100, 0.1) "
      "return { p.x, vel.x, rawequal(v, vel) }");
  // The expected value of the Vector3 call without a speed limit is used again, as a limit of 100
  // does not restrict this move over a distance of 10.
  EXPECT_NEAR(v2.Get(1).As<double>(), expected.x, 1e-5);
  EXPECT_TRUE(v2.Get(3).As<bool>());
  // Mathf's number form hands the new velocity back as the second result.
  float mv = 0.0f;
  float mexpected = Mathf::SmoothDamp(0.0f, 10.0f, mv, 0.3f, Mathf::Infinity, 0.1f);
  // A Lua number is passed by value, so the velocity 0 given here cannot be updated in place as a
  // vector can. A script has to keep the second result for its next call.
  LuaValue m = Run("local p, v = Mathf.SmoothDamp(0, 10, 0, 0.3, math.huge, 0.1) return { p, v }");
  EXPECT_NEAR(m.Get(1).As<double>(), mexpected, 1e-5);
  EXPECT_NEAR(m.Get(2).As<double>(), mv, 1e-5);
}

// Quaternions are mostly compared through ==, which has a tolerance, instead of by their
// components. That leaves rounding in the trigonometry out of the outcome.
TEST_F(ValueTypes, QuaternionsAndMatrices) {
  // For 0.01 degrees the cosine of the half angle is about 4e-9 short of 1, for 1 degree about
  // 4e-5; the equality tolerance must fall between the two. With the matrices, MultiplyPoint
  // scales (1, 0, 0) to (2, 0, 0) and adds the translation (1, 2, 3) to reach (3, 2, 3), whereas
  // MultiplyVector leaves the translation out and stays at (2, 0, 0).
  CheckTexts({
      // ToAngleAxis: nil, then the angle; the axis value holds the rotation axis.
      {"local axis = Vector3() local r, angle = Quaternion.AngleAxis(90, Vector3.up):ToAngleAxis(0, axis) "
       "return tostring(r) .. ' ' .. string.format('%.3f', angle) .. ' ' .. tostring(axis)",
       "nil 90.000 (0.0, 1.0, 0.0)"},
      // A rotation times a point: forward turned a quarter about up is right.
      {"return (Quaternion.AngleAxis(90, Vector3.up) * Vector3(0, 0, 1)):ToString('F3')", "(1.000, 0.000, 0.000)"},
      {"local q = Quaternion.AngleAxis(90, Vector3.up) return (q * q * Vector3.forward):ToString('F3')", "(0.000, 0.000, -1.000)"},
      {"return Quaternion.identity == Quaternion.Euler(0, 0.01, 0)", "true"},
      {"return Quaternion.identity == Quaternion.Euler(0, 1, 0)", "false"},
      {"return Quaternion.Euler(Vector3(0, 90, 0)) == Quaternion.AngleAxis(90, Vector3.up)", "true"},
      {"return Quaternion.LookRotation(Vector3.right) == Quaternion.Euler(0, 90, 0)", "true"},
      {"return Quaternion.FromToRotation(Vector3.forward, Vector3.right) == Quaternion.Euler(0, 90, 0)", "true"},
      {"local q = Quaternion() q:SetLookRotation(Vector3.right, Vector3.up) return q == Quaternion.Euler(0, 90, 0)", "true"},
      {"local q = Quaternion.identity q.eulerAngles = Vector3(0, 90, 0) return string.format('%.1f', q.eulerAngles.y)", "90.0"},
      {"return (Quaternion.Inverse(Quaternion.Euler(0, 90, 0)) * Quaternion.Euler(0, 90, 0)) == Quaternion.identity", "true"},
      {"return Quaternion.Slerp(Quaternion.identity, Quaternion.Euler(0, 90, 0), 2) == Quaternion.Euler(0, 90, 0)", "true"},
      // Matrices: translation, scale and rotation; * of two matrices and of a matrix and a Vector4.
      {"return Matrix4x4.TRS(Vector3(1, 2, 3), Quaternion.identity, Vector3(2, 2, 2)):MultiplyPoint(Vector3(1, 0, 0))", "(3.0, 2.0, 3.0)"},
      {"return Matrix4x4.TRS(Vector3(1, 2, 3), Quaternion.identity, Vector3(2, 2, 2)):MultiplyVector(Vector3(1, 0, 0))", "(2.0, 0.0, 0.0)"},
      {"return Matrix4x4.Translate(Vector3(1, 0, 0)):MultiplyPoint3x4(Vector3(1, 1, 1))", "(2.0, 1.0, 1.0)"},
      {"return (Matrix4x4.Scale(Vector3(2, 3, 4)) * Vector4(1, 1, 1, 1))", "(2.0, 3.0, 4.0, 1.0)"},
      {"local m = Matrix4x4.Translate(Vector3(1, 2, 3)) return (m * m.inverse).isIdentity", "true"},
      {"local m = Matrix4x4() m:SetTRS(Vector3(5, 0, 0), Quaternion.identity, Vector3.one) return m:GetColumn(3)", "(5.0, 0.0, 0.0, 1.0)"},
      {"local m = Matrix4x4.identity m:SetRow(0, Vector4(1, 2, 3, 4)) return m.transpose:GetColumn(0)", "(1.0, 2.0, 3.0, 4.0)"},
      {"return Matrix4x4.Transpose(Matrix4x4.identity) == Matrix4x4.identity", "true"},
  });
  // A true angle of 0.01 would miss the tolerance of 1e-3, so the second case proves that Angle
  // reports 0 for rotations that compare as equal. The determinant of a pure scale is the product
  // of its factors, 2 x 3 x 4 = 24.
  CheckNumbers({
      {"return Quaternion.Angle(Quaternion.identity, Quaternion.AngleAxis(90, Vector3.up))", 90},
      {"return Quaternion.Angle(Quaternion.identity, Quaternion.Euler(0, 0.01, 0))", 0},
      {"return Quaternion.Dot(Quaternion.identity, Quaternion.identity)", 1},
      {"return Matrix4x4.Scale(Vector3(2, 3, 4)).determinant", 24},
      {"return Matrix4x4.Determinant(Matrix4x4.identity)", 1},
      {"return Quaternion.RotateTowards(Quaternion.identity, Quaternion.Euler(0, 90, 0), 30).eulerAngles.y", 30},
  }, 1e-3);
}

// Passing nil for a value type must raise an error that names the parameter, so the names in these
// messages are part of what scripts see. Renaming a parameter in the binding would break the
// matching case.
TEST_F(ValueTypes, ArgumentErrorsNameTheNilArgument) {
  // For operators the left operand is 'a' and the right one 'b', except on quaternions, where the
  // right one is 'rhs'; property writes report 'value'. Nil is caught in any position, such as the
  // third point of a Plane. Matrix rows and columns run from 0 to 3, so 4 and -1 are the nearest
  // indices that must be refused.
  CheckErrors({
      {"return Vector3.Cross(nil, Vector3.up)", "argument 'lhs' is nil"},
      {"return Vector3.Cross(Vector3.up, nil)", "argument 'rhs' is nil"},
      {"return Vector3(1, 2, 3) + nil", "argument 'b' is nil"},
      {"return nil - Vector3(1, 2, 3)", "argument 'a' is nil"},
      {"return nil * Vector3(1, 2, 3)", "argument 'a' is nil"},
      {"return Vector3.Lerp(Vector3.up, nil, 0.5)", "argument 'b' is nil"},
      {"return Vector3.Project(Vector3.up, nil)", "argument 'onNormal' is nil"},
      {"local v = Vector3() return Vector3.SmoothDamp(Vector3(), Vector3(), nil, 0.3)", "argument 'currentVelocity' is nil"},
      {"return Vector3.OrthoNormalize(Vector3.up, nil)", "argument 'tangent' is nil"},
      {"return Quaternion.LookRotation(nil)", "argument 'forward' is nil"},
      {"return Quaternion.LookRotation(Vector3.up, nil)", "argument 'upwards' is nil"},
      {"return Quaternion.Euler(nil)", "argument 'euler' is nil"},
      {"return Quaternion.identity * nil", "argument 'rhs' is nil"},
      {"local q = Quaternion.identity q.eulerAngles = nil", "argument 'value' is nil"},
      {"local v = Vector3() return Quaternion.identity:ToAngleAxis(0, nil)", "argument 'axis' is nil"},
      {"return Matrix4x4.TRS(Vector3.zero, nil, Vector3.one)", "argument 'q' is nil"},
      // Operand combinations not listed are the interpreter's errors.
      {"return 2 / Vector3(1, 1, 1)", "(Vector3 expected, got number)"},
      {"return Vector3(1, 1, 1) * Vector3(1, 1, 1)", "no overload of '__mul'"},
      {"return Matrix4x4.identity:GetColumn(4)", "Invalid matrix index 4"},
      {"local m = Matrix4x4() m:SetRow(-1, Vector4())", "Invalid matrix index -1"},
      // Colours, geometry, records.
      {"return Color.RGBToHSV(nil, 0, 0, 0)", "argument 'rgbColor' is nil"},
      {"return Color.Lerp(Color.red, nil, 0.5)", "argument 'b' is nil"},
      {"return Bounds(Vector3.zero, nil)", "argument 'size' is nil"},
      {"return Bounds(nil, Vector3.one)", "argument 'center' is nil"},
      {"return Bounds():IntersectRay(nil)", "argument 'ray' is nil"},
      {"return Bounds():Encapsulate(nil)", "argument 'point' is nil"},
      {"return Plane(nil, Vector3.zero)", "argument 'inNormal' is nil"},
      {"return Plane(Vector3.zero, Vector3.up, nil)", "argument 'c' is nil"},
      {"return Plane(Vector3.up, 0):GetDistanceToPoint(nil)", "argument 'inPt' is nil"},
      {"return Ray(nil, Vector3.up)", "argument 'origin' is nil"},
      {"return Ray(Vector3.zero, nil)", "argument 'direction' is nil"},
      {"local r = Ray() r.direction = nil", "argument 'value' is nil"},
      {"return DamageInfo.EvaluateLastExplosionDamage(nil, true)", "argument 'point' is nil"},
      {"local d = DamageInfo() d.point = nil", "argument 'value' is nil"},
  });
  // A failing mutating call changes nothing.
  EXPECT_EQ(Run("local m = Matrix4x4.identity pcall(function() m:SetRow(7, Vector4(9, 9, 9, 9)) end) return m.isIdentity").As<bool>(),
            true);
}

// The remaining value types share one pair of tables. Some cases join several results into one
// string, since the text check sees a single value.
TEST_F(ValueTypes, ColoursBoundsPlanesRaysAndRecords) {
  // Expand adds to the whole size, not to each side: 2 on (2, 4, 6) gives (4, 6, 8). Writing max
  // moves only that corner, so min stays at -1. A plane's distance is minus the dot product of its
  // unit normal and a point on it, hence -5 for the point at height 5. Constructors bring the
  // normal to unit length, but a direct write to normal keeps the length 3. RGBToHSV ignores the
  // three nines passed in and returns the results after nil.
  CheckTexts({
      {"return Color(1, 0, 0)", "RGBA(1.000, 0.000, 0.000, 1.000)"},
      {"return Color()", "RGBA(0.000, 0.000, 0.000, 0.000)"},
      {"return Color.yellow:ToString('F7')", "RGBA(1.0000000, 0.9215686, 0.0156863, 1.0000000)"},
      {"return Color.black", "RGBA(0.000, 0.000, 0.000, 1.000)"},
      {"return Color.clear", "RGBA(0.000, 0.000, 0.000, 0.000)"},
      {"return Color.cyan", "RGBA(0.000, 1.000, 1.000, 1.000)"},
      {"return Color.magenta", "RGBA(1.000, 0.000, 1.000, 1.000)"},
      {"return Color.grey", "RGBA(0.500, 0.500, 0.500, 1.000)"},
      {"return Color.gray == Color.grey", "true"},
      {"return Color.white == Color(1, 1, 1, 1)", "true"},
      {"return Color.blue == Color(0, 0, 1)", "true"},
      {"return Color.green == Color(0, 1, 0, 1)", "true"},
      {"local c = Color.red c.g = 1 return Color.red", "RGBA(1.000, 0.000, 0.000, 1.000)"},
      {"return Color(0.2, 0.4, 0.6, 1) * 2", "RGBA(0.400, 0.800, 1.200, 2.000)"},
      {"return 0.5 * Color(1, 1, 1, 1)", "RGBA(0.500, 0.500, 0.500, 0.500)"},
      {"return Color(1, 0.5, 1, 1) * Color(0.5, 0.5, 0, 1)", "RGBA(0.500, 0.250, 0.000, 1.000)"},
      {"return Color(1, 1, 1, 1) / 4 - Color(0.25, 0, 0, 0)", "RGBA(0.000, 0.250, 0.250, 0.250)"},
      {"return Color.Lerp(Color.black, Color.white, 2)", "RGBA(1.000, 1.000, 1.000, 1.000)"},
      {"return Color.LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2)", "RGBA(2.000, 2.000, 2.000, 2.000)"},
      {"return Color.HSVToRGB(0, 1, 1)", "RGBA(1.000, 0.000, 0.000, 1.000)"},
      {"return Color.HSVToRGB(0.5, 1, 2, false)", "RGBA(0.000, 1.000, 1.000, 1.000)"},
      {"local r, h, s, v = Color.RGBToHSV(Color.blue, 9, 9, 9) return tostring(r) .. string.format(' %.4f %.1f %.1f', h, s, v)",
       "nil 0.6667 1.0 1.0"},
      // Bounds from center (0, 0, 0) and size (2, 4, 6).
      {"local b = Bounds(Vector3(0, 0, 0), Vector3(2, 4, 6)) return b.size", "(2.0, 4.0, 6.0)"},
      {"local b = Bounds(Vector3(0, 0, 0), Vector3(2, 4, 6)) return b.extents", "(1.0, 2.0, 3.0)"},
      {"local b = Bounds(Vector3(0, 0, 0), Vector3(2, 4, 6)) return b.max", "(1.0, 2.0, 3.0)"},
      {"local b = Bounds(Vector3(0, 0, 0), Vector3(2, 4, 6)) b:Expand(2) return b.size", "(4.0, 6.0, 8.0)"},
      {"local b = Bounds(Vector3(0, 0, 0), Vector3(2, 4, 6)) b:Expand(Vector3(2, 0, 0)) return b.size", "(4.0, 4.0, 6.0)"},
      {"local b = Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2)) b.max = Vector3(3, 3, 3) return b.min", "(-1.0, -1.0, -1.0)"},
      {"local b = Bounds() b:SetMinMax(Vector3(0, 0, 0), Vector3(2, 4, 6)) return b.center", "(1.0, 2.0, 3.0)"},
      {"local b = Bounds() b:Encapsulate(Vector3(2, 2, 2)) return b.max", "(2.0, 2.0, 2.0)"},
      {"local b = Bounds() b:Encapsulate(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))) return b.max", "(6.0, 1.0, 1.0)"},
      {"return Bounds(Vector3.zero, Vector3(2, 2, 2)):Contains(Vector3(1, 1, 1))", "true"},
      {"return Bounds(Vector3.zero, Vector3(2, 2, 2)):Contains(Vector3(1, 1, 1.01))", "false"},
      {"return Bounds(Vector3.zero, Vector3(2, 2, 2)):ClosestPoint(Vector3(5, 0, 0))", "(1.0, 0.0, 0.0)"},
      {"return Bounds(Vector3.zero, Vector3(2, 2, 2)):Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2)))", "true"},
      {"local ok, d = Bounds(Vector3.zero, Vector3(2, 2, 2)):IntersectRay(Ray(Vector3(-5, 0, 0), Vector3.right), 0) "
       "return tostring(ok) .. ' ' .. d", "true 4"},
      {"return Bounds(Vector3.zero, Vector3(2, 2, 2)):IntersectRay(Ray(Vector3(-5, 3, 0), Vector3.right))", "false"},
      {"return Bounds(Vector3.zero, Vector3.one) == Bounds(Vector3.zero, Vector3.one)", "true"},
      // A plane from normal (0, 2, 0) and point (0, 5, 0).
      {"local p = Plane(Vector3(0, 2, 0), Vector3(0, 5, 0)) return tostring(p.normal) .. ' ' .. p.distance", "(0.0, 1.0, 0.0) -5"},
      {"return Plane(Vector3(0, 2, 0), Vector3(0, 5, 0)):GetSide(Vector3(0, 5, 0))", "false"},
      {"return Plane(Vector3(0, 2, 0), Vector3(0, 5, 0)):GetSide(Vector3(0, 6, 0))", "true"},
      {"return Plane(Vector3(0, 2, 0), Vector3(0, 5, 0)):SameSide(Vector3(0, 6, 0), Vector3(1, 9, 0))", "true"},
      {"local p = Plane(Vector3(0, 0, 4), 2) return tostring(p.normal) .. ' ' .. p.distance", "(0.0, 0.0, 1.0) 2"},
      {"local p = Plane(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)) return p.normal", "(0.0, 1.0, 0.0)"},
      {"local p = Plane() p.normal = Vector3(0, 3, 0) return p.normal", "(0.0, 3.0, 0.0)"},
      {"local ok, e = Plane(Vector3.up, 0):Raycast(Ray(Vector3(0, 1, 0), Vector3(1, 0, 0)), 5) return tostring(ok) .. ' ' .. e",
       "false 0"},
      {"local ok, e = Plane(Vector3.up, 0):Raycast(Ray(Vector3(0, 5, 0), Vector3.down), 0) return tostring(ok) .. ' ' .. e", "true 5"},
      {"local ok, e = Plane(Vector3.up, 0):Raycast(Ray(Vector3(0, 5, 0), Vector3.up), 0) return tostring(ok) .. ' ' .. e", "false -5"},
      {"local p = Plane() p:Set3Points(Vector3(0, 2, 0), Vector3(0, 2, 1), Vector3(1, 2, 0)) return p.distance", "-2"},
      // Rays keep a unit direction.
      {"return Ray(Vector3(1, 0, 0), Vector3(0, 0, 2)).direction", "(0.0, 0.0, 1.0)"},
      {"return Ray(Vector3(1, 0, 0), Vector3(0, 0, 2)):GetPoint(3)", "(1.0, 0.0, 3.0)"},
      {"local r = Ray() r.direction = Vector3(0, -4, 0) return r.direction", "(0.0, -1.0, 0.0)"},
      // Records: all zero at first, their type name as text.
      {"local h = RaycastHit() return tostring(h.collider) .. ' ' .. h.distance .. ' ' .. tostring(h.point)", "nil 0 (0.0, 0.0, 0.0)"},
      {"return RaycastHit():ToString()", "RaycastHit"},
      {"local d = DamageInfo() return d.healthDamage + d.balanceDamage .. tostring(d.isSplashDamage or d.isPiercing or d.isScripted)",
       "0false"},
      {"local d = DamageInfo() d.healthDamage = 30 d.isScripted = true d.point = Vector3(1, 2, 3) "
       "return d.healthDamage .. ' ' .. tostring(d.isScripted) .. ' ' .. tostring(d.point)", "30 true (1.0, 2.0, 3.0)"},
      {"return tostring(DamageInfo())", "DamageInfo"},
      {"local f = FollowupSpread() f.spreadGain = 0.5 return f.spreadGain + f.maxSpreadHip + f.proneMultiplier", "0.5"},
      {"return FollowupSpread():ToString()", "FollowupSpread"},
      // No equality on planes, rays, hits, damage and spread records: only the very same value.
      {"local p = Plane(Vector3.up, 0) return p == p", "true"},
      {"return Plane(Vector3.up, 0) == Plane(Vector3.up, 0)", "false"},
      {"return Ray(Vector3.zero, Vector3.up) == Ray(Vector3.zero, Vector3.up)", "false"},
      {"return RaycastHit() == RaycastHit()", "false"},
      {"return DamageInfo() == DamageInfo()", "false"},
      {"return FollowupSpread() == FollowupSpread()", "false"},
  });
  // The box reaches to x = 1, so the point at x = 4 is 3 away and the squared distance is 9.
  // Conversion to linear changes the colour channels but leaves alpha at 0.3.
  CheckNumbers({
      {"return Color.yellow.g", 0.9215686},
      {"return Color.yellow.b", 0.01568628},
      {"return Color(1, 1, 1).grayscale", 1.0},
      {"return Color(1, 0, 0).grayscale", 0.299},
      {"return Color(0.2, 0.7, 0.1).maxColorComponent", 0.7},
      {"return Color(0.5, 0.5, 0.5, 0.3).linear.r", 0.2140411},
      {"return Color(0.5, 0.5, 0.5, 0.3).linear.a", 0.3},
      {"return Color(0.2140411, 0, 0, 1).gamma.r", 0.5},
      {"return Bounds(Vector3.zero, Vector3(2, 2, 2)):SqrDistance(Vector3(4, 0, 0))", 9},
      {"return Plane(Vector3(0, 2, 0), Vector3(0, 5, 0)):GetDistanceToPoint(Vector3(0, 7, 0))", 2},
      {"return RaycastHit().triangleIndex", 0},
  }, 1e-4);
}

// The evaluation reads the last blast from ActorManager, so the manager has to exist before the
// first snippet, and the zero case must run before the blast fields are filled in.
TEST_F(ValueTypes, LastExplosionDamageOpenAndBlocked) {
  GameObject::Create("Registry")->AddComponent<ActorManager>();
  // The instance is dereferenced further down, so the test stops here if the new component did not
  // register itself.
  ASSERT_NE(ActorManager::instance.get(), nullptr);
  // Before any blast every field is zero.
  EXPECT_EQ(Run("local d = DamageInfo.EvaluateLastExplosionDamage(Vector3(1, 0, 0), true) "
                "return d.healthDamage + d.balanceDamage + (d.isSplashDamage and 1 or 0)")
                .As<double>(),
            0.0);
  ActorManager::ExplosionConfiguration blast;
  blast.damage = 100;
  blast.balanceDamage = 100;
  blast.force = 500;
  blast.damageRange = 8;
  blast.balanceRange = 8;
  // The curve falls from 1 at the blast to 0 at full range. A point 4 away with a range of 8 lies
  // at 0.5, where the curve gives 0.5, so 100 damage becomes 50.
  blast.damageFalloff = AnimationCurve::Linear(0, 1, 1, 0);
  blast.balanceFalloff = AnimationCurve::Linear(0, 1, 1, 0);
  // The blast and the queried points share the height 1, which keeps the distance at exactly 4
  // along one axis.
  ActorManager::instance->lastExplosionPoint = Vector3(0, 1, 0);
  ActorManager::instance->lastExplosionConfiguration = blast;
  // The wall stands at z = 2, between the blast at z = 0 and the points at z = 4. The open case
  // runs along x and does not meet it.
  StaticBoxCollider(Vector3(0, 1, 2), Vector3(4, 4, 0.3f));
  Step();
  struct Case {
    const char* source;
    double health, balance;
  };
  // 4 m away: both fall-offs at 0.5.
  const Case cases[] = {
      {"return DamageInfo.EvaluateLastExplosionDamage(Vector3(4, 1, 0), false)", 50, 50},  // in the open
      {"return DamageInfo.EvaluateLastExplosionDamage(Vector3(0, 1, 4), true)", 50, 50},   // behind the wall, cover ignored
      {"return DamageInfo.EvaluateLastExplosionDamage(Vector3(0, 1, 4), false)", 0, 20},   // blocked: balance at most 20
  };
  for (const Case& c : cases) {
    Engine().lua().SetGlobal("evaluated", LuaValue());
    // The returned record is unpacked into a table in the script, so Get(1) to Get(7) below follow
    // the order of this list.
    LuaValue d = Run(std::string("local d = (function() ") + c.source +
                     " end)() return { d.healthDamage, d.balanceDamage, d.isSplashDamage, d.isPiercing, d.isScripted, "
                     "d.direction.x + d.direction.z, d.impactForce.magnitude }");
    EXPECT_NEAR(d.Get(1).As<double>(), c.health, 1e-3) << c.source;
    EXPECT_NEAR(d.Get(2).As<double>(), c.balance, 1e-3) << c.source;
    EXPECT_TRUE(d.Get(3).As<bool>());
    EXPECT_FALSE(d.Get(4).As<bool>());
    EXPECT_FALSE(d.Get(5).As<bool>());
    // The direction is (1, 0, 0) for the open case and (0, 0, 1) for the two behind the wall, so
    // the sum of x and z is 1 in each of them.
    EXPECT_NEAR(d.Get(6).As<double>(), 1.0, 1e-5) << "the direction is the unit vector from the blast";
    // This is 250 for the blocked case too: cover takes away the health damage and limits the
    // balance damage to 20, but it does not reduce the force.
    EXPECT_NEAR(d.Get(7).As<double>(), 500 * 0.5, 1e-2) << "impact force: direction x force x balance fall-off";
  }
}

}  // namespace
}  // namespace fp::test
