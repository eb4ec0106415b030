/*
 * Builds the text, the hash and the shared script members of the value types that scripts use,
 * such as vectors. Values live inside their proxies: setters and instance methods change the value
 * in place, while the operators and statics here leave their operands alone and give a new result.
 * A vector type puts its members together from AddVectorCommon, AddVectorMinMaxScale,
 * AddTextMembers, AddHash and AddVectorOperators, each a separate call. Components asks
 * FormatDecimals how many decimals to print.
 */
#pragma once
// Helpers the value type member files share (value_type_members.cpp, record_value_members.cpp).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include "actors/actor_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp::value_type_detail {

using lua_detail::MemberKind;

// ---- Text forms ----

// The number of decimals a numeric format asks for: "F2"/"N2" give 2, "0.000" gives 3; -1 for
// none (the default form).
inline int FormatDecimals(const std::string& format) {
  if (format.empty()) return -1;
  char c = format[0];
  if ((c == 'F' || c == 'f' || c == 'N' || c == 'n') && format.size() > 1) {
    int n = 0;
    // At most three digits are read, so "F1234" gives 123 and n cannot overflow.
    for (std::size_t i = 1; i < format.size() && i < 4; ++i) {
      if (format[i] < '0' || format[i] > '9') return -1;
      n = n * 10 + (format[i] - '0');
    }
    return n;
  }
  std::size_t dot = format.find('.');
  if (format.find_first_not_of("0#.") != std::string::npos) return -1;
  // "0.000" has its dot at 1 and a size of 5, so 5 - 1 - 1 = 3; "0" has no dot and gives 0.
  return dot == std::string::npos ? 0 : static_cast<int>(format.size() - dot - 1);
}

inline std::string Components(std::initializer_list<float> values, const std::string& format, int defaultDecimals) {
  int decimals = FormatDecimals(format);
  // Only a negative result falls back to the type's default; 0 is a real request, so "F0" prints
  // 2.0 as 2.
  if (decimals < 0) decimals = defaultDecimals;
  std::string out = "(";
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    first = false;
    char text[64];
    // The precision comes from the argument. snprintf stops at the size of the buffer, so a longer
    // number is cut to 63 characters.
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
    out += text;
  }
  return out + ")";
}

// The hash of a value's bytes (what GetHashCode gives).
template <class T>
inline double HashOf(const T& value) {
  // The bytes are hashed as they lie in memory, so T must be trivially copyable and without
  // padding, or equal values could give different hashes.
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  std::uint32_t h = 2166136261u;
  // This is FNV-1a: xor, then multiply, with the unsigned product wrapping at 32 bits; the order
  // of the bytes counts.
  for (unsigned char b : bytes) h = (h ^ b) * 16777619u;
  // Goes through the signed type, so the hash can be negative: 0xFFFFFFFF becomes -1. A double
  // holds each 32-bit integer exactly.
  return static_cast<double>(static_cast<std::int32_t>(h));
}

// ---- Members every value type shares ----

// ToString with and without a format, tostring and GetHashCode.
template <class P>
void AddTextMembers(LuaTypeBuilder<P>& t, bool withFormat = true) {
  t.Method("ToString", [](const P& p) { return ValueText(p.value()); });
  if (withFormat) t.Method("ToString", [](const P& p, const std::string& f) { return ValueText(p.value(), f); }, {"format"});
  t.Meta(LuaMark::ToString, [](const P& p) { return ValueText(p.value()); }, {"self"});
}

template <class P>
void AddHash(LuaTypeBuilder<P>& t) {
  t.Method("GetHashCode", [](const P& p) { return HashOf(p.value()); });
}

// One member pointer serves both directions, and M is deduced from it, so the property takes the
// field's own type. The setter changes the value inside the proxy.
template <class P, class M>
void AddComponent(LuaTypeBuilder<P>& t, const char* name, M P::ValueType::*field) {
  t.Property(name, [field](const P& p) { return p.value().*field; }, [field](P& p, M v) { p.value().*field = v; });
}

template <class P, class V>
void AddConstant(LuaTypeBuilder<P>& t, const char* name, V value) {
  // A new proxy for each read: a script that changes the x of one zero leaves the next zero as it
  // was.
  t.StaticProperty(name, [value] { return P(value); });
}

// The operators every vector has: + and - of two vectors, * by a number on either side, / by a
// number, unary -, and == within the vectors' tolerance.
template <class P>
void AddVectorOperators(LuaTypeBuilder<P>& t, const LuaState& lua) {
  t.Meta(LuaMark::Add, [](const P& a, const P& b) { return P(a.value() + b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Sub, [](const P& a, const P& b) { return P(a.value() - b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Mul, [](const P& a, float d) { return P(a.value() * d); }, {"a", "d"});
  // The number may stand first, as in 2 * v, where Lua finds the metamethod on the second operand.
  t.Meta(LuaMark::Mul, [](float d, const P& a) { return P(a.value() * d); }, {"d", "a"});
  AddMetaNilFallback<P>(lua, LuaMark::Mul, "__mul", {{"a", "a"}});
  t.Meta(LuaMark::Div, [](const P& a, float d) { return P(a.value() / d); }, {"a", "d"});
  // Lua passes a unary metamethod a second operand too; it is accepted and not read.
  t.Meta(LuaMark::Unm, [](const P& a, const LuaValue&) { return P(-a.value()); }, {"a", "b"});
  t.Meta(LuaMark::Eq, [](const P& a, const P& b) { return a.value() == b.value(); }, {"lhs", "rhs"});
}

// magnitude, sqrMagnitude, normalized; the static Lerp pair, Distance, Dot, Min, Max, Scale and
// MoveTowards; the Scale method; kEpsilon.
template <class P>
void AddVectorCommon(LuaTypeBuilder<P>& t, const LuaState& lua) {
  using T = typename P::ValueType;
  t.Property("magnitude", [](const P& p) { return p.value().magnitude(); });
  t.Property("sqrMagnitude", [](const P& p) { return p.value().sqrMagnitude(); });
  t.Property("normalized", [](const P& p) { return P(p.value().normalized()); });
  t.StaticProperty("kEpsilon", [] { return 0.00001; });
  // The factor is held between 0 and 1: from 0 to 10 with 1.5 this gives 10, and LerpUnclamped
  // gives 15.
  t.Static("Lerp", [](const P& a, const P& b, float f) { return P(a.value() + (b.value() - a.value()) * Mathf::Clamp01(f)); },
           {"a", "b", "t"});
  t.Static("LerpUnclamped", [](const P& a, const P& b, float f) { return P(a.value() + (b.value() - a.value()) * f); },
           {"a", "b", "t"});
  t.Static("Distance", [](const P& a, const P& b) { return (a.value() - b.value()).magnitude(); }, {"a", "b"});
  t.Static("SqrMagnitude", [](const P& a) { return a.value().sqrMagnitude(); }, {"a"});
  t.Static("MoveTowards",
           [](const P& current, const P& target, float maxDistanceDelta) {
             T d = target.value() - current.value();
             float m = d.magnitude();
             // Within reach the target itself is returned, so there is no overshoot. The zero test
             // prevents 0 / 0 when maxDistanceDelta is negative. From (0, 0) to (3, 4) with 1, m
             // is 5 and the step is (0.6, 0.8).
             if (m <= maxDistanceDelta || m == 0.0f) return P(target.value());
             return P(current.value() + d / m * maxDistanceDelta);
           },
           {"current", "target", "maxDistanceDelta"});
  (void)lua;
}

template <class P>
void AddVectorMinMaxScale(LuaTypeBuilder<P>& t, const char* first, const char* second) {
  using T = typename P::ValueType;
  // Counts the components by size, so T must hold nothing but floats and index them with []; 12
  // bytes give 3.
  constexpr int N = sizeof(T) / sizeof(float);
  auto each = [](const T& a, const T& b, auto op) {
    T out;
    for (int i = 0; i < N; ++i) out[i] = op(a[i], b[i]);
    return out;
  };
  t.Static("Max", [each](const P& a, const P& b) { return P(each(a.value(), b.value(), [](float x, float y) { return Mathf::Max(x, y); })); },
           {"lhs", "rhs"});
  t.Static("Min", [each](const P& a, const P& b) { return P(each(a.value(), b.value(), [](float x, float y) { return Mathf::Min(x, y); })); },
           {"lhs", "rhs"});
  t.Static("Scale", [each](const P& a, const P& b) { return P(each(a.value(), b.value(), [](float x, float y) { return x * y; })); },
           {first, second});
  t.Method("Scale", [each](P& p, const P& s) { p.value() = each(p.value(), s.value(), [](float x, float y) { return x * y; }); },
           {"scale"});
}

inline Vector4 Normalized4(const Vector4& v) { return v.normalized(); }

}  // namespace fp::value_type_detail
