// Host types as script user data: members and their marks, metamethods, argument errors,
// overloads, by-reference results, conversions, converters and object lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/lua/lua_state.h"

namespace fp {
namespace {

// Registers C++ types with a LuaState and checks how scripts see them. Most tests use a fixture
// that registers a vector and a body holding one, then run short scripts and compare the results
// or the error text. Calls pass from the script through argument conversion and overload choice
// into a C++ lambda or member, and the results, by-reference values included, return the same way.
// The lifetime tests use counters to show when host objects are released, so garbage collection
// and the closing of the state are part of what they check.
struct Vec3 {
  double x = 0, y = 0, z = 0;
  double secret = 42;
  double Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  void Scale(double f) {
    x *= f;
    y *= f;
    z *= f;
  }
  // Compares exactly. The expected vectors in the tests are whole numbers that the arithmetic here
  // reaches without rounding.
  bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(const Vec3& a, double d) { return {a.x * d, a.y * d, a.z * d}; }

// A body that holds a vector by value, as a transform holds its position.
struct Body {
  Vec3 position;
};

class LuaTypes : public ::testing::Test {
 protected:
  // Runs before each test, because types are registered per state and each fixture object has its
  // own.
  void SetUp() override {
    // Constructor and Mul are registered more than once, and the arguments of a call decide which
    // version runs; Mul needs both orders because a script may write the number first. A property
    // with a getter alone is read-only. GetSecret is registered but marked Hidden, so a script
    // should find no such member.
    state.RegisterType<Vec3>("Vector3")
        .Constructor([] { return Vec3{}; })
        .Constructor([](double x, double y) { return Vec3{x, y, 0}; }, {"x", "y"})
        .Constructor([](double x, double y, double z) { return Vec3{x, y, z}; }, {"x", "y", "z"})
        .Field("x", &Vec3::x)
        .Field("y", &Vec3::y)
        .Field("z", &Vec3::z)
        .Property("magnitude", &Vec3::Magnitude)
        .Method("Scale", &Vec3::Scale, {"factor"})
        .Method("GetSecret", [](const Vec3& v) { return v.secret; }, {}, LuaMark::Hidden)
        .Meta(LuaMark::Add, [](const Vec3& a, const Vec3& b) { return a + b; }, {"a", "b"})
        .Meta(LuaMark::Sub, [](const Vec3& a, const Vec3& b) { return a - b; }, {"a", "b"})
        .Meta(LuaMark::Mul, [](const Vec3& a, double d) { return a * d; }, {"a", "d"})
        .Meta(LuaMark::Mul, [](double d, const Vec3& a) { return a * d; }, {"d", "a"})
        .Meta(LuaMark::Div, [](const Vec3& a, double d) { return a * (1.0 / d); }, {"a", "d"})
        .Meta(LuaMark::Unm, [](const Vec3& a) { return a * -1.0; }, {"a"})
        .Meta(LuaMark::Eq, [](const Vec3& a, const Vec3& b) { return a == b; }, {"lhs", "rhs"})
        .Meta(LuaMark::ToString, [](const Vec3& v) {
          std::ostringstream out;
          out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
          return out.str();
        })
        .Static("Dot", [](const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }, {"lhs", "rhs"})
        .Static("Flatten", [](Vec3& v) { v.y = 0; }, {"vector"})
        .StaticProperty("up", [] { return Vec3{0, 1, 0}; })
        .Expose();
    // The getter returns a copy of the position and the setter takes a whole vector. The setter's
    // argument is given no name here, and error messages call it 'value'.
    state.RegisterType<Body>("Body")
        .Constructor([] { return Body{}; })
        .Property("position", [](const Body& b) { return b.position; }, [](Body& b, const Vec3& p) { b.position = p; })
        .Expose();
  }

  // The chunk is named "t", which is where the "t:1:" in the expected messages comes from.
  LuaValue Run1(const std::string& script) { return state.Run(script, "t").at(0); }
  // An unexpected success is recorded as a failure with the script's text, and the test still goes
  // on with the string from the result.
  std::string ErrorOf(const std::string& script) {
    LuaCallResult r = state.TryRun(script, "t");
    EXPECT_FALSE(r.ok) << script;
    return r.error;
  }

  LuaState state;
};

TEST_F(LuaTypes, ArithmeticThroughMetamethods) {
  struct Case {
    const char* expr;
    Vec3 expected;
  };
  // Covers both operand orders of the multiplication, the constructors with two and with no
  // arguments, and a static property that is read without a call.
  const Case cases[] = {
      {"Vector3(1, 2, 3) + Vector3(1, 1, 1)", {2, 3, 4}},
      {"Vector3(1, 2, 3) - Vector3(1, 1, 1)", {0, 1, 2}},
      {"Vector3(1, 2, 3) * 2", {2, 4, 6}},
      {"2 * Vector3(1, 2, 3)", {2, 4, 6}},
      {"Vector3(2, 4, 6) / 2", {1, 2, 3}},
      {"-Vector3(1, 2, 3)", {-1, -2, -3}},
      {"Vector3(1, 2)", {1, 2, 0}},
      {"Vector3()", {0, 0, 0}},
      {"Vector3.up", {0, 1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run1(std::string("return ") + c.expr).As<Vec3>(), c.expected) << c.expr;
  }
}

TEST_F(LuaTypes, EqualityAndTextForm) {
  auto r = state.Run(
      "local a, b = Vector3(1, 2, 3), Vector3(1, 2, 3)\n"
      "return a == b, a ~= b, a == Vector3(0, 0, 0), tostring(a), a == 1",
      "t");
  EXPECT_TRUE(r.at(0).As<bool>());
  EXPECT_FALSE(r.at(1).As<bool>());
  EXPECT_FALSE(r.at(2).As<bool>());
  EXPECT_EQ(r.at(3).As<std::string>(), "(1, 2, 3)");
  // Lua does not call __eq for values of different types, so comparing with a number is simply
  // false and raises no error.
  EXPECT_FALSE(r.at(4).As<bool>());
}

TEST_F(LuaTypes, MembersPropertiesAndStatics) {
  auto r = state.Run(
      "local v = Vector3(3, 0, 4)\n"
      "local m = v.magnitude\n"
      "v:Scale(2); v.x = 1\n"
      "return m, v.x, v.z, Vector3.Dot(v, Vector3(1, 1, 1))",
      "t");
  // The magnitude was read before scaling, sqrt(9 + 16) = 5, and `m` holds a plain number that
  // does not follow the vector.
  EXPECT_EQ(r.at(0).As<double>(), 5.0);
  EXPECT_EQ(r.at(1).As<double>(), 1.0);
  EXPECT_EQ(r.at(2).As<double>(), 8.0);
  // Scale(2) turns (3, 0, 4) into (6, 0, 8), x is then set to 1, and the product with (1, 1, 1) is
  // 1 + 0 + 8 = 9.
  EXPECT_EQ(r.at(3).As<double>(), 9.0);
}

TEST_F(LuaTypes, HiddenAndUnknownMembersAreNotVisible) {
  // A hidden member gets the same message as one that does not exist.
  EXPECT_NE(ErrorOf("return Vector3(1, 2, 3).GetSecret").find("'Vector3' has no member 'GetSecret'"), std::string::npos);
  EXPECT_NE(ErrorOf("return Vector3(1, 2, 3).secret").find("has no member 'secret'"), std::string::npos);
  EXPECT_NE(ErrorOf("Vector3(1, 2, 3).w = 1").find("has no member 'w'"), std::string::npos);
  EXPECT_NE(ErrorOf("local v = Vector3() v.magnitude = 3").find("read-only"), std::string::npos);
  // Scripts cannot reach the metatable to undo the marks.
  EXPECT_EQ(Run1("return getmetatable(Vector3())").As<std::string>(), "Vector3");
  // The standard setmetatable accepts only tables, so user data is refused by its type.
  EXPECT_NE(ErrorOf("setmetatable(Vector3(), {})").find("table expected"), std::string::npos);
}

TEST_F(LuaTypes, ArgumentErrorsNameTheArgumentAndThePosition) {
  struct Case {
    const char* script;
    const char* message;
  };
  // In a call with a colon the object is not counted, so 'big' is argument #1. Written with a dot,
  // the 2 takes the place of the object and the message speaks of a bad self. Names with several
  // overloads cannot blame one argument, so they list the types that were passed.
  const Case cases[] = {
      {"return Vector3.Dot(Vector3(), 5)", "t:1: bad argument #2 'rhs' to 'Dot' (Vector3 expected, got number)"},
      {"local v = Vector3()\nv:Scale('big')", "t:2: bad argument #1 'factor' to 'Scale' (number expected, got string)"},
      {"local v = Vector3() v.Scale(2)", "bad self to 'Scale' (Vector3 expected, got number)"},
      {"return Vector3(1, 2, 3) + nil", "t:1: argument 'b' is nil"},
      {"return nil + Vector3(1, 2, 3)", "t:1: argument 'a' is nil"},
      {"return Vector3() * nil", "no overload of '__mul' takes the arguments (Vector3, nil)"},
      {"return Vector3('a')", "no overload of 'Vector3' takes the arguments (string)"},
      {"local b = Body() b.position = nil", "argument 'value' is nil"},
      {"Vector3.Dot(Vector3(), Body())", "bad argument #2 'rhs' to 'Dot' (Vector3 expected, got Body)"},
  };
  for (const Case& c : cases) {
    std::string error = ErrorOf(c.script);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << "\n got: " << error;
  }
}

TEST_F(LuaTypes, ValuesAreCopiesUntilAssignedBack) {
  auto r = state.Run(
      "local b = Body()\n"
      "local p = b.position\n"
      "p.x = 5\n"
      "local before = b.position.x\n"
      "b.position = p\n"
      "Vector3.Flatten(p)\n"  // a registered type by reference: changed in place
      "return before, b.position.x, p.y",
      "t");
  // `p` was a copy, so changing its x left the body at 0 until the copy was assigned back.
  EXPECT_EQ(r.at(0).As<double>(), 0.0);
  EXPECT_EQ(r.at(1).As<double>(), 5.0);
  EXPECT_EQ(r.at(2).As<double>(), 0.0);
}

TEST_F(LuaTypes, ByReferenceResultsComeBackAsExtraValues) {
  // The LuaOut parameter is not passed by the script; its value follows the return value as a
  // second result. For '12.5' the script receives true and 12.5.
  state.SetFunction("TryParse", [](const std::string& text, LuaOut<double>& out) {
    try {
      out.value = std::stod(text);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }, {"text"});
  // Reference parameters of a plain number type are arguments and results at once. The function
  // itself returns nothing, so Swap(1, 2) gives the script exactly 2 and 1.
  state.SetFunction("Swap", [](double& a, double& b) { std::swap(a, b); }, {"a", "b"});
  state.SetFunction("MinMax", [](const std::vector<double>& v) {
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    // A tuple is spread over separate results, here 1 and 3, and does not arrive as a table.
    return std::tuple<double, double>(*lo, *hi);
  }, {"values"});
  auto r = state.Run(
      "local ok, v = TryParse('12.5')\n"
      "local bad = TryParse('x')\n"
      "local a, b = Swap(1, 2)\n"
      "local lo, hi = MinMax({3, 1, 2})\n"
      "return ok, v, bad, a, b, lo, hi",
      "t");
  ASSERT_EQ(r.size(), 7u);
  EXPECT_TRUE(r[0].As<bool>());
  EXPECT_EQ(r[1].As<double>(), 12.5);
  EXPECT_FALSE(r[2].As<bool>());
  EXPECT_EQ(r[3].As<double>(), 2.0);
  EXPECT_EQ(r[4].As<double>(), 1.0);
  EXPECT_EQ(r[5].As<double>(), 1.0);
  EXPECT_EQ(r[6].As<double>(), 3.0);
}

TEST_F(LuaTypes, ListsCrossAsTablesNumberedFromOne) {
  state.SetFunction("Names", [] { return std::vector<std::string>{"a", "b", "c"}; });
  state.SetFunction("Join", [](const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += p;
    return out;
  }, {"parts"});
  EXPECT_EQ(Run1("local t = Names() return #t .. t[1] .. t[3]").As<std::string>(), "3ac");
  // The number 3 among the strings is accepted and converted to text.
  EXPECT_EQ(Run1("return Join({'x', 'y', 3})").As<std::string>(), "xy3");
  // One unsuitable element makes the whole list argument fail.
  EXPECT_NE(ErrorOf("return Join({'x', {}})").find("string expected, got table"), std::string::npos);
}

TEST_F(LuaTypes, HostExceptionsBecomeScriptErrorsAndUnwindHostFrames) {
  // Static because the destructor of a local class cannot reach the ordinary local variables of
  // the function around it.
  static int released = 0;
  struct Guard {
    ~Guard() { ++released; }
  };
  released = 0;
  // The return type is written out because a body that only throws would otherwise be deduced as
  // void.
  state.SetFunction("Fail", [](const std::string& why) -> double { throw std::runtime_error(why); }, {"why"});
  state.SetFunction("CallBack", [](const LuaValue& f) {
    Guard guard;  // must be released when the script error unwinds through this frame
    f.Call();
    return 1.0;
  }, {"f"});
  EXPECT_NE(ErrorOf("Fail('out of ammo')").find("t:1: out of ammo"), std::string::npos);
  auto r = state.Run("local ok, e = pcall(Fail, 'caught') return ok, e", "t");
  EXPECT_FALSE(r.at(0).As<bool>());
  EXPECT_NE(r.at(1).As<std::string>().find("caught"), std::string::npos);
  std::string nested = ErrorOf("CallBack(function() error('inner') end)");
  EXPECT_NE(nested.find("t:1: inner"), std::string::npos) << nested;
  // Exactly one guard was created and destroyed, so the C++ frame between the two script functions
  // was unwound properly.
  EXPECT_EQ(released, 1);
}

TEST_F(LuaTypes, ErrorDecorationCanBeSwitchedOff) {
  LuaOptions options;
  options.decorateErrors = false;
  LuaState plain(options);
  plain.SetFunction("Fail", [] { throw std::runtime_error("plain"); });
  // The whole message is compared: with decoration off there is no "t:1:" in front of the
  // exception text.
  EXPECT_EQ(plain.TryRun("Fail()", "t").error, "plain");
}

// A base type and a type that converts to it one-to-one, as derived proxies reach their base.
struct Unit {
  std::string name;
};
struct Tank {
  std::string name;
  int armour = 3;
};

TEST_F(LuaTypes, OneToOneConversionsAndConverters) {
  state.RegisterType<Unit>("Unit").Property("name", [](const Unit& u) { return u.name; });
  // The conversion builds a new Unit whenever one is wanted from a Tank. The "tank " it puts in
  // front of the name shows in the result below that it ran.
  state.RegisterType<Tank>("Tank").ConvertsTo<Unit>([](const Tank& t) { return Unit{"tank " + t.name}; });
  state.SetFunction("Describe", [](const Unit& u) { return u.name; }, {"unit"});
  state.SetFunction("NewTank", [] { return Tank{"alpha", 5}; });
  EXPECT_EQ(Run1("return Describe(NewTank())").As<std::string>(), "tank alpha");
  EXPECT_NE(ErrorOf("return Describe(Vector3())").find("Unit expected, got Vector3"), std::string::npos);

  // Script-to-host: a table {x, y, z} is accepted where a Vector3 is wanted.
  state.SetScriptConverter<Vec3>([](LuaStack& s, int index) -> std::optional<Vec3> {
    // An empty result means the converter does not handle this value. The string 'x' further down
    // takes this path and ends in the usual type error.
    if (s.TypeAt(index) != LuaType::Table) return std::nullopt;
    Vec3 v;
    double* parts[] = {&v.x, &v.y, &v.z};
    for (int i = 0; i < 3; ++i) {
      // The element is pushed, read from the top and popped again, so the stack is level on each
      // turn and `index` still refers to the table. Lua lists start at one, hence `i + 1`.
      s.RawGetIndex(index, i + 1);
      *parts[i] = s.ToNumber(-1);
      s.Pop();
    }
    return v;
  });
  EXPECT_EQ(Run1("return Vector3.Dot({1, 2, 3}, Vector3(1, 1, 1))").As<double>(), 6.0);
  EXPECT_NE(ErrorOf("return Vector3.Dot('x', Vector3())").find("Vector3 expected, got string"), std::string::npos);

  // Host-to-script: a Unit reaches scripts as its name.
  state.SetHostConverter<Unit>([](LuaStack& s, const Unit& u) { s.PushString("unit:" + u.name); });
  state.SetFunction("Scout", [] { return Unit{"scout"}; });
  EXPECT_EQ(Run1("return Scout()").As<std::string>(), "unit:scout");
}

// Counts living instances. Declaring the copy constructor suppresses the implicit move, so objects
// that are handed on go through a counted constructor too.
struct Tracked {
  static inline int alive = 0;
  Tracked() { ++alive; }
  Tracked(const Tracked&) { ++alive; }
  ~Tracked() { --alive; }
  int value = 1;
};

TEST(LuaTypeLifetime, BoxesReleaseHostObjects) {
  Tracked::alive = 0;
  Tracked owned;  // held by the host; scripts get a plain pointer to it
  {
    LuaState state;
    state.RegisterType<Tracked>("Tracked").Field("value", &Tracked::value);
    state.SetFunction("MakeShared", [] { return std::make_shared<Tracked>(); });
    state.SetFunction("MakeCopy", [] { return Tracked{}; });
    // The state gets the address and not a copy, so `owned` is declared outside the block and
    // outlives the state.
    state.SetGlobal("owned", &owned);
    state.Run("a = MakeShared() b = MakeCopy() owned.value = 9", "t");
    // The host's object, the shared one and the copied one. Temporaries made on the way into the
    // script must be gone by now.
    EXPECT_EQ(Tracked::alive, 3);
    EXPECT_EQ(owned.value, 9);
    state.Run("a = nil b = nil", "t");
    // Setting the globals to nil merely makes the objects unreachable; it takes a collection to
    // destroy them.
    state.CollectGarbage();
    EXPECT_EQ(Tracked::alive, 1);
    // Still held by a global when the block ends, so closing the state has to release it.
    state.Run("keep = MakeShared()", "t");
    EXPECT_EQ(Tracked::alive, 2);
  }
  EXPECT_EQ(Tracked::alive, 1);  // closing the state released the shared one, not the host's
}

TEST(LuaTypeLifetime, IndexFallbackAndCollectionHook) {
  static int collected = 0;
  collected = 0;
  // Has no registered fields, so reads and writes of unknown names go to the Index and NewIndex
  // functions, while the registered Count is still found as a method.
  struct Bag {
    std::map<std::string, double> fields;
  };
  LuaState state;
  state.RegisterType<Bag>("Bag")
      .Constructor([] { return Bag{}; })
      .Method("Count", [](const Bag& b) { return static_cast<double>(b.fields.size()); })
      .Meta(LuaMark::Index, [](const Bag& b, const std::string& key) -> std::optional<double> {
        auto it = b.fields.find(key);
        if (it == b.fields.end()) return std::nullopt;
        return it->second;
      }, {"self", "key"})
      .Meta(LuaMark::NewIndex, [](Bag& b, const std::string& key, double v) { b.fields[key] = v; }, {"self", "key", "value"})
      .Meta(LuaMark::Gc, [](const Bag&) { ++collected; })
      .Expose();
  auto r = state.Run("local b = Bag() b.ammo = 30 b.fuel = 2 return b.ammo, b.missing, b:Count()", "t");
  EXPECT_EQ(r.at(0).As<double>(), 30.0);
  // The empty optional from the Index function becomes nil, where a type without such a function
  // raises an error for an unknown member.
  EXPECT_TRUE(r.at(1).IsNil());
  EXPECT_EQ(r.at(2).As<double>(), 2.0);
  // `b` was local to the finished script and the results hold no reference to it, so this
  // collection must reach the bag and call the Gc function once.
  state.CollectGarbage();
  EXPECT_EQ(collected, 1);
}

TEST(LuaTypeLifetime, CallableInstancesAndEnums) {
  struct Counter {
    double step = 1;
    double total = 0;
  };
  LuaState state;
  state.RegisterType<Counter>("Counter")
      .Constructor([](double step) { return Counter{step, 0}; }, {"step"})
      .Method("__call", [](Counter& c, double times) { return c.total += c.step * times; }, {"times"}, LuaMark::Call)
      .Expose();
  state.RegisterEnum("Team", {{"Neutral", -1}, {"Blue", 0}, {"Red", 1}});
  // With step 2 the call c(3) brings the total to 6 and c(1) to 8. The loop shows that the enum
  // can be walked with pairs even though it cannot be written.
  auto r = state.Run("local c = Counter(2) c(3) local n = 0 for _ in pairs(Team) do n = n + 1 end return c(1), Team.Red, n", "t");
  EXPECT_EQ(r.at(0).As<double>(), 8.0);
  EXPECT_EQ(r.at(1).As<double>(), 1.0);
  EXPECT_EQ(r.at(2).As<double>(), 3.0);
  EXPECT_NE(state.TryRun("Team.Red = 5", "t").error.find("the enum 'Team' is read-only"), std::string::npos);
}

TEST(LuaTypeLifetime, UnregisteredTypesAreAClearError) {
  struct Unknown {};
  LuaState state;
  // Registering the function is accepted; the missing type comes to light when the script calls it
  // and the result has to be converted.
  state.SetFunction("Make", [] { return Unknown{}; });
  LuaCallResult r = state.TryRun("return Make()", "t");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("is not registered"), std::string::npos) << r.error;
  // From host code the same is a LuaError, and the state goes on working.
  EXPECT_THROW(state.SetGlobal("u", Unknown{}), LuaError);
  EXPECT_TRUE(state.TryRun("return 1", "after").ok);
}

}  // namespace
}  // namespace fp
