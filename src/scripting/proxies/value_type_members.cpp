#include "scripting/proxies/value_type_members.h"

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

namespace fp {

namespace {

using lua_detail::MemberKind;

// ---- Text forms ----

// The number of decimals a numeric format asks for: "F2"/"N2" give 2, "0.000" gives 3; -1 for
// none (the default form).
int FormatDecimals(const std::string& format) {
  if (format.empty()) return -1;
  char c = format[0];
  if ((c == 'F' || c == 'f' || c == 'N' || c == 'n') && format.size() > 1) {
    int n = 0;
    for (std::size_t i = 1; i < format.size() && i < 4; ++i) {
      if (format[i] < '0' || format[i] > '9') return -1;
      n = n * 10 + (format[i] - '0');
    }
    return n;
  }
  std::size_t dot = format.find('.');
  if (format.find_first_not_of("0#.") != std::string::npos) return -1;
  return dot == std::string::npos ? 0 : static_cast<int>(format.size() - dot - 1);
}

std::string Components(std::initializer_list<float> values, const std::string& format, int defaultDecimals) {
  int decimals = FormatDecimals(format);
  if (decimals < 0) decimals = defaultDecimals;
  std::string out = "(";
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    first = false;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
    out += text;
  }
  return out + ")";
}

// The hash of a value's bytes (what GetHashCode gives).
template <class T>
double HashOf(const T& value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  std::uint32_t h = 2166136261u;
  for (unsigned char b : bytes) h = (h ^ b) * 16777619u;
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

template <class P, class M>
void AddComponent(LuaTypeBuilder<P>& t, const char* name, M P::ValueType::*field) {
  t.Property(name, [field](const P& p) { return p.value().*field; }, [field](P& p, M v) { p.value().*field = v; });
}

template <class P, class V>
void AddConstant(LuaTypeBuilder<P>& t, const char* name, V value) {
  t.StaticProperty(name, [value] { return P(value); });
}

// The operators every vector has: + and - of two vectors, * by a number on either side, / by a
// number, unary -, and == within the vectors' tolerance.
template <class P>
void AddVectorOperators(LuaTypeBuilder<P>& t, const LuaState& lua) {
  t.Meta(LuaMark::Add, [](const P& a, const P& b) { return P(a.value() + b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Sub, [](const P& a, const P& b) { return P(a.value() - b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Mul, [](const P& a, float d) { return P(a.value() * d); }, {"a", "d"});
  t.Meta(LuaMark::Mul, [](float d, const P& a) { return P(a.value() * d); }, {"d", "a"});
  AddMetaNilFallback<P>(lua, LuaMark::Mul, "__mul", {{"a", "a"}});
  t.Meta(LuaMark::Div, [](const P& a, float d) { return P(a.value() / d); }, {"a", "d"});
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
             if (m <= maxDistanceDelta || m == 0.0f) return P(target.value());
             return P(current.value() + d / m * maxDistanceDelta);
           },
           {"current", "target", "maxDistanceDelta"});
  (void)lua;
}

template <class P>
void AddVectorMinMaxScale(LuaTypeBuilder<P>& t, const char* first, const char* second) {
  using T = typename P::ValueType;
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

Vector4 Normalized4(const Vector4& v) { return v.normalized(); }

}  // namespace

// ---- Text forms ----

std::string ValueText(const Vector2& v, const std::string& f) { return Components({v.x, v.y}, f, 1); }
std::string ValueText(const Vector3& v, const std::string& f) { return Components({v.x, v.y, v.z}, f, 1); }
std::string ValueText(const Vector4& v, const std::string& f) { return Components({v.x, v.y, v.z, v.w}, f, 1); }
std::string ValueText(const Quaternion& q, const std::string& f) { return Components({q.x, q.y, q.z, q.w}, f, 5); }
std::string ValueText(const Color& c, const std::string& f) { return "RGBA" + Components({c.r, c.g, c.b, c.a}, f, 3); }
std::string ValueText(const Matrix4x4& m, const std::string& f) {
  int decimals = FormatDecimals(f);
  if (decimals < 0) decimals = 5;
  std::string out;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(m(row, col)));
      out += text;
      out += col < 3 ? "\t" : "\n";
    }
  }
  return out;
}
std::string ValueText(const Bounds& b, const std::string& f) {
  return "Center: " + ValueText(b.center, f) + ", Extents: " + ValueText(b.extents, f);
}
std::string ValueText(const GeometricPlane& p, const std::string& f) {
  std::string d = Components({p.distance}, f, 1);
  return "(normal:" + ValueText(p.normal, f) + ", distance:" + d.substr(1, d.size() - 2) + ")";
}
std::string ValueText(const Ray& r, const std::string& f) {
  return "Origin: " + ValueText(r.origin, f) + ", Dir: " + ValueText(r.direction(), f);
}
std::string ValueText(const ScriptRaycastHit&, const std::string&) { return "RaycastHit"; }
std::string ValueText(const WDamageInfo&, const std::string&) { return "DamageInfo"; }
std::string ValueText(const WFollowupSpread&, const std::string&) { return "FollowupSpread"; }

ScriptRaycastHit::ScriptRaycastHit(const RaycastHit& hit)
    : point(hit.point),
      normal(hit.normal),
      distance(hit.distance),
      triangleIndex(hit.triangleIndex),
      collider(hit.collider),
      rigidbody(hit.rigidbody),
      transform(hit.transform) {}

RaycastHit ScriptRaycastHit::ToHit() const {
  RaycastHit hit;
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.triangleIndex = triangleIndex;
  hit.collider = collider.get();
  hit.rigidbody = rigidbody.get();
  hit.transform = transform.get();
  return hit;
}

// ---- Vector2 ----

void AddMembers(LuaTypeBuilder<Vector2Proxy>& t, const LuaState& lua) {
  using V = Vector2Proxy;
  t.Constructor([] { return V(); }).Constructor([](float x, float y) { return V(Vector2(x, y)); }, {"x", "y"});
  AddComponent(t, "x", &Vector2::x);
  AddComponent(t, "y", &Vector2::y);
  AddConstant(t, "zero", Vector2::zero());
  AddConstant(t, "one", Vector2::one());
  AddConstant(t, "up", Vector2::up());
  AddConstant(t, "down", Vector2::down());
  AddConstant(t, "left", Vector2::left());
  AddConstant(t, "right", Vector2::right());
  AddVectorCommon(t, lua);
  AddVectorMinMaxScale(t, "a", "b");
  t.Static("Angle", [](const V& from, const V& to) { return Vector2::Angle(from.value(), to.value()); }, {"from", "to"});
  t.Static("ClampMagnitude", [](const V& v, float maxLength) { return V(Vector2::ClampMagnitude(v.value(), maxLength)); },
           {"vector", "maxLength"});
  t.Static("Dot", [](const V& a, const V& b) { return Vector2::Dot(a.value(), b.value()); }, {"lhs", "rhs"});
  t.Static("Reflect", [](const V& d, const V& n) { return V(Vector2::Reflect(d.value(), n.value())); }, {"inDirection", "inNormal"});
  t.Static("SmoothDamp",
           [](LuaStack& s, const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
             Vector3 vel(velocity.value());
             Vector3 out = Vector3::SmoothDamp(Vector3(current.value()), Vector3(target.value()), vel, smoothTime, maxSpeed, deltaTime);
             velocity.value() = Vector2(vel);
             return std::make_tuple(V(Vector2(out)), LuaValue::FromStack(s, 3));
           },
           {"current", "target", "currentVelocity", "smoothTime", "maxSpeed", "deltaTime"});
  t.Method("Normalize", [](V& v) { v.value().Normalize(); });
  t.Method("Set", [](V& v, float x, float y) { v.value().Set(x, y); }, {"newX", "newY"});
  t.Method("SqrMagnitude", [](const V& v) { return v.value().sqrMagnitude(); });
  AddTextMembers(t);
  AddHash(t);
  AddVectorOperators(t, lua);
}

// ---- Vector3 ----

void AddMembers(LuaTypeBuilder<Vector3Proxy>& t, const LuaState& lua) {
  using V = Vector3Proxy;
  t.Constructor([] { return V(); })
      .Constructor([](float x, float y) { return V(Vector3(x, y, 0.0f)); }, {"x", "y"})
      .Constructor([](float x, float y, float z) { return V(Vector3(x, y, z)); }, {"x", "y", "z"});
  AddComponent(t, "x", &Vector3::x);
  AddComponent(t, "y", &Vector3::y);
  AddComponent(t, "z", &Vector3::z);
  AddConstant(t, "zero", Vector3::zero());
  AddConstant(t, "one", Vector3::one());
  AddConstant(t, "up", Vector3::up());
  AddConstant(t, "down", Vector3::down());
  AddConstant(t, "left", Vector3::left());
  AddConstant(t, "right", Vector3::right());
  AddConstant(t, "forward", Vector3::forward());
  AddConstant(t, "back", Vector3::back());
  AddVectorCommon(t, lua);
  AddVectorMinMaxScale(t, "a", "b");
  t.Static("Angle", [](const V& from, const V& to) { return Vector3::Angle(from.value(), to.value()); }, {"from", "to"});
  t.Static("ClampMagnitude", [](const V& v, float maxLength) { return V(Vector3::ClampMagnitude(v.value(), maxLength)); },
           {"vector", "maxLength"});
  t.Static("Cross", [](const V& a, const V& b) { return V(Vector3::Cross(a.value(), b.value())); }, {"lhs", "rhs"});
  t.Static("Dot", [](const V& a, const V& b) { return Vector3::Dot(a.value(), b.value()); }, {"lhs", "rhs"});
  t.Static("Magnitude", [](const V& a) { return a.value().magnitude(); }, {"a"});
  t.Static("Normalize", [](const V& v) { return V(v.value().normalized()); }, {"value"});
  t.Static("OrthoNormalize",
           [](LuaStack& s, V& normal, V& tangent) {
             Vector3::OrthoNormalize(normal.value(), tangent.value());
             return std::make_tuple(LuaValue(), LuaValue::FromStack(s, 1), LuaValue::FromStack(s, 2));
           },
           {"normal", "tangent"});
  t.Static("OrthoNormalize",
           [](LuaStack& s, V& normal, V& tangent, V& binormal) {
             Vector3::OrthoNormalize(normal.value(), tangent.value());
             Vector3 b = binormal.value();
             b = b - Vector3::Project(b, normal.value()) - Vector3::Project(b, tangent.value());
             binormal.value() = b.sqrMagnitude() > 1e-10f ? b.normalized() : Vector3::Cross(normal.value(), tangent.value());
             return std::make_tuple(LuaValue(), LuaValue::FromStack(s, 1), LuaValue::FromStack(s, 2), LuaValue::FromStack(s, 3));
           },
           {"normal", "tangent", "binormal"});
  AddNilFallback<V>(lua, MemberKind::Static, "OrthoNormalize", {{"normal", "tangent"}, {"normal", "tangent", "binormal"}});
  t.Static("Project", [](const V& v, const V& n) { return V(Vector3::Project(v.value(), n.value())); }, {"vector", "onNormal"});
  t.Static("ProjectOnPlane", [](const V& v, const V& n) { return V(Vector3::ProjectOnPlane(v.value(), n.value())); },
           {"vector", "planeNormal"});
  t.Static("Reflect", [](const V& d, const V& n) { return V(Vector3::Reflect(d.value(), n.value())); }, {"inDirection", "inNormal"});
  t.Static("RotateTowards",
           [](const V& current, const V& target, float maxRadiansDelta, float maxMagnitudeDelta) {
             return V(Vector3::RotateTowards(current.value(), target.value(), maxRadiansDelta, maxMagnitudeDelta));
           },
           {"current", "target", "maxRadiansDelta", "maxMagnitudeDelta"});
  t.Static("Slerp", [](const V& a, const V& b, float f) { return V(Vector3::Slerp(a.value(), b.value(), f)); }, {"a", "b", "t"});
  t.Static("SlerpUnclamped", [](const V& a, const V& b, float f) { return V(Vector3::SlerpUnclamped(a.value(), b.value(), f)); },
           {"a", "b", "t"});
  // The new velocity is written into the velocity value passed in, which comes back as the
  // second result.
  auto smooth = [](LuaStack& s, const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    Vector3 out = Vector3::SmoothDamp(current.value(), target.value(), velocity.value(), smoothTime, maxSpeed, deltaTime);
    return std::make_tuple(V(out), LuaValue::FromStack(s, 3));
  };
  t.Static("SmoothDamp",
           [smooth](LuaStack& s, const V& c, const V& g, V& v, float st) { return smooth(s, c, g, v, st, Mathf::Infinity, Time::deltaTime()); },
           {"current", "target", "currentVelocity", "smoothTime"});
  t.Static("SmoothDamp",
           [smooth](LuaStack& s, const V& c, const V& g, V& v, float st, float ms) { return smooth(s, c, g, v, st, ms, Time::deltaTime()); },
           {"current", "target", "currentVelocity", "smoothTime", "maxSpeed"});
  t.Static("SmoothDamp", smooth, {"current", "target", "currentVelocity", "smoothTime", "maxSpeed", "deltaTime"});
  AddNilFallback<V>(lua, MemberKind::Static, "SmoothDamp", {{"current", "target", "currentVelocity"}});
  t.Method("Normalize", [](V& v) { v.value().Normalize(); });
  t.Method("Set", [](V& v, float x, float y, float z) { v.value().Set(x, y, z); }, {"newX", "newY", "newZ"});
  AddTextMembers(t);
  AddHash(t);
  AddVectorOperators(t, lua);
}

// ---- Vector4 ----

void AddMembers(LuaTypeBuilder<Vector4Proxy>& t, const LuaState& lua) {
  using V = Vector4Proxy;
  t.Constructor([] { return V(); })
      .Constructor([](float x, float y) { return V(Vector4(x, y, 0, 0)); }, {"x", "y"})
      .Constructor([](float x, float y, float z) { return V(Vector4(x, y, z, 0)); }, {"x", "y", "z"})
      .Constructor([](float x, float y, float z, float w) { return V(Vector4(x, y, z, w)); }, {"x", "y", "z", "w"});
  AddComponent(t, "x", &Vector4::x);
  AddComponent(t, "y", &Vector4::y);
  AddComponent(t, "z", &Vector4::z);
  AddComponent(t, "w", &Vector4::w);
  AddConstant(t, "zero", Vector4::zero());
  AddConstant(t, "one", Vector4::one());
  AddVectorCommon(t, lua);
  AddVectorMinMaxScale(t, "a", "b");
  t.Static("Dot", [](const V& a, const V& b) { return Vector4::Dot(a.value(), b.value()); }, {"a", "b"});
  t.Static("Magnitude", [](const V& a) { return a.value().magnitude(); }, {"a"});
  t.Static("Normalize", [](const V& a) { return V(Normalized4(a.value())); }, {"a"});
  t.Static("Project",
           [](const V& a, const V& b) {
             float sq = Vector4::Dot(b.value(), b.value());
             return V(sq < 1e-15f ? Vector4() : b.value() * (Vector4::Dot(a.value(), b.value()) / sq));
           },
           {"a", "b"});
  t.Method("Normalize", [](V& v) { v.value() = Normalized4(v.value()); });
  t.Method("Set", [](V& v, float x, float y, float z, float w) { v.value() = Vector4(x, y, z, w); }, {"newX", "newY", "newZ", "newW"});
  t.Method("SqrMagnitude", [](const V& v) { return v.value().sqrMagnitude(); });
  AddTextMembers(t);
  AddHash(t);
  AddVectorOperators(t, lua);
}

// ---- Quaternion ----

void AddMembers(LuaTypeBuilder<QuaternionProxy>& t, const LuaState& lua) {
  using Q = QuaternionProxy;
  using V = Vector3Proxy;
  t.Constructor([] { return Q(); }).Constructor([](float x, float y, float z, float w) { return Q(Quaternion(x, y, z, w)); },
                                                {"x", "y", "z", "w"});
  AddComponent(t, "x", &Quaternion::x);
  AddComponent(t, "y", &Quaternion::y);
  AddComponent(t, "z", &Quaternion::z);
  AddComponent(t, "w", &Quaternion::w);
  t.StaticProperty("identity", [] { return Q(Quaternion::identity()); });
  t.StaticProperty("kEpsilon", [] { return 0.000001; });
  t.Property("eulerAngles", [](const Q& q) { return V(q.value().eulerAngles()); },
             [](Q& q, const V& e) { q.value() = Quaternion::Euler(e.value()); });
  t.Static("Angle",
           [](const Q& a, const Q& b) {
             float dot = Quaternion::Dot(a.value(), b.value());
             if (dot > 1.0f - 0.000001f) return 0.0f;
             return 2.0f * std::acos(Mathf::Min(Mathf::Abs(dot), 1.0f)) * Mathf::Rad2Deg;
           },
           {"a", "b"});
  t.Static("AngleAxis", [](float angle, const V& axis) { return Q(Quaternion::AngleAxis(angle, axis.value())); }, {"angle", "axis"});
  t.Static("Dot", [](const Q& a, const Q& b) { return Quaternion::Dot(a.value(), b.value()); }, {"a", "b"});
  t.Static("Euler", [](float x, float y, float z) { return Q(Quaternion::Euler(x, y, z)); }, {"x", "y", "z"});
  t.Static("Euler", [](const V& e) { return Q(Quaternion::Euler(e.value())); }, {"euler"});
  AddNilFallback<Q>(lua, MemberKind::Static, "Euler", {{"euler"}});
  t.Static("FromToRotation", [](const V& from, const V& to) { return Q(Quaternion::FromToRotation(from.value(), to.value())); },
           {"fromDirection", "toDirection"});
  t.Static("Inverse", [](const Q& q) { return Q(Quaternion::Inverse(q.value())); }, {"rotation"});
  t.Static("Lerp", [](const Q& a, const Q& b, float f) { return Q(Quaternion::Lerp(a.value(), b.value(), f)); }, {"a", "b", "t"});
  t.Static("LerpUnclamped", [](const Q& a, const Q& b, float f) { return Q(Quaternion::LerpUnclamped(a.value(), b.value(), f)); },
           {"a", "b", "t"});
  t.Static("Slerp", [](const Q& a, const Q& b, float f) { return Q(Quaternion::Slerp(a.value(), b.value(), f)); }, {"a", "b", "t"});
  t.Static("SlerpUnclamped", [](const Q& a, const Q& b, float f) { return Q(Quaternion::SlerpUnclamped(a.value(), b.value(), f)); },
           {"a", "b", "t"});
  t.Static("LookRotation", [](const V& forward) { return Q(Quaternion::LookRotation(forward.value())); }, {"forward"});
  t.Static("LookRotation", [](const V& forward, const V& up) { return Q(Quaternion::LookRotation(forward.value(), up.value())); },
           {"forward", "upwards"});
  AddNilFallback<Q>(lua, MemberKind::Static, "LookRotation", {{"forward"}, {"forward", "upwards"}});
  t.Static("RotateTowards",
           [](const Q& from, const Q& to, float maxDegreesDelta) { return Q(Quaternion::RotateTowards(from.value(), to.value(), maxDegreesDelta)); },
           {"from", "to", "maxDegreesDelta"});
  t.Method("Set", [](Q& q, float x, float y, float z, float w) { q.value() = Quaternion(x, y, z, w); }, {"newX", "newY", "newZ", "newW"});
  t.Method("SetFromToRotation", [](Q& q, const V& from, const V& to) { q.value() = Quaternion::FromToRotation(from.value(), to.value()); },
           {"fromDirection", "toDirection"});
  t.Method("SetLookRotation", [](Q& q, const V& view) { q.value() = Quaternion::LookRotation(view.value()); }, {"view"});
  t.Method("SetLookRotation", [](Q& q, const V& view, const V& up) { q.value() = Quaternion::LookRotation(view.value(), up.value()); },
           {"view", "up"});
  AddNilFallback<Q>(lua, MemberKind::Method, "SetLookRotation", {{"self", "view"}, {"self", "view", "up"}});
  // The axis goes into the axis value passed in; the angle comes back as the by-reference result.
  t.Method("ToAngleAxis",
           [](const Q& q, float& angle, V& axis) {
             q.value().ToAngleAxis(angle, axis.value());
             return LuaValue();
           },
           {"angle", "axis"});
  AddTextMembers(t);
  AddHash(t);
  t.Meta(LuaMark::Mul, [](const Q& a, const Q& b) { return Q(a.value() * b.value()); }, {"lhs", "rhs"});
  t.Meta(LuaMark::Mul, [](const Q& q, const V& point) { return V(q.value() * point.value()); }, {"rotation", "point"});
  AddMetaNilFallback<Q>(lua, LuaMark::Mul, "__mul", {{"lhs", "rhs"}});
  t.Meta(LuaMark::Eq, [](const Q& a, const Q& b) { return Quaternion::Dot(a.value(), b.value()) > 1.0f - 0.000001f; }, {"lhs", "rhs"});
}

// ---- Matrix4x4 ----

namespace {
int CheckedIndex(int index) {
  if (index < 0 || index > 3) throw std::out_of_range("Invalid matrix index " + std::to_string(index) + " (0 to 3)");
  return index;
}
}  // namespace

void AddMembers(LuaTypeBuilder<Matrix4x4Proxy>& t, const LuaState& lua) {
  using M = Matrix4x4Proxy;
  using V = Vector3Proxy;
  using V4 = Vector4Proxy;
  t.Constructor([] { return M(); });
  static const char* const names[16] = {"m00", "m01", "m02", "m03", "m10", "m11", "m12", "m13",
                                        "m20", "m21", "m22", "m23", "m30", "m31", "m32", "m33"};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      t.Property(names[row * 4 + col], [row, col](const M& m) { return m.value()(row, col); },
                 [row, col](M& m, float v) { m.value()(row, col) = v; });
    }
  }
  t.StaticProperty("identity", [] { return M(Matrix4x4::identity()); });
  t.StaticProperty("zero", [] { return M(Matrix4x4::zero()); });
  t.Property("determinant", [](const M& m) { return m.value().determinant(); });
  t.Property("inverse", [](const M& m) { return M(m.value().inverse()); });
  t.Property("transpose", [](const M& m) { return M(m.value().transpose()); });
  t.Property("isIdentity", [](const M& m) { return m.value().isIdentity(); });
  t.Static("Determinant", [](const M& m) { return m.value().determinant(); }, {"m"});
  t.Static("Inverse", [](const M& m) { return M(m.value().inverse()); }, {"m"});
  t.Static("Transpose", [](const M& m) { return M(m.value().transpose()); }, {"m"});
  t.Method("GetColumn", [](const M& m, int i) { return V4(m.value().GetColumn(CheckedIndex(i))); }, {"index"});
  t.Method("GetRow", [](const M& m, int i) { return V4(m.value().GetRow(CheckedIndex(i))); }, {"index"});
  t.Method("SetColumn", [](M& m, int i, const V4& v) { m.value().SetColumn(CheckedIndex(i), v.value()); }, {"index", "column"});
  t.Method("SetRow", [](M& m, int i, const V4& v) { m.value().SetRow(CheckedIndex(i), v.value()); }, {"index", "row"});
  t.Method("MultiplyPoint", [](const M& m, const V& v) { return V(m.value().MultiplyPoint(v.value())); }, {"point"});
  t.Method("MultiplyPoint3x4", [](const M& m, const V& v) { return V(m.value().MultiplyPoint3x4(v.value())); }, {"point"});
  t.Method("MultiplyVector", [](const M& m, const V& v) { return V(m.value().MultiplyVector(v.value())); }, {"vector"});
  t.Method("SetTRS", [](M& m, const V& pos, const QuaternionProxy& q, const V& s) { m.value() = Matrix4x4::TRS(pos.value(), q.value(), s.value()); },
           {"pos", "q", "s"});
  t.Static("TRS", [](const V& pos, const QuaternionProxy& q, const V& s) { return M(Matrix4x4::TRS(pos.value(), q.value(), s.value())); },
           {"pos", "q", "s"});
  t.Static("Translate", [](const V& v) { return M(Matrix4x4::Translate(v.value())); }, {"vector"});
  t.Static("Scale", [](const V& v) { return M(Matrix4x4::Scale(v.value())); }, {"vector"});
  t.Static("LookAt", [](const V& from, const V& to, const V& up) { return M(Matrix4x4::LookAt(from.value(), to.value(), up.value())); },
           {"from", "to", "up"});
  t.Static("Ortho",
           [](float left, float right, float bottom, float top, float zNear, float zFar) {
             return M(Matrix4x4::Ortho(left, right, bottom, top, zNear, zFar));
           },
           {"left", "right", "bottom", "top", "zNear", "zFar"});
  t.Static("Perspective",
           [](float fov, float aspect, float zNear, float zFar) { return M(Matrix4x4::Perspective(fov, aspect, zNear, zFar)); },
           {"fov", "aspect", "zNear", "zFar"});
  AddTextMembers(t);
  AddHash(t);
  t.Meta(LuaMark::Mul, [](const M& a, const M& b) { return M(a.value() * b.value()); }, {"lhs", "rhs"});
  t.Meta(LuaMark::Mul, [](const M& a, const V4& v) { return V4(a.value() * v.value()); }, {"lhs", "vector"});
  AddMetaNilFallback<M>(lua, LuaMark::Mul, "__mul", {{"lhs", "rhs"}});
  t.Meta(LuaMark::Eq, [](const M& a, const M& b) { return a.value() == b.value(); }, {"lhs", "rhs"});
}

// ---- Color ----

void AddMembers(LuaTypeBuilder<ColorProxy>& t, const LuaState& lua) {
  using C = ColorProxy;
  t.Constructor([] { return C(); })
      .Constructor([](float r, float g, float b) { return C(Color(r, g, b, 1.0f)); }, {"r", "g", "b"})
      .Constructor([](float r, float g, float b, float a) { return C(Color(r, g, b, a)); }, {"r", "g", "b", "a"});
  AddComponent(t, "r", &Color::r);
  AddComponent(t, "g", &Color::g);
  AddComponent(t, "b", &Color::b);
  AddComponent(t, "a", &Color::a);
  AddConstant(t, "black", Color::black());
  AddConstant(t, "blue", Color::blue());
  AddConstant(t, "clear", Color::clear());
  AddConstant(t, "cyan", Color::cyan());
  AddConstant(t, "gray", Color::gray());
  AddConstant(t, "green", Color::green());
  AddConstant(t, "grey", Color::grey());
  AddConstant(t, "magenta", Color::magenta());
  AddConstant(t, "red", Color::red());
  AddConstant(t, "white", Color::white());
  AddConstant(t, "yellow", Color::yellow());
  t.Property("grayscale", [](const C& c) { return c.value().grayscale(); });
  t.Property("maxColorComponent", [](const C& c) { return c.value().maxColorComponent(); });
  t.Property("gamma", [](const C& c) { return C(c.value().gamma()); });
  t.Property("linear", [](const C& c) { return C(c.value().linear()); });
  t.Static("HSVToRGB", [](float h, float s, float v) { return C(Color::HSVToRGB(h, s, v, true)); }, {"H", "S", "V"});
  t.Static("HSVToRGB", [](float h, float s, float v, bool hdr) { return C(Color::HSVToRGB(h, s, v, hdr)); }, {"H", "S", "V", "hdr"});
  // The three numbers passed in are ignored; hue, saturation and value come back in their places.
  t.Static("RGBToHSV",
           [](const C& rgb, float& h, float& s, float& v) {
             Color::RGBToHSV(rgb.value(), h, s, v);
             return LuaValue();
           },
           {"rgbColor", "H", "S", "V"});
  t.Static("Lerp", [](const C& a, const C& b, float f) { return C(Color::Lerp(a.value(), b.value(), f)); }, {"a", "b", "t"});
  t.Static("LerpUnclamped", [](const C& a, const C& b, float f) { return C(Color::LerpUnclamped(a.value(), b.value(), f)); },
           {"a", "b", "t"});
  AddTextMembers(t);
  AddHash(t);
  t.Meta(LuaMark::Add, [](const C& a, const C& b) { return C(a.value() + b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Sub, [](const C& a, const C& b) { return C(a.value() - b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Mul, [](const C& a, const C& b) { return C(a.value() * b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Mul, [](const C& a, float b) { return C(a.value() * b); }, {"a", "b"});
  t.Meta(LuaMark::Mul, [](float b, const C& a) { return C(a.value() * b); }, {"b", "a"});
  AddMetaNilFallback<C>(lua, LuaMark::Mul, "__mul", {{"a", "b"}});
  t.Meta(LuaMark::Div, [](const C& a, float b) { return C(a.value() / b); }, {"a", "b"});
  t.Meta(LuaMark::Eq, [](const C& a, const C& b) { return a.value() == b.value(); }, {"lhs", "rhs"});
}

// ---- Bounds ----

void AddMembers(LuaTypeBuilder<BoundsProxy>& t, const LuaState& lua) {
  using B = BoundsProxy;
  using V = Vector3Proxy;
  t.Constructor([] { return B(); }).Constructor([](const V& c, const V& s) { return B(Bounds(c.value(), s.value())); }, {"center", "size"});
  AddConstructorNilFallback<B>(lua, "Bounds", {{"center", "size"}});
  t.Property("center", [](const B& b) { return V(b.value().center); }, [](B& b, const V& v) { b.value().center = v.value(); });
  t.Property("extents", [](const B& b) { return V(b.value().extents); }, [](B& b, const V& v) { b.value().extents = v.value(); });
  t.Property("size", [](const B& b) { return V(b.value().size()); }, [](B& b, const V& v) { b.value().SetSize(v.value()); });
  t.Property("min", [](const B& b) { return V(b.value().min()); }, [](B& b, const V& v) { b.value().SetMin(v.value()); });
  t.Property("max", [](const B& b) { return V(b.value().max()); }, [](B& b, const V& v) { b.value().SetMax(v.value()); });
  t.Method("SetMinMax", [](B& b, const V& mn, const V& mx) { b.value().SetMinMax(mn.value(), mx.value()); }, {"min", "max"});
  t.Method("Encapsulate", [](B& b, const V& p) { b.value().Encapsulate(p.value()); }, {"point"});
  t.Method("Encapsulate", [](B& b, const B& o) { b.value().Encapsulate(o.value()); }, {"bounds"});
  AddNilFallback<B>(lua, MemberKind::Method, "Encapsulate", {{"self", "point"}});
  t.Method("Expand", [](B& b, float amount) { b.value().Expand(amount); }, {"amount"});
  t.Method("Expand", [](B& b, const V& amount) { b.value().Expand(amount.value()); }, {"amount"});
  AddNilFallback<B>(lua, MemberKind::Method, "Expand", {{"self", "amount"}});
  t.Method("Contains", [](const B& b, const V& p) { return b.value().Contains(p.value()); }, {"point"});
  t.Method("ClosestPoint", [](const B& b, const V& p) { return V(b.value().ClosestPoint(p.value())); }, {"point"});
  t.Method("SqrDistance", [](const B& b, const V& p) { return b.value().SqrDistance(p.value()); }, {"point"});
  t.Method("Intersects", [](const B& b, const B& o) { return b.value().Intersects(o.value()); }, {"bounds"});
  t.Method("IntersectRay", [](const B& b, const RayProxy& r) { return b.value().IntersectRay(r.value()); }, {"ray"});
  t.Method("IntersectRay", [](const B& b, const RayProxy& r, float& distance) { return b.value().IntersectRay(r.value(), distance); },
           {"ray", "distance"});
  AddNilFallback<B>(lua, MemberKind::Method, "IntersectRay", {{"self", "ray"}});
  AddTextMembers(t);
  AddHash(t);
  t.Meta(LuaMark::Eq, [](const B& a, const B& b) { return a.value() == b.value(); }, {"lhs", "rhs"});
}

// ---- Plane ----

void AddMembers(LuaTypeBuilder<PlaneProxy>& t, const LuaState& lua) {
  using P = PlaneProxy;
  using V = Vector3Proxy;
  t.Constructor([] { return P(); })
      .Constructor([](const V& n, const V& p) { return P(GeometricPlane(n.value(), p.value())); }, {"inNormal", "inPoint"})
      .Constructor([](const V& n, float d) { return P(GeometricPlane(n.value(), d)); }, {"inNormal", "d"})
      .Constructor([](const V& a, const V& b, const V& c) { return P(GeometricPlane(a.value(), b.value(), c.value())); }, {"a", "b", "c"});
  AddConstructorNilFallback<P>(lua, "Plane", {{"inNormal", "inPoint"}, {"a", "b", "c"}});
  t.Property("normal", [](const P& p) { return V(p.value().normal); }, [](P& p, const V& v) { p.value().normal = v.value(); });
  AddComponent(t, "distance", &GeometricPlane::distance);
  t.Method("GetDistanceToPoint", [](const P& p, const V& v) { return p.value().GetDistanceToPoint(v.value()); }, {"inPt"});
  t.Method("GetSide", [](const P& p, const V& v) { return p.value().GetSide(v.value()); }, {"inPt"});
  t.Method("SameSide", [](const P& p, const V& a, const V& b) { return p.value().SameSide(a.value(), b.value()); }, {"inPt0", "inPt1"});
  t.Method("Raycast", [](const P& p, const RayProxy& r, float& enter) { return p.value().Raycast(r.value(), enter); }, {"ray", "enter"});
  t.Method("Set3Points", [](P& p, const V& a, const V& b, const V& c) { p.value().Set3Points(a.value(), b.value(), c.value()); },
           {"a", "b", "c"});
  t.Method("SetNormalAndPosition", [](P& p, const V& n, const V& pt) { p.value().SetNormalAndPosition(n.value(), pt.value()); },
           {"inNormal", "inPoint"});
  AddTextMembers(t, false);
  AddHash(t);
}

// ---- Ray ----

void AddMembers(LuaTypeBuilder<RayProxy>& t, const LuaState& lua) {
  using R = RayProxy;
  using V = Vector3Proxy;
  t.Constructor([] { return R(); }).Constructor([](const V& o, const V& d) { return R(Ray(o.value(), d.value())); }, {"origin", "direction"});
  AddConstructorNilFallback<R>(lua, "Ray", {{"origin", "direction"}});
  t.Property("origin", [](const R& r) { return V(r.value().origin); }, [](R& r, const V& v) { r.value().origin = v.value(); });
  t.Property("direction", [](const R& r) { return V(r.value().direction()); }, [](R& r, const V& v) { r.value().SetDirection(v.value()); });
  t.Method("GetPoint", [](const R& r, float distance) { return V(r.value().GetPoint(distance)); }, {"distance"});
  AddTextMembers(t);
  AddHash(t);
}

// ---- RaycastHit ----

void AddMembers(LuaTypeBuilder<RaycastHitProxy>& t, const LuaState&) {
  using H = RaycastHitProxy;
  using V = Vector3Proxy;
  using V2 = Vector2Proxy;
  using ColliderProxy = FP_PROXY("Collider");
  using RigidbodyProxy = FP_PROXY("Rigidbody");
  t.Constructor([] { return H(); });
  t.Property("point", [](const H& h) { return V(h.value().point); }, [](H& h, const V& v) { h.value().point = v.value(); });
  t.Property("normal", [](const H& h) { return V(h.value().normal); }, [](H& h, const V& v) { h.value().normal = v.value(); });
  t.Property("barycentricCoordinate", [](const H& h) { return V(h.value().barycentricCoordinate); },
             [](H& h, const V& v) { h.value().barycentricCoordinate = v.value(); });
  AddComponent(t, "distance", &ScriptRaycastHit::distance);
  t.Property("triangleIndex", [](const H& h) { return h.value().triangleIndex; });
  t.Property("textureCoord", [](const H& h) { return V2(h.value().textureCoord); });
  t.Property("textureCoord2", [](const H& h) { return V2(h.value().textureCoord2); });
  t.Property("lightmapCoord", [](const H& h) { return V2(h.value().lightmapCoord); });
  t.Property("collider", [](const H& h) { return ColliderProxy::New(h.value().collider.get()); });
  t.Property("rigidbody", [](const H& h) { return RigidbodyProxy::New(h.value().rigidbody.get()); });
  t.Property("transform", [](const H& h) { return TransformProxy::New(h.value().transform.get()); });
  t.Method("ToString", [](const H& h) { return ValueText(h.value()); });
  t.Meta(LuaMark::ToString, [](const H& h) { return ValueText(h.value()); }, {"self"});
}

// ---- DamageInfo ----

void AddMembers(LuaTypeBuilder<WDamageInfoProxy>& t, const LuaState&) {
  using D = WDamageInfoProxy;
  using V = Vector3Proxy;
  t.Constructor([] { return D(); });
  AddComponent(t, "healthDamage", &WDamageInfo::healthDamage);
  AddComponent(t, "balanceDamage", &WDamageInfo::balanceDamage);
  AddComponent(t, "isSplashDamage", &WDamageInfo::isSplashDamage);
  AddComponent(t, "isPiercing", &WDamageInfo::isPiercing);
  AddComponent(t, "isScripted", &WDamageInfo::isScripted);
  t.Property("point", [](const D& d) { return V(d.value().point); }, [](D& d, const V& v) { d.value().point = v.value(); });
  t.Property("direction", [](const D& d) { return V(d.value().direction); }, [](D& d, const V& v) { d.value().direction = v.value(); });
  t.Property("impactForce", [](const D& d) { return V(d.value().impactForce); }, [](D& d, const V& v) { d.value().impactForce = v.value(); });
  t.Static("EvaluateLastExplosionDamage",
           [](const V& point, bool ignoreCover) { return D(ActorManager::EvaluateLastExplosionDamage(point.value(), ignoreCover)); },
           {"point", "flag"});
  t.Method("ToString", [](const D& d) { return ValueText(d.value()); });
  t.Meta(LuaMark::ToString, [](const D& d) { return ValueText(d.value()); }, {"self"});
}

// ---- FollowupSpread ----

void AddMembers(LuaTypeBuilder<WFollowupSpreadProxy>& t, const LuaState&) {
  using F = WFollowupSpreadProxy;
  t.Constructor([] { return F(); });
  AddComponent(t, "spreadGain", &WFollowupSpread::spreadGain);
  AddComponent(t, "maxSpreadHip", &WFollowupSpread::maxSpreadHip);
  AddComponent(t, "maxSpreadAim", &WFollowupSpread::maxSpreadAim);
  AddComponent(t, "spreadStayTime", &WFollowupSpread::spreadStayTime);
  AddComponent(t, "spreadDissipateTime", &WFollowupSpread::spreadDissipateTime);
  AddComponent(t, "proneMultiplier", &WFollowupSpread::proneMultiplier);
  t.Method("ToString", [](const F& f) { return ValueText(f.value()); });
  t.Meta(LuaMark::ToString, [](const F& f) { return ValueText(f.value()); }, {"self"});
}

void InstallValueTypeConverters(const LuaState& lua) {
  lua.SetHostConverter<Vector2>([](LuaStack& s, const Vector2& v) { LuaConvert<Vector2Proxy>::Push(s, Vector2Proxy(v)); });
  lua.SetHostConverter<Vector3>([](LuaStack& s, const Vector3& v) { LuaConvert<Vector3Proxy>::Push(s, Vector3Proxy(v)); });
  lua.SetHostConverter<Vector4>([](LuaStack& s, const Vector4& v) { LuaConvert<Vector4Proxy>::Push(s, Vector4Proxy(v)); });
  lua.SetHostConverter<Quaternion>([](LuaStack& s, const Quaternion& q) { LuaConvert<QuaternionProxy>::Push(s, QuaternionProxy(q)); });
  lua.SetHostConverter<Matrix4x4>([](LuaStack& s, const Matrix4x4& m) { LuaConvert<Matrix4x4Proxy>::Push(s, Matrix4x4Proxy(m)); });
  lua.SetHostConverter<Color>([](LuaStack& s, const Color& c) { LuaConvert<ColorProxy>::Push(s, ColorProxy(c)); });
  lua.SetHostConverter<Bounds>([](LuaStack& s, const Bounds& b) { LuaConvert<BoundsProxy>::Push(s, BoundsProxy(b)); });
  lua.SetHostConverter<Ray>([](LuaStack& s, const Ray& r) { LuaConvert<RayProxy>::Push(s, RayProxy(r)); });
  lua.SetHostConverter<RaycastHit>([](LuaStack& s, const RaycastHit& h) {
    LuaConvert<RaycastHitProxy>::Push(s, RaycastHitProxy(ScriptRaycastHit(h)));
  });
  lua.SetHostConverter<WDamageInfo>([](LuaStack& s, const WDamageInfo& d) { LuaConvert<WDamageInfoProxy>::Push(s, WDamageInfoProxy(d)); });
}

}  // namespace fp
