/*
 * Writes the engine's value types as text, registers the script members of the vector and
 * quaternion types, and sets up the Lua state to wrap engine values in their proxies. The
 * AddMembers overloads put the shared helpers together with members of their own, which unwrap a
 * proxy with value(), call the engine's maths and wrap the result again. Vectors passed by
 * reference as outputs are changed in place, and some calls also return them after the call's own
 * result, taken from their stack slots. ScriptRaycastHit is the form in which scripts hold a
 * raycast hit, with a conversion each way.
 */
#include "scripting/proxies/value_type_members.h"

#include "scripting/proxies/value_type_member_helpers.h"

namespace fp {

using namespace value_type_detail;


// ---- Text forms ----

std::string ValueText(const Vector2& v, const std::string& f) { return Components({v.x, v.y}, f, 1); }
// Vectors default to one decimal: (1, 2.5, 3) without a format prints as (1.0, 2.5, 3.0).
std::string ValueText(const Vector3& v, const std::string& f) { return Components({v.x, v.y, v.z}, f, 1); }
std::string ValueText(const Vector4& v, const std::string& f) { return Components({v.x, v.y, v.z, v.w}, f, 1); }
// Five decimals by default, since the components of a rotation lie between -1 and 1 and one
// decimal would show little of it.
std::string ValueText(const Quaternion& q, const std::string& f) { return Components({q.x, q.y, q.z, q.w}, f, 5); }
std::string ValueText(const Color& c, const std::string& f) { return "RGBA" + Components({c.r, c.g, c.b, c.a}, f, 3); }
// One line for each row, with tabs between the columns and a line break after the last row too. It
// follows the fallback rule of Components but prints no brackets, so it formats the numbers
// itself.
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
  // Components puts brackets around the number, and the substr below takes them off: "(2.5)" has 5
  // characters, so 3 from index 1 leave 2.5.
  std::string d = Components({p.distance}, f, 1);
  return "(normal:" + ValueText(p.normal, f) + ", distance:" + d.substr(1, d.size() - 2) + ")";
}
std::string ValueText(const Ray& r, const std::string& f) {
  return "Origin: " + ValueText(r.origin, f) + ", Dir: " + ValueText(r.direction(), f);
}
// The records print only a fixed name; contents and format play no part.
std::string ValueText(const ScriptRaycastHit&, const std::string&) { return "RaycastHit"; }
std::string ValueText(const WDamageInfo&, const std::string&) { return "DamageInfo"; }
std::string ValueText(const WFollowupSpread&, const std::string&) { return "FollowupSpread"; }

// Copies field by field and is the mirror of ToHit: a field added to one has to be added to the
// other, or it is lost on a round trip.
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
             // The damping runs in three dimensions on a converted copy of the velocity. The
             // engine writes the new velocity into vel, which must be copied back below, or the
             // script's next call would start from the old one.
             Vector3 vel(velocity.value());
             Vector3 out = Vector3::SmoothDamp(Vector3(current.value()), Vector3(target.value()), vel, smoothTime, maxSpeed, deltaTime);
             velocity.value() = Vector2(vel);
             // Slot 3 is the currentVelocity argument, so the script gets the new position first
             // and then the velocity it passed in.
             return std::make_tuple(V(Vector2(out)), LuaValue::FromStack(s, 3));
           },
           {"current", "target", "currentVelocity", "smoothTime", "maxSpeed", "deltaTime"});
  // Changes the vector itself; the normalized property gives a new one.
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
  // The constructors are told apart by the number of arguments; with two, z is 0.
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
             // The empty first value holds the place of the call's own result, as it has none; the
             // two changed vectors follow from slots 1 and 2.
             return std::make_tuple(LuaValue(), LuaValue::FromStack(s, 1), LuaValue::FromStack(s, 2));
           },
           {"normal", "tangent"});
  t.Static("OrthoNormalize",
           [](LuaStack& s, V& normal, V& tangent, V& binormal) {
             Vector3::OrthoNormalize(normal.value(), tangent.value());
             Vector3 b = binormal.value();
             // Both projections are taken from the same old b, which works only because normal and
             // tangent are already perpendicular after the call above. With normal (0, 0, 1) and
             // tangent (1, 0, 0), b = (1, 2, 3) becomes (0, 2, 0).
             b = b - Vector3::Project(b, normal.value()) - Vector3::Project(b, tangent.value());
             // A squared length of 1e-10 or less means b had almost nothing outside the plane of
             // the other two, so its direction would be mere rounding; the cross product gives the
             // perpendicular instead.
             binormal.value() = b.sqrMagnitude() > 1e-10f ? b.normalized() : Vector3::Cross(normal.value(), tangent.value());
             return std::make_tuple(LuaValue(), LuaValue::FromStack(s, 1), LuaValue::FromStack(s, 2), LuaValue::FromStack(s, 3));
           },
           {"normal", "tangent", "binormal"});
  AddNilFallback<V>(lua, MemberKind::Static, "OrthoNormalize", {{"normal", "tangent"}, {"normal", "tangent", "binormal"}});
  t.Static("Project", [](const V& v, const V& n) { return V(Vector3::Project(v.value(), n.value())); }, {"vector", "onNormal"});
  t.Static("ProjectOnPlane", [](const V& v, const V& n) { return V(Vector3::ProjectOnPlane(v.value(), n.value())); },
           {"vector", "planeNormal"});
  t.Static("Reflect", [](const V& d, const V& n) { return V(Vector3::Reflect(d.value(), n.value())); }, {"inDirection", "inNormal"});
  // Two separate limits: the angle in radians, where the quaternion version takes degrees, and the
  // change in length.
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
    // The velocity is handed over by reference and updated in place, so no copying back is needed
    // as it is for Vector2.
    Vector3 out = Vector3::SmoothDamp(current.value(), target.value(), velocity.value(), smoothTime, maxSpeed, deltaTime);
    return std::make_tuple(V(out), LuaValue::FromStack(s, 3));
  };
  // Fills in what the short form leaves out: no speed limit, and the frame time, read when the
  // script calls and not at registration.
  t.Static("SmoothDamp",
           [smooth](LuaStack& s, const V& c, const V& g, V& v, float st) { return smooth(s, c, g, v, st, Mathf::Infinity, Time::deltaTime()); },
           {"current", "target", "currentVelocity", "smoothTime"});
  t.Static("SmoothDamp",
           [smooth](LuaStack& s, const V& c, const V& g, V& v, float st, float ms) { return smooth(s, c, g, v, st, ms, Time::deltaTime()); },
           {"current", "target", "currentVelocity", "smoothTime", "maxSpeed"});
  t.Static("SmoothDamp", smooth, {"current", "target", "currentVelocity", "smoothTime", "maxSpeed", "deltaTime"});
  // The three listed parameters open all three overloads, so one list is enough.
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
             // A b whose squared length is under 1e-15 gives a default vector, which avoids
             // dividing by almost zero. For a = (2, 3, 0, 0) and b = (4, 0, 0, 0), sq is 16, the
             // dot product is 8 and the result is b * 0.5 = (2, 0, 0, 0).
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
  // The four numbers are taken as they are, with no normalizing here; the component setters below
  // do the same.
  t.Constructor([] { return Q(); }).Constructor([](float x, float y, float z, float w) { return Q(Quaternion(x, y, z, w)); },
                                                {"x", "y", "z", "w"});
  AddComponent(t, "x", &Quaternion::x);
  AddComponent(t, "y", &Quaternion::y);
  AddComponent(t, "z", &Quaternion::z);
  AddComponent(t, "w", &Quaternion::w);
  t.StaticProperty("identity", [] { return Q(Quaternion::identity()); });
  // The same number is written out as the tolerance in Angle and in the == below; change them
  // together.
  t.StaticProperty("kEpsilon", [] { return 0.000001; });
  // The angles are worked out from the quaternion and come as a separate vector: changing that
  // vector's x does nothing to the rotation until the vector is assigned back, which replaces the
  // rotation as a whole.
  t.Property("eulerAngles", [](const Q& q) { return V(q.value().eulerAngles()); },
             [](Q& q, const V& e) { q.value() = Quaternion::Euler(e.value()); });
  t.Static("Angle",
           [](const Q& a, const Q& b) {
             float dot = Quaternion::Dot(a.value(), b.value());
             // Nearly equal rotations give exactly 0 and do not reach acos, where rounding would
             // show as a small angle.
             if (dot > 1.0f - 0.000001f) return 0.0f;
             // Abs is there because q and -q are the same rotation, and Min because acos of more
             // than 1 is not a number. A dot of about 0.7071 gives an acos of 45 degrees, doubled
             // to 90.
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
             // The axis is a value object and can be written in place, but a Lua number cannot, so
             // the angle has to return as a result.
             q.value().ToAngleAxis(angle, axis.value());
             return LuaValue();
           },
           {"angle", "axis"});
  AddTextMembers(t);
  AddHash(t);
  t.Meta(LuaMark::Mul, [](const Q& a, const Q& b) { return Q(a.value() * b.value()); }, {"lhs", "rhs"});
  // The second operand decides: a quaternion gives a combined rotation, a point gives the rotated
  // point. The point stands on the right; no overload here takes it on the left.
  t.Meta(LuaMark::Mul, [](const Q& q, const V& point) { return V(q.value() * point.value()); }, {"rotation", "point"});
  AddMetaNilFallback<Q>(lua, LuaMark::Mul, "__mul", {{"lhs", "rhs"}});
  // There is no Abs here, unlike in Angle: for a unit q, q and -q have a dot of -1 and so are
  // unequal, although the angle between them is 0.
  t.Meta(LuaMark::Eq, [](const Q& a, const Q& b) { return Quaternion::Dot(a.value(), b.value()) > 1.0f - 0.000001f; }, {"lhs", "rhs"});
}

// Each converter wraps the engine value in its proxy and pushes that, so scripts meet the same
// type whether a value comes from a member or straight from the engine.
void InstallValueTypeConverters(const LuaState& lua) {
  lua.SetHostConverter<Vector2>([](LuaStack& s, const Vector2& v) { LuaConvert<Vector2Proxy>::Push(s, Vector2Proxy(v)); });
  lua.SetHostConverter<Vector3>([](LuaStack& s, const Vector3& v) { LuaConvert<Vector3Proxy>::Push(s, Vector3Proxy(v)); });
  lua.SetHostConverter<Vector4>([](LuaStack& s, const Vector4& v) { LuaConvert<Vector4Proxy>::Push(s, Vector4Proxy(v)); });
  lua.SetHostConverter<Quaternion>([](LuaStack& s, const Quaternion& q) { LuaConvert<QuaternionProxy>::Push(s, QuaternionProxy(q)); });
  lua.SetHostConverter<Matrix4x4>([](LuaStack& s, const Matrix4x4& m) { LuaConvert<Matrix4x4Proxy>::Push(s, Matrix4x4Proxy(m)); });
  lua.SetHostConverter<Color>([](LuaStack& s, const Color& c) { LuaConvert<ColorProxy>::Push(s, ColorProxy(c)); });
  lua.SetHostConverter<Bounds>([](LuaStack& s, const Bounds& b) { LuaConvert<BoundsProxy>::Push(s, BoundsProxy(b)); });
  lua.SetHostConverter<Ray>([](LuaStack& s, const Ray& r) { LuaConvert<RayProxy>::Push(s, RayProxy(r)); });
  // A hit takes one step more: it is first turned into ScriptRaycastHit, the form its proxy is
  // made from.
  lua.SetHostConverter<RaycastHit>([](LuaStack& s, const RaycastHit& h) {
    LuaConvert<RaycastHitProxy>::Push(s, RaycastHitProxy(ScriptRaycastHit(h)));
  });
  lua.SetHostConverter<WDamageInfo>([](LuaStack& s, const WDamageInfo& d) { LuaConvert<WDamageInfoProxy>::Push(s, WDamageInfoProxy(d)); });
}

}  // namespace fp
